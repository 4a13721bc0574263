#pragma once
// The level-script runner. At start-up it reads the declarations of the script variables; in a
// battle it runs the script of the current wave stage every frame on the director's scheduler
// (priority 0), so it goes on while the battle clock is paused.
#include <cstdint>
#include <string>

#include "zelmoCore/SingletonT.h"

namespace zelmo {

class Scene;

class ScriptRunner {
public:
    static constexpr int kLoopPriority = 0;

    ScriptRunner() = default;
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Reads "Scene/questvar.bin" with the big-endian reader; a missing file reads as empty.
    void loadScriptConfig(const char* path);
    // Takes script `index` of the level-script file for the next stage.
    void loadScript(const std::string& path, int index);
    // Starts the per-frame scan for a new wave stage (rescheduled at the end of the updates of
    // its priority).
    void startLoopWithScene(Scene* scene);
    void pauseLoop();
    void resumeLoop();
    void update(float dt);

    bool isLoopRunning() const;
    Scene* getScene() const { return scene_; }
    const std::string& getScriptPath() const { return scriptPath_; }
    int getScriptIndex() const { return scriptIndex_; }

    int64_t getConfigSize() const { return configBytes_; }
    int getVariableCount() const { return variableCount_; }

private:
    int64_t configBytes_ = 0;
    int variableCount_ = 0;
    std::string scriptPath_;
    int scriptIndex_ = -1;
    Scene* scene_ = nullptr;  // not owned; the battle layer's stage
};

}  // namespace zelmo
