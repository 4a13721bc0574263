/*
 * Builds the pause pop-up, wires its controls and then pauses all game action through GameManager.
 * Resume hands control back to the current battle layer, while back and home both close the pop-up
 * first and then post BattleSession::leave as abandoned, differing just in the target state.
 * backTarget also writes to GameData, so it is called at the moment of leaving and not when the
 * buttons are bound.
 */
#include "forms/battle/FormPause.h"

#include <utility>

#include "battle/BattleMode.h"
#include "battle/BattleSession.h"
#include "battle/GameLayer.h"
#include "common/GameManager.h"
#include "data/GameData.h"
#include "forms/FormSupport.h"
#include "shell/NewGameStateManager.h"
#include "shell/ScreenSupport.h"
#include "zelmoCore/Later.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ui/UIAniBox.h"
#include "zelmoCore/ui/UIManager.h"

namespace zelmo {

namespace {

using GameState = NewGameStateManager::GameState;

UIManager* ui() {
    return SingletonT<UIManager>::getInstance();
}

// The screen back leads to, by battle mode; the hub reopens the board of a competitive run.
GameState backTarget(GameData* data) {
    switch (static_cast<BattleMode>(data->battleMode)) {
        case BattleMode::Normal:
            return GameState::Map;
        case BattleMode::Boss:
            return GameState::BossMap;
        case BattleMode::Endless:
            // The mode drops back to Normal before the map is returned, and as an argument this
            // runs before BattleSession::leave is entered.
            data->battleMode = static_cast<int>(BattleMode::Normal);
            return GameState::Map;
        case BattleMode::Challenge:
            data->rankBoard = FormPause::kReopenChallenge;
            return GameState::MainMenu;
        case BattleMode::Arena:
            data->rankBoard = FormPause::kReopenArena;
            return GameState::MainMenu;
    }
    // Reached when the stored mode matches no enumerator; such a battle goes back to the map.
    return GameState::Map;
}

// A layout without the button is accepted: the null is skipped and the work is dropped.
void bindButton(UIBase* button, std::function<void()> work) {
    if (button) button->setTouchEndCallback([work = std::move(work)](UIBase*) { work(); });
}

}  // namespace

FormPause::FormPause(CustomControlCreateFuncParameters&& params) {
    initWith(std::move(params));
    initUIStatus();
    SingletonT<GameManager>::getInstance()->pauseAllGameAction();
}

void FormPause::initUIStatus() {
    screens::wireSettingsControls(this, {"or5", "or6", "bt1", "bt2"});

    // A second tap of the same frame finds the pop-up closed and starts no second countdown.
    bindButton(findChildByName<UIButton>("", "bt5"), [this] {
        forms::postWhileOpen<FormPause>(this, [](FormPause*) {
            ui()->removePopUpFormByName(kName);
            if (GameLayer* battle = GameLayer::getCurrent()) battle->onPausePopUpClose();
        });
    });
    bindButton(findChildByName<UIButton>("", "bt3"), [] {
        ui()->removePopUpFormByName(kName);
        // The posted work captures nothing, so it does not depend on the form that was just
        // removed.
        later([] {
            BattleSession::leave(backTarget(SingletonT<GameData>::getInstance()),
                                 BattleSession::Exit::Abandoned);
        });
    });
    bindButton(findChildByName<UIButton>("", "bt4"), [] {
        ui()->removePopUpFormByName(kName);
        later([] { BattleSession::leave(GameState::MainMenu, BattleSession::Exit::Abandoned); });
    });
}

}  // namespace zelmo
