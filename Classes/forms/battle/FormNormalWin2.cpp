/*
 * Closes a won run: it pays the rewards, records progress and lines up the tips, offers and
 * prompts that follow. The constructor branches by battle mode, and the story and boss branches
 * depend on their order, because the reward row asks whether the level was cleared before and the
 * mark for this win is only set after that. Rewards are paid while the row is built, so the
 * count-up and the buttons carry no payment. Most pop-ups and tracking calls are posted with later
 * and work on copied values or on GameData instead of on the form. Endless wins get only a way
 * home.
 */
#include "forms/battle/FormNormalWin2.h"

#include <bitset>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "battle/BattleMode.h"
#include "battle/BattleSession.h"
#include "battle/DungeonManager.h"
#include "common/BridgeTrack.h"
#include "common/DcUtil.h"
#include "data/DailyTaskType.h"
#include "data/ECOManager.h"
#include "data/FullADType.h"
#include "data/GameData.h"
#include "data/RewardType.h"
#include "data/RunDataManager.h"
#include "data/WingmanManager.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"
#include "forms/CountUp.h"
#include "forms/FormSupport.h"
#include "forms/PlayerHeader.h"
#include "forms/battle/ResultVideo.h"
#include "shell/ADs.h"
#include "shell/MovieType.h"
#include "shell/NewGameStateManager.h"
#include "shell/SoundManager.h"
#include "shell/abManager.h"
#include "zelmoCore/Later.h"
#include "zelmoCore/PlatformBridge.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/Tools.h"
#include "zelmoCore/ui/TeachManager.h"
#include "zelmoCore/ui/UIAniBox.h"
#include "zelmoCore/ui/UILabel.h"
#include "zelmoCore/ui/UIListView.h"
#include "zelmoCore/ui/UIManager.h"

namespace zelmo {

namespace {

using GameState = NewGameStateManager::GameState;

// The tip searches cover plane indices 0 to 13 and wingman indices 0 to 7.
constexpr int kPlaneTipSearch = 14;
constexpr int kWingmanTipSearch = 8;
constexpr forms::ResultVideoControls kVideoControls = {"bt4", {"or44", "or46", "or47"}, "tb15", "tb17"};
// Coin-balance events are only sent while the player holds at most this many coins.
constexpr int kCoinBalanceCap = 1000000;

GameData* gameData() {
    return SingletonT<GameData>::getInstance();
}
ECOManager* eco() {
    return SingletonT<ECOManager>::getInstance();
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

// One bit for each difficulty. bitset::test throws for a position above 2, so the difficulty must
// have been checked before it gets here.
bool cleared(const std::bitset<3>& passed, int difficulty) {
    return passed.test(static_cast<size_t>(difficulty));
}

// Reads the saved marks, so for the level just won the answer changes once setIsPassLevelMode has
// run. Levels count from 1; one out of range is reported as not cleared.
bool levelCleared(int level, int difficulty) {
    return level >= 1 && level <= GameData::kNormalLevelCount &&
           cleared(gameData()->ispassmode[static_cast<size_t>(level - 1)], difficulty);
}

void popUpTip(int tip) {
    gameData()->tipId = tip;
    ui()->popUpFormByName("poptips1");
}

// Posts a tip of "poptips3" about plane or wingman `index`; `mark` records it as shown.
void postUnlockTip(int index, int tip, void (*mark)(int)) {
    // One win can post both a plane tip and a wingman tip, and they share unlockTipPlane and
    // tipId. Each task therefore fills the two and opens the form in one go, instead of setting
    // them when it is posted.
    later([index, tip, mark] {
        GameData* data = gameData();
        data->unlockTipPlane = index;
        mark(index);
        data->tipId = tip;
        ui()->popUpFormByName("poptips3");
    });
}

}  // namespace

// The percentage is cut, not rounded: 37 of 40 is 92.5 and gives 92. It is not capped at 100
// either: 45 of 40 gives 112.
int FormNormalWin2::killPercent(int kills, int enemies) {
    // No counted enemies would give an infinite or undefined ratio.
    if (enemies == 0) return 100;
    // Clamped before the truncation: a value outside the int range has no int to become.
    const double p = static_cast<double>(kills) / static_cast<double>(enemies) * 100.0;
    constexpr double kMin = std::numeric_limits<int>::min();
    constexpr double kMax = std::numeric_limits<int>::max();
    if (p <= kMin) return std::numeric_limits<int>::min();
    if (p >= kMax) return std::numeric_limits<int>::max();
    return static_cast<int>(p);
}

FormNormalWin2::FormNormalWin2(CustomControlCreateFuncParameters&& params) {
    // "or25" and "or53" are item templates that fillRewardRow creates by name, so they are
    // registered before initWith builds the layout.
    ui()->registUICustomControlCreateFunc(kName, "or25", [](CustomControlCreateFuncParameters&&) {});
    ui()->registUICustomControlCreateFunc(kName, "or53", [](CustomControlCreateFuncParameters&&) {});
    initWith(std::move(params));
    SoundManager::getInstance()->setMusicPause();
    mode_ = gameData()->battleMode;
    // Everything the fill saves lands in the store together.
    eng::UserDefault::Batch batch;
    switch (static_cast<BattleMode>(mode_)) {
        case BattleMode::Normal:
            initNomalUI();
            break;
        case BattleMode::Boss:
            initBossUI();
            break;
        case BattleMode::Endless:
            initEndlessUI();
            break;
        default:
            break;
    }
}

// --- story ---------------------------------------------------------------------------------

void FormNormalWin2::initNomalUI() {
    // The order below matters. The reward row, the video offer and the rate prompt see the saved
    // marks as they were before this win; the tutorials and the full-screen ad come after the mark
    // and see this win included.
    GameData* data = gameData();
    level_ = dungeon()->normalLevelIndex;
    // Kept before setCurTopLevel can raise it, because ratePrompt later needs to know whether this
    // win was on the highest level.
    topLevelBefore_ = data->normalTopLevel;
    difficulty_ = data->levelDifficulty;
    if (level_ < 1 || level_ > GameData::kNormalLevelCount || difficulty_ < 0 ||
        difficulty_ >= GameData::kDifficultyCount) {
        ENG_LOGW("victory: story level %d on difficulty %d is no level; nothing is recorded", level_,
                 difficulty_);
        // The screen still gets its header and buttons, so the player can leave; rewards, progress
        // and offers are skipped.
        initUI();
        initButtom();
        return;
    }
    coins_ = eco()->getAwardCoin(level_, difficulty_, false);

    // Only a win on the highest level opens the next one: with the top at 8, winning level 8 makes
    // it 9, while replaying level 5 changes nothing.
    if (level_ == topLevelBefore_) data->setCurTopLevel(topLevelBefore_ + 1);
    const int enemies = dungeon()->getEnemyTotalCount();
    data->setLevelKillPercent(level_, difficulty_,
                              killPercent(data->killCount + data->bossKillCount, enemies));
    data->winScreenCount += 1;

    // Every sixth level uses the boss look, which has no star display, and skips the search for
    // unlock tips.
    if (level_ % 6 != 0) {
        showStars();
        searchUnlockTips();
    } else {
        showBossLook();
    }

    initUI();
    initButtom();
    // This pays the first-clear reward if the level has no mark yet, so it must run before
    // setIsPassLevelMode below; after the mark the reward would never be given.
    initUIStatus();
    initVideoStatus();
    saveData();

    DcUtil::finishLevel(DcUtil::levelId(level_, difficulty_));
    // Worked out once before the mark is set, then used both for the coin event and for the
    // first-clear steps.
    const bool firstClear = !levelCleared(level_, difficulty_);
    // Copies for the posted tasks, which may run when the form and its members are gone.
    const int level = level_, difficulty = difficulty_;
    if (level % 10 == 0 && firstClear) {
        later([level, difficulty] {
            // The balance is read when the task runs, so it includes the rewards paid by this
            // screen.
            const int coins = eco()->coins;
            if (coins > kCoinBalanceCap) return;
            callBridgeTrackEvent(Tools::string_format("Level_%dMode_%dCoin_", level, difficulty),
                                 Tools::string_format("value,%d", coins));
        });
    }
    later([level, difficulty] {
        callBridgeTrackEvent("level_up", Tools::string_format("label,m_%d,value,%d", difficulty, level));
    });

    if (firstClear) {
        data->setIsPassLevelMode(level_, difficulty_);
        data->setAccUsePower5Count();
        // The first normal clear of level 6, 12, 18 and so on raises the plane level limit, as
        // long as the limit has not passed kLimitRaiseUpTo. The raise and its tip are posted
        // together.
        if (level_ % 6 == 0 && difficulty_ == 0 && data->planelevellimit <= kLimitRaiseUpTo) {
            later([] {
                gameData()->setLevelLimit();
                popUpTip(kLimitRaiseTip);
            });
        }
    }

    // The defeat screen clears trialPlayed, so "bao" follows a won trial run but not a lost one.
    if (data->trialPlayed) {
        data->planeTrial = false;
        later([] { ui()->popUpFormByName("bao"); });
    }

    runTutorialsAndHints();
    interstitial();
}

void FormNormalWin2::showStars() {
    const char* stars[] = {"or15", "or20", "or16"};
    const int won = gameData()->runStars;
    // The pictures fill in this order: two stars show "or15" and "or20" and hide "or16".
    for (int i = 0; i < 3; ++i) forms::setShown(findChildByName(stars[i]), i < won);
}

void FormNormalWin2::showBossLook() {
    UIBase* bossLook = findChildByName("or43");
    UIBase* storyA = findChildByName("or8");
    UIBase* storyB = findChildByName("or42");
    // The look is switched as a whole or not at all; with one part missing the layout stays as it
    // is.
    if (!bossLook || !storyA || !storyB) return;
    bossLook->setVisible(true);
    storyA->setVisible(false);
    storyB->setVisible(false);
}

// Posts at most one plane tip and one wingman tip for a win. The lowest index that qualifies is
// taken, and the others have to wait for a later win that still falls inside their star window.
void FormNormalWin2::searchUnlockTips() {
    GameData* data = gameData();
    // An unlock at 12 stars, for example, is due at 12, 13 and 14 stars and no longer at 15.
    const int stars = data->normalStarCount;
    // A tip is due while the star total is within two stars past the unlock value; an unlock
    // at 1 star comes with the first level and needs no tip.
    auto due = [stars](int needed) { return needed != 1 && needed <= stars && stars <= needed + 2; };

    auto* planes = tables()->getTable<RDAirIDData>();
    for (int i = 0; i < kPlaneTipSearch; ++i) {
        const size_t bit = static_cast<size_t>(i);
        const int type = planes->getUnlockType(i);
        // Skipped are planes the player already has, planes with an unlock type other than 1 or 3,
        // those outside the star window and those whose tip has been shown.
        if (data->planeunclockstatus.test(bit) || (type != 1 && type != 3) ||
            !due(planes->getUnlockValue(i)) || data->popupUnluckPlane.test(bit))
            continue;
        postUnlockTip(i, kPlaneUnlockTip, [](int plane) { gameData()->setIsPopUnluckTip(plane); });
        break;
    }

    WingmanManager* wingmen = SingletonT<WingmanManager>::getInstance();
    auto* wingmanTable = tables()->getTable<RDWingmanIDData>();
    for (int i = 0; i < kWingmanTipSearch; ++i) {
        const size_t bit = static_cast<size_t>(i);
        // The same test as for planes, except that only unlock type 3 counts here.
        if (wingmen->leftUnlocked.test(bit) || wingmanTable->getUnlockType(i) != 3 ||
            !due(wingmanTable->getUnlockNeedCount(i)) || wingmen->unlockTipsShown.test(bit))
            continue;
        postUnlockTip(i, kWingmanUnlockTip, [](int wingman) {
            SingletonT<WingmanManager>::getInstance()->setIsPopUnluckTip(wingman);
        });
        break;
    }
}

void FormNormalWin2::runTutorialsAndHints() {
    GameData* data = gameData();
    const int stars = data->normalStarCount;
    auto taught = [data](int flag) { return data->getIsLevelTeached(flag); };
    TeachManager* teach = TeachManager::getInstance();

    // This win's mark is already set, so the first normal clear of level 1 is enough to start this
    // tutorial.
    if (!taught(2) && !data->isSkipTeach && levelCleared(1, 0)) teach->runTeachByIndex(2);

    // A player who has already powered up an unlocked plane does not need the tutorial at 6 to 8
    // stars. The wingman check below works the same way for 9 to 17 stars.
    bool planePowered = false;
    for (size_t i = 0; i < GameData::kPlaneCount; ++i)
        if (data->planeunclockstatus.test(i) && data->planepowerlevel[i] != 0) planePowered = true;
    if (!taught(8) && stars >= 6 && stars <= 8 && !data->isSkipTeach && !planePowered)
        teach->runTeachByIndex(14);

    WingmanManager* wingmen = SingletonT<WingmanManager>::getInstance();
    bool wingmanLevelled = false;
    for (size_t i = 0; i < wingmen->leftLevels.size(); ++i)
        if (wingmen->leftUnlocked.test(i) && wingmen->leftLevels[i] != 0) wingmanLevelled = true;
    if (!taught(9) && stars >= 9 && stars <= 17 && !data->isSkipTeach && !wingmanLevelled &&
        levelCleared(3, 0))
        teach->runTeachByIndex(17);

    // The star ranges do not overlap, so a win posts one hint at most: 25 stars fall in the second
    // row and give tip 45, remembered under flag 5. Unlike the tutorials, the hints do not look at
    // isSkipTeach.
    const struct { int from, to, flag, tip; } hints[] = {{18, 20, 4, 44}, {21, 32, 5, 45}, {33, 49, 6, 46}};
    for (const auto& hint : hints) {
        if (stars < hint.from || stars > hint.to || taught(hint.flag)) continue;
        const int flag = hint.flag, tip = hint.tip;
        later([flag, tip] {
            popUpTip(tip);
            // The flag is saved only when the tip is opened, so a hint whose task never ran can
            // come again.
            gameData()->setIsLevelTeached(flag);
        });
    }
}

// --- boss ----------------------------------------------------------------------------------

void FormNormalWin2::initBossUI() {
    GameData* data = gameData();
    bossLevel_ = dungeon()->bossLevelIndex;
    bossTopBefore_ = data->findbossindex;
    coins_ = eco()->getAwardCoin(bossLevel_, 0, false);
    data->setBossBestScore(bossLevel_, 0, data->curTempScore);
    // Beating the furthest boss reached opens the next one; beating an earlier boss again leaves
    // the index alone.
    if (bossLevel_ == bossTopBefore_) data->setFindBossIndex(bossLevel_ + 1);

    initUI();
    initButtom();
    initBossUIStatus();
    initBossVideoStatus();
    saveData();

    // The mark comes after initBossUIStatus, which uses its absence to decide on the first-clear
    // jewels. A boss number out of range is never marked.
    const bool valid = bossLevel_ >= 1 && bossLevel_ <= GameData::kBossLevelCount;
    if (valid && !cleared(data->passbossmode[static_cast<size_t>(bossLevel_ - 1)], 0))
        data->setIsPassBossMode(bossLevel_, 0);
    interstitial();
}

// --- endless -------------------------------------------------------------------------------

void FormNormalWin2::initEndlessUI() {
    // Nothing is paid or recorded; home is the way out.
    initUI();
    if (!homeButton_) return;
    homeButton_->setTouchEndCallback([this](UIBase*) {
        forms::postWhileOpen<FormNormalWin2>(this, [](FormNormalWin2* self) { self->onHome(); });
    });
}

// --- shared steps --------------------------------------------------------------------------

void FormNormalWin2::initUI() {
    // These lookups may come back null; the users of the four pointers test them. initButtom
    // relies on them, so it has to run after this.
    hangarButton_ = findChildByName<UIButton>("", "bt5");
    homeButton_ = findChildByName<UIButton>("", "bt7");
    continueButton_ = findChildByName<UIButton>("", "bt6");
    scoreLabel_ = findChildByName<UILabelBase>("", "tb6");
}

void FormNormalWin2::initButtom() {
    PlayerHeader header(this, PlayerHeader::boxWheelStore({{"bt2", 1}, {"bt1", 0}}));
    header.fill();
    header.bindStoreButtons();

    // The tap only posts the work, and the work runs only if the form is still open by then. A
    // missing button is passed over.
    auto bind = [this](UIButton* button, void (FormNormalWin2::*work)()) {
        if (!button) return;
        button->setTouchEndCallback([this, work](UIBase*) {
            forms::postWhileOpen<FormNormalWin2>(this, [work](FormNormalWin2* self) { (self->*work)(); });
        });
    };
    bind(continueButton_, &FormNormalWin2::onContinue);
    bind(homeButton_, &FormNormalWin2::onHome);
    bind(hangarButton_, &FormNormalWin2::onHangar);
}

void FormNormalWin2::initUIStatus() {
    auto* normal = tables()->getTable<RDNormalData>();
    // The first-clear reward depends on the difficulty as well as the level, so clearing the same
    // level on another difficulty earns its own reward.
    fillRewardRow(normal->getFirstRewardTypeByMode(level_, difficulty_),
                  normal->getFirstRewardNumByMode(level_, difficulty_), !levelCleared(level_, difficulty_),
                  false);
    startScoreCountUp();
}

void FormNormalWin2::initBossUIStatus() {
    showBossLook();
    const std::vector<int> rewards = tables()->getTable<RDBosssData>()->getRewardNumVec(bossLevel_);
    const bool valid = bossLevel_ >= 1 && bossLevel_ <= GameData::kBossLevelCount;
    // An unknown boss number counts as no first clear, so it earns no jewels.
    const bool firstClear =
        valid && !cleared(gameData()->passbossmode[static_cast<size_t>(bossLevel_ - 1)], 0);
    // An empty reward list gives 0 jewels instead of reading a first entry that is not there.
    fillRewardRow(static_cast<int>(RewardType::Jewel), rewards.empty() ? 0 : rewards.front(), firstClear,
                  true);
    startScoreCountUp();
}

// Builds the row and pays what it shows, item by item: the first-clear reward if there is one,
// then the run's coins, then the subscriber bonus. Each payment depends on its controls, so an
// item that cannot be created, or one without its labels, is not paid.
void FormNormalWin2::fillRewardRow(int firstType, int firstAmount, bool firstClear, bool firstAsJewels) {
    auto* row = findChildByName<UIFlowLayoutPanel>("", "tb4");
    if (!row) return;
    auto* goods = tables()->getTable<RDGoodsIDData>();
    auto item = [&](const char* templ, const char* icon, int type) -> UIBase* {
        UIBase* made = ui()->createUIControlByName(kName, templ, true);
        // A null result makes the caller skip this item and go on with the next.
        if (!made) return nullptr;
        forms::fitPicture(made->findChildByName(icon), goods->getGoodImage(type));
        row->pushBack(made);
        return made;
    };

    if (firstClear) {
        if (UIBase* first = item("or25", "or23", firstType)) {
            if (UIBase* amount = first->findChildByName("tb8")) {
                forms::setText(amount, std::to_string(firstAmount));
                // Boss rewards go straight in as jewels; story rewards carry a goods type from the
                // table and go through plusEcoManager.
                if (firstAsJewels)
                    eco()->plusJewel(firstAmount);
                else
                    eco()->plusEcoManager(firstType, firstAmount);
            }
        }
    }

    if (UIBase* coin = item("or25", "or23", static_cast<int>(RewardType::Coin))) {
        UIBase* amount = coin->findChildByName("tb8");
        UIBase* extra = coin->findChildByName("tb7");
        if (amount && extra) {
            forms::setText(amount, std::to_string(coins_));
            extra->setVisible(false);
            eco()->plusCoin(coins_);
        }
    }

    if (UIBase* bonusItem = item("or53", "or54", static_cast<int>(RewardType::Coin))) {
        // The fraction is cut off in the conversion to int. The item is shown to everybody, but
        // only subscribers are paid, and for them the hint "or55" is hidden.
        const int bonus = static_cast<int>(static_cast<double>(coins_) * kSubscriptionShare);
        UIBase* amount = bonusItem->findChildByName("tb19");
        UIBase* hint = bonusItem->findChildByName("or55");
        if (amount && hint) {
            forms::setText(amount, std::to_string(bonus));
            if (gameData()->isSubscribe) {
                hint->setVisible(false);
                eco()->plusCoin(bonus);
            }
        }
    }
}

void FormNormalWin2::startScoreCountUp() {
    // The count-up is display only. The coins were paid with the reward row, so leaving early or
    // lacking this label costs the player nothing.
    if (!scoreLabel_) return;
    scoreLabel_->setString("");
    UILabelBase* label = scoreLabel_;
    forms::runCountUp(this, kScoreKey, forms::CountUp(gameData()->curTempScore, forms::CountUp::kScoreWait),
                      [label](int shown) { label->setString(shown); });
}

void FormNormalWin2::saveData() {
    GameData* data = gameData();
    switch (static_cast<BattleMode>(mode_)) {
        case BattleMode::Normal:
            // Every story victory counts for all three story tasks, whatever the difficulty.
            data->setDailyNumManager(DailyTaskType::PlayNormal, 1);
            data->setDailyNumManager(DailyTaskType::PlayHard, 1);
            data->setDailyNumManager(DailyTaskType::PlayEpic, 1);
            break;
        case BattleMode::Boss:
            data->setDailyNumManager(DailyTaskType::BeatBoss, 1);
            break;
        default:
            break;
    }
}

// --- the result-screen offers --------------------------------------------------------------

void FormNormalWin2::initVideoStatus() {
    setUpVideoOffer(false);
    ratePrompt();
}

void FormNormalWin2::initBossVideoStatus() {
    setUpVideoOffer(true);
}

void FormNormalWin2::setUpVideoOffer(bool boss) {
    UIBase* panel = findChildByName("or40");
    // Without the panel or these two pictures the whole offer is left out, its payment events
    // included.
    if (!panel || !findChildByName("or46") || !findChildByName("or47")) return;
    forms::setShown(findChildByName("or46"), false);
    forms::setShown(findChildByName("or47"), false);
    // Story offers start once level 4 has been cleared on normal; this win's own mark comes
    // later, so the first clear of level 4 offers nothing yet.
    if (!boss && !levelCleared(kVideoOfferLevel, 0)) {
        panel->setVisible(false);
        return;
    }

    // Fixed here from the run's coins and kept, so payVideo later pays the same amount that the
    // label shows. coins_ must be set before this point.
    videoCoins_ = videoCoinsFor(coins_);
    UIBase* coinsLabel = findChildByName("tb10");
    UIBase* jewelsLabel = findChildByName("tb11");
    if (coinsLabel && jewelsLabel) {
        forms::setText(coinsLabel, std::to_string(videoCoins_));
        forms::setText(jewelsLabel, std::to_string(kVideoJewels));
    }
    UIBase* coinFrame = findChildByName("or29");
    UIBase* jewelFrame = findChildByName("or30");
    if (coinFrame && jewelFrame) {
        auto* goods = tables()->getTable<RDGoodsIDData>();
        forms::fitPicture(coinFrame, goods->getGoodImage(static_cast<int>(RewardType::Coin)));
        forms::fitPicture(jewelFrame, goods->getGoodImage(static_cast<int>(RewardType::Jewel)));
    }

    auto* button = findChildByName<UIButton>("", "bt4");
    if (findChildByName("or44") && button && findChildByName("tb15")) {
        const bool online = bridge::isNetworkConnected();
        // With a connection and a ready video the layout's own look stays and the offer is counted
        // as shown. Otherwise it is switched off, and "tb17" is visible only while the connection
        // is missing.
        if (online && bridge::hasRewardAd("freevideo")) {
            forms::trackLater("VictoryVideo_show");
        } else {
            showOfferLook(false);
            forms::setShown(findChildByName("tb17"), !online);
        }
        ui()->registerUIRefreshFunctionWithName("NetWork_change", this, [this] {
            forms::setShown(findChildByName("tb17"), false);
            showOfferLook(true);
        });
        ui()->registerUIRefreshFunctionWithName("NetWork_changeFail", this, [this] {
            forms::setShown(findChildByName("tb17"), true);
            showOfferLook(false);
        });
        button->setTouchEndCallback([this](UIBase*) {
            forms::postWhileOpen<FormNormalWin2>(this, [](FormNormalWin2* self) {
                // The offer goes dark before the video is requested, so a quick second tap does
                // not ask again.
                self->showOfferLook(false);
                forms::setShown(self->findChildByName("tb15"), false);
                ADs::getInstance()->showReward_AD(MovieType::NormalWin);
            });
        });
    }

    // The story listens for the video first, the boss for the full-screen ad first.
    const char* events[] = {kVideoEvent, kFullAdEvent};
    if (boss) std::swap(events[0], events[1]);
    for (const char* event : events)
        ui()->registerUIRefreshFunctionWithName(event, this, [this] { payVideo(); });
}

void FormNormalWin2::showOfferLook(bool available) {
    forms::showResultVideoLook(this, kVideoControls, available);
}

// Reached from either payment event. It switches the offer off first, then pays the amounts
// prepared in setUpVideoOffer; only story wins send the second tracking event.
void FormNormalWin2::payVideo() {
    showOfferLook(false);
    forms::setShown(findChildByName("tb15"), false);
    forms::payResultVideo(videoCoins_, kVideoJewels);
    forms::trackLater("VictoryVideo_click");
    if (static_cast<BattleMode>(mode_) == BattleMode::Normal) forms::trackLater("level_double_rewards");
}

void FormNormalWin2::ratePrompt() {
    // The prompt needs a win on what was the highest level, so replaying old levels does not bring
    // it up; isPopRate turns it off altogether.
    if (gameData()->isPopRate || level_ != topLevelBefore_) return;
    // Besides the one early level, only multiples of ten from kRateLevelsFrom onwards qualify.
    if (level_ == kFirstRateLevel || (level_ >= kRateLevelsFrom && level_ % 10 == 0))
        later([] { ui()->popUpFormByName("rate"); });
}

void FormNormalWin2::interstitial() {
    GameData* data = gameData();
    // Story victories count towards the ad only once level 5 has been cleared on normal (this
    // win's own mark included).
    if (static_cast<BattleMode>(mode_) == BattleMode::Normal && !levelCleared(kInterstitialLevel, 0)) return;
    if (data->winScreenCount % 3 == 0) return;
    data->winScreenCount = 1;
    if (!abManager::getInstance()->showNormalAD || data->isSubscribe) return;
    // Replaces whatever type an earlier offer stored here, such as the plane types set by the
    // power-up pop-up.
    data->fullAdType = static_cast<int>(FullADType::None);
    ADs::getInstance()->showAds("passlevel", 0.0f);
    forms::trackLater("Interlevel_show");
}

// --- buttons -------------------------------------------------------------------------------

void FormNormalWin2::onContinue() {
    // Continue and home share this flag, so only the first tap changes the scene.
    if (leaving_) return;
    leaving_ = true;
    // The map opens the next level's panel when it is shown.
    BattleSession::leaveToLevelMap(static_cast<BattleMode>(mode_), 2);
}

void FormNormalWin2::onHome() {
    if (leaving_) return;
    leaving_ = true;
    BattleSession::leave(GameState::MainMenu, BattleSession::Exit::Over);
}

void FormNormalWin2::onHangar() {
    // The hangar opens as a pop-up on the same scene, so leaving_ stays clear and the other
    // buttons keep working.
    SingletonT<WingmanManager>::getInstance()->hangarPage = 1;
    ui()->popUpFormByName("upgrade");
}

}  // namespace zelmo
