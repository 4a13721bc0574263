/*
 * Runs the registered pack steps one after another on a content folder and an output folder. The
 * PACK_STEP objects put their functions into a sorted map before main starts, and main then walks
 * that map in name order. Steps share no data except the two folders, so a later step can work on
 * files an earlier one has written. A failed step doesn't stop the others, but it makes the exit
 * code 1.
 */
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <map>
#include <system_error>

#include "tools/pack/Pack.h"

namespace pack {
namespace {
// A static inside the function is built on first use. Registrars in other source files run in no
// fixed order before main, so a plain global map might not exist yet when the first one needs it.
std::map<std::string, Step>& steps() {
    static std::map<std::string, Step> all;
    return all;
}

// content/raw/ holds files that ship as they are (engine plists, JSON lists, images).
bool copyRaw(const Context& ctx) {
    namespace fs = std::filesystem;
    const fs::path raw = ctx.content / "raw";
    if (!fs::exists(raw)) return true;
    for (const auto& entry : fs::recursive_directory_iterator(raw)) {
        if (!entry.is_regular_file()) continue;
        // The path below raw/ is kept: raw/a/b.png lands in a/b.png of the output folder.
        const fs::path target = ctx.out / fs::relative(entry.path(), raw);
        std::error_code ec;
        // The error isn't tested here, since the copy sets `ec` anew and fails itself if the
        // folder is missing.
        fs::create_directories(target.parent_path(), ec);
        fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            std::fprintf(stderr, "pack: cannot copy %s: %s\n", entry.path().c_str(), ec.message().c_str());
            return false;
        }
    }
    return true;
}
}  // namespace

bool readText(const std::filesystem::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "pack: cannot read %s\n", path.c_str());
        return false;
    }
    std::ostringstream ss;
    // An empty file gives an empty string and still counts as read.
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

bool writeText(const std::filesystem::path& path, const std::string& text) {
    std::error_code ec;
    // A failure here shows up when the file can't be opened just below.
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
        std::fprintf(stderr, "pack: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

// emplace keeps the first entry, so a second step with the same name would never run: names must
// be unique across all steps.
Registrar::Registrar(std::string name, Step step) { steps().emplace(std::move(name), std::move(step)); }

}  // namespace pack

// Sorts before the numbered format steps, so a file they generate replaces a raw one at the same
// path.
PACK_STEP("00-raw", pack::copyRaw);

int main(int argc, char** argv) {
    pack::Context ctx;
    // Arguments are taken in pairs. An unknown option is skipped together with its value, a last
    // option without a value is ignored, and a repeated one takes the later value.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--content") == 0) ctx.content = argv[i + 1];
        else if (std::strcmp(argv[i], "--out") == 0) ctx.out = argv[i + 1];
    }
    if (ctx.content.empty() || ctx.out.empty()) {
        std::fprintf(stderr, "usage: mordavel-pack --content DIR --out DIR\n");
        return 2;
    }
    std::filesystem::create_directories(ctx.out);
    int failed = 0;
    for (const auto& [name, step] : pack::steps()) {
        if (!step(ctx)) {
            std::fprintf(stderr, "pack: step %s failed\n", name.c_str());
            ++failed;
        }
    }
    // The count itself is not returned, because exit codes are commonly cut to eight bits and 256
    // failures would look like success.
    return failed ? 1 : 0;
}
