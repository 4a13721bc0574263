/*
 * Sets up the power-up pop-up and turns a finished ad into a started story battle. The offer is
 * picked once, from GameData::powerOfferKind as the form opens, and the remembered index then
 * selects the picture, the ad to ask for, the events to listen to and the power-up to grant.
 * Control runs from the button through onWatch to the ad services and comes back as a named
 * refresh event that leads to onReward. Tap and reward both go through forms::postWhileOpen, so
 * neither acts on a pop-up that has closed in the meantime.
 */
#include "forms/battle/FormFireAdd3.h"

#include <optional>
#include <utility>

#include "battle/BattleSession.h"
#include "battle/DungeonManager.h"
#include "common/BridgeTrack.h"
#include "data/DailyTaskType.h"
#include "data/FullADType.h"
#include "data/GameData.h"
#include "data/RunDataManager.h"
#include "forms/FormSupport.h"
#include "shell/ADs.h"
#include "shell/MovieType.h"
#include "zelmoCore/PlatformBridge.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ui/UIAniBox.h"
#include "zelmoCore/ui/UILabel.h"
#include "zelmoCore/ui/UIManager.h"

namespace zelmo {

namespace {

struct Offer {
    const char* picture;  // the one picture left visible
    int text;
    MovieType video;
    FullADType fullAd;  // None: no full-screen fallback
    const char* videoEvent;
    const char* fullAdEvent;
    const char* shownEvent;
    const char* clickEvent;
};

// The position in this table is the offer kind, so the rows must keep step with powerOfferKind and
// with kTrialPlanes: row 1 grants kTrialPlanes[0], plane 6, and row 2 grants kTrialPlanes[1],
// plane 7.
constexpr Offer kOffers[] = {
    {"or8", FormFireAdd3::kFireText, MovieType::Fire3, FullADType::None, "RewardAD_fire3", "FullAD_fire3",
     "Level_vibrantVideo_show", "Level_vibrantVideo_click"},
    {"or10", FormFireAdd3::kPlaneText, MovieType::UsePlane7, FullADType::UsePlane7, "RewardAD_usePlane7",
     "FullAD_usePlane7", "FightPackageVideo_show", "FightPackageVideo_click"},
    {"or9", FormFireAdd3::kPlaneText, MovieType::UsePlane8, FullADType::UsePlane8, "RewardAD_usePlane8",
     "FullAD_usePlane8", "FightPackageVideo_show", "FightPackageVideo_click"},
};
constexpr int kOfferCount = static_cast<int>(std::size(kOffers));

// Null for a kind outside the table, the initial -1 included; callers test for it before they use
// the offer.
const Offer* offerOf(int kind) {
    return kind >= 0 && kind < kOfferCount ? &kOffers[kind] : nullptr;
}

GameData* gameData() {
    return SingletonT<GameData>::getInstance();
}
UIManager* ui() {
    return SingletonT<UIManager>::getInstance();
}

}  // namespace

FormFireAdd3::FormFireAdd3(CustomControlCreateFuncParameters&& params) {
    // The children have to exist before initUiStatus looks them up by name.
    initWith(std::move(params));
    initUiStatus();
}

void FormFireAdd3::initUiStatus() {
    kind_ = gameData()->powerOfferKind;
    const Offer* offer = offerOf(kind_);
    UIBase* online = findChildByName("tb3");
    UIBase* offline = findChildByName("tb5");
    auto* text = findChildByName<UIRichTextSimple>("", "tb2");
    auto* button = findChildByName<UIButton>("", "bt2");
    // The parts are checked together here, so the code below and its callbacks can use the
    // pictures and text boxes without testing each lookup again.
    const bool complete = findChildByName("or8") && findChildByName("or10") && findChildByName("or9") &&
                          text && button && offline && findChildByName("or11") && online;
    if (complete) {
        if (!bridge::isNetworkConnected()) {
            online->setVisible(false);
            offline->setVisible(true);
            setButtonReady(false);
        } else if (!bridge::hasRewardAd("freevideo")) {
            setButtonReady(false);
        } else if (offer) {
            forms::trackLater(offer->shownEvent);
        }

        ui()->registerUIRefreshFunctionWithName("NetWork_change", this, [this] {
            findChildByName("tb5")->setVisible(false);
            findChildByName("tb3")->setVisible(true);
            // A restored connection is not enough by itself: the button only comes on if a video
            // is ready too.
            setButtonReady(bridge::hasRewardAd("freevideo"));
        });
        ui()->registerUIRefreshFunctionWithName("NetWork_changeFail", this, [this] {
            findChildByName("tb3")->setVisible(false);
            findChildByName("tb5")->setVisible(true);
            setButtonReady(false);
        });

        if (offer) {
            text->setString(
                SingletonT<RunDataManager>::getInstance()->getTable<RDTextIDData>()->getDescription(
                    offer->text));
            // offer points into kOffers, so comparing addresses finds the chosen row: kind 1 keeps
            // "or10" and hides "or8" and "or9".
            for (const Offer& other : kOffers)
                if (&other != offer) findChildByName(other.picture)->setVisible(false);
            button->setTouchEndCallback([this](UIBase*) {
                forms::postWhileOpen<FormFireAdd3>(this, [](FormFireAdd3* self) { self->onWatch(); });
            });
            // The video and the full-screen ad report under different names but earn the same, so
            // both lead to onReward.
            for (const char* event : {offer->videoEvent, offer->fullAdEvent}) {
                ui()->registerUIRefreshFunctionWithName(event, this, [this] {
                    forms::postWhileOpen<FormFireAdd3>(this, [](FormFireAdd3* self) { self->onReward(); });
                });
            }
        }
    }
    // "bt1" closes the pop-up through its layout tap; nothing is attached here.
    findChildByName("bt1");
}

void FormFireAdd3::setButtonReady(bool ready) {
    auto* button = findChildByName<UIButton>("", "bt2");
    if (!button) return;
    button->setAnimationIDByEditorAniID(ready ? 0 : 1, 0);
    button->setEnableUserTouch(ready);
}

void FormFireAdd3::onWatch() {
    const Offer* offer = offerOf(kind_);
    if (!offer) return;
    // One opening asks for one video.
    setButtonReady(false);
    // The fire offer has no full-screen fallback and asks for the video in any case; a plane offer
    // does so only while one is ready.
    if (offer->fullAd == FullADType::None || bridge::hasRewardAd("freevideo")) {
        ADs::getInstance()->showReward_AD(offer->video);
        return;
    }
    // The video that was ready at opening is gone: a full-screen ad earns the same, without the
    // quiet time of ADs::showAds.
    gameData()->fullAdType = static_cast<int>(offer->fullAd);
    bridge::showFullAd("passlevel");
}

void FormFireAdd3::onReward() {
    const Offer* offer = offerOf(kind_);
    if (!offer) return;
    GameData* data = gameData();
    std::optional<BattleSession> start = BattleSession::story(
        SingletonT<DungeonManager>::getInstance()->normalLevelIndex, data->levelDifficulty);
    // A second delivery for the same opening finds the battle handed over already.
    if (!start) return;
    // offerOf has already limited kind_ to 0 to 2, so the plane index below is 0 or 1.
    if (kind_ == 0)
        data->fireOfferTaken = true;
    else
        data->battlePlane = kTrialPlanes[kind_ - 1];
    start->runReset();
    start->trialPass();
    start->props();
    start->report();
    start->handOver([data] { data->setDailyNumManager(DailyTaskType::WatchAds, 1); });
    forms::trackLater(offer->clickEvent);
}

}  // namespace zelmo
