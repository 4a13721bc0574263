#pragma once
// The VIP screen "vip" (pages of "vip_1" and "vip_2"): one page per VIP grade with its points,
// one-time and daily rewards and bonus text, turned by swiping across the grade header or by
// the arrows and wrapping between grades 1 and 10; and the free-VIP tab, whose 24 steps pay
// out by login days.
#include <unordered_map>

#include "engine/math/Geometry.h"
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace eng {
class Event;
class EventListenerTouchOneByOne;
class Node;
class Touch;
}  // namespace eng

class UICheckBox;

namespace zelmo {

class FormVip : public CreateSimpleT<FormVip, UICustomBase> {
public:
    explicit FormVip(CustomControlCreateFuncParameters&& params);
    ~FormVip() override;

    int getShowGrade() const { return showGrade; }
    UIBase* getVipPage() const { return vipPage; }
    UIBase* getFreeVipPage() const { return freeVipPage; }
    UIBase* getHeader() const { return header; }

private:
    void initUIStatus();
    void initVipUI();
    void fillHeader(UIBase* box, bool first);
    void initVipStatus();
    void refreshVipButtomStatus();
    void refreshVipBuff();
    void initTouchEvent();
    void initVipButtom();
    bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    void onTouchMoved(eng::Touch* touch, eng::Event* event);
    void onTouchEnded(eng::Touch* touch, eng::Event* event);
    void turnPage(bool next);
    void setShowVip();
    void claimGradeReward(bool daily);

    void initFreeVipUI();
    void initFreeVipStatus();
    void showFreeVipInfo(UIBase* row, int index);
    void claimFreeVip(int step, UIBase* row);

    int showGrade = 1;
    UIBase* pageHost = nullptr;
    UICheckBox* vipTab = nullptr;  // found before the pages hold controls of the same name
    UIBase* vipPage = nullptr;
    UIBase* freeVipPage = nullptr;
    UIBase* headerBox = nullptr;
    UIBase* header = nullptr;
    UIBase* prevButton = nullptr;
    UIBase* nextButton = nullptr;
    eng::Rect swipeRect;
    eng::Vec2 touchStart;
    eng::EventListenerTouchOneByOne* touchListener = nullptr;
    bool slideToNext = false;
    bool canSwipe = true;
    std::unordered_map<const UIBase*, int> rowStep_;  // pooled free-VIP row -> step it shows
};

}  // namespace zelmo
