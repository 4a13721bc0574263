#include "battle/ScriptRunner.h"

#include "data/DataInputStreamEx.h"
#include "engine/base/Log.h"

namespace zelmo {

void ScriptRunner::loadScriptConfig(const char* path) {
    DataInputStreamEx in(path ? path : "");
    configBytes_ = in.getSize();
    variableCount_ = in.isEnd() ? 0 : in.readShort();
    eng::logf(eng::LogLevel::Info, "ScriptRunner: %s: %d system variables declared", path ? path : "",
              static_cast<int>(variableCount_));
}

}  // namespace zelmo
