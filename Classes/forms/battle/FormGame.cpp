#include "forms/battle/FormGame.h"

#include <utility>

#include "data/GameData.h"
#include "shell/effectsLayer.h"
#include "zelmoCore/Later.h"
#include "zelmoCore/ui/UIAniBox.h"
#include "zelmoCore/ui/UIManager.h"

namespace zelmo {

FormGame::FormGame(CustomControlCreateFuncParameters&& params) {
    // The fire-level pip is an item template: the battle layer makes one per level of the cap.
    SingletonT<UIManager>::getInstance()->registUICustomControlCreateFunc(
        "battle", "bt2", [](CustomControlCreateFuncParameters&&) {});
    initWith(std::move(params));
    // Every battle offers the revive video anew.
    SingletonT<GameData>::getInstance()->videoReviveUsed = false;
    if (auto* pause = dynamic_cast<UIButton*>(findChildByName("bt1")))
        pause->setTouchEndCallback([this](UIBase*) {
            later<FormGame>(this, [](FormGame*) {
                SingletonT<UIManager>::getInstance()->popUpFormByName("pause", false);
            });
        });
    scheduleUpdate();
}

void FormGame::update(float dt) {
    UICustomBase::update(dt);
    ++frameCount;
    if (onlineSaveCounter++ < kOnlineSaveFrames) return;
    onlineSaveCounter = 0;
    effectsLayer::updateExitGameOnlineTime();
}

}  // namespace zelmo
