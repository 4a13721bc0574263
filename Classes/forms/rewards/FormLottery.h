#pragma once
// The lucky wheel "wheel": 14 prize slots on a circle, a free spin that returns after the
// cool-down and one video spin after each free spin. The prize is drawn before the wheel moves;
// the wheel speeds up, then brakes so that the drawn slot stops at the top.
#include <map>
#include <vector>

#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace eng {
class Sprite;
}

namespace zelmo {

class FormLottery : public CreateSimpleT<FormLottery, UICustomBase> {
public:
    static constexpr int kSlots = 14;
    static constexpr int kCooldown = 3600;
    static constexpr int kWaitTag = 9528;

    explicit FormLottery(CustomControlCreateFuncParameters&& params);
    ~FormLottery() override;

    // The player header.
    void initInfoUI();
    void initUIControl();
    void initLotteryStatus();
    void getLotteryRewardInAdvance();
    void creatRewardFormAndSetPosition();
    int getLotteryTotalTime() const;
    void refreshTime(float dt);
    void startTurning();
    void update(float dt) override;
    void finalGetRewards();
    void watchADCallBack();

    eng::Sprite* wheel() const { return wheel_; }
    int prizeIndex() const { return prizeIndex_; }
    float slotAngle(int prize) const;
    bool spinning() const { return spinning_; }

private:
    // The spin button `name` when a spin may start from it now, else null.
    UIBase* spinButton(const char* name);
    void offerVideoAfterFreeSpin();
    void registerNetworkHooks(bool afterFreeSpin);
    void startCountdown();
    void endSpin();

    eng::Sprite* wheel_ = nullptr;
    int prizeIndex_ = -1;
    int prizeCode_ = -1;
    int prizeAmount_ = 0;
    std::vector<int> order_;
    std::map<int, float> angles_;
    bool braking_ = false;
    float speed_ = 3.0f;
    float acceleration_ = 0.1f;
    int distance_ = 0;
    float prizeAngle_ = 0.f;
    float turned_ = 0.f;
    bool freeSpin_ = false;
    bool videoSpin_ = false;
    bool videoAsked_ = false;
    bool spinning_ = false;
    int cooldown_ = kCooldown;
};

}  // namespace zelmo
