/*
 * Spreads start-up work over frames. Each update passes the counter to runStep, which calls the
 * matching entry of a shared step table, and then counts on. The table has to be filled before the
 * scene starts updating, because a step whose entry is still empty is passed over and not retried.
 */
#include "shell/PreloadScene.h"

#include <cstdlib>

#include "data/ZelmoTools.h"
#include "engine/platform/Application.h"

namespace zelmo {

namespace {

// The braces zero the array, so a step that was not set is a null pointer and runStep skips it.
std::array<PreloadScene::Step, PreloadScene::kLastStep + 1>& stepTable() {
    static std::array<PreloadScene::Step, PreloadScene::kLastStep + 1> table{};
    return table;
}

}  // namespace

void PreloadScene::setSteps(const std::array<Step, kLastStep + 1>& steps) {
    stepTable() = steps;
}

bool PreloadScene::init() {
    if (!BaseScene::init()) return false;
    setName("PreloadScene");
    step_ = 0;
    scheduleUpdate();
    return true;
}

void PreloadScene::update(float) {
    runStep(step_);
    ++step_;
}

void PreloadScene::runStep(int step) {
    // Step 9 is empty; the counter runs on past 13 until the title takes over.
    if (step < 1 || step > kLastStep) return;
    if (Step run = stepTable()[static_cast<size_t>(step)]) run();
}

std::string PreloadScene::languageTagForSystem() {
    const eng::Application* app = eng::Application::getInstance();
    const eng::LanguageType language = app ? app->getCurrentLanguage() : eng::LanguageType::ENGLISH;
    if (language == eng::LanguageType::JAPANESE) return "jp";
    // Simplified or traditional: the game's only Chinese default is "Scn".
    if (language == eng::LanguageType::CHINESE || language == eng::LanguageType::CHINESE_TRADITIONAL)
        return "Scn";
    return "EN";
}

// The digits are drawn one by one, so leading zeros stay, as in "Guest#0427". Seeding comes first
// because std::rand would otherwise repeat its sequence on each run.
std::string PreloadScene::makeGuestName() {
    Tools::initRandomSeed();
    std::string name = "Guest#";
    for (int i = 0; i < 4; ++i) name += static_cast<char>('0' + std::rand() % 10);
    return name;
}

}  // namespace zelmo
