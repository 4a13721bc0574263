// Reads arbitrary bytes as the emitter file, and as the group file against a fixed emitter
// file. No read may leave the data; a store either holds a whole file or none of it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "data/DataInputStreamEx.h"
#include "tools/lib/BulletDataWriter.h"
#include "weapons/BulletManager.h"

namespace {

const std::vector<std::uint8_t>& fixedEmitters() {
    static const std::vector<std::uint8_t> file = [] {
        std::vector<tools::BulletEmitterRecord> records(3);
        records[0].name = "body";
        records[1].name = "gun";
        records[2].name = "a";
        return tools::writeEmitterFile(records);
    }();
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<char> bytes(data, data + size);
    {
        zelmo::BulletManager store;
        zelmo::DataInputStreamEx in(bytes.data(), static_cast<int>(bytes.size()));
        if (!store.loadEmitters(in) && store.getEmitterCount() != 0) __builtin_trap();
        for (int i = 0; i < store.getEmitterCount(); ++i) store.findEmitterM(store.getEmitterM(i)->name);
    }
    zelmo::BulletManager store;
    std::vector<char> emitters(fixedEmitters().begin(), fixedEmitters().end());
    zelmo::DataInputStreamEx e(emitters.data(), static_cast<int>(emitters.size()));
    if (!store.loadEmitters(e)) __builtin_trap();
    zelmo::DataInputStreamEx g(bytes.data(), static_cast<int>(bytes.size()));
    const bool whole = store.loadGroups(g);
    if (!whole && store.getGroupCount() != 0) __builtin_trap();
    for (int i = 0; i < store.getGroupCount(); ++i) {
        const zelmo::BulletEmitterGroupM* group = store.getGroupM(i);
        if (group && !group->mainEmitter.emitter) __builtin_trap();
    }
    return 0;
}
