/*
 * Turns a requested state into a scene on the director. The creators are kept in one shared table,
 * which each manager copies when it is built, so the table has to be set first. A request is
 * stored, looked up, made into a scene and then either run as the first scene or used to replace
 * the current one.
 */
#include "shell/NewGameStateManager.h"

#include "engine/director/Director.h"
#include "engine/scene/TransitionFade.h"

namespace zelmo {

using GS = NewGameStateManager::GameState;

namespace {

// A function-local static is built on first use, so the table does not depend on the
// initialisation order of other globals.
std::map<NewGameStateManager::GameState, NewGameStateManager::SceneCreator>& sceneTable() {
    static std::map<NewGameStateManager::GameState, NewGameStateManager::SceneCreator> table;
    return table;
}

}  // namespace

void NewGameStateManager::setSceneCreators(std::map<GameState, SceneCreator> table) {
    sceneTable() = std::move(table);
}

NewGameStateManager::NewGameStateManager() : creators(sceneTable()) {}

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
    // The first scene is run bare: both the transition and the wrapper are ignored here.
    if (first) {
        director->runWithScene(scene);
        return;
    }
    if (transition != TransSenceState::None) {
        // If no fade can be made, the plain scene is shown instead.
        if (eng::Scene* fade = eng::TransitionFade::create(kFadeSeconds, scene)) scene = fade;
    }
    // The wrapper receives the fade when there is one, so its result is outermost. A null result
    // leaves the running scene in place.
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
