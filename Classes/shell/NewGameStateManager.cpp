#include "shell/NewGameStateManager.h"

#include "engine/director/Director.h"
#include "engine/scene/TransitionFade.h"
#include "shell/PreloadScene.h"
#include "shell/Scenes.h"

namespace zelmo {

using GS = NewGameStateManager::GameState;

NewGameStateManager::NewGameStateManager() {
    creators = {
        {GS::Preload, [] { return static_cast<eng::Scene*>(PreloadScene::create()); }},
        {GS::Logo, [] { return static_cast<eng::Scene*>(LogoScene::create()); }},
        {GS::Cover, [] { return static_cast<eng::Scene*>(CoverScene::create()); }},
        {GS::MainMenu, [] { return static_cast<eng::Scene*>(MainMenuScene::create()); }},
        {GS::Game, [] { return static_cast<eng::Scene*>(GameScene::create()); }},
        {GS::Loading, [] { return static_cast<eng::Scene*>(LoadingScene::create()); }},
        {GS::Map, [] { return static_cast<eng::Scene*>(MapScene::create()); }},
        {GS::Upgrate, [] { return static_cast<eng::Scene*>(UpgrateScene::create()); }},
        {GS::BossMap, [] { return static_cast<eng::Scene*>(BossMapScene::create()); }},
    };
}

void NewGameStateManager::setAndRunGameState(GameState state, TransSenceState transition, bool first,
                                             SceneWrapper wrapper) {
    requestedState = state;
    runGameState(transition, first, std::move(wrapper));
}

void NewGameStateManager::runGameState(TransSenceState transition, bool first, SceneWrapper wrapper) {
    if (requestedState == GameState::None) return;
    const auto it = creators.find(requestedState);
    if (it == creators.end() || !it->second) return;
    eng::Scene* scene = it->second();
    if (!scene) return;
    eng::Director* director = eng::Director::getInstance();
    if (first) {
        director->runWithScene(scene);
        return;
    }
    if (transition != TransSenceState::None) {
        if (eng::Scene* fade = eng::TransitionFade::create(kFadeSeconds, scene)) scene = fade;
    }
    if (wrapper) {
        eng::Scene* wrapped = wrapper(scene);
        if (!wrapped) return;
        scene = wrapped;
    }
    director->replaceScene(scene);
}

const char* gameStateName(NewGameStateManager::GameState state) {
    switch (state) {
        case GS::None:
            return "none";
        case GS::Preload:
            return "preload";
        case GS::Logo:
            return "logo";
        case GS::Cover:
            return "cover";
        case GS::MainMenu:
            return "mainmenu";
        case GS::Game:
            return "game";
        case GS::Loading:
            return "loading";
        case GS::Map:
            return "map";
        case GS::Upgrate:
            return "upgrate";
        case GS::BossMap:
            return "bossmap";
    }
    return "unknown";
}

}  // namespace zelmo
