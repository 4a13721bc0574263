/*
 * Lays out child controls inside a panel: a scroll view, a list view and a flow panel. The scroll
 * view and the list view move an inner container and remember the scroll position as percent_,
 * from which placeInner works out the offset again after a size change. The list view holds either
 * plain items or, in pooled mode, a few reused rows that refillPool moves and refills as the
 * percentage changes. The flow panel has no container and places its items in wrapped rows.
 * Heights count upward, so content that starts at the top is placed from the upper edge down.
 */
#include "zelmoCore/ui/UIListView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/event/Touch.h"

namespace {
float clampPercent(float p) {
    // NaN and infinity become 0, as clamping would let NaN through into the positions.
    return std::isfinite(p) ? std::clamp(p, 0.f, 100.f) : 0.f;
}

// Inner offset for a percentage: 0 shows the start, 100 the end.
eng::Vec2 innerPosition(bool vertical, const eng::Size& view, const eng::Size& inner, float percent) {
    const float f = percent / 100.f;
    if (vertical) {
        const float overflow = std::max(0.f, inner.height - view.height);
        // The start of a vertical view is its top: the inner container's top at the view's top.
        return eng::Vec2(0, view.height - inner.height + overflow * f);
    }
    const float overflow = std::max(0.f, inner.width - view.width);
    return eng::Vec2(-overflow * f, 0);
}
}  // namespace

// --- scroll view --------------------------------------------------------------------------

UIScrollView::UIScrollView() {
    inner_ = eng::Node::create();
    addChild(inner_);
}

UIScrollView::UIScrollView(const std::string& layoutName, const std::string& elementName,
                           const UISourceControlData& data)
    : CreateSimpleT(layoutName, elementName, data), vertical_(data.propString("direction") != "horizontal") {
    // A view without a direction property scrolls vertically; only "horizontal" changes that. The
    // container starts as large as the view, so there is nothing to scroll until
    // setInnerContainerSize is called.
    inner_ = eng::Node::create();
    inner_->setContentSize(getContentSize());
    addChild(inner_);
}

void UIScrollView::setInnerContainerSize(const eng::Size& size) {
    inner_->setContentSize(size);
    placeInner();
}

const eng::Size& UIScrollView::getInnerContainerSize() const {
    return inner_->getContentSize();
}

void UIScrollView::jumpToPercent(float percent) {
    percent_ = clampPercent(percent);
    placeInner();
}

// Derives the position from percent_, so the same relative place stays in view when the
// container's size changes. It goes through moveInner and therefore tells the listener as well.
void UIScrollView::placeInner() {
    moveInner(innerPosition(vertical_, getContentSize(), inner_->getContentSize(), percent_));
}

void UIScrollView::setInnerContainerPosition(const eng::Vec2& position) {
    // The percentage follows the position, within the scrollable range.
    const eng::Size view = getContentSize(), inner = inner_->getContentSize();
    const float overflow = vertical_ ? inner.height - view.height : inner.width - view.width;
    if (overflow > 0) {
        // The inverse of innerPosition: with a view of 100, content of 300 and y at -100, along is
        // 100 and the result 50 percent. When nothing overflows percent_ is left alone, which also
        // avoids dividing by zero.
        const float along = vertical_ ? position.y - (view.height - inner.height) : -position.x;
        percent_ = clampPercent(along / overflow * 100.f);
    }
    moveInner(position);
}

// The common end of jumps, drags and direct positioning, so the listener hears about each of them.
// percent_ is already up to date when it runs.
void UIScrollView::moveInner(const eng::Vec2& position) {
    inner_->setPosition(position);
    if (!listener_) return;
    // A copy: the listener may install another one while it runs.
    EventCallback listener = listener_;
    listener(this, EventType::ContainerMoved);
}

void UIScrollView::setTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
    updateTouchListener();
}

bool UIScrollView::onTouchBegan(eng::Touch* touch, eng::Event* event) {
    if (!UIBase::onTouchBegan(touch, event)) return false;
    dragTouch_ = touch->getId();
    // A touch on the view itself drags from the first move; only touches that begin on a child
    // wait for the kDragStart distance.
    dragging_ = true;
    dragFrom_ = touch->getLocation();
    return true;
}

void UIScrollView::onTouchMoved(eng::Touch* touch, eng::Event*) {
    if (touch->getId() == dragTouch_ && dragging_) dragTo(touch->getLocation());
}

void UIScrollView::onTouchEnded(eng::Touch* touch, eng::Event*) {
    // -1 stands for no touch being followed. Ends of other fingers are ignored, so they don't stop
    // the drag.
    if (touch->getId() == dragTouch_) dragTouch_ = -1;
}

void UIScrollView::onTouchCancelled(eng::Touch* touch, eng::Event* event) {
    onTouchEnded(touch, event);
}

// Follows touches that began on a control inside the view. The child keeps its touch until the
// finger has moved kDragStart along the scroll axis; then its tap is cancelled and the view starts
// to scroll.
void UIScrollView::interceptTouchEvent(TouchPhase phase, UIBase* sender, eng::Touch* touch) {
    UIBase::interceptTouchEvent(phase, sender, touch);
    // The view's own touches are handled by the onTouch methods; going on here would apply them
    // twice.
    if (sender == this) return;
    switch (phase) {
        case TouchPhase::Began:
            if (!touchEnabled_ || !isEnableUserTouch() || !isShownInTree()) return;
            dragTouch_ = touch->getId();
            dragging_ = false;
            dragFrom_ = touch->getLocation();
            return;
        case TouchPhase::Moved: {
            if (touch->getId() != dragTouch_) return;
            if (!dragging_) {
                const eng::Vec2 moved = touch->getLocation() - touch->getStartLocation();
                // Only movement along the scroll axis counts, so a sideways move over a vertical
                // view leaves the child's tap alone. dragFrom_ isn't updated while waiting, so the
                // first dragTo covers the whole distance and the content catches up with the
                // finger.
                if (std::fabs(vertical_ ? moved.y : moved.x) < kDragStart) return;
                dragging_ = true;
                sender->cancelTap();
            }
            dragTo(touch->getLocation());
            return;
        }
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            if (touch->getId() == dragTouch_) dragTouch_ = -1;
            return;
    }
}

void UIScrollView::dragTo(const eng::Vec2& location) {
    if (!touchEnabled_ || !isEnableUserTouch()) return;
    const eng::Vec2 step = location - dragFrom_;
    // Each step is measured from the previous location, so this has to move on with every call.
    dragFrom_ = location;
    eng::Vec2 at = inner_->getPosition();
    if (vertical_)
        at.y += step.y;
    else
        at.x += step.x;
    // Without movement there is nothing to report, and the listener isn't called.
    if (step == eng::Vec2()) return;
    setInnerContainerPosition(at);
}

// --- list view ----------------------------------------------------------------------------

UIListView::UIListView(const std::string& layoutName, const std::string& elementName,
                       const UISourceControlData& data)
    : CreateSimpleT(layoutName, elementName, data),
      vertical_(data.propString("direction") != "horizontal"),
      margin_(data.propFloat("margin", 0)) {
    inner_ = eng::Node::create();
    inner_->setContentSize(getContentSize());
    addChild(inner_);
}

UIListView::~UIListView() {
    // Gives back the references taken when the items were added.
    for (UIBase* item : items_) item->release();
}

void UIListView::pushBackCustomItem(UIBase* item) {
    insertCustomItem(item, static_cast<int>(items_.size()));
}

void UIListView::insertCustomItem(UIBase* item, int index) {
    if (!item) return;
    // An index out of range is moved to the nearest end, so -1 inserts at the front.
    index = std::clamp(index, 0, static_cast<int>(items_.size()));
    // The list's own reference, matched by a release() wherever an item leaves items_. It keeps
    // the item valid between removeFromParent() and that release().
    item->retain();
    items_.insert(items_.begin() + index, item);
    inner_->addChild(item);
    layoutItems();
}

void UIListView::removeItem(int index) {
    if (index < 0 || static_cast<size_t>(index) >= items_.size()) return;
    UIBase* item = items_[static_cast<size_t>(index)];
    items_.erase(items_.begin() + index);
    item->removeFromParent();
    item->release();
    layoutItems();
}

void UIListView::removeAllItems() {
    for (UIBase* item : items_) {
        item->removeFromParent();
        item->release();
    }
    items_.clear();
    // Has to be reset before layoutItems, which would otherwise still size the container for
    // itemCount_ rows.
    pooled_ = false;
    poolIndex_.clear();
    layoutItems();
}

UIBase* UIListView::getItem(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= items_.size()) return nullptr;
    return items_[static_cast<size_t>(index)];
}

void UIListView::forceDoLayout() {
    layoutItems();
}

const eng::Size& UIListView::getInnerContainerSize() const {
    return inner_->getContentSize();
}

void UIListView::setInnerContainerSize(const eng::Size& size) {
    // Lasts until the next layoutItems, which computes the size from the items again.
    inner_->setContentSize(size);
    placeInner();
}

// Sizes the container, places plain items in it and ends in placeInner, which restores the scroll
// position. In pooled mode the rows are placed by refillPool, called from there.
void UIListView::layoutItems() {
    const eng::Size view = getContentSize();
    if (pooled_) {
        // The container spans every logical row; the pooled rows sit where their rows are.
        const float total = static_cast<float>(itemCount_) * rowExtent_ +
                            static_cast<float>(std::max(0, itemCount_ - 1)) * margin_;
        inner_->setContentSize(vertical_ ? eng::Size(view.width, std::max(total, view.height))
                                         : eng::Size(std::max(total, view.width), view.height));
    } else {
        float total = 0;
        for (size_t i = 0; i < items_.size(); ++i) {
            const eng::Size s = items_[i]->getContentSize();
            total += (vertical_ ? s.height : s.width) + (i ? margin_ : 0);
        }
        // Never smaller than the view, so a short list still starts at the view's top.
        inner_->setContentSize(vertical_ ? eng::Size(view.width, std::max(total, view.height))
                                         : eng::Size(std::max(total, view.width), view.height));
        const eng::Size inner = inner_->getContentSize();
        float cursor = 0;
        for (UIBase* item : items_) {
            const eng::Size s = item->getContentSize();
            const eng::Vec2 a = item->getAnchorPoint();
            if (vertical_) {
                // The first three terms give the item's lower edge and the anchor term moves from
                // there to the anchor point. With a container 200 high, cursor 50, height 40 and
                // anchor 0.5 this is 200 - 50 - 40 + 20 = 130.
                item->setPosition(a.x * s.width, inner.height - cursor - s.height + a.y * s.height);
                cursor += s.height + margin_;
            } else {
                item->setPosition(cursor + a.x * s.width, inner.height - s.height + a.y * s.height);
                cursor += s.width + margin_;
            }
        }
    }
    placeInner();
}

void UIListView::placeInner() {
    inner_->setPosition(innerPosition(vertical_, getContentSize(), inner_->getContentSize(), percent_));
    if (pooled_) refillPool();
}

void UIListView::jumpToItem(int index) {
    jumpToItem(index, eng::Vec2(0, 0), eng::Vec2(0, 0));
}

// Scrolls so that the point itemAnchor of the item meets the point viewPoint of the view, both as
// fractions counted from the start of the list. Zero for both puts the item's start at the view's
// start.
void UIListView::jumpToItem(int index, const eng::Vec2& viewPoint, const eng::Vec2& itemAnchor) {
    const size_t count = pooled_ ? static_cast<size_t>(itemCount_) : items_.size();
    if (index < 0 || static_cast<size_t>(index) >= count) return;
    const eng::Size view = getContentSize(), inner = inner_->getContentSize();
    const float overflow = vertical_ ? inner.height - view.height : inner.width - view.width;
    // Everything fits, and the division by overflow below would have no meaning.
    if (overflow <= 0) {
        jumpToPercent(0);
        return;
    }
    float offset = 0;
    float extent = 0;
    if (pooled_) {
        // Row positions come from arithmetic because only a few rows exist as items in pooled
        // mode; plain items may differ in size and have to be added up.
        offset = static_cast<float>(index) * (rowExtent_ + margin_);
        extent = rowExtent_;
    } else {
        for (int i = 0; i < index; ++i) {
            const eng::Size s = items_[static_cast<size_t>(i)]->getContentSize();
            offset += (vertical_ ? s.height : s.width) + margin_;
        }
        const eng::Size s = items_[static_cast<size_t>(index)]->getContentSize();
        extent = vertical_ ? s.height : s.width;
    }
    const float along = vertical_ ? itemAnchor.y : itemAnchor.x;
    const float at = vertical_ ? viewPoint.y : viewPoint.x;
    // For row 5 of ten (40 high, margin 10) in a view of 200, with 0.5 for both points: 250 + 20 -
    // 100 = 170. The overflow is 490 - 200 = 290, so the jump goes to about 58.6 percent.
    offset += along * extent - at * (vertical_ ? view.height : view.width);
    jumpToPercent(std::clamp(offset, 0.f, overflow) / overflow * 100.f);
}

void UIListView::jumpToPercent(float percent) {
    percent_ = clampPercent(percent);
    placeInner();
}

// Drops all present items, plain or pooled, then builds the pool if asked to. Switching off, or
// bad arguments, leaves an empty plain list.
void UIListView::setUseItemPoolMode(bool on, bool vertical, int poolSize, int itemCount, ItemMaker maker,
                                    ItemFiller filler, int startIndex) {
    for (UIBase* item : items_) {
        item->removeFromParent();
        item->release();
    }
    items_.clear();
    poolIndex_.clear();
    pooled_ = false;
    if (!on) {
        layoutItems();
        return;
    }
    if (!maker || !filler || poolSize <= 0 || itemCount < 0) {
        ENG_LOGW("UIListView \"%s\": pooled mode needs a maker, a filler and a pool size",
                 getElementName().c_str());
        layoutItems();
        return;
    }
    vertical_ = vertical;
    itemCount_ = itemCount;
    filler_ = std::move(filler);
    // No more items than rows, so no slot is ever without a row to show.
    const int slots = std::min(poolSize, itemCount);
    for (int i = 0; i < slots; ++i) {
        UIBase* item = maker();
        if (!item) continue;
        item->retain();
        items_.push_back(item);
        inner_->addChild(item);
        // One entry per item, in the same order. -1 matches no row, so the first refill calls the
        // filler for every slot.
        poolIndex_.push_back(-1);
    }
    // One extent serves for all rows, taken from the largest item, since refillPool finds rows by
    // dividing by it.
    rowExtent_ = 0;
    for (UIBase* item : items_) {
        const eng::Size s = item->getContentSize();
        rowExtent_ = std::max(rowExtent_, vertical_ ? s.height : s.width);
    }
    // A list of zero rows is still a valid pool; with rows but no items from the maker it stays
    // plain.
    pooled_ = !items_.empty() || itemCount == 0;
    firstIndex_ = -1;
    // Must come before the jump, which measures the container that this sizes.
    layoutItems();
    jumpToItem(std::clamp(startIndex, 0, std::max(0, itemCount - 1)));
    if (firstIndex_ < 0) refillPool();
}

// Shows the rows from the first visible one on, slot 0 taking row first, slot 1 the next. The
// filler runs only for slots whose row changed, so small scroll steps within a row cost no
// refills.
void UIListView::refillPool() {
    if (items_.empty()) return;
    const eng::Size view = getContentSize(), inner = inner_->getContentSize();
    const float step = rowExtent_ + margin_;
    const float overflow = std::max(0.f, vertical_ ? inner.height - view.height : inner.width - view.width);
    const float scrolled = overflow * percent_ / 100.f;
    // Scrolled by 170 with a step of 50, the first row is 3 (170 / 50 = 3.4, cut to 3), and five
    // slots show rows 3 to 7.
    int first = step > 0 ? static_cast<int>(scrolled / step) : 0;
    // Near the end the pool stops at the last rows: with ten rows and five slots, first is at most
    // 5.
    first = std::clamp(first, 0, std::max(0, itemCount_ - static_cast<int>(items_.size())));
    firstIndex_ = first;
    for (size_t slot = 0; slot < items_.size(); ++slot) {
        const int row = first + static_cast<int>(slot);
        UIBase* item = items_[slot];
        const eng::Size s = item->getContentSize();
        const eng::Vec2 a = item->getAnchorPoint();
        const float along = static_cast<float>(row) * step;
        if (vertical_)
            item->setPosition(a.x * s.width, inner.height - along - s.height + a.y * s.height);
        else
            item->setPosition(along + a.x * s.width, inner.height - s.height + a.y * s.height);
        if (poolIndex_[slot] != row) {
            // Recorded before the filler runs, so getPooledItemIndex already gives the new row
            // inside it.
            poolIndex_[slot] = row;
            ItemFiller fill = filler_;
            fill(item, row);
        }
    }
}

int UIListView::getPooledItemIndex(int poolSlot) const {
    // -1 for a slot outside the pool, the same value a slot has before its first fill.
    if (poolSlot < 0 || static_cast<size_t>(poolSlot) >= poolIndex_.size()) return -1;
    return poolIndex_[static_cast<size_t>(poolSlot)];
}

// --- flow panel ---------------------------------------------------------------------------

UIFlowLayoutPanel::UIFlowLayoutPanel(const std::string& layoutName, const std::string& elementName,
                                     const UISourceControlData& data)
    : CreateSimpleT(layoutName, elementName, data),
      hSpacing_(data.propFloat("hSpacing", 0)),
      vSpacing_(data.propFloat("vSpacing", 0)),
      columns_(std::max(0, data.propInt("columns", 0))) {}

void UIFlowLayoutPanel::pushBack(UIBase* item) {
    if (!item) return;
    items_.push_back(item);
    addElement(item);
    layoutItems();
}

void UIFlowLayoutPanel::removeAll() {
    for (UIBase* item : items_) item->removeFromParent();
    items_.clear();
    layoutItems();
}

// Rows fill from the top left; a row ends at `columns` items or at the panel's width.
void UIFlowLayoutPanel::layoutItems() {
    const float width = getContentSize().width;
    const float top = getContentSize().height;
    float x = 0, y = 0, rowHeight = 0;
    int inRow = 0;
    // Counts rows as they are started, so the first one is counted up front if there are items.
    rows_ = items_.empty() ? 0 : 1;
    for (UIBase* item : items_) {
        const eng::Size s = item->getContentSize();
        // At width 100 with items of 40 and spacing 10, the second ends at 90 and fits, while the
        // third would end at 140 and starts a new row. inRow > 0 lets an item wider than the panel
        // stay alone in its row instead of leaving an empty one before it.
        const bool full = columns_ > 0 ? inRow >= columns_ : (inRow > 0 && x + s.width > width);
        if (full) {
            // The tallest item of the finished row sets how far down the next one starts.
            y += rowHeight + vSpacing_;
            x = 0;
            rowHeight = 0;
            inRow = 0;
            ++rows_;
        }
        const eng::Vec2 a = item->getAnchorPoint();
        item->setPosition(x + a.x * s.width, top - y - s.height + a.y * s.height);
        x += s.width + hSpacing_;
        rowHeight = std::max(rowHeight, s.height);
        ++inRow;
    }
}
