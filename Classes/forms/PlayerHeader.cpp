/*
 * Fills a form's player header from the local game data or the social profile, and wires its
 * buttons. Filling goes through one gate, then the name and picture, the VIP grade and the counts;
 * a control that is not found is skipped. Work that runs later, such as refresh hooks, image
 * arrivals and taps, captures copies of the settings and not the header object, so it does not
 * depend on the header still existing.
 */
#include "forms/PlayerHeader.h"

#include <utility>

#include "data/ECOManager.h"
#include "data/GameData.h"
#include "engine/director/Director.h"
#include "engine/renderer/TextureCache.h"
#include "forms/FormSupport.h"
#include "shell/ADs.h"
#include "shell/FBRole.h"
#include "shell/ScreenSupport.h"
#include "zelmoCore/Later.h"
#include "zelmoCore/PlatformBridge.h"
#include "zelmoCore/ServerFunction.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/Tools.h"
#include "zelmoCore/ui/UIAniBox.h"
#include "zelmoCore/ui/UILabel.h"
#include "zelmoCore/ui/UIManager.h"

namespace zelmo {

namespace {

GameData* gameData() {
    return SingletonT<GameData>::getInstance();
}
ECOManager* eco() {
    return SingletonT<ECOManager>::getInstance();
}

template <typename T>
T* find(const UIBase* form, const std::string& name) {
    // An empty name stands for a control the form lacks and gives null without a search. The form
    // itself is not checked, so it must be non-null.
    return name.empty() ? nullptr : form->findChildByName<T>("", name);
}

}  // namespace

// The VIP, login and hint names stay empty here, so the lookups for them give null and those parts
// are skipped.
PlayerHeader::Config PlayerHeader::boxWheelStore(std::vector<StoreButton> storeButtons,
                                                 std::string closeBeforeStore) {
    Config config;
    config.nameLabel = "tb1";
    config.avatar = "or3";
    config.jewelLabel = "tb2";
    config.coinLabel = "tb3";
    config.storeButtons = std::move(storeButtons);
    config.closeBeforeStore = std::move(closeBeforeStore);
    return config;
}

bool PlayerHeader::shown() const {
    // Without requireAll this is true even when controls are missing, and each one is then skipped
    // on its own.
    return !config_.requireAll ||
           (find<UILabelBase>(form_, config_.nameLabel) && find<UIAniBox>(form_, config_.avatar) &&
            find<UILabelBase>(form_, config_.jewelLabel) && find<UILabelBase>(form_, config_.coinLabel));
}

void PlayerHeader::fill() {
    // A closed gate also means no refresh hooks are registered, so later count events do not touch
    // this form through the header.
    if (!shown()) return;
    auto* name = find<UILabelBase>(form_, config_.nameLabel);
    auto* frame = find<UIAniBox>(form_, config_.avatar);

    GameData* data = gameData();
    // The pair is needed together: with either one missing, the login button is neither shown,
    // hidden nor bound.
    if (name && frame) {
        UIBase* login = find<UIBase>(form_, config_.loginButton);
        // The local name goes in first and stays when logged out; the login branch replaces it
        // with the profile name.
        name->setString(data->myName);
        if (bridge::isLogin()) {
            if (login) login->setVisible(false);
            const FBRole profile(bridge::me());
            name->setString(screens::cutAtCharBoundary(profile.name, kNameBytes));
            showProfilePicture(profile.pictureUrl);
        } else {
            if (login) login->setVisible(true);
            if (config_.restoreOnLogout) {
                frame->setAnimationIDByEditorAniID(0, 0);
                frame->removeChildByTag(kPictureTag);
            }
            if (!data->isFirstFBLogIn) {
                for (const std::string& hint : config_.loginHints)
                    if (UIBase* control = find<UIBase>(form_, hint)) control->setVisible(false);
            }
        }
        if (login) bindLoginButton(login);
    }

    if (auto* vip = find<UILabelBase>(form_, config_.vipLabel))
        vip->setString(Tools::string_format("VIP %d", data->vipGrade));
    fillCounts();
}

void PlayerHeader::fillCounts() {
    UIManager* ui = SingletonT<UIManager>::getInstance();
    struct Count {
        const std::string& label;
        const char* event;
        // A pointer to member lets one loop body serve both counts: it says which field to read,
        // and the hook reads that field afresh each time it runs.
        int ECOManager::*held;
    };
    for (const Count& count : {Count{config_.jewelLabel, "updateJewelUI", &ECOManager::jewels},
                               Count{config_.coinLabel, "updateCoinUI", &ECOManager::coins}}) {
        auto* label = find<UILabelBase>(form_, count.label);
        if (!label) continue;
        // Sets the number at once, since the hook below runs only when its event is raised.
        label->setString(eco()->*count.held);
        // The hook goes with the form; the label is looked up again in case it went first.
        UIBase* form = form_;
        // Copied because the label in Count is a reference into config_, which may be gone by the
        // time the hook runs.
        const std::string name = count.label;
        int ECOManager::*held = count.held;
        ui->registerUIRefreshFunctionWithName(count.event, form, [form, name, held] {
            if (auto* shown = find<UILabelBase>(form, name)) shown->setString(eco()->*held);
        });
    }
}

void PlayerHeader::showProfilePicture(const std::string& address) {
    // A profile without a picture asks for none.
    if (address.empty()) return;
    auto* frame = find<UIAniBox>(form_, config_.avatar);
    if (!frame) return;
    // A picture already in the texture cache is placed during this call; only a missing one goes
    // through the request below.
    if (eng::Texture2D* texture =
            eng::Director::getInstance()->getTextureCache()->getTextureForKey(address)) {
        showPicture(frame, texture);
        return;
    }
    // The image can arrive after the form has closed, so the callback holds a weak reference and
    // gives up when it yields null.
    const UIWeakRef weak = form_->getWeakRef();
    const std::string avatar = config_.avatar;
    const bool once = config_.pictureOnce;
    const int tag = config_.pictureTag;
    const bool look = config_.pictureLook;
    ServerFunction::cacheImage(address, [weak, avatar, once, tag, look](eng::Texture2D* texture) {
        UIBase* form = weak.get();
        if (!form || !texture) return;
        auto* shown = find<UIAniBox>(form, avatar);
        // The tag is tested again on arrival: with pictureOnce, two fills can both request the
        // picture before either arrives, and the second must then find the first one's sprite and
        // stop.
        if (!shown || (once && shown->getChildByTag(tag))) return;
        if (look) shown->setAnimationIDByEditorAniID(1, 0);
        forms::fitTexture(shown, texture, tag);
    });
}

void PlayerHeader::showPicture(UIAniBox* frame, eng::Texture2D* texture) const {
    // Without this test a second fill would add another sprite under the same tag on top of the
    // first.
    if (config_.pictureOnce && frame->getChildByTag(config_.pictureTag)) return;
    if (config_.pictureLook) frame->setAnimationIDByEditorAniID(1, 0);
    forms::fitTexture(frame, texture, config_.pictureTag);
}

void PlayerHeader::bindLoginButton(UIBase* button) const {
    button->setTouchEndCallback([](UIBase*) {
        later([] {
            // The request time and the pending flag are set before the login call, so they are
            // already in place when it starts.
            ADs* ads = ADs::getInstance();
            ads->markRequestTime();
            ads->adPending = true;
            bridge::login();
        });
    });
}

void PlayerHeader::bindStoreButtons() {
    if (!shown()) return;
    for (const StoreButton& store : config_.storeButtons) {
        UIBase* button = find<UIBase>(form_, store.control);
        if (!button) continue;
        const int page = store.page;
        // Page and name are copied through both closures because the posted work may close the
        // very form that holds the button.
        const std::string closeFirst = config_.closeBeforeStore;
        button->setTouchEndCallback([page, closeFirst](UIBase*) {
            later([page, closeFirst] {
                UIManager* ui = SingletonT<UIManager>::getInstance();
                // The order matters: the old pop-up goes first, then the page is stored, then the
                // store opens. A button with page 1 therefore has storeTab at 1, the coins, before
                // the store is asked for.
                if (!closeFirst.empty()) ui->removePopUpFormByName(closeFirst);
                gameData()->storeTab = page;
                ui->popUpFormByName("store");
            });
        });
    }
}

}  // namespace zelmo
