/*
 * Offers a trial plane and, on acceptance, starts a story run with it. The constructor picks the
 * plane once, and both the picture and the button's callback use that choice. The callback ends in
 * trialStart, which writes the trial into GameData and hands the run over.
 */
#include "forms/battle/FormUsePlane.h"

#include <optional>
#include <utility>

#include "battle/BattleSession.h"
#include "battle/DungeonManager.h"
#include "common/DcUtil.h"
#include "data/GameData.h"
#include "forms/FormSupport.h"
#include "zelmoCore/AniPlayer.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ui/UIAniBox.h"

namespace zelmo {

namespace {

constexpr int kOfferedPlanes[] = {8, 9, 10};
// Action c + 43 of "NewUI2" shows plane c.
constexpr int kPlaneActionOffset = 43;

}  // namespace

FormUsePlane::FormUsePlane(CustomControlCreateFuncParameters&& params) {
    initWith(std::move(params));
    initUiStatus();
}

FormUsePlane::~FormUsePlane() = default;

int FormUsePlane::offeredPlane() {
    const GameData* data = SingletonT<GameData>::getInstance();
    // Array order is the order of preference: with 8 owned and 9 and 10 not, the result is 9.
    for (int plane : kOfferedPlanes)
        if (!data->planeunclockstatus.test(static_cast<std::size_t>(plane))) return plane;
    return kOfferedPlanes[0];
}

void FormUsePlane::initUiStatus() {
    const int plane = offeredPlane();
    if (UIBase* holder = findChildByName("or4")) {
        if (AniPlayer* picture = AniPlayer::create("NewUI2", 0, 0, true, 0, 0)) {
            // Plane 9, for example, plays action 9 + 43 = 52.
            picture->setActionID(plane + kPlaneActionOffset, true, 0);
            holder->addChild(picture);
        }
    }
    if (auto* accept = dynamic_cast<UIButton*>(findChildByName("bt2"))) {
        accept->setTouchEndCallback([this, plane](UIBase*) {
            forms::postWhileOpen(this, [plane](FormUsePlane*) { trialStart(plane); });
        });
    }
}

void FormUsePlane::trialStart(int plane) {
    GameData* data = SingletonT<GameData>::getInstance();
    std::optional<BattleSession> start = BattleSession::story(
        SingletonT<DungeonManager>::getInstance()->normalLevelIndex, data->levelDifficulty);
    // Leaves before anything is written, so GameData holds no trial when no session could be made.
    if (!start) return;
    start->runReset();
    // Written after runReset and before props and handOver, so those last two steps already find
    // the trial plane in GameData.
    data->battlePlane = plane;
    data->offerPlane = plane;
    data->planeTrial = true;
    data->trialPlayed = true;
    start->props();
    start->handOver();
    DcUtil::onEvent("Level_free_click");
}

}  // namespace zelmo
