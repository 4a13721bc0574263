/*
 * Sends the player from the hangar's hint to one of two other pop-ups. The static steps use no
 * member of the form, since each closes the hint before it goes on to GameData and the form
 * manager.
 */
#include "forms/hangar/FormInformation.h"

#include <utility>

#include "forms/FormSupport.h"
#include "forms/hangar/HangarSupport.h"

namespace zelmo {

using namespace hangar;

namespace {

constexpr const char* kSelf = "upgradeH";
constexpr int kItemPage = 2;

}  // namespace

FormInformation::FormInformation(CustomControlCreateFuncParameters&& params) {
    initWith(std::move(params));
    if (UIBase* boxes = findChildByName("bt1"))
        boxes->setTouchEndCallback(
            [this](UIBase*) { forms::postWhileOpen(this, [](FormInformation*) { toBoxes(); }); });
    if (UIBase* store = findChildByName("bt2"))
        store->setTouchEndCallback(
            [this](UIBase*) { forms::postWhileOpen(this, [](FormInformation*) { toStore(); }); });
}

void FormInformation::toBoxes() {
    ui()->removePopUpFormByName(kSelf);
    ui()->removePopUpFormByName(kLayout);
    // The wheel-and-box strip opens on its box tab from now on.
    gameData()->lotteryTab = false;
    ui()->popUpFormByName("box");
    gameData()->setChangeMainMenu();
}

void FormInformation::toStore() {
    ui()->removePopUpFormByName(kSelf);
    // Set before the pop-up is requested, so the page is already chosen when the store opens.
    gameData()->storeTab = kItemPage;
    ui()->popUpFormByName("store");
}

}  // namespace zelmo
