#pragma once
// The box pop-up "box": four ways to open a treasure box - a free box that becomes ready one
// period after the last free opening, an epic box from stock or for jewels, and a rare box for
// a video of the store's shared budget - each opening "lunpan_2_1" on its grade; below them a
// ticker of the epic box's goods, and the player header.
#include <vector>

#include "forms/rewards/RewardTicker.h"
#include "forms/store/ShopVideoOffer.h"
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

using boxRewardData = RewardTicker::Entry;

class FormBox : public CreateSimpleT<FormBox, UICustomBase> {
public:
    static constexpr int kEpicBoxPrice = 33;
    static constexpr int kCountTextRow = 33;
    static constexpr float kCardSpacing = 180.f;

    explicit FormBox(CustomControlCreateFuncParameters&& params);
    ~FormBox() override;

    void initUIStatus();
    void initMoveShowUi();
    void showTime();
    void initVideoUi();
    void showVideoTime();
    // The free-box period: an hour less the VIP box bonus.
    static int getTotalTime();
    void refreshTime(float unused);
    void refreshVideoTime(float unused);
    void refresh() { ticker_.refresh(); }
    void update(float dt) override;

    bool onTouchBegan(eng::Touch* touch, eng::Event* event) { return ticker_.onTouchBegan(touch, event); }
    void onTouchMoved(eng::Touch* touch, eng::Event* event) { ticker_.onTouchMoved(touch, event); }
    void onTouchEnded(eng::Touch* touch, eng::Event* event) { ticker_.onTouchEnded(touch, event); }

    const RewardTicker& ticker() const { return ticker_; }

private:
    void initHeader();
    void openFreeBox();
    void openStockBox();
    void buyEpicBox();
    void askVideo();
    void onVideoReward();
    // The video button's offer by network and video once the budget allows one;
    // `countdownEnded`: the offer after a cool-down, which reports "ShopVideo_show".
    void offerVideo(bool countdownEnded);
    ShopVideoControls videoControls() const;
    // Touchable with look 0, or untouchable with look 1.
    static void setLive(UIBase* button, bool on);
    void showReadyCount();

    UIBase* freeButton_ = nullptr;   // "bt4"
    UIBase* stockButton_ = nullptr;  // "bt5"
    UIBase* buyButton_ = nullptr;    // "bt6"
    UIBase* freeLabel_ = nullptr;    // "tb8"
    UIBase* stockLabel_ = nullptr;   // "tb7"
    UIBase* priceLabel_ = nullptr;   // "tb11"
    int price_ = kEpicBoxPrice;
    int period_ = 0;
    RewardTicker ticker_;
    UIBase* videoLabel_ = nullptr;    // "tb12"
    UIBase* videoButton_ = nullptr;   // "bt7"
    UIBase* videoGroup_ = nullptr;    // "or23"
    UIBase* offlineLabel_ = nullptr;  // "tb14"
};

}  // namespace zelmo
