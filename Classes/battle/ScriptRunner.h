#pragma once
// The level-script runner: every frame it checks the rules of the active script objects of the
// current wave stage, runs the conducts of the first rule that passes, and reacts to changes of
// the system variables (the hooks that start the waves, show banners, release the plane, win
// the battle...). It runs on the director's scheduler at priority 0, not on the battle clock, so
// it goes on while the battle is paused; only pauseLoop, the win variable and halting stop it.
//
// Variables of kind 2 are reset at every stage start; the others keep their values for the
// whole run of the program.
#include <cstdint>
#include <string>
#include <vector>

#include "battle/LevelScript.h"
#include "engine/base/Ref.h"
#include "zelmoCore/SingletonT.h"

namespace zelmo {

class DataInputStreamEx;
class Scene;

class ScriptRunner : public SingletonT<ScriptRunner>, public eng::Ref {
public:
    static constexpr int kLoopPriority = 0;
    static constexpr int kResetEachStage = 2;

    ScriptRunner() = default;
    ~ScriptRunner() override;

    // Reads "Scene/questvar.bin"; a missing file declares no variables.
    void loadScriptConfig(const char* path);
    // Takes script `index` and dialog group `index` of the level-script file for the next stage;
    // bad data gives an empty script (and a log line).
    void loadScript(const std::string& path, int index);
    // The same over data already read.
    void loadScriptConfig(DataInputStreamEx& in);
    void loadScript(DataInputStreamEx& in, int index, const std::string& source);
    // Starts the per-frame scan for a new wave stage.
    void startLoopWithScene(Scene* scene);
    void pauseLoop();
    void resumeLoop();
    bool isLoopRunning() const;
    virtual void update(float dt);

    // The hooks; true when the running list must be suspended.
    bool onSystemVariatesChanged(int variable, short value);
    // Drops the stage when it goes (or the battle is torn down) so a runner left scheduled never
    // reads a dead one.
    void forgetScene(const Scene* scene);

    // Value of a variable, -1 outside the table.
    int getVariable(int variable) const;
    void setVariable(int variable, int value);
    int getVariableCount() const { return variableCount; }
    int getVariableKind(int variable) const;

    Scene* getScene() const { return scene; }
    const Script& getScript() const { return script; }
    const std::vector<int>& getScriptObjects() const { return scriptObjects; }
    const std::string& getScriptPath() const { return scriptPath_; }
    int getScriptIndex() const { return scriptIndex_; }
    bool isRunning() const { return running; }
    bool isHalted() const { return halted; }
    int getWaitFrames() const { return waitFrames; }
    int getPendingShakeAmplitude() const { return pendingShakeAmplitude; }
    int getPendingShakeDuration() const { return pendingShakeDuration; }

    // The scan of one object; `requested` also considers rules that only run on request.
    bool scanScript(int objectId, bool requested);
    bool checkCondition(int row, int rule) const;

private:
    // Runs the running list on from its resume position; true when it completed.
    bool runScriptCore();
    bool isPlayerNear(int objectId) const;
    void scheduleLoop();

    int16_t variableCount = 0;
    std::vector<uint8_t> variableKinds;
    std::vector<int16_t> variableValues;
    Scene* scene = nullptr;  // borrowed: the battle layer's stage
    Script script;
    std::vector<int> scriptObjects;
    bool running = false;
    bool halted = false;
    int runningRow = -1;
    int runningRule = -1;
    int conductCursor = 0;
    int resumePosition = 0;
    int waitFrames = 0;
    int pendingShakeAmplitude = -1;
    int pendingShakeDuration = -1;

    std::string scriptPath_;
    int scriptIndex_ = -1;
    // Raised by every stage start, so a list that replaced its stage leaves the new state alone.
    unsigned stageGeneration_ = 0;
};

}  // namespace zelmo
