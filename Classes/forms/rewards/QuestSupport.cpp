/*
 * Gives the quest pages their row pictures, progress figures and ways out to other screens; the
 * exits close "quest" first, except the one to the story map, which changes the game state.
 */
#include "forms/rewards/QuestSupport.h"

#include <algorithm>

#include "battle/BattleMode.h"
#include "data/GameData.h"
#include "data/WingmanManager.h"
#include "forms/hub/HubEvents.h"
#include "shell/NewGameStateManager.h"
#include "zelmoCore/AniPlayer.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/Tools.h"
#include "zelmoCore/ui/UIManager.h"

namespace zelmo::quest {

namespace {
UIManager* ui() {
    return SingletonT<UIManager>::getInstance();
}
}  // namespace

void addIcon(UIBase* holder, const AnimationID& picture) {
    if (AniPlayer* icon = AniPlayer::create(picture)) holder->addChild(icon);
}

// With a need of 10, a total of 3 gives "3/10" and 12 gives "10/10".
std::string progressText(int total, int need) {
    return Tools::string_format("%d/%d", std::min(total, need), need);
}

float progressPercent(int total, int need) {
    // Also keeps the division below from dividing by zero. 3 of 4 gives 75, and 6 of 4 stays at
    // 100.
    if (need <= 0) return 100.0f;
    return static_cast<float>(std::min(total, need)) / static_cast<float>(need) * 100.0f;
}

void closeAndOpen(const char* form) {
    ui()->removePopUpFormByName(kHost);
    ui()->popUpFormByName(form);
}

void openHangar(int page) {
    ui()->removePopUpFormByName(kHost);
    ui()->callUIRefreshFunctionsWithName(hub_events::kPlayer);
    // Stored before the hangar opens, so the page is already in place when that form is built.
    SingletonT<WingmanManager>::getInstance()->hangarPage = page;
    ui()->popUpFormByName("upgrade");
}

void goToStoryMap() {
    SingletonT<GameData>::getInstance()->battleMode = static_cast<int>(BattleMode::Normal);
    SingletonT<NewGameStateManager>::getInstance()->setAndRunGameState(
        NewGameStateManager::GameState::Map, NewGameStateManager::TransSenceState::None, false, nullptr);
}

}  // namespace zelmo::quest
