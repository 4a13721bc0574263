#pragma once
// The revive offer "revive", opened by the battle layer when the player's plane is lost: a free
// revive on the first story level at normal, else revives for 2000 coins (first death), for
// jewels and for a video, with a countdown from 100 at 15 a second. When the countdown runs out
// or the player gives up, the run ends as its mode ends a lost run.
//
// The run ends once: after the end of the run or a revive, the dialog's hooks do nothing and
// its countdown never starts again, though the dialog stays open under the screen that follows.
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

class UIProgressBar;

namespace zelmo {

class FormRevive : public CreateSimpleT<FormRevive, UICustomBase> {
public:
    static constexpr float kCountdownStart = 100.f;
    static constexpr float kCountdownPerSecond = 15.f;
    static constexpr int kCoinPrice = 2000;

    explicit FormRevive(CustomControlCreateFuncParameters&& params);
    ~FormRevive() override;

    // The countdown, while it runs.
    void update(float dt) override;
    // The offers of this death.
    void initUIStatus();
    // The plane comes back with the plane and fire level it died with.
    void reviveHero();

    int getMode() const { return mode_; }
    float getCountdown() const { return countdown_; }
    int getJewelPrice() const { return jewelPrice_; }
    bool isCountingDown() const { return counting_; }
    // The run has ended or a revive was taken.
    bool isSettled() const { return settled_; }

private:
    void startCountdown();
    void stopCountdown();
    // A tip, a video or the store is over: the countdown goes on from where it stood.
    void resumeCountdown();
    void endRun();
    void bindOffers();
    void bindVideo(UIBase* video);
    void payAndRevive(bool paid, int shortTip);
    void onVideoReward();
    void fillHeader();

    int mode_ = 0;
    float countdown_ = kCountdownStart;
    UIProgressBar* countdownBar_ = nullptr;
    int jewelPrice_ = 0;
    bool counting_ = false;
    bool settled_ = false;
};

}  // namespace zelmo
