// The scroll view as the level maps use it, driven through the view's real touch entry points:
// a drag moves the inner container with the finger and stops with it, every move (drags and
// positions set in code, also from inside the listener) reaches the container-moved listener
// at once, touch off stops drags, and a drag that begins on a button inside takes the touch
// over from the button.
#include <string>
#include <vector>

#include "engine/math/Vec2.h"
#include "forms/support/FormsFixture.h"
#include "zelmoCore/ui/UIListView.h"

namespace {

const char* kItems = R"({"name":"scroller","elements":[
  {"name":"bt","kind":1,"x":0,"y":0,"w":200,"h":200}]})";

class ScrollView : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        loadLayouts({kItems});
        view_ = UIScrollView::create();
        view_->setAnchorPoint(eng::Vec2(0, 0));
        view_->setContentSize(eng::Size(1080, 1920));
        view_->setInnerContainerSize(eng::Size(1080, 6000));
        view_->setScrollBarEnabled(false);
        view_->setTouchEnabled(true);
        view_->jumpToBottom();
        button_ = ui->createUIControlByName("scroller", "bt", true);
        button_->setPosition(540, 500);
        button_->setTouchEndCallback([this](UIBase*) { ++taps_; });
        view_->getInnerContainer()->addChild(button_);
        scene->addChild(view_);
        view_->addEventListener([this](eng::Ref*, UIScrollView::EventType type) {
            if (type == UIScrollView::EventType::ContainerMoved)
                moves_.push_back(view_->getInnerContainerPosition().y);
        });
        step();
    }
    // A finger down at (x, y0), `count` even moves to (x, y1) and up, in design units.
    void drag(float x, float y0, float y1, int count) {
        view->handleTouchBegin(0, x, 1920.f - y0);
        for (int i = 1; i <= count; ++i) {
            const float y = y0 + (y1 - y0) * static_cast<float>(i) / static_cast<float>(count);
            view->handleTouchMove(0, x, 1920.f - y);
        }
        view->handleTouchEnd(0, x, 1920.f - y1);
    }
    float innerY() const { return view_->getInnerContainerPosition().y; }

    UIScrollView* view_ = nullptr;
    UIBase* button_ = nullptr;
    std::vector<float> moves_;
    int taps_ = 0;
};

TEST_F(ScrollView, ADragMovesTheContainerWithTheFingerAndStopsWithIt) {
    EXPECT_FLOAT_EQ(innerY(), 0.f) << "jumped to the bottom";
    EXPECT_FALSE(view_->isScrollBarEnabled());
    drag(900, 1500, 700, 4);
    EXPECT_EQ(moves_, (std::vector<float>{-200, -400, -600, -800})) << "each move is told at once";
    step(30);
    EXPECT_FLOAT_EQ(innerY(), -800.f) << "no glide after the finger lifts";
    // The view does not hold the container inside its range: its listener does.
    drag(900, 700, 1900, 2);
    EXPECT_FLOAT_EQ(innerY(), 400.f);
    EXPECT_EQ(moves_.size(), 6u);
}

TEST_F(ScrollView, PositionsSetInCodeReachTheListenerAlsoFromInsideIt) {
    std::vector<float> seen;
    int depth = 0;
    view_->addEventListener([&](eng::Ref* sender, UIScrollView::EventType) {
        ++depth;
        seen.push_back(view_->getInnerContainerPosition().y);
        EXPECT_EQ(sender, view_);
        // Held within the range from inside the listener: that move is told too, nested.
        if (innerY() > 0) view_->setInnerContainerPosition(eng::Vec2(0, 0));
        --depth;
        EXPECT_GE(depth, 0);
    });
    view_->setInnerContainerPosition(eng::Vec2(0, -1234));
    view_->setInnerContainerPosition(eng::Vec2(0, 300));
    EXPECT_EQ(seen, (std::vector<float>{-1234, 300, 0}));
    EXPECT_FLOAT_EQ(innerY(), 0.f);
    EXPECT_FLOAT_EQ(view_->getScrollPercent(), 100.f) << "the percentage follows the position";
}

TEST_F(ScrollView, TouchOffStopsDrags) {
    // Off by default: a view made only to hold things takes no touches.
    EXPECT_FALSE(UIScrollView::create()->isTouchEnabled());
    view_->setTouchEnabled(false);
    drag(900, 1500, 700, 4);
    drag(540, 500, 1500, 4);
    EXPECT_TRUE(moves_.empty());
    view_->setTouchEnabled(true);
    view_->setEnableUserTouch(false);
    drag(900, 1500, 700, 4);
    drag(540, 500, 1500, 4);
    EXPECT_TRUE(moves_.empty());
    EXPECT_FLOAT_EQ(innerY(), 0.f);
    view_->setEnableUserTouch(true);
    drag(900, 1500, 1400, 2);
    EXPECT_FLOAT_EQ(innerY(), -100.f);
}

TEST_F(ScrollView, ADragThatBeginsOnAButtonTakesOverAndCancelsItsTap) {
    // Short of the start distance the touch stays the button's.
    drag(540, 500, 500 + UIScrollView::kDragStart / 2, 2);
    EXPECT_EQ(taps_, 1);
    EXPECT_TRUE(moves_.empty());
    // Past it the view drags from where the finger started, and the button gets no tap even
    // though the finger is still over it when it lifts (it moved with the content).
    drag(540, 500, 900, 4);
    EXPECT_EQ(taps_, 1);
    EXPECT_FLOAT_EQ(innerY(), 400.f);
    EXPECT_FLOAT_EQ(button_->getTouchRectInWorldTransform().getMidY(), 900.f);
    // A plain tap on it still taps.
    tap(540, 900);
    EXPECT_EQ(taps_, 2);
}

}  // namespace
