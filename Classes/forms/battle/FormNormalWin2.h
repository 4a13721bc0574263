#pragma once
// The form of layout "victory", the pop-up that closes a won story or boss battle. Built once,
// in the constructor: it pays the level's coins and its first-clear reward, records the
// progress (top level, cleared difficulty, stars, boss progress, daily and achievement
// counters), reports the level's success, counts the score up, queues the unlock tips,
// tutorials and hints the new progress earns, and wires continue (to the level map), home and
// the hangar. The battle layer stays beneath until a button leaves the scene.
//
// Work that opens another form or sends a bridge event is posted, in the order of the fill:
// plane tip, wingman tip, video offer event and rating prompt, coin-balance event, "level_up",
// level-limit raise, "bao", hints, then the interstitial's event.
//
// After an endless run the battle opens this form too: it pays and records nothing and wires
// home alone, so the player can leave.
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

class UIButton;
class UILabelBase;

namespace zelmo {

class FormNormalWin2 : public CreateSimpleT<FormNormalWin2, UICustomBase> {
public:
    static constexpr const char* kName = "victory";
    static constexpr const char* kScoreKey = "updateScore";
    // Tip rows of the design texts.
    static constexpr int kLimitRaiseTip = 30;
    static constexpr int kPlaneUnlockTip = 40;
    static constexpr int kWingmanUnlockTip = 41;
    // The level limit rises on the first normal clear of every sixth level up to this limit.
    static constexpr int kLimitRaiseUpTo = 17;
    // The subscription's share of the coins.
    static constexpr double kSubscriptionShare = 0.2;
    // The video offer: the coins times 1.1 (single precision, truncated) and 2 jewels, after a
    // boss or once story level 4 has been cleared on normal.
    static constexpr float kVideoCoinFactor = 1.1f;
    static constexpr int kVideoJewels = 2;
    static constexpr int kVideoOfferLevel = 4;
    static constexpr const char* kVideoEvent = "RewardAD_normalWin";
    static constexpr const char* kFullAdEvent = "FullAD_normalWin";
    // The full-screen ad after story wins once level 5 has been cleared on normal.
    static constexpr int kInterstitialLevel = 5;
    // The rating prompt: level 4, and every tenth level from 20, won as the top level.
    static constexpr int kFirstRateLevel = 4;
    static constexpr int kRateLevelsFrom = 20;

    explicit FormNormalWin2(CustomControlCreateFuncParameters&& params);

    // The kill percent of a run: kills over the level's counted enemies, truncated; a level
    // without counted enemies counts as fully cleared (100). Clamped to the int range.
    static int killPercent(int kills, int enemies);

    // The coins the video offers for a win worth `coins`.
    static int videoCoinsFor(int coins) {
        return static_cast<int>(static_cast<float>(coins) * kVideoCoinFactor);
    }

    int getMode() const { return mode_; }
    int getCoins() const { return coins_; }
    int getVideoCoins() const { return videoCoins_; }

private:
    // --- the fills ---------------------------------------------------------------------------
    void initNomalUI();
    void initBossUI();
    void initEndlessUI();
    void initUI();
    void initButtom();
    void initUIStatus();
    void initBossUIStatus();
    // The video offer of extra coins and jewels, the rating prompt and the full-screen ad.
    void initVideoStatus();
    void initBossVideoStatus();
    void setUpVideoOffer(bool boss);
    // Available: the video button shows; otherwise "or44", "or46" and "or47" cover it.
    void showOfferLook(bool available);
    // The video's reward, each time one of its events arrives while the form is in the scene.
    void payVideo();
    void ratePrompt();
    void interstitial();
    void saveData();

    // --- pieces --------------------------------------------------------------------------------
    void showStars();
    void searchUnlockTips();
    void runTutorialsAndHints();
    // Shows "or43" and hides "or8" and "or42", when all three exist.
    void showBossLook();
    // The first-clear, coin and subscription items of the reward row in "tb4".
    void fillRewardRow(int firstType, int firstAmount, bool firstClear, bool firstAsJewels);
    void startScoreCountUp();
    // The level map of the battle's mode.
    void onContinue();
    void onHome();
    void onHangar();

    int mode_ = 0;
    UIButton* hangarButton_ = nullptr;
    UIButton* homeButton_ = nullptr;
    UIButton* continueButton_ = nullptr;
    UILabelBase* scoreLabel_ = nullptr;
    int level_ = 0;
    int topLevelBefore_ = 0;
    int difficulty_ = 0;
    int bossLevel_ = 0;
    int bossTopBefore_ = 0;
    int coins_ = 0;
    int videoCoins_ = 0;
    // Set by the first button that leaves the scene; a second tap of the same frame does nothing.
    bool leaving_ = false;
};

}  // namespace zelmo
