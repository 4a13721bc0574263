#pragma once
// The loader: the first scene of every run. It reads every packaged data file and fills every
// store the rest of the game expects, one step per frame so the engine keeps drawing, then
// hands over to the title scene.
#include <array>
#include <string>

#include "zelmoCore/BaseScene.h"
#include "zelmoCore/CreateT.h"

namespace zelmo {

class PreloadScene : public CreateT<PreloadScene, BaseScene> {
public:
    static constexpr int kLastStep = 13;

    bool init() override;
    // Runs the step of the counter, then counts on; the first frame runs no step.
    void update(float dt) override;

    int getStep() const { return step_; }

    // One loader step (1-13); other numbers, and steps not set, do nothing.
    static void runStep(int step);

    // What each step does, set once by the composition root, which knows every subsystem the
    // steps fill (index 0 is never run).
    using Step = void (*)();
    static void setSteps(const std::array<Step, kLastStep + 1>& steps);
    // Registers the game tutorial step kind 8 (with the tutorial steps).
    static void registerExpandTeach();

    // Step 10 for a player who never chose: the tag of the system language.
    static std::string languageTagForSystem();
    // Step 12's new-player name: "Guest#" and four digits.
    static std::string makeGuestName();

private:
    int step_ = 0;
};

}  // namespace zelmo
