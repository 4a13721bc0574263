#pragma once
// Scrolling containers: the scroll view (an inner container moved by an offset), the list view
// (kind 8: items in a column or a row, optionally a small pool of rows refilled by index) and
// the flow panel (kind 15: items in rows that wrap at the panel's width).
#include <functional>
#include <vector>

#include "engine/math/Vec2.h"
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UIBase.h"

class UIScrollView : public CreateSimpleT<UIScrollView, UIBase> {
public:
    // What a listener is told; numbered as the engine's scroll view numbers them.
    enum class EventType : int {
        ScrollToTop = 0,
        ScrollToBottom = 1,
        Scrolling = 4,
        // The inner container moved: by a drag or by code.
        ContainerMoved = 9,
    };
    using EventCallback = std::function<void(eng::Ref* sender, EventType type)>;

    UIScrollView();
    UIScrollView(const std::string& layoutName, const std::string& elementName,
                 const UISourceControlData& data);

    eng::Node* getInnerContainer() const { return inner_; }
    void setInnerContainerSize(const eng::Size& size);
    const eng::Size& getInnerContainerSize() const;
    // 0 shows the start (top of a vertical view), 100 the end.
    void jumpToPercent(float percent);
    float getScrollPercent() const { return percent_; }
    bool isVertical() const { return vertical_; }
    // The end of a vertical view: the inner container's bottom at the view's bottom.
    void jumpToBottom() { jumpToPercent(100); }

    const eng::Vec2& getInnerContainerPosition() const { return inner_->getPosition(); }
    // Moves the inner container as given (no clamping) and tells the listener at once, also
    // when called from inside the listener.
    void setInnerContainerPosition(const eng::Vec2& position);

    // The container-moved listener; a new one replaces the old one.
    void addEventListener(EventCallback callback) { listener_ = std::move(callback); }

    // Headless: the bar is never drawn, only remembered.
    void setScrollBarEnabled(bool enabled) { scrollBar_ = enabled; }
    bool isScrollBarEnabled() const { return scrollBar_; }

    // With touch on, a drag moves the inner container with the finger along the view's
    // direction, without glide or bounds; a drag that begins on a control inside takes over
    // once it has moved `kDragStart` and that control's tap is cancelled. Touch is off until
    // switched on (a view that only holds things takes no touches); setEnableUserTouch(false)
    // also stops drags.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    static constexpr float kDragStart = 10.f;

protected:
    bool wantsTouch() const override { return touchEnabled_; }
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void onTouchCancelled(eng::Touch* touch, eng::Event* event) override;
    void interceptTouchEvent(TouchPhase phase, UIBase* sender, eng::Touch* touch) override;

    void placeInner();
    void moveInner(const eng::Vec2& position);
    void dragTo(const eng::Vec2& location);

    eng::Node* inner_ = nullptr;  // a child
    bool vertical_ = true;
    float percent_ = 0;
    bool scrollBar_ = true;
    bool touchEnabled_ = false;
    EventCallback listener_;
    // The finger that drags: its id, whether it has taken over, and where it was last applied.
    int dragTouch_ = -1;
    bool dragging_ = false;
    eng::Vec2 dragFrom_;
};

class UIListView : public CreateSimpleT<UIListView, UIBase> {
public:
    using ItemMaker = std::function<UIBase*()>;
    using ItemFiller = std::function<void(UIBase* item, int index)>;

    UIListView(const std::string& layoutName, const std::string& elementName,
               const UISourceControlData& data);
    ~UIListView() override;

    void pushBackCustomItem(UIBase* item);
    void insertCustomItem(UIBase* item, int index);
    void removeItem(int index);
    void removeAllItems();
    UIBase* getItem(int index) const;
    const std::vector<UIBase*>& getItems() const { return items_; }
    // Lays the items out now and sizes the inner container to hold them.
    void forceDoLayout();
    eng::Node* getInnerContainer() const { return inner_; }
    const eng::Size& getInnerContainerSize() const;
    // Holds until the items are laid out again.
    void setInnerContainerSize(const eng::Size& size);
    void setItemsMargin(float margin) { margin_ = margin; }

    // Scrolls so that item `index` is at the start of the view.
    void jumpToItem(int index);
    // Scrolls so that the point `itemAnchor` of item `index` meets the point `viewPoint` of the
    // view (both 0..1 along the list from its start), as far as the list can scroll: (0.5, 0.5)
    // and (0.5, 0.5) centre the item.
    void jumpToItem(int index, const eng::Vec2& viewPoint, const eng::Vec2& itemAnchor);
    void jumpToPercent(float percent);
    float getScrollPercent() const { return percent_; }

    // Pooled items: `itemCount` logical rows shown by at most `poolSize` real rows, made by
    // `maker` and filled by `filler` with their row index whenever they show another row.
    void setUseItemPoolMode(bool on, bool vertical, int poolSize, int itemCount, ItemMaker maker,
                            ItemFiller filler, int startIndex);
    bool isItemPoolMode() const { return pooled_; }
    // The logical row each pooled item shows now.
    int getPooledItemIndex(int poolSlot) const;

private:
    void layoutItems();
    void placeInner();
    void refillPool();

    eng::Node* inner_ = nullptr;  // a child; holds the items
    std::vector<UIBase*> items_;  // retained
    bool vertical_ = true;
    float margin_ = 0;
    float percent_ = 0;

    bool pooled_ = false;
    int itemCount_ = 0;
    int firstIndex_ = 0;
    float rowExtent_ = 0;
    ItemFiller filler_;
    std::vector<int> poolIndex_;
};

class UIFlowLayoutPanel : public CreateSimpleT<UIFlowLayoutPanel, UIBase> {
public:
    UIFlowLayoutPanel(const std::string& layoutName, const std::string& elementName,
                      const UISourceControlData& data);

    void pushBack(UIBase* item);
    void removeAll();
    const std::vector<UIBase*>& getItems() const { return items_; }
    int getRowCount() const { return rows_; }

private:
    void layoutItems();

    std::vector<UIBase*> items_;  // children
    float hSpacing_ = 0, vSpacing_ = 0;
    int columns_ = 0;  // 0: as many as fit the width
    int rows_ = 0;
};
