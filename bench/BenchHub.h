#pragma once
// A launched game on the packaged data with a save folder of its own, standing in the hub with
// no tutorial or daily pop-up over it and both wingman slots open and filled.
#include <filesystem>

#include "data/GameData.h"
#include "data/WingmanManager.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "forms/hub/FormMainMenu.h"
#include "app/AppDelegate.h"
#include "app/GameProcess.h"
#include "shell/NewGameStateManager.h"
#include "zelmoCore/SingletonT.h"

inline void benchFrames(long n) {
    for (long i = 0; i < n; ++i) eng::Director::getInstance()->stepFrame(1.f / 60.f);
}

inline zelmo::FormMainMenu* startInTheHub(const std::filesystem::path& save) {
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
    if (!app->applicationDidFinishLaunching()) return nullptr;
    benchFrames(30);  // the loader's steps, then the title

    GameData* data = SingletonT<GameData>::getInstance();
    data->isSkipTeach = true;
    data->sevenDaySign = true;
    data->hassignintoday = true;
    data->normalStarCount = 60;
    data->isBuyRight = true;
    WingmanManager* wingmen = SingletonT<WingmanManager>::getInstance();
    wingmen->leftWingmanId = 0;
    wingmen->rightWingmanId = 0;
    SingletonT<zelmo::NewGameStateManager>::getInstance()->setAndRunGameState(
        zelmo::NewGameStateManager::GameState::MainMenu, zelmo::NewGameStateManager::TransSenceState::None,
        false, nullptr);
    benchFrames(40);  // the scene change and the fly-in
    return zelmo::FormMainMenu::getMainForm();
}
