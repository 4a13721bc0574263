/*
 * Holds the header and button wiring shared by the level maps as free functions that work on the
 * form they are given. One Config describes the header for both showHeader and bindButtons, so a
 * map should pass the same values to each.
 */
#include "forms/hub/LevelMapSupport.h"

#include "data/GameData.h"
#include "engine/scene/Node.h"
#include "shell/NewGameStateManager.h"
#include "zelmoCore/Later.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ui/UIBase.h"

namespace zelmo::levelmap {

PlayerHeader::Config headerConfig(const std::string& avatar, bool lookForPicture) {
    PlayerHeader::Config config;
    config.nameLabel = "tb1";
    config.avatar = avatar;
    config.vipLabel = "tb2";
    config.jewelLabel = "tb3";
    config.coinLabel = "tb4";
    config.storeButtons = {{"bt1", 0}, {"bt2", 1}};
    config.pictureTag = eng::Node::INVALID_TAG;
    config.pictureLook = lookForPicture;
    return config;
}

void showHeader(UIBase* form, const PlayerHeader::Config& header) {
    PlayerHeader(form, header).fill();
}

void bindButtons(UIBase* form, const PlayerHeader::Config& header) {
    PlayerHeader(form, header).bindStoreButtons();
    if (UIBase* back = form->findChildByName("bt3")) {
        back->setTouchEndCallback([](UIBase* sender) {
            // Posted, so the change of game state does not run inside the button's own touch
            // callback.
            later<UIBase>(sender, [](UIBase*) {
                SingletonT<NewGameStateManager>::getInstance()->setAndRunGameState(
                    NewGameStateManager::GameState::MainMenu, NewGameStateManager::TransSenceState::None,
                    false, nullptr);
            });
        });
    }
}

// FormTiledMap calls this from its destructor, so a choice does not outlast the map; code that
// needs it has to read it earlier.
void resetChosenProps() {
    GameData* data = SingletonT<GameData>::getInstance();
    for (int prop = 0; prop < 3; ++prop) data->setPropType(prop, false);
}

}  // namespace zelmo::levelmap
