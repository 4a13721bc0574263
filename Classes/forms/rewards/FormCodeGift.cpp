/*
 * Sends the typed code to the server and turns the answer into goods or a refusal tip. A tap posts
 * submit, which raises requesting_ and locks the buttons before the request leaves. The answer is
 * dealt with in full first, through the singletons alone; only then does the callback look whether
 * the pop-up still exists and release it.
 */
#include "forms/rewards/FormCodeGift.h"

#include <memory>
#include <utility>
#include <vector>

#include "data/ECOManager.h"
#include "data/GameData.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"
#include "forms/FormSupport.h"
#include "zelmoCore/ServerFunction.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ui/UIManager.h"

namespace zelmo {

namespace {

UIManager* ui() {
    return SingletonT<UIManager>::getInstance();
}

// Grants what the server returned, in the order received, and lists it; the pop-up may have
// closed by now, which changes nothing here.
void grant(const std::vector<CDkeyReward>& goods) {
    GameData* data = SingletonT<GameData>::getInstance();
    ECOManager* eco = SingletonT<ECOManager>::getInstance();
    eng::UserDefault::Batch batch;
    // "dailybox" shows whatever is pending, so entries left from earlier must go before these
    // goods are added.
    data->pendingRewards.clear();
    for (const CDkeyReward& good : goods) {
        // The first call fills the list to show, the second pays the goods; the batch around the
        // loop saves them together.
        data->setRewardTypeAndNum(good.goodsId, good.goodsCount);
        eco->plusEcoManager(good.goodsId, good.goodsCount);
    }
    ui()->popUpFormByName("dailybox");
}

}  // namespace

FormCodeGift::FormCodeGift(CustomControlCreateFuncParameters&& params) {
    initWith(std::move(params));
    codeBox_ = findChildByName<UIEditBox>("", "tb2");
    if (codeBox_) codeBox_->setDelegate(std::make_unique<InputDelegate>([](const std::string&) {}));
    UIBase* submitButton = findChildByName("bt2");
    if (submitButton && findChildByName("bt1"))
        submitButton->setTouchEndCallback([this](UIBase*) {
            forms::postWhileOpen<FormCodeGift>(this, [](FormCodeGift* self) { self->submit(); });
        });
}

void FormCodeGift::lock(bool locked) {
    for (const char* name : {"bt2", "bt1"})
        if (UIBase* button = findChildByName(name)) button->setEnableUserTouch(!locked);
}

void FormCodeGift::submit() {
    // Two taps in one tick post twice; the second finds the request running.
    if (!codeBox_ || requesting_) return;
    requesting_ = true;
    lock(true);
    // The answer may come after the pop-up is gone, so the callback holds a weak reference and
    // never `this`.
    const UIWeakRef weak = getWeakRef();
    ServerFunction::sumbitCDkey(
        codeBox_->getText(), [weak](bool success, const std::string&, const std::vector<CDkeyReward>& goods) {
            if (success) {
                ENG_LOGI("=====success");
                grant(goods);
            } else {
                ENG_LOGI("=====fail");
                SingletonT<GameData>::getInstance()->tipId = kRefusedTip;
                ui()->popUpFormByName("poptips1");
            }
            auto* form = dynamic_cast<FormCodeGift*>(weak.get());
            if (!form) return;
            form->requesting_ = false;
            // The object can outlive its place among the open pop-ups; its buttons are released
            // only while it is still open.
            if (forms::isOpenPopUp(form)) form->lock(false);
        });
}

}  // namespace zelmo
