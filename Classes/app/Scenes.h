#pragma once
// The scenes of the scene states (the loader scene has its own file). Each installs the form
// system on itself and runs its root form; the battle scene adds the battle layer under the
// forms, the loading scene runs no form and clears what the last battle left.
#include "zelmoCore/BaseScene.h"
#include "zelmoCore/CreateT.h"

namespace zelmo {

// Logo scene: layout "logo". Nothing requests it.
class LogoScene : public CreateT<LogoScene, BaseScene> {
public:
    bool init() override;
};

// Title scene: form "title", and the play-time counter until its report has been sent.
class CoverScene : public CreateT<CoverScene, BaseScene> {
public:
    bool init() override;
};

// Hub: form "Mainmenu", the touch-effect layer and the back key.
class MainMenuScene : public CreateT<MainMenuScene, BaseScene> {
public:
    bool init() override;
};

// Battle: form "battle" over the battle layer.
class GameScene : public CreateT<GameScene, BaseScene> {
public:
    bool init() override;
};

// Between two battles: one tick of clean-up, then the battle scene fades in.
class LoadingScene : public CreateT<LoadingScene, BaseScene> {
public:
    bool init() override;
    // What the clean-up tick does (posted by init).
    static void cleanUpAfterBattle();
};

// Story map: form "stage".
class MapScene : public CreateT<MapScene, BaseScene> {
public:
    bool init() override;
};

// Hangar as a scene: form "upgrade". Nothing requests it; the hangar opens as a pop-up.
class UpgrateScene : public CreateT<UpgrateScene, BaseScene> {
public:
    bool init() override;
};

// Boss map: form "boss".
class BossMapScene : public CreateT<BossMapScene, BaseScene> {
public:
    bool init() override;
};

// Hands every state's scene to the scene-state machine (NewGameStateManager::setSceneCreators).
void installSceneCreators();

}  // namespace zelmo
