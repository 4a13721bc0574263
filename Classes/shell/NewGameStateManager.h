#pragma once
// Every change of screen is a change of scene, and every change of scene goes through here:
// the nine scene states map to the functions that make their scenes.
#include <functional>
#include <map>

#include "zelmoCore/SingletonT.h"

namespace eng {
class Scene;
}

namespace zelmo {

class NewGameStateManager {
public:
    enum class GameState : int {
        None = 0,
        Preload = 1,
        Logo = 2,
        Cover = 3,
        MainMenu = 4,
        Game = 5,
        Loading = 6,
        Map = 7,
        Upgrate = 8,
        BossMap = 9,
    };
    enum class TransSenceState : int {
        None = 0,
        // A fade through black of 1.0 s.
        Fade = 1,
    };
    using SceneCreator = std::function<eng::Scene*()>;
    using SceneWrapper = std::function<eng::Scene*(eng::Scene*)>;

    static constexpr float kFadeSeconds = 1.0f;

    // Takes the scene creators the composition root set (setSceneCreators).
    NewGameStateManager();

    // The scene of each state, set by the composition root before the first manager is made;
    // the scenes themselves live above every subsystem they put together.
    static void setSceneCreators(std::map<GameState, SceneCreator> table);

    // Stores the state as requested, then runs it.
    void setAndRunGameState(GameState state, TransSenceState transition, bool first, SceneWrapper wrapper);
    // Makes the scene of the requested state and shows it: as the first scene, or replacing the
    // running one (faded when a transition is asked for). A state without a scene does nothing.
    void runGameState(TransSenceState transition, bool first, SceneWrapper wrapper);

    GameState requestedState = GameState::None;
    // Copied from the composition root's table by the constructor.
    std::map<GameState, SceneCreator> creators;
};

// Short name for the trace and the log.
const char* gameStateName(NewGameStateManager::GameState state);

}  // namespace zelmo
