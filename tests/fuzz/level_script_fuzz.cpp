// Feeds arbitrary bytes to the level-script and variable readers: they must load or refuse,
// never crash or over-read; whatever loads must also decode without reading past its blocks.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "battle/LevelScript.h"
#include "data/DataInputStreamEx.h"
#include "engine/base/Log.h"
#include "fuzz/QuietLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<char> bytes(data, data + size);
    {
        zelmo::DataInputStreamEx in(bytes.data(), static_cast<int>(bytes.size()));
        (void)zelmo::readQuestVarKinds(in);
    }
    for (int index : {0, 1, 2}) {
        zelmo::DataInputStreamEx in(bytes.data(), static_cast<int>(bytes.size()));
        zelmo::Script script;
        if (!zelmo::loadLevelScript(in, index, script, "fuzz")) continue;
        for (int row = 0; row < script.getRowCount(); ++row)
            for (int rule = 0; rule < script.getSubScriptCount(row); ++rule) {
                (void)script.getSubScriptPreCondition(row, rule);
                zelmo::ScriptBlockCursor conducts(*script.getSubScriptConducts(row, rule), 0);
                int count = 0, op = 0;
                conducts.readByte(count);
                for (int i = 0; i < count && conducts.readByte(op); ++i)
                    if (!conducts.skip(zelmo::conductLayout(op))) break;
            }
    }
    return 0;
}
