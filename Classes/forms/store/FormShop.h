#pragma once
// The store "store": three pages in "tb7" - jewel packs and the way to the subscription,
// jewels exchanged for coins, and item packs with the weekly pack and the free videos - chosen
// by three tab boxes and opened on GameData::storeTab. Paid offers only ask for the payment
// (Purchases::request); the purchase handler grants them.
#include "forms/store/ShopVideoOffer.h"
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

class UIAniBox;

namespace zelmo {

class FormShop : public CreateSimpleT<FormShop, UICustomBase> {
public:
    static constexpr int kCoinsPerJewel = 1500;

    explicit FormShop(CustomControlCreateFuncParameters&& params);
    ~FormShop() override;

    void initJewelUI();
    void initJewelAllButtom();
    void initCoinUI();
    void initCoinAllButtom();
    void initItemUI();
    void initItemStatus();
    void initItemAllButtom();
    void showTime();
    void refreshTime(float unused);
    // Header, close button, tab boxes and the start tab.
    void initUIStatus();

    // Whether today has the weekday of the last weekly-pack purchase and another day of month
    // ("buyWeekDayWeek", "day:weekday"); false (logged) for a text that is not one.
    static bool getDayAndWeek();
    // The video prize: a row of the shop video prizes drawn by weight, granted and listed.
    static void getSrandGoods();

    UIBase* getPage(int tab) const;

private:
    void showTab(int tab);
    void exchange(int jewels, int coins);
    ShopVideoControls videoControls() const;
    void setVideoButton(bool on);
    // The item page's video offer by network and video; `countdownEnded` sends "ShopVideo_show"
    // instead of "ShowVideoShopAD".
    void offerVideo(bool countdownEnded);
    void onVideoReward();
    UIBase* itemControl(const char* name) const;

    UIBase* tabPageHost_ = nullptr;
    UIBase* jewelPage_ = nullptr;
    UIBase* coinPage_ = nullptr;
    UIBase* itemPage_ = nullptr;
    UIBase* videoCountLabel_ = nullptr;
};

}  // namespace zelmo
