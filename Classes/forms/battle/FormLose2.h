#pragma once
// The defeat screen "defeat", opened over the revive dialog when a story, boss or endless run is
// lost. Built once, in the constructor: it records the run's score as a best score, counts a
// story defeat towards the level start's offers, reports a failed story level, counts the score
// and then the coins up, and wires home, retry and the hangar. The battle layer and the revive
// dialog stay beneath until a button leaves the scene.
//
// The coins are paid once: when their count-up ends, or as the screen goes when it goes first,
// or at once when the layout has no count-up labels.
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

class UILabelBase;

namespace zelmo {

class FormLose2 : public CreateSimpleT<FormLose2, UICustomBase> {
public:
    static constexpr const char* kName = "defeat";
    static constexpr const char* kScoreKey = "updateScore";
    static constexpr const char* kCoinKey = "updateCoin";
    // The video offer: a fixed 1000 coins and 2 jewels, after a boss defeat or once story level
    // 4 has been cleared on normal; the full-screen ad once level 5 has been.
    static constexpr int kVideoCoins = 1000;
    static constexpr int kVideoJewels = 2;
    static constexpr int kVideoOfferLevel = 4;
    static constexpr int kInterstitialLevel = 5;
    static constexpr const char* kVideoEvent = "RewardAD_normalLose";
    static constexpr const char* kFullAdEvent = "FullAD_normalLose";

    explicit FormLose2(CustomControlCreateFuncParameters&& params);
    ~FormLose2() override;
    void onExit() override;

    int getMode() const { return mode_; }
    int getCoins() const { return coins_; }
    bool coinsPaid() const { return paid_; }

private:
    void initUIStatus();
    void initNomalLoseUI();
    void initBossLoseUI();
    void initEndlessLoseUI();
    // The video offer and the full-screen ad after every fourth counted defeat.
    void initNormalVideoStatus();
    void initBoassVideoStatus();
    void setUpVideoOffer(bool boss);
    // The video's reward, each time one of its events arrives while the form is in the scene.
    void payVideo();
    void interstitial();
    void reportFailedLevel();
    void initCountUps();
    void initButtons();
    void startCountUps();
    void payCoins();
    void onHome();
    void onRetry();
    void onHangar();

    int mode_ = 0;
    UILabelBase* scoreLabel_ = nullptr;
    UILabelBase* coinLabel_ = nullptr;
    int level_ = 0;
    int difficulty_ = 0;
    int bossLevel_ = 0;
    int scoreTarget_ = 0;
    int coins_ = 0;
    bool paid_ = false;
    bool leaving_ = false;
};

}  // namespace zelmo
