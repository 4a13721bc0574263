/*
 * Closes a lost run: it records the result, shows score and coins, offers a video and leads the
 * player out of the scene. The constructor picks a branch by battle mode; that branch fills
 * scoreTarget_ and coins_, and only then can the count-ups start, the score first and the coins
 * after it. Several paths can end in payCoins, namely the finished count-up, home, retry and the
 * removal of the form, and paid_ lets the first one through and stops the rest. leaving_ does the
 * same for the two buttons that change the scene.
 */
#include "forms/battle/FormLose2.h"

#include <utility>

#include "battle/BattleMode.h"
#include "battle/BattleSession.h"
#include "battle/DungeonManager.h"
#include "common/BridgeTrack.h"
#include "common/DcUtil.h"
#include "data/ECOManager.h"
#include "data/FullADType.h"
#include "data/GameData.h"
#include "data/RewardType.h"
#include "data/RunDataManager.h"
#include "data/WingmanManager.h"
#include "forms/CountUp.h"
#include "forms/FormSupport.h"
#include "forms/PlayerHeader.h"
#include "forms/battle/ResultVideo.h"
#include "shell/ADs.h"
#include "shell/MovieType.h"
#include "shell/NewGameStateManager.h"
#include "shell/abManager.h"
#include "zelmoCore/Later.h"
#include "zelmoCore/PlatformBridge.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/Tools.h"
#include "zelmoCore/ui/UILabel.h"
#include "zelmoCore/ui/UIManager.h"

namespace zelmo {

namespace {

using GameState = NewGameStateManager::GameState;

constexpr int kLevelsPerChapter = 6;
constexpr int kCountedFromWave = 2;
constexpr int kLastNamedLevel = 18;
// Boss runs pay ten coins for each kill, so 3 kills give 30.
constexpr int kBossCoinsPerKill = 10;
// Endless runs pay one coin a kill and ten more for each boss: 40 kills and 2 bosses give 60.
constexpr int kCoinsPerBoss = 10;

GameData* gameData() {
    return SingletonT<GameData>::getInstance();
}
DungeonManager* dungeon() {
    return SingletonT<DungeonManager>::getInstance();
}

UIManager* ui() {
    return SingletonT<UIManager>::getInstance();
}

// Levels count from 1 while ispassmode counts from 0, and bit 0 is the normal difficulty. A level
// outside the range counts as not cleared, which also keeps the index inside the array.
bool clearedOnNormal(int level) {
    return level >= 1 && level <= GameData::kNormalLevelCount &&
           gameData()->ispassmode[static_cast<size_t>(level - 1)].test(0);
}

constexpr forms::ResultVideoControls kVideoControls = {"bt6", {"or25", "or26", "or27"}, "tb9", "tb14"};

}  // namespace

FormLose2::FormLose2(CustomControlCreateFuncParameters&& params) {
    initWith(std::move(params));
    // This has to come before startCountUps, which reads the targets, the labels and paid_ that it
    // sets.
    initUIStatus();
    startCountUps();
    // After a lost run no plane purchase form follows.
    gameData()->trialPlayed = false;
}

FormLose2::~FormLose2() = default;

void FormLose2::onExit() {
    // Leaving before the coin count-up has ended: the coins go with the player.
    if (SingletonT<ECOManager>::hasInstance()) payCoins();
    UICustomBase::onExit();
}

void FormLose2::initUIStatus() {
    PlayerHeader header(this, PlayerHeader::boxWheelStore({{"bt2", 1}, {"bt1", 0}}));
    header.fill();
    header.bindStoreButtons();

    mode_ = gameData()->battleMode;
    switch (static_cast<BattleMode>(mode_)) {
        case BattleMode::Normal:
            initNomalLoseUI();
            initNormalVideoStatus();
            // The ad check reads loseScreenCount, which initNomalLoseUI has just raised for a
            // counted defeat, so it must stay behind that call.
            interstitial();
            gameData()->planeTrial = false;
            reportFailedLevel();
            break;
        case BattleMode::Boss:
            initBossLoseUI();
            initBoassVideoStatus();
            interstitial();
            break;
        // Endless defeats have neither a video offer nor a full-screen ad, and they do not raise
        // loseScreenCount.
        case BattleMode::Endless:
            initEndlessLoseUI();
            if (UIBase* offer = findChildByName("or17")) offer->setVisible(false);
            break;
        default:
            // Nothing is paid or recorded for a mode this screen does not close.
            paid_ = true;
            break;
    }
}

void FormLose2::initNomalLoseUI() {
    GameData* data = gameData();
    level_ = dungeon()->normalLevelIndex;
    difficulty_ = data->levelDifficulty;
    scoreTarget_ = data->curTempScore;
    coins_ = data->killCount;
    data->setLevelBestScore(level_, difficulty_, scoreTarget_);
    // A defeat in the first wave does not count, except on every sixth level: level 7 lost in wave
    // 1 is left out, level 7 lost in wave 2 and level 12 lost in wave 1 are counted.
    const bool counted = level_ % kLevelsPerChapter == 0 || data->curWave >= kCountedFromWave;
    if (counted) {
        // A counter that holds -1 is switched off and must stay at -1, so it is tested before it
        // is advanced. loseScreenCount has no such state.
        if (data->normalFailCount != -1) data->setNormalFailCount();
        ++data->loseScreenCount;
        if (data->popFire3Count != -1) data->setPopFire3Count();
        if (data->popPlaneCount != -1) data->setPopPlaneCount();
    }
    initCountUps();
    initButtons();
}

void FormLose2::initBossLoseUI() {
    GameData* data = gameData();
    bossLevel_ = dungeon()->bossLevelIndex;
    scoreTarget_ = data->curTempScore;
    coins_ = data->killCount * kBossCoinsPerKill;
    data->setBossBestScore(bossLevel_, 0, scoreTarget_);
    // Every boss defeat counts towards the ad, whatever wave it ended in.
    ++data->loseScreenCount;
    initCountUps();
    initButtons();
}

void FormLose2::initEndlessLoseUI() {
    GameData* data = gameData();
    scoreTarget_ = data->curTempScore;
    coins_ = data->killCount + data->bossKillCount * kCoinsPerBoss;
    data->setEndlessBestScore(scoreTarget_);
    initCountUps();
    initButtons();
}

void FormLose2::initNormalVideoStatus() {
    setUpVideoOffer(false);
}

void FormLose2::initBoassVideoStatus() {
    setUpVideoOffer(true);
}

// Shared by story and boss; the flag only lifts the story's level condition. The prices, pictures
// and controls are each filled only when their parts are present.
void FormLose2::setUpVideoOffer(bool boss) {
    UIBase* panel = findChildByName("or17");
    if (!panel) return;
    // Story offers start once level 4 has been cleared on normal.
    if (!boss && !clearedOnNormal(kVideoOfferLevel)) {
        panel->setVisible(false);
        return;
    }
    auto* coinsLabel = findChildByName<UILabelBase>("", "tb8");
    auto* jewelsLabel = findChildByName<UILabelBase>("", "tb7");
    if (coinsLabel && jewelsLabel) {
        coinsLabel->setString(kVideoCoins);
        jewelsLabel->setString(kVideoJewels);
    }
    UIBase* coinFrame = findChildByName("or20");
    UIBase* jewelFrame = findChildByName("or21");
    if (coinFrame && jewelFrame) {
        auto* goods = SingletonT<RunDataManager>::getInstance()->getTable<RDGoodsIDData>();
        forms::fitPicture(coinFrame, goods->getGoodImage(static_cast<int>(RewardType::Coin)));
        forms::fitPicture(jewelFrame, goods->getGoodImage(static_cast<int>(RewardType::Jewel)));
    }
    // The lookups further down, callbacks included, use these controls without testing them, so an
    // incomplete set ends the setup before anything is registered.
    for (const char* name : {"or25", "bt6", "or26", "or27", "tb9", "tb14"})
        if (!findChildByName(name)) return;

    // With a connection and a ready video the layout's own look stays. Otherwise the offer is
    // shown as unavailable, and "tb14" appears only if the missing connection is the reason.
    const bool online = bridge::isNetworkConnected();
    if (online && bridge::hasRewardAd("freevideo")) {
        forms::trackLater("FailureVideo_show");
    } else {
        forms::showResultVideoLook(this, kVideoControls, false);
        findChildByName("tb14")->setVisible(!online);
    }
    ui()->registerUIRefreshFunctionWithName("NetWork_change", this, [this] {
        forms::showResultVideoLook(this, kVideoControls, true);
        findChildByName("tb14")->setVisible(false);
    });
    ui()->registerUIRefreshFunctionWithName("NetWork_changeFail", this, [this] {
        forms::showResultVideoLook(this, kVideoControls, false);
        findChildByName("tb14")->setVisible(true);
    });
    findChildByName("bt6")->setTouchEndCallback([this](UIBase*) {
        forms::postWhileOpen<FormLose2>(this, [](FormLose2* self) {
            // The offer is switched off before the video is requested, so a second tap does not
            // ask for another one straight away.
            forms::showResultVideoLook(self, kVideoControls, false);
            self->findChildByName("tb9")->setVisible(false);
            ADs::getInstance()->showReward_AD(MovieType::NormalLose);
        });
    });
    for (const char* event : {kVideoEvent, kFullAdEvent})
        ui()->registerUIRefreshFunctionWithName(event, this, [this] { payVideo(); });
}

void FormLose2::payVideo() {
    forms::showResultVideoLook(this, kVideoControls, false);
    if (UIBase* label = findChildByName("tb9")) label->setVisible(false);
    forms::payResultVideo(kVideoCoins, kVideoJewels);
    forms::trackLater("FailureVideo_click");
}

void FormLose2::interstitial() {
    GameData* data = gameData();
    const bool story = static_cast<BattleMode>(mode_) == BattleMode::Normal;
    // Story defeats count towards the ad only once level 5 has been cleared on normal.
    if (story && !clearedOnNormal(kInterstitialLevel)) return;
    if (data->loseScreenCount % 4 != 0) return;
    // Starting again at 1 instead of 0 means three more counted defeats, 2, 3 and 4, bring the
    // next ad. The count restarts even if the request below then shows nothing, for a subscriber
    // for example.
    data->loseScreenCount = 1;
    // It captures nothing and reads GameData when it runs, so the posted story call does not
    // depend on this form still existing.
    auto request = [] {
        GameData* state = gameData();
        if (!abManager::getInstance()->showNormalAD || state->isSubscribe) return;
        state->fullAdType = static_cast<int>(FullADType::None);
        ADs::getInstance()->showAds("passlevel", 0.0f);
        callBridgeTrackEvent("Interlevel_show", "default,default");
    };
    if (story)
        later(request);
    else
        request();
}

void FormLose2::reportFailedLevel() {
    const int id = DcUtil::levelId(level_, difficulty_);
    // A negative id means there is no level to report, so neither event is sent.
    if (id < 0) return;
    DcUtil::failLevel(id);
    if (level_ <= kLastNamedLevel)
        DcUtil::onEvent(Tools::string_format("lose_%d_%d", id, gameData()->curWave));
}

void FormLose2::initCountUps() {
    auto* score = findChildByName<UILabelBase>("", "tb11");
    auto* coins = findChildByName<UILabelBase>("", "tb12");
    // Both labels or neither are kept; startCountUps takes missing labels as the sign to pay at
    // once.
    if (!score || !coins) return;
    scoreLabel_ = score;
    coinLabel_ = coins;
    score->setString("");
    coins->setString("");
}

void FormLose2::startCountUps() {
    if (paid_) return;
    if (!scoreLabel_ || !coinLabel_) {
        payCoins();
        return;
    }
    // The step callbacks hold the label pointers directly, while the end callbacks go through the
    // form. The coin count-up is started from the end of the score's, so the two never run side by
    // side.
    UILabelBase* score = scoreLabel_;
    forms::runCountUp(
        this, kScoreKey, forms::CountUp(scoreTarget_, forms::CountUp::kScoreWait),
        [score](int shown) { score->setString(shown); },
        [this] {
            UILabelBase* coins = coinLabel_;
            forms::runCountUp(
                this, kCoinKey, forms::CountUp(coins_), [coins](int shown) { coins->setString(shown); },
                [this] { payCoins(); });
        });
}

void FormLose2::payCoins() {
    if (paid_) return;
    // The flag goes up before the payment, so a call that arrives during plusCoin already finds it
    // set.
    paid_ = true;
    SingletonT<ECOManager>::getInstance()->plusCoin(coins_);
}

void FormLose2::initButtons() {
    struct Button {
        const char* name;
        void (FormLose2::*work)();
    };
    // A button missing from the layout is skipped and the others still work. The member pointer is
    // copied out of the table because the callback outlives this loop.
    for (const Button& b : {Button{"bt5", &FormLose2::onHome}, Button{"bt4", &FormLose2::onRetry},
                            Button{"bt3", &FormLose2::onHangar}}) {
        UIBase* button = findChildByName(b.name);
        if (!button) continue;
        const auto work = b.work;
        button->setTouchEndCallback([this, work](UIBase*) {
            forms::postWhileOpen(this, [work](FormLose2* form) { (form->*work)(); });
        });
    }
}

void FormLose2::onHome() {
    // Home and retry share this flag, so tapping both in quick succession changes the scene only
    // once.
    if (leaving_) return;
    leaving_ = true;
    payCoins();
    BattleSession::leave(GameState::MainMenu, BattleSession::Exit::Over);
}

void FormLose2::onRetry() {
    if (leaving_) return;
    leaving_ = true;
    payCoins();
    GameData* data = gameData();
    switch (static_cast<BattleMode>(mode_)) {
        case BattleMode::Normal:
        case BattleMode::Boss:
            // The map reopens the same level's panel when it is shown.
            BattleSession::leaveToLevelMap(static_cast<BattleMode>(mode_), 1);
            return;
        case BattleMode::Endless:
            // The loading scene clears the lost run's score and kills before the next one.
            data->endlessDeathCount = 0;
            BattleSession::leave(GameState::Loading, BattleSession::Exit::Over);
            return;
        default:
            // Nothing was left in this case, so the flag is cleared again and home keeps working.
            leaving_ = false;
            return;
    }
}

void FormLose2::onHangar() {
    // The hangar opens as a pop-up and the scene stays, so leaving_ is not set and home and retry
    // can still be used afterwards.
    SingletonT<WingmanManager>::getInstance()->hangarPage = 1;
    SingletonT<UIManager>::getInstance()->popUpFormByName("upgrade");
}

}  // namespace zelmo
