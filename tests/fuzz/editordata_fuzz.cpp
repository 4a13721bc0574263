// Feeds arbitrary bytes to the design-data reader and fills the store from whatever it kept.
#include <cstddef>
#include <cstdint>

#include "data/RunDataManager.h"
#include "engine/base/Log.h"
#include "zelmoCore/EditorDataManager.h"
#include "fuzz/QuietLog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    EditorDataManager* reader = SingletonT<EditorDataManager>::getInstance();
    reader->initGameDataWithData(data, size);
    for (int type = -1; type < 40; ++type) {
        const int rows = reader->getDataCountByType(type);
        for (int row = -1; row <= rows && row < 64; ++row) {
            for (int column = -1; column < 20; ++column) {
                (void)reader->getValue<int>(type, row, column);
                (void)reader->getString(type, row, column);
                (void)reader->getVector<int>(type, row, column);
            }
            const int links = reader->getLinkDataCount(type, row);
            // Each read on its own: the values are whatever the bytes hold, so a sum could overflow.
            for (int j = -1; j <= links && j < 64; ++j) {
                (void)reader->getLinkDataType(type, row, j);
                (void)reader->getLinkDataIndex(type, row, j);
                (void)reader->getLinkDataValue1(type, row, j);
                (void)reader->getLinkDataValue2(type, row, j);
            }
        }
    }
    zelmo::RunDataManager* store = SingletonT<zelmo::RunDataManager>::getInstance();
    store->initDatas();
    (void)store->getTable<zelmo::RDNormalData>()->getHardWaveID(1);
    (void)store->getTable<zelmo::RDAchievementData>()->getName(0, 0);
    (void)store->getImpactData()->getImapctByIndex(0);
    return 0;
}
