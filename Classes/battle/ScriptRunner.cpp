#include "battle/ScriptRunner.h"

#include "data/DataInputStreamEx.h"
#include "engine/base/Log.h"

namespace zelmo {

void ScriptRunner::loadScriptConfig(const char* path) {
    DataInputStreamEx in(path ? path : "");
    configBytes_ = in.getSize();
    eng::logf(eng::LogLevel::Info, "ScriptRunner: %s: %lld bytes of variable declarations", path ? path : "",
              static_cast<long long>(configBytes_));
}

}  // namespace zelmo
