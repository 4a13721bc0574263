#pragma once
// The level-script runner. At start-up it reads the declarations of the script variables.
#include <cstdint>

#include "zelmoCore/SingletonT.h"

namespace zelmo {

class ScriptRunner {
public:
    // Reads "Scene/questvar.bin" with the big-endian reader; a missing file reads as empty.
    void loadScriptConfig(const char* path);

    int64_t getConfigSize() const { return configBytes_; }
    int getVariableCount() const { return variableCount_; }

private:
    int64_t configBytes_ = 0;
    int variableCount_ = 0;
};

}  // namespace zelmo
