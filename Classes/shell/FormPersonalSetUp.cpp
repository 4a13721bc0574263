/*
 * Fills the settings and profile pop-up and keeps it in step with the social login. The
 * constructor works out the plane order first, because the collection grid reads it, and then
 * fills the labels, the tabs, the grid and the settings controls. Login results arrive through a
 * process-wide callback slot that the form takes when it is built and gives up when it is
 * destroyed. The profile picture comes from the texture cache or a download, and both tabs rebuild
 * the same list through fillCollection.
 */
#include "shell/FormPersonalSetUp.h"

#include <map>
#include <utility>

#include "common/DcUtil.h"
#include "data/GameData.h"
#include "data/RunDataManager.h"
#include "data/WingmanManager.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/Application.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "shell/ADs.h"
#include "shell/FBRole.h"
#include "shell/ScreenSupport.h"
#include "shell/SoundManager.h"
#include "zelmoCore/AniPlayer.h"
#include "zelmoCore/Later.h"
#include "zelmoCore/PlatformBridge.h"
#include "zelmoCore/ServerFunction.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/Tools.h"
#include "zelmoCore/ZelmoSDK.h"
#include "zelmoCore/ui/UIAniBox.h"
#include "zelmoCore/ui/UICheckBox.h"
#include "zelmoCore/ui/UIInputControls.h"
#include "zelmoCore/ui/UILabel.h"
#include "zelmoCore/ui/UIListView.h"
#include "zelmoCore/ui/UIManager.h"

namespace zelmo {

namespace {

constexpr const char* kLayout = "xinxi";

GameData* gameData() {
    return SingletonT<GameData>::getInstance();
}
UIManager* ui() {
    return SingletonT<UIManager>::getInstance();
}
RunDataManager* tables() {
    return SingletonT<RunDataManager>::getInstance();
}

// Scales `node` on each axis so that a thing of `size` fills `box`.
void fill(eng::Node* node, const eng::Size& size, const eng::Size& box) {
    // An axis of size 0 keeps its scale, which avoids a division by zero. The axes are
    // independent, so proportions can change: a 50 x 100 picture in a 100 x 100 box gets the
    // scales 2 and 1.
    if (size.width > 0) node->setScaleX(box.width / size.width);
    if (size.height > 0) node->setScaleY(box.height / size.height);
}

}  // namespace

FormPersonalSetUp::FormPersonalSetUp(CustomControlCreateFuncParameters&& params) {
    // The cell and the grid panel are templates made per fill, not built with the form.
    UIManager* manager = ui();
    // Both registrations have to be in place before initWith builds the layout.
    manager->registUICustomControlCreateFunc(kLayout, "or11", [](CustomControlCreateFuncParameters&&) {});
    manager->registUICustomControlCreateFunc(kLayout, "or35", [](CustomControlCreateFuncParameters&&) {});
    initWith(std::move(params));
    initPlaneRealIndex();
    initUiStatus();
    initCheckBox();
    initPlaneUi();
    initAllButtom();
}

FormPersonalSetUp::~FormPersonalSetUp() {
    // The hub takes the social-login results back.
    ZelmoSDK::snsCallback_ = nullptr;
    // Slot and owner are cleared before the refresh call below; the other way round would wipe out
    // what the hub installs there.
    ZelmoSDK::snsCallbackOwner_ = 0;
    // The form can be destroyed when the manager no longer exists, so its presence is tested
    // before ui() is used.
    if (SingletonT<UIManager>::hasInstance()) ui()->callUIRefreshFunctionsWithName("refreshMainFbCallBack");
}

// Sorts the table rows by their display index with a std::map, which iterates in ascending key
// order. If rows 0, 1 and 2 have the indices 2, 0 and 1, the resulting order is 1, 2, 0.
void FormPersonalSetUp::initPlaneRealIndex() {
    RDAirIDData* planes = tables()->getTable<RDAirIDData>();
    std::map<int, int> byKey;
    // emplace keeps the first row of a repeated index and drops later ones, so the order can end
    // up shorter than kPlaneCount. The warning below reports that, and fillCollection checks the
    // length before it reads.
    for (int row = 0; row < kPlaneCount; ++row) byKey.emplace(planes->getShowRealIndex(row), row);
    planeDisplayOrder_.clear();
    for (const auto& [key, row] : byKey) planeDisplayOrder_.push_back(row);
    if (static_cast<int>(planeDisplayOrder_.size()) != kPlaneCount)
        ENG_LOGW("xinxi: the planes table gives %d distinct display indices for %d planes",
                 static_cast<int>(planeDisplayOrder_.size()), kPlaneCount);
}

void FormPersonalSetUp::initUiStatus() {
    GameData* data = gameData();
    // The local player name is the default; updateFbBlockInfo replaces it when a social login is
    // active.
    if (auto* name = findChildByName<UILabelTTF>("", "tb8")) name->setString(data->myName);
    if (auto* stars = findChildByName<UILabelTTF>("", "tb2")) stars->setString(data->normalStarCount);
    if (auto* label = findChildByName<UILabelTTF>("", "tb3")) label->setString(0);
    if (auto* label = findChildByName<UILabelTTF>("", "tb4")) label->setString("0%");

    auto* loginButton = findChildByName<UIButton>("", "bt10");
    auto* logoutButton = findChildByName<UIButton>("", "bt12");
    UIBase* note = findChildByName("tb17");
    UIBase* mark = findChildByName("or42");
    // The login block needs all four controls. If one is missing, neither the buttons nor the
    // login callback are set up, while the labels above are already filled.
    if (!loginButton || !logoutButton || !note || !mark) return;

    loginButton->setTouchEndCallback([](UIBase*) {
        later([] {
            ADs::getInstance()->markRequestTime();
            bridge::login();
        });
    });
    logoutButton->setTouchEndCallback(
        [this](UIBase*) { later(this, [](FormPersonalSetUp* self) { self->logout(); }); });

    // The callback sits in a process-wide slot and can be called after the form is gone. The weak
    // reference then yields null and the result is dropped.
    const UIWeakRef weak = getWeakRef();
    ZelmoSDK::installSnsCallback([weak](int kind, bool success, int /*third*/) {
        if (auto* self = static_cast<FormPersonalSetUp*>(weak.get())) self->onSocialLogin(kind, success);
    });

    if (bridge::isLogin()) {
        loginButton->setVisible(false);
        logoutButton->setVisible(true);
        note->setVisible(false);
        mark->setVisible(false);
        updateFbBlockInfo();
    } else {
        loginButton->setVisible(true);
        logoutButton->setVisible(false);
        // While the first login is still to come, the note and the mark stay as the layout has
        // them.
        if (!data->isFirstFBLogIn) {
            note->setVisible(false);
            mark->setVisible(false);
        }
    }
}

// Ends the session on the platform side first, then returns the buttons, the avatar and the name
// to their logged-out state and tells the hub to redraw its own social block.
void FormPersonalSetUp::logout() {
    bridge::logout();
    if (UIBase* b = findChildByName("bt10")) b->setVisible(true);
    if (UIBase* b = findChildByName("bt12")) b->setVisible(false);
    if (auto* avatar = findChildByName<UIAniBox>("", "or4")) {
        // The tag is the one showPicture gives the picture, which is how it is found again here.
        avatar->removeChildByTag(kPictureTag);
        // Undoes the switch to animation 1 that showPicture makes for an avatar with a picture.
        avatar->setAnimationIDByEditorAniID(0, 0);
    }
    if (auto* name = findChildByName<UILabelTTF>("", "tb8")) name->setString(gameData()->myName);
    ui()->callUIRefreshFunctionsWithName("refreshMainFB");
    DcUtil::onEvent("FbLoginOut");
}

// Kind 1 is the answer to a login, successful or not. Kind 2 has an effect only on success, and
// other kinds are ignored.
void FormPersonalSetUp::onSocialLogin(int kind, bool success) {
    GameData* data = gameData();
    if (kind == 1 && success) {
        if (UIBase* b = findChildByName("bt10")) b->setVisible(false);
        if (UIBase* b = findChildByName("bt12")) b->setVisible(true);
        if (data->isFirstFBLogIn) {
            if (UIBase* note = findChildByName("tb17")) note->setVisible(false);
            if (UIBase* mark = findChildByName("or42")) mark->setVisible(false);
            screens::grantFirstLoginReward();
        } else {
            // The tip id is stored before the pop-up opens, because FormPopTips reads it while it
            // is being built.
            data->tipId = 48;
            ui()->popUpFormByName("poptips1");
        }
        updateFbBlockInfo();
        ui()->callUIRefreshFunctionsWithName("refreshMainFB");
        DcUtil::onEvent("FbLoginSuccess");
    } else if (kind == 1) {
        data->tipId = 11;
        ui()->popUpFormByName("poptips1");
        DcUtil::onEvent("FbLoginFail");
    } else if (kind == 2 && success) {
        data->setTitanDebrisCount(1);
    }
}

void FormPersonalSetUp::updateFbBlockInfo() {
    const FBRole profile(bridge::me());
    // The limit passed is 16 bytes, not 16 characters, so a name in a multi-byte script shows
    // fewer characters: at three bytes each, five fit.
    if (auto* name = findChildByName<UILabelTTF>("", "tb8"))
        name->setString(screens::cutAtCharBoundary(profile.name, kNameBytes));

    // Without a picture address the avatar stays as it is; the name has already been set.
    if (profile.pictureUrl.empty()) return;
    // The address is the cache key, so a picture that was loaded before appears at once and needs
    // no download.
    if (eng::Texture2D* texture =
            eng::Director::getInstance()->getTextureCache()->getTextureForKey(profile.pictureUrl)) {
        showPicture(texture);
        return;
    }
    // The download can finish after the pop-up is closed, and it can deliver no texture; the
    // callback tests for both.
    const UIWeakRef weak = getWeakRef();
    ServerFunction::cacheImage(profile.pictureUrl, [weak](eng::Texture2D* texture) {
        auto* self = static_cast<FormPersonalSetUp*>(weak.get());
        if (self && texture) self->showPicture(texture);
    });
}

void FormPersonalSetUp::showPicture(eng::Texture2D* texture) {
    auto* avatar = findChildByName<UIAniBox>("", "or4");
    if (!avatar || !texture) return;
    eng::Sprite* picture = eng::Sprite::createWithTexture(texture);
    if (!picture) return;
    // Stretches the picture to the avatar's box, whatever size the download has.
    fill(picture, texture->getContentSize(), avatar->getContentSize());
    avatar->setAnimationIDByEditorAniID(1, 0);
    avatar->addChild(picture, 0, kPictureTag);
}

void FormPersonalSetUp::initCheckBox() {
    auto* planesTab = findChildByName<UICheckBox>("", "bt1");
    auto* wingmenTab = findChildByName<UICheckBox>("", "bt2");
    // Ticked before the handlers are attached, so this cannot start a fill. The constructor fills
    // the plane grid itself, after this method.
    if (planesTab) planesTab->setChecked(true);
    if (planesTab) {
        planesTab->Delegate += [this](UICheckBox*, bool ticked) {
            later(this, [ticked](FormPersonalSetUp* self) {
                // A change of tabs concerns two boxes. Only the one that becomes ticked fills the
                // list, and an untick is ignored.
                if (ticked) self->initPlaneUi();
            });
        };
    }
    if (wingmenTab) {
        wingmenTab->Delegate += [this](UICheckBox*, bool ticked) {
            later(this, [ticked](FormPersonalSetUp* self) {
                if (ticked) self->initWingManUi();
            });
        };
    }
}

void FormPersonalSetUp::initPlaneUi() {
    fillCollection(true);
}

void FormPersonalSetUp::initWingManUi() {
    fillCollection(false);
}

// Rebuilds the list from nothing as one grid panel with a cell per plane or wingman. Unlocked
// entries get their picture, a level text and animation 1; locked ones get the locked picture and
// keep the cell's initial look.
void FormPersonalSetUp::fillCollection(bool planes) {
    auto* list = findChildByName<UIListView>("", "tb18");
    if (!list) return;
    list->removeAllItems();
    // The old scroll position belongs to the former content, so the new grid starts at its top.
    list->jumpToPercent(0);

    auto* panel = ui()->createUIControlByName<UIFlowLayoutPanel>(kLayout, "or35", true);
    // The list has been emptied by now, so a layout without the panel leaves an empty collection.
    if (!panel) {
        ENG_LOGW("xinxi: the layout has no grid panel \"or35\"");
        return;
    }
    panel->removeAll();

    GameData* data = gameData();
    WingmanManager* wingmen = SingletonT<WingmanManager>::getInstance();
    RDAirIDData* planeTable = tables()->getTable<RDAirIDData>();
    RDWingmanIDData* wingmanTable = tables()->getTable<RDWingmanIDData>();
    const int count = planes ? kPlaneCount : kWingmanCount;
    for (int i = 0; i < count; ++i) {
        auto* cell = ui()->createUIControlByName<UIAniBox>(kLayout, "or11", true);
        if (!cell) continue;
        AnimationID picture;
        if (planes) {
            // Repeated display indices make the order shorter than the count; without this test
            // the next read would run past its end.
            if (i >= static_cast<int>(planeDisplayOrder_.size())) continue;
            const int row = planeDisplayOrder_[i];
            // Row and id are different things: the row selects the pictures in the table, the id
            // indexes the player's unlock bits and power levels.
            const int id = planeTable->getPlaneRealID(row);
            const bool known = id >= 0 && id < GameData::kPlaneCount;
            if (!known)
                ENG_LOGW("xinxi: plane row %d has real id %d, outside 0-13; shown as locked", row, id);
            // The range test comes first, so an id from the table that does not fit never reaches
            // the unlock bits or the levels. Such a plane falls through to the locked picture.
            if (known && data->planeunclockstatus.test(static_cast<std::size_t>(id))) {
                picture = planeTable->getPlaneImage(row);
                // A plane at power level 7 shows "7/25".
                if (auto* level = cell->findChildByName<UILabelTTF>("", "tb15"))
                    level->setString(
                        Tools::string_format("%d/25", data->planepowerlevel[static_cast<std::size_t>(id)]));
                cell->setAnimationIDByEditorAniID(1, 0);
            } else {
                picture = planeTable->getLuckPlaneImage(row);
            }
        } else if (wingmen->leftUnlocked.test(static_cast<std::size_t>(i))) {
            // Wingmen need no display order: the same index serves the table, the unlock bits and
            // the levels. Level 3 shows "+3".
            picture = wingmanTable->getWingmanImage(i);
            if (auto* level = cell->findChildByName<UILabelTTF>("", "tb15"))
                level->setString(
                    Tools::string_format("+%d", wingmen->leftLevels[static_cast<std::size_t>(i)]));
            cell->setAnimationIDByEditorAniID(1, 0);
        } else {
            picture = wingmanTable->getLuckWingmanImage(i);
        }
        // If the picture cannot be created, the cell is still added, so the entries after it keep
        // their places in the grid.
        if (AniPlayer* player = AniPlayer::create(picture)) {
            fill(player, player->getBoundingBox().size, cell->getContentSize());
            cell->addChild(player);
        }
        panel->pushBack(cell);
    }

    list->pushBackCustomItem(panel);
    // The layout has to run before the panel's height is read below.
    list->forceDoLayout();
    const float extra = planes ? 10.f : 50.f;
    // The scroll area is as wide as the list and slightly taller than the grid: a panel 600 high
    // gives 610 for planes and 650 for wingmen.
    list->getInnerContainer()->setContentSize(
        eng::Size(list->getContentSize().width, panel->getContentSize().height + extra));
}

void FormPersonalSetUp::initAllButtom() {
    GameData* data = gameData();
    screens::wireSettingsControls(this, {"or32", "or33", "bt8", "bt9"});

    auto* community = findChildByName<UIButton>("", "bt6");
    UIBase* redPoint = findChildByName("or45");
    // The settings controls are wired by now; the community button stays unbound unless its red
    // point exists too.
    if (!community || !redPoint) return;
    redPoint->setVisible(data->showCommunityRed);
    community->setTouchEndCallback([this](UIBase*) {
        later(this, [](FormPersonalSetUp* self) {
            if (UIBase* point = self->findChildByName("or45")) point->setVisible(false);
            // The flag is cleared before the hub's refresh is called, so the hub finds the new
            // value when it updates its own red point.
            gameData()->showCommunityRed = false;
            ui()->callUIRefreshFunctionsWithName("refreshMainRedPoint");
            if (eng::Application* app = eng::Application::getInstance())
                app->openURL(communityPageAddress);
            else
                ENG_LOGW("xinxi: no application to open the community page with");
            // The click is reported whether or not a page could be opened.
            DcUtil::onEvent("FB_community_click");
        });
    });
}

}  // namespace zelmo
