#pragma once
// The reward carousel "test": the epic box's goods as pictures on seven cards sliding left and
// dragged sideways, the strip the box pop-up shows with wider spacing and unscaled pictures.
#include "forms/rewards/RewardTicker.h"
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

using testRewardData = RewardTicker::Entry;

class FormTeachUI : public CreateSimpleT<FormTeachUI, UICustomBase> {
public:
    static constexpr float kCardSpacing = 220.f;

    explicit FormTeachUI(CustomControlCreateFuncParameters&& params);
    ~FormTeachUI() override;

    void update(float dt) override;
    void refresh() { ticker_.refresh(); }
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) { return ticker_.onTouchBegan(touch, event); }
    void onTouchMoved(eng::Touch* touch, eng::Event* event) { ticker_.onTouchMoved(touch, event); }
    void onTouchEnded(eng::Touch* touch, eng::Event* event) { ticker_.onTouchEnded(touch, event); }

    const RewardTicker& ticker() const { return ticker_; }

private:
    RewardTicker ticker_;
};

}  // namespace zelmo
