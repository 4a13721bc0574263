/*
 * Builds the panel for one level from the mode in GameData and turns the start button into a
 * battle or an offer. The constructor releases the old battle session, copies the mode, sets the
 * plane and then fills the controls. The story path picks a difficulty before it draws stars and
 * rewards, because both depend on it; a tap on an open difficulty repeats just those steps. The
 * start tap goes through startDecision, which leads to storyStart, bossStart or a pop-up.
 */
#include "forms/hub/FormMapIn.h"

#include <string>
#include <utility>
#include <vector>

#include "battle/BattleMode.h"
#include "battle/BattleSession.h"
#include "battle/DungeonManager.h"
#include "common/DcUtil.h"
#include "data/ECOManager.h"
#include "data/GameData.h"
#include "data/RunDataManager.h"
#include "forms/FormSupport.h"
#include "shell/ScreenSupport.h"
#include "zelmoCore/AniPlayer.h"
#include "zelmoCore/Later.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/Tools.h"
#include "zelmoCore/ui/UIAniBox.h"
#include "zelmoCore/ui/UICheckBox.h"
#include "zelmoCore/ui/UILabel.h"
#include "zelmoCore/ui/UIManager.h"

namespace zelmo {

namespace {

constexpr int kHardLockedTip = 3;
constexpr int kHellLockedTip = 4;
constexpr int kStageTitle = 26;    // chapter and stage
constexpr int kChapterTitle = 39;  // a chapter's boss level
constexpr int kLevelsPerChapter = 6;
constexpr int kJewel = 1;
constexpr int kBossPictureTag = 9528;
// The trial offer stands while one of these planes is not owned.
constexpr int kTrialPlanes[] = {8, 9, 10};
constexpr int kFirstOfferPlane = 6;
constexpr int kSecondOfferPlane = 7;

GameData* gameData() {
    return SingletonT<GameData>::getInstance();
}
UIManager* ui() {
    return SingletonT<UIManager>::getInstance();
}
DungeonManager* dungeon() {
    return SingletonT<DungeonManager>::getInstance();
}
RunDataManager* tables() {
    return SingletonT<RunDataManager>::getInstance();
}
bool owns(int plane) {
    return gameData()->planeunclockstatus.test(static_cast<std::size_t>(plane));
}
void showTip(int tip) {
    gameData()->tipId = tip;
    ui()->popUpFormByName("poptips1");
}
// Replaces the picture of an earlier redraw instead of stacking a new one on it.
void fitBossPicture(UIBase* holder, const AnimationID& picture) {
    if (!holder) return;
    holder->removeChildByTag(kBossPictureTag, true);
    if (AniPlayer* shown = forms::fitPicture(holder, picture)) shown->setTag(kBossPictureTag);
}

}  // namespace

using forms::setLook;
using forms::setShown;

// The reward row templates are registered before initWith, so they are in place when the layout is
// built. panelMode_ must be set before initUIStatus, which branches on it, and battlePlane before
// showChoosePlaneShip, which draws that plane. A new panel thus starts from keypalneIndex,
// whatever plane an earlier panel had picked.
FormMapIn::FormMapIn(CustomControlCreateFuncParameters&& params)
    : props_(this, levelpanel::kPrepare), plane_(this) {
    levelpanel::registerTemplates(levelpanel::kPrepare);
    initWith(std::move(params));
    clearData();
    panelMode_ = gameData()->battleMode;
    gameData()->battlePlane = gameData()->keypalneIndex;
    initUIStatus();
    showChoosePlaneShip();
    plane_.listen();
    ui()->registerUIRefreshFunctionWithName("propShow", this, [this] { initPropCheckBox(); });
}

FormMapIn::~FormMapIn() = default;

void FormMapIn::clearData() {
    BattleSession::release(true);
}

void FormMapIn::initUIStatus() {
    GameData* data = gameData();
    if (panelMode_ == static_cast<int>(BattleMode::Boss)) {
        initBossUIStatus();
    } else if (panelMode_ == static_cast<int>(BattleMode::Normal)) {
        // Hands over the current value, 0 in a new panel. markDifficulty overwrites it, unless
        // initTypeButton returns early for a missing control; the two copies then still agree.
        data->levelDifficulty = selectedDifficulty_;
        initNomalUIStatus();
        // Opening a story panel ends the first tutorial. Flag 3 waits for flag 2: a player with 1
        // and 2 set gets 3 here, one without flag 2 gets flag 1 at most.
        if (!data->getIsLevelTeached(1)) data->setIsLevelTeached(1);
        if (data->getIsLevelTeached(2) && !data->getIsLevelTeached(3)) data->setIsLevelTeached(3);
    }
    plane_.bindButton();
    if (UIBase* spare = findChildByName("bt7")) spare->setTouchEndCallback([](UIBase*) {});
    if (UIBase* start = findChildByName("bt8"))
        start->setTouchEndCallback([this](UIBase*) { startDecision(); });
}

// The order matters: the calls below read levelIndex_, and initTypeButton sets the difficulty that
// refreshKillPercent uses for stars and rewards.
void FormMapIn::initNomalUIStatus() {
    levelIndex_ = dungeon()->normalLevelIndex;
    initPropCheckBox();
    initTypeButton();
    refreshKillPercent();
    PlayerHeader header(this, levelpanel::header("or3"));
    header.fill();
    header.bindStoreButtons();
    fillTitle();
}

void FormMapIn::initBossUIStatus() {
    bossIndex_ = dungeon()->bossLevelIndex;
    fitBossPicture(findChildByName("or23"), tables()->getTable<RDBosssData>()->getOpenBossImage(bossIndex_));
    setShown(findChildByName("or12"), false);
    setShown(findChildByName("or22"), false);
    initPropCheckBox();

    // The boss copy of the header shows the local name only: no profile, no avatar.
    PlayerHeader header(this, levelpanel::header(nullptr));
    header.fill();
    header.bindStoreButtons();
    if (auto* name = findChildByName<UILabelBase>("", "tb1")) name->setString(gameData()->myName);
    fillTitle();

    std::optional<levelpanel::FirstClear> firstClear;
    // Boss levels count from 1 and the array from 0, hence the range test before the index. A
    // number out of range counts as not cleared, so the first-clear row still appears.
    const bool cleared = bossIndex_ >= 1 && bossIndex_ <= GameData::kBossLevelCount &&
                         gameData()->passbossmode[bossIndex_ - 1].test(0);
    if (!cleared) {
        const std::vector<int> amounts = tables()->getTable<RDBosssData>()->getRewardNumVec(bossIndex_);
        firstClear = levelpanel::FirstClear{kJewel, amounts.empty() ? 0 : amounts.front()};
    }
    levelpanel::fillRewards(this, levelpanel::kPrepare, firstClear,
                            SingletonT<ECOManager>::getInstance()->getAwardCoin(bossIndex_, 0, true));
}

// Level 8 gives 8 / 6 + 1 = 2 and 8 % 6 = 2, so chapter 2, stage 2. Level 12 divides evenly and is
// the boss level of chapter 12 / 6 = 2.
void FormMapIn::fillTitle() {
    auto* title = findChildByName<UILabelBase>("", "tb4");
    if (!title) return;
    if (panelMode_ == static_cast<int>(BattleMode::Boss)) {
        title->setString(Tools::string_format("BOSS %d", bossIndex_));
    } else if (levelIndex_ % kLevelsPerChapter != 0) {
        title->setString(screens::formattedTipText(kStageTitle, levelIndex_ / kLevelsPerChapter + 1,
                                                   levelIndex_ % kLevelsPerChapter));
    } else {
        title->setString(screens::formattedTipText(kChapterTitle, levelIndex_ / kLevelsPerChapter));
    }
}

void FormMapIn::initTypeButton() {
    UIBase* normal = findChildByName("bt4");
    UIBase* hard = findChildByName("bt5");
    UIBase* hell = findChildByName("bt6");
    UIBase* hardLock = findChildByName("or27");
    UIBase* hellLock = findChildByName("or28");
    if (!normal || !hard || !hell || !hardLock || !hellLock) return;
    GameData* data = gameData();
    const bool hardOpen = data->isUnluckTwoLevelMode(levelIndex_, 1);
    const bool hellOpen = data->isUnluckTwoLevelMode(levelIndex_, 2);
    // The locks are hidden here but not shown again, and the handlers below keep a copy of the
    // open state. A difficulty that opens later counts only when this method runs again.
    if (hardOpen) hardLock->setVisible(false);
    if (hellOpen) hellLock->setVisible(false);

    auto bind = [this](UIBase* button, int difficulty, bool open, int lockedTip) {
        button->setTouchEndCallback([this, difficulty, open, lockedTip](UIBase*) {
            forms::postWhileOpen(this, [difficulty, open, lockedTip](FormMapIn* panel) {
                if (open)
                    panel->selectDifficulty(difficulty);
                else
                    showTip(lockedTip);
            });
        });
    };
    bind(normal, 0, true, 0);
    bind(hard, 1, hardOpen, kHardLockedTip);
    bind(hell, 2, hellOpen, kHellLockedTip);

    int initial = 0;
    if (levelIndex_ >= 1 && levelIndex_ <= GameData::kNormalLevelCount) {
        // Starts one step above the hardest difficulty cleared, up to 2: nothing cleared gives 0,
        // bit 0 alone gives 1, bit 1 or 2 gives 2. A level outside the range stays at 0.
        const std::bitset<3>& cleared = data->ispassmode[levelIndex_ - 1];
        initial = cleared.test(2) || cleared.test(1) ? 2 : cleared.test(0) ? 1 : 0;
    }
    markDifficulty(initial);
}

// Writes the member and levelDifficulty together: the panel draws stars and rewards from the
// first, and storyStart starts the battle from the second, so they must not drift apart.
void FormMapIn::markDifficulty(int difficulty) {
    const char* buttons[] = {"bt4", "bt5", "bt6"};
    for (int d = 0; d < 3; ++d) setLook(findChildByName(buttons[d]), d == difficulty ? 1 : 0);
    selectedDifficulty_ = difficulty;
    gameData()->levelDifficulty = difficulty;
}

void FormMapIn::selectDifficulty(int difficulty) {
    markDifficulty(difficulty);
    refreshKillPercent();
}

void FormMapIn::refreshKillPercent() {
    GameData* data = gameData();
    auto* normal = tables()->getTable<RDNormalData>();
    if (levelIndex_ % kLevelsPerChapter != 0) {
        setShown(findChildByName("or23"), false);
        const int stars = data->getLevelKillPercent(levelIndex_, selectedDifficulty_);
        const char* boxes[] = {"or13", "or14", "or15"};
        const char* labels[] = {"tb5", "tb6", "tb7"};
        for (int star = 0; star < 3; ++star) {
            auto* box = findChildByName<UICheckBox>("", boxes[star]);
            // With 2 stars the first two boxes are checked and the third is cleared. A box is set
            // only if its label exists too.
            if (box && findChildByName(labels[star])) box->setChecked(stars >= star + 1);
        }
    } else {
        UIBase* boss = findChildByName("or23");
        setShown(boss, true);
        fitBossPicture(boss, normal->getOpenBossImage(levelIndex_));
        setShown(findChildByName("or12"), false);
    }

    std::optional<levelpanel::FirstClear> firstClear;
    // First clears count per difficulty, so a level cleared on 0 still shows the reward on 1. The
    // range tests come first and keep a bad index away from the array.
    const bool cleared =
        levelIndex_ >= 1 && levelIndex_ <= GameData::kNormalLevelCount && selectedDifficulty_ >= 0 &&
        selectedDifficulty_ < 3 &&
        data->ispassmode[levelIndex_ - 1].test(static_cast<std::size_t>(selectedDifficulty_));
    if (!cleared) {
        firstClear =
            levelpanel::FirstClear{normal->getFirstRewardTypeByMode(levelIndex_, selectedDifficulty_),
                                   normal->getFirstRewardNumByMode(levelIndex_, selectedDifficulty_)};
    }
    levelpanel::fillRewards(
        this, levelpanel::kPrepare, firstClear,
        SingletonT<ECOManager>::getInstance()->getAwardCoin(levelIndex_, selectedDifficulty_, true));
}

void FormMapIn::initPropCheckBox() {
    props_.refresh();
}

// True if a prop other than the given one is chosen; the given prop's own state does not count.
bool FormMapIn::isHasBeenChooseProp(int prop) const {
    return PropBoxes::otherChosen(prop);
}

void FormMapIn::showChoosePlaneShip() {
    plane_.show();
}

// Runs inside the tap. The story branches pass their work to postWhileOpen, while the endless
// entry and the boss battle act at once.
void FormMapIn::startDecision() {
    GameData* data = gameData();
    switch (static_cast<BattleMode>(panelMode_)) {
        case BattleMode::Endless:
            later([] { DcUtil::onEvent("play_endless"); });
            ui()->removePopUpFormByName("gamein");
            ui()->popUpFormByName("_enter");
            return;
        case BattleMode::Boss:
            bossStart();
            return;
        case BattleMode::Normal:
            break;
        default:
            return;
    }

    // Four failures take precedence over the offers below. If at least one trial plane is missing,
    // this tap opens the trial form instead of the level.
    if (data->normalFailCount >= 4) {
        bool allOwned = true;
        for (int plane : kTrialPlanes) allOwned = allOwned && owns(plane);
        if (allOwned) {
            forms::postWhileOpen(this, [](FormMapIn* panel) { panel->storyStart(); });
        } else {
            forms::postWhileOpen(this, [](FormMapIn*) {
                gameData()->resetNormalFailCount(false);
                ui()->popUpFormByName("shiyong");
                DcUtil::onEvent("Level_free_show");
            });
        }
        return;
    }
    // The first offer that fits wins. With popFire3Count 1, popPlaneCount 3 and plane 6 owned but
    // not 7, offer becomes 2; with both planes owned it stays -1 and the level starts.
    int offer = -1;
    if (data->popFire3Count == 2)
        offer = 0;
    else if (data->popPlaneCount == 3 && !owns(kFirstOfferPlane))
        offer = 1;
    else if (data->popPlaneCount == 3 && !owns(kSecondOfferPlane))
        offer = 2;
    if (offer < 0) {
        forms::postWhileOpen(this, [](FormMapIn* panel) { panel->storyStart(); });
        return;
    }
    forms::postWhileOpen(this, [offer](FormMapIn*) {
        GameData* state = gameData();
        if (offer == 0)
            state->resetPopFire3Count(false);
        else
            state->resetPopPLaneCount(false);
        state->powerOfferKind = offer;
        ui()->popUpFormByName("SY_powerup");
    });
}

// Takes level and difficulty from the shared state, not from the panel's members. An empty session
// means no battle, and the panel stays. handOver comes last, once the session has been prepared.
void FormMapIn::storyStart() {
    std::optional<BattleSession> start =
        BattleSession::story(dungeon()->normalLevelIndex, gameData()->levelDifficulty);
    if (!start) return;
    start->runReset();
    start->trialPass();
    start->props();
    start->report();
    start->handOver();
}

// The same road as storyStart, without the trial pass and the report.
void FormMapIn::bossStart() {
    std::optional<BattleSession> start = BattleSession::boss(dungeon()->bossLevelIndex);
    if (!start) return;
    start->runReset();
    start->props();
    start->handOver();
}

}  // namespace zelmo
