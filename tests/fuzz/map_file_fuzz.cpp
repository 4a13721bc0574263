// Reads arbitrary bytes as the map file: the reader must stay inside the data, keep only the
// maps it read whole and answer every id it kept.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "battle/MapManager.h"
#include "data/DataInputStreamEx.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<char> bytes(data, data + size);
    zelmo::DataInputStreamEx in(bytes.data(), static_cast<int>(bytes.size()));
    zelmo::MapManager maps;
    maps.load(in);
    if (in.getCurPos() < 0 || in.getCurPos() > in.getSize()) __builtin_trap();
    int found = 0;
    for (int id = -32768; id <= 32767; ++id)
        if (const std::vector<zelmo::MapM>* layers = maps.getMap(id)) {
            ++found;
            for (const zelmo::MapM& layer : *layers)
                if (layer.image.size() > bytes.size()) __builtin_trap();
        }
    if (found != maps.getMapCount()) __builtin_trap();
    return 0;
}
