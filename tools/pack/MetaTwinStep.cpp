// Last step: the files listed in content/meta-twins.txt ship as enciphered ".meta" twins.
#include <cstdio>

#include "data/MetaTwinFile.h"
#include "tools/lib/MetaCipher.h"
#include "tools/pack/Pack.h"

namespace {

bool writeTwins(const pack::Context& ctx) {
    const auto list = ctx.content / "meta-twins.txt";
    if (!std::filesystem::exists(list)) return true;
    std::string error;
    if (!tools::writeMetaTwinsFromList(list, ctx.out, MetaTwinFile::keyFromSetting(), error)) {
        std::fprintf(stderr, "pack: meta twins: %s\n", error.c_str());
        return false;
    }
    return true;
}

}  // namespace

PACK_STEP("99-meta-twins", writeTwins);
