/*
 * Sets the form up either as two buy buttons or as the subscribed label, by whether a subscription
 * is held when it is constructed. A tap only asks for the payment; the change to the label comes
 * later, when the granting code calls GameData::storePayListener with the bill. That slot holds
 * one listener at a time and is shared with other store forms.
 */
#include "forms/store/FormSubscribe.h"

#include <utility>

#include "data/GameData.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "forms/FormSupport.h"
#include "forms/store/BillId.h"
#include "forms/store/Purchases.h"
#include "zelmoCore/SingletonT.h"

namespace zelmo {

namespace {

void openPage(const std::string& address) {
    if (eng::Application* app = eng::Application::getInstance())
        app->openURL(address);
    else
        ENG_LOGW("yueka: no application to open %s with", address.c_str());
}

}  // namespace

FormSubscribe::FormSubscribe(CustomControlCreateFuncParameters&& params) {
    initWith(std::move(params));
    GameData* data = SingletonT<GameData>::getInstance();
    UIBase* monthly = findChildByName("bt3");
    UIBase* yearly = findChildByName("bt2");
    UIBase* subscribed = findChildByName("tb18");
    if (monthly && yearly && subscribed) {
        if (data->isSubscribe) {
            showSubscribed();
        } else {
            subscribed->setVisible(false);
            // The init-capture copies the bill out of the structured binding, and the posted
            // lambda copies it again, so neither depends on the loop's variables when the tap
            // comes.
            for (auto [button, bill] : {std::pair{monthly, BillId::SubscribeType0}, std::pair{yearly, BillId::SubscribeType1}})
                button->setTouchEndCallback([this, bill = bill](UIBase*) {
                    forms::postWhileOpen<FormSubscribe>(this, [bill](FormSubscribe*) { Purchases::request(bill); });
                });
            // GameData keeps the listener and can outlive the form, so it captures a weak
            // reference and does nothing once the form is gone.
            const UIWeakRef weak = getWeakRef();
            data->storePayListener = [weak](int bill) {
                auto* self = static_cast<FormSubscribe*>(weak.get());
                if (self && (bill == 1 || bill == 2)) self->showSubscribed();
            };
        }
    }
    UIBase* terms = findChildByName("bt4");
    UIBase* privacy = findChildByName("bt5");
    if (terms && privacy) {
        terms->setTouchEndCallback([this](UIBase*) {
            forms::postWhileOpen<FormSubscribe>(this, [](FormSubscribe*) { openPage(termsPageAddress); });
        });
        privacy->setTouchEndCallback([this](UIBase*) {
            forms::postWhileOpen<FormSubscribe>(this, [](FormSubscribe*) { openPage(privacyPageAddress); });
        });
    }
}

// The hasInstance test lets the form be destroyed after GameData already is.
FormSubscribe::~FormSubscribe() {
    // Also when it installed none: the slot is left empty, as the other store forms leave it.
    if (SingletonT<GameData>::hasInstance()) SingletonT<GameData>::getInstance()->storePayListener = nullptr;
}

void FormSubscribe::showSubscribed() {
    for (const char* button : {"bt3", "bt2"})
        if (UIBase* control = findChildByName(button)) control->setVisible(false);
    if (UIBase* label = findChildByName("tb18")) label->setVisible(true);
}

}  // namespace zelmo
