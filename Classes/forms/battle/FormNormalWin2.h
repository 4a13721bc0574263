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

    explicit FormNormalWin2(CustomControlCreateFuncParameters&& params);

    // The kill percent of a run: kills over the level's counted enemies, truncated; a level
    // without counted enemies counts as fully cleared (100). Clamped to the int range.
    static int killPercent(int kills, int enemies);

    int getMode() const { return mode_; }
    int getCoins() const { return coins_; }

private:
    // --- the fills ---------------------------------------------------------------------------
    void initNomalUI();
    void initBossUI();
    void initEndlessUI();
    void initUI();
    void initButtom();
    void initUIStatus();
    void initBossUIStatus();
    // The video offer, rating prompt and interstitial, filled by the result-screen offers.
    void initVideoStatus();
    void initBossVideoStatus();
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
    // Set by the first button that leaves the scene; a second tap of the same frame does nothing.
    bool leaving_ = false;
};

}  // namespace zelmo
