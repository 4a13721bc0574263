/*
 * Runs an endless strip from a fixed set of cards. build creates the cards and the touch listener
 * and starts the owner's updates, which must call step each frame; step shifts the strip and
 * refresh recycles a card that has left the screen. cards_ stays in left-to-right order, and a
 * card's tag is its index in goods_, so the neighbour's tag tells which goods come next. A held
 * touch stops the updates and moves the strip itself, setting leftwards_ to choose the end that
 * refresh watches.
 */
#include "forms/rewards/RewardTicker.h"

#include <utility>

#include "data/RunDataManager.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/event/Touch.h"
#include "engine/scene/Node.h"
#include "forms/FormSupport.h"
#include "zelmoCore/AniPlayer.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ui/UILabel.h"
#include "zelmoCore/ui/UIManager.h"

namespace zelmo {

std::vector<RewardTicker::Entry> luckyBoxGoods(int row) {
    auto* boxes = SingletonT<RunDataManager>::getInstance()->getTable<RDLuckyBoxData>();
    const std::vector<int> codes = boxes->getRewardType(row);
    const std::vector<int> amounts = boxes->getRewardNum(row);
    std::vector<RewardTicker::Entry> goods;
    for (size_t i = 0; i < codes.size() && i < amounts.size(); ++i) goods.push_back({codes[i], amounts[i]});
    return goods;
}

RewardTicker::~RewardTicker() {
    // No listener means build was not run or found no anchor, so there is nothing to undo and
    // owner_ may be null.
    if (!listener_) return;
    if (eng::Director::hasInstance())
        if (eng::EventDispatcher* dispatcher = owner_->getEventDispatcher()) dispatcher->removeEventListener(listener_);
    listener_->release();
}

void RewardTicker::build(eng::Node* owner, UIBase* anchor, const Look& look, std::vector<Entry> goods) {
    owner_ = owner;
    look_ = look;
    goods_ = std::move(goods);
    winSize_ = eng::Director::getInstance()->getWinSize();
    if (!anchor) return;

    node_ = eng::Node::create();
    node_->setCascadeOpacityEnabled(true);
    node_->setPosition(eng::Vec2(0.f, 0.f));
    anchor->addChild(node_);
    UIManager* ui = SingletonT<UIManager>::getInstance();
    for (int i = 0; i < kCards; ++i) {
        UIBase* card = ui->createUIControlByName(look_.layout, look_.card, true);
        if (!card) continue;
        // With 3 goods the seven cards get the tags 0, 1, 2, 0, 1, 2, 0.
        card->setTag(wrap(i));
        card->setPosition(eng::Vec2(kFirstX + look_.spacing * static_cast<float>(i), 0.f));
        node_->addChild(card);
        cards_.push_back(card);
        fill(card, card->getTag());
    }

    touchArea_ = anchor->getTouchRectInWorldTransform();
    listener_ = eng::EventListenerTouchOneByOne::create();
    // Keeps the pointer valid for the destructor, which removes and then releases it.
    listener_->retain();
    listener_->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return onTouchBegan(t, e); };
    listener_->onTouchMoved = [this](eng::Touch* t, eng::Event* e) { onTouchMoved(t, e); };
    listener_->onTouchEnded = [this](eng::Touch* t, eng::Event* e) { onTouchEnded(t, e); };
    owner_->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, anchor);
    owner_->scheduleUpdate();
}

int RewardTicker::wrap(int tag) const {
    const int n = static_cast<int>(goods_.size());
    if (n == 0) return 0;
    // The remainder of a negative number is negative in C++, hence the second step: with 5 goods,
    // tag -1 gives -1, then 4.
    return ((tag % n) + n) % n;
}

void RewardTicker::fill(UIBase* card, int tag) const {
    UIBase* icon = card->findChildByName(look_.icon);
    auto* amount = look_.amount ? dynamic_cast<UILabelBase*>(card->findChildByName(look_.amount)) : nullptr;
    if (!icon || (look_.amount && !amount)) return;
    // Cards are reused, so the old picture has to go before the new one is added.
    icon->removeAllChildren();
    if (goods_.empty()) return;
    const Entry& entry = goods_[static_cast<size_t>(tag)];
    const AnimationID picture =
        SingletonT<RunDataManager>::getInstance()->getTable<RDGoodsIDData>()->getGoodImage(entry.rewardType);
    if (look_.fitted) {
        forms::fitPicture(icon, picture);
    } else if (AniPlayer* player = AniPlayer::create(picture)) {
        icon->addChild(player);
    }
    if (amount) amount->setString(std::to_string(entry.num));
}

void RewardTicker::step() {
    if (!node_) return;
    node_->setPositionX(node_->getPositionX() - kStep);
    refresh();
}

void RewardTicker::refresh() {
    if (cards_.empty()) return;
    if (leftwards_) {
        UIBase* first = cards_.front();
        // A card 200 wide is left alone until its x falls below -200.
        if (first->convertToWorldSpace(eng::Vec2(0.f, 0.f)).x + first->getContentSize().width >= 0.f) return;
        const UIBase* last = cards_.back();
        cards_.pop_front();
        // Placed relative to the last card within the strip, so the spacing holds however far the
        // strip has moved; with 5 goods, tag 4 is followed by 0.
        first->setPosition(eng::Vec2(last->getPositionX() + look_.spacing, 0.f));
        first->setTag(wrap(last->getTag() + 1));
        cards_.push_back(first);
        fill(first, first->getTag());
    } else {
        UIBase* last = cards_.back();
        // Mirror case for a drag to the right: on a screen 720 wide, a card 200 wide moves only
        // once its x is past 920.
        if (last->convertToWorldSpace(eng::Vec2(0.f, 0.f)).x - last->getContentSize().width <= winSize_.width) return;
        const UIBase* first = cards_.front();
        cards_.pop_back();
        last->setPosition(eng::Vec2(first->getPositionX() - look_.spacing, 0.f));
        last->setTag(wrap(first->getTag() - 1));
        cards_.push_front(last);
        fill(last, last->getTag());
    }
}

bool RewardTicker::onTouchBegan(eng::Touch* touch, eng::Event* /*event*/) {
    if (!touchArea_.containsPoint(touch->getLocation())) return false;
    owner_->unscheduleUpdate();
    return true;
}

void RewardTicker::onTouchMoved(eng::Touch* touch, eng::Event* /*event*/) {
    const float dx = touch->getLocation().x - touch->getPreviousLocation().x;
    leftwards_ = dx <= 0.f;
    if (node_) node_->setPositionX(node_->getPositionX() + dx);
    refresh();
}

void RewardTicker::onTouchEnded(eng::Touch* /*touch*/, eng::Event* /*event*/) {
    // Back to left, as step moves that way; otherwise refresh would keep watching the right end
    // and cards gone on the left would not return.
    leftwards_ = true;
    owner_->scheduleUpdate();
}

}  // namespace zelmo
