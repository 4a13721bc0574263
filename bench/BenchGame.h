#pragma once
// A launched game on the packaged data with a save of its own, for the benchmarks that time the
// hub or a battle as the game runs them.
#include <filesystem>

#include "battle/DungeonManager.h"
#include "data/GameData.h"
#include "data/WingmanManager.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "app/AppDelegate.h"
#include "app/GameProcess.h"
#include "shell/NewGameStateManager.h"
#include "zelmoCore/SingletonT.h"

namespace benchgame {

inline void frames(int n) {
    for (int i = 0; i < n; ++i) eng::Director::getInstance()->stepFrame(1.f / 60.f);
}

// Starts the game and runs it to the title, with no tutorial or daily pop-up and both wingman
// slots open and filled. False when the game does not start.
inline bool launch(const std::filesystem::path& save) {
    std::filesystem::remove_all(save);
    std::filesystem::create_directories(save);
    zelmo::GameProcessSettings process;
    process.searchPaths = {MORDAVEL_DATA_DIR};
    process.writableFolder = save.string() + "/";
    process.storePath = (save / "UserDefault.sqlite").string();
    zelmo::startGameProcess(process);
    mordavelNativeStart(nullptr);
    AppDelegate* app = mordavelApplication();
    app->initGLContextAttrs();
    eng::GLView* view = eng::GLView::create("bench");
    view->setFrameSize(1080.f, 1920.f);
    eng::Director::getInstance()->setOpenGLView(view);
    if (!app->applicationDidFinishLaunching()) return false;
    frames(30);  // the loader's steps, then the title
    GameData* data = SingletonT<GameData>::getInstance();
    data->isSkipTeach = true;
    data->sevenDaySign = true;
    data->hassignintoday = true;
    data->normalStarCount = 60;
    data->isBuyRight = true;
    WingmanManager* wingmen = SingletonT<WingmanManager>::getInstance();
    wingmen->leftWingmanId = 0;
    wingmen->rightWingmanId = 0;
    return true;
}

inline void goToTheHub() {
    SingletonT<zelmo::NewGameStateManager>::getInstance()->setAndRunGameState(
        zelmo::NewGameStateManager::GameState::MainMenu, zelmo::NewGameStateManager::TransSenceState::None,
        false, nullptr);
    frames(40);  // the scene change and the fly-in
}

// What the level panels set before a battle (mode 0 story, 2 endless), then the loading scene
// and the battle.
inline void startBattle(int mode, int level) {
    GameData* data = SingletonT<GameData>::getInstance();
    data->battleMode = mode;
    data->levelDifficulty = 0;
    data->battlePlane = data->keypalneIndex;
    data->chosenProps.fill(false);
    SingletonT<zelmo::DungeonManager>::getInstance()->normalLevelIndex = mode == 0 ? level : -1;
    SingletonT<zelmo::NewGameStateManager>::getInstance()->setAndRunGameState(
        zelmo::NewGameStateManager::GameState::Loading, zelmo::NewGameStateManager::TransSenceState::None,
        false, nullptr);
}

}  // namespace benchgame
