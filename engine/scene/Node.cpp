#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/event/EventDispatcher.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/scene/Scene.h"

namespace eng {

unsigned Node::nextOrderOfArrival() {
    static unsigned counter = 0;
    return ++counter;
}

Node::Node() {
    // A node made after the director went (at or after shutdown) is a fault of its maker: it
    // gets no scheduler, action manager or dispatcher rather than bringing a director back.
    if (!Director::hasInstance()) {
        ENG_LOGE("Node: made with no director; it will not run updates, actions or listeners");
        return;
    }
    Director* d = Director::getInstance();
    scheduler_ = d->getScheduler();
    safeRetain(scheduler_);
    actionManager_ = d->getActionManager();
    safeRetain(actionManager_);
    eventDispatcher_ = d->getEventDispatcher();
    safeRetain(eventDispatcher_);
}

Node::~Node() {
    for (Node* child : children_) {
        if (!child) continue;
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    hasChildren_ = false;
    if (actionManager_ && mayHaveActions_) actionManager_->removeAllActionsFromTarget(this);
    if (scheduler_) scheduler_->unscheduleAllForTarget(this);
    if (eventDispatcher_ && mayHaveListeners_) eventDispatcher_->removeEventListenersForTarget(this);
    safeRelease(userObject_);
    safeRelease(glProgramState_);
    safeRelease(actionManager_);
    safeRelease(scheduler_);
    safeRelease(eventDispatcher_);
}

Node* Node::create() {
    auto* n = new Node();
    if (n->init()) {
        n->autorelease();
        return n;
    }
    delete n;
    return nullptr;
}

bool Node::init() {
    return true;
}

// --- Tree ------------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    addChild(child, child ? child->localZOrder_ : 0, child ? child->tag_ : INVALID_TAG);
}

void Node::addChild(Node* child, int localZOrder) {
    addChild(child, localZOrder, child ? child->tag_ : INVALID_TAG);
}

bool Node::isFreeChild(const Node* child) {
    if (!child) {
        ENG_LOGE("Node::addChild: null child");
        return false;
    }
    if (child->parent_) {
        ENG_LOGE("Node::addChild: child already has a parent");
        return false;
    }
    return true;
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!isFreeChild(child)) return;
    if (child == this) {
        ENG_LOGE("Node::addChild: a node cannot be its own child");
        return;
    }
    child->tag_ = tag;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!isFreeChild(child)) return;
    if (child == this) {
        ENG_LOGE("Node::addChild: a node cannot be its own child");
        return;
    }
    child->name_ = name;
    insertChild(child, localZOrder);
}

void Node::insertChild(Node* child, int z) {
    child->retain();
    if (childHoles_ > 0 && children_.size() == children_.capacity()) closeChildHoles();
    // The newest arrival at or above the last z-order stays in order: no sort needed.
    if (!children_.empty() && z < children_.back()->localZOrder_) sortFrom(children_.size());
    child->slotInParent_ = children_.size();
    children_.push_back(child);
    hasChildren_ = true;
    child->localZOrder_ = z;
    child->orderOfArrival_ = nextOrderOfArrival();
    child->parent_ = this;
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
    if (cascadeColor_) child->updateDisplayedColor(displayedColor_);
    if (cascadeOpacity_) child->updateDisplayedOpacity(displayedOpacity_);
}

void Node::sortFrom(size_t slot) const {
    if (!reorderDirty_ || slot < sortFrom_) sortFrom_ = static_cast<uint32_t>(slot);
    reorderDirty_ = true;
}

void Node::closeChildHoles() const {
    size_t out = 0;
    // The first slots up to the first hole stay as they are.
    while (out < children_.size() && children_[out]) ++out;
    size_t sortFromNow = std::min<size_t>(sortFrom_, out);
    for (size_t i = out; i < children_.size(); ++i) {
        if (i == sortFrom_) sortFromNow = out;
        Node* c = children_[i];
        if (!c) continue;
        c->slotInParent_ = out;
        children_[out++] = c;
    }
    if (sortFrom_ >= children_.size()) sortFromNow = out;
    sortFrom_ = static_cast<uint32_t>(sortFromNow);
    children_.resize(out);
    hasChildren_ = out > 0;
    childHoles_ = 0;
}

void Node::putChildrenInOrder() const {
    if (childHoles_ > 0) closeChildHoles();
    if (!reorderDirty_) return;
    reorderDirty_ = false;
    // Arrival numbers are unique, so (z, arrival) is a total order and any sort gives the same
    // result. Children mostly come in order or nearly so (a monster joining below the bullets
    // and the effects, a child given a new z-order): those out of place are taken out, sorted
    // and merged back from the back, so the cost is linear in the list and n log n only in what
    // moved, however many siblings a newcomer has to pass.
    const auto before = [](const Node* a, const Node* b) {
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    };
    thread_local std::vector<Node*> moved;  // grows once, then keeps its room
    moved.clear();
    // Those before sortFrom_ are in order: each would be kept where it is.
    size_t kept = std::min<size_t>(sortFrom_, children_.size());
    size_t firstMoved = children_.size();
    for (size_t i = kept; i < children_.size(); ++i) {
        Node* c = children_[i];
        if (kept > 0 && before(c, children_[kept - 1])) {
            if (moved.empty()) firstMoved = i;
            moved.push_back(c);
        } else {
            children_[kept++] = c;
        }
    }
    if (moved.empty()) return;  // nothing moved: every slot is as it was
    std::sort(moved.begin(), moved.end(), before);
    size_t out = children_.size();
    size_t b = moved.size();
    while (b > 0) {
        if (kept > 0 && before(moved[b - 1], children_[kept - 1]))
            children_[--out] = children_[--kept];
        else
            children_[--out] = moved[--b];
    }
    // The slots before the first child out of place and before the merge's last write are as they were.
    for (size_t i = std::min(firstMoved, out); i < children_.size(); ++i) children_[i]->slotInParent_ = i;
}

const std::vector<Node*>& Node::getChildren() const {
    sortChildrenIfNeeded();
    return children_;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* c : children_)
        if (c && c->tag_ == tag) return c;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    if (name.empty()) return nullptr;
    for (Node* c : children_)
        if (c && c->name_ == name) return c;
    return nullptr;
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->parent_ != this) return;
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = nextOrderOfArrival();
    sortFrom(child->slotInParent_);
}

void Node::setLocalZOrder(int z) {
    if (parent_)
        parent_->reorderChild(this, z);
    else
        localZOrder_ = z;
}

Scene* Node::getScene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

void Node::setUserObject(Ref* obj) {
    safeRetain(obj);
    safeRelease(userObject_);
    userObject_ = obj;
}

void Node::setGLProgramState(GLProgramState* state) {
    safeRetain(state);
    safeRelease(glProgramState_);
    glProgramState_ = state;
}

void Node::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    // Keeps the child alive through its exit callbacks.
    child->retain();
    if (running_) {
        // The clean-up right after stops its actions and schedules: pausing them one by one on
        // the way out (two lookups a node, thousands of nodes a bomb) would be work for nothing.
        child->exitBeforeCleanup_ = cleanup;
        child->onExitTransitionDidStart();
        child->onExit();
        child->exitBeforeCleanup_ = false;
    }
    if (cleanup) {
        child->cleanup();
        // A clean-up that did not reach Node::cleanup left its entries: they get their pause.
        if (child->pauseLeftOut_) child->pauseLeftOut();
    }
    child->parent_ = nullptr;
    // The callbacks may have removed it already (its slot follows it when the list changes).
    const size_t at = child->slotInParent_;
    if (at >= children_.size() || children_[at] != child) {
        child->release();
        return;
    }
    children_[at] = nullptr;
    ++childHoles_;
    while (!children_.empty() && !children_.back()) {
        children_.pop_back();
        --childHoles_;
    }
    hasChildren_ = !children_.empty();
    child->release();  // the tree's reference
    child->release();  // ours
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag))
        removeChild(c, cleanup);
    else
        ENG_LOGD("Node::removeChildByTag: no child with tag %d", tag);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* c = getChildByName(name)) removeChild(c, cleanup);
}

void Node::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!children_.empty()) detachChild(children_.back(), cleanup);
}

// --- Life cycle -------------------------------------------------------------------------------

namespace {
// Snapshots of children for walks that may change the tree, stacked: a nested walk pushes its
// snapshot above its caller's and pops it again, so the buffer grows once and then stays.
std::vector<Node*>& childSnapshots() {
    thread_local std::vector<Node*> stack;
    return stack;
}
}  // namespace

template <typename Fn>
void Node::forEachChildSnapshot(Fn&& fn) {
    if (children_.empty()) return;  // most nodes (every bullet) are leaves
    std::vector<Node*>& stack = childSnapshots();
    const size_t begin = stack.size();
    for (Node* c : children_)
        if (c) stack.push_back(c);
    const size_t end = stack.size();
    for (size_t i = begin; i < end; ++i) stack[i]->retain();
    // By index: a nested walk may grow the buffer.
    for (size_t i = begin; i < end; ++i) {
        Node* c = stack[i];
        fn(c);
        c->release();
    }
    stack.resize(begin);
}

void Node::forEachChildSafelyWalk(void (Node::*callback)()) {
    orderChildrenForWalk();
    forEachChildSnapshot([this, callback](Node* c) {
        if (c->parent_ == this) (c->*callback)();
    });
}

void Node::onEnter() {
    forEachChildSafely(&Node::onEnter);
    resume();
    running_ = true;
}

void Node::onEnterTransitionDidFinish() {
    forEachChildSafely(&Node::onEnterTransitionDidFinish);
}

void Node::onExitTransitionDidStart() {
    forEachChildSafely(&Node::onExitTransitionDidStart);
}

void Node::onExit() {
    pause();
    running_ = false;
    forEachChildSafely(&Node::onExit);
}

void Node::cleanup() {
    pauseLeftOut_ = false;  // what the pause would have paused ends here
    stopAllActions();
    unscheduleAllCallbacks();
    if (!children_.empty()) cleanupChildren();
}

void Node::cleanupChildren() {
    forEachChildSnapshot([](Node* c) { c->cleanup(); });
}

// --- Geometry ---------------------------------------------------------------------------------

void Node::setPosition(const Vec2& pos) {
    position_ = pos;
    toParentDirty_ = true;
}

void Node::setNormalizedPosition(const Vec2& pos) {
    const Size s = parent_ ? parent_->getContentSize() : Size::ZERO;
    setPosition(Vec2(pos.x * s.width, pos.y * s.height));
}

void Node::setAnchorPoint(const Vec2& anchor) {
    anchorPoint_ = anchor;
    toParentDirty_ = true;
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
    toParentDirty_ = true;
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    toParentDirty_ = true;
}

void Node::setPosition3D(const Vec3& pos) {
    setPosition(Vec2(pos.x, pos.y));
    setPositionZ(pos.z);
}

void Node::setScale(float s) {
    scaleX_ = scaleY_ = scaleZ_ = s;
    toParentDirty_ = true;
}
void Node::setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
    toParentDirty_ = true;
}
void Node::setScaleX(float sx) {
    scaleX_ = sx;
    toParentDirty_ = true;
}
void Node::setScaleY(float sy) {
    scaleY_ = sy;
    toParentDirty_ = true;
}
void Node::setRotation(float degrees) {
    rotationX_ = rotationY_ = degrees;
    toParentDirty_ = true;
}
void Node::setRotationSkewX(float degrees) {
    rotationX_ = degrees;
    toParentDirty_ = true;
}
void Node::setRotationSkewY(float degrees) {
    rotationY_ = degrees;
    toParentDirty_ = true;
}
void Node::setRotation3D(const Vec3& r) {
    rotation3D_ = r;
    rotationX_ = rotationY_ = r.z;
    toParentDirty_ = true;
}
void Node::setSkewX(float degrees) {
    skewX_ = degrees;
    toParentDirty_ = true;
}
void Node::setSkewY(float degrees) {
    skewY_ = degrees;
    toParentDirty_ = true;
}

AffineTransform Node::getNodeToParentAffineTransform() const {
    if (!toParentDirty_) return toParent_;
    toParent_ = computeNodeToParent();
    toParentDirty_ = false;
    return toParent_;
}

AffineTransform Node::computeNodeToParent() const {
    const Vec2 anchor = getAnchorPointInPoints();
    Vec2 pos = position_;
    if (ignoreAnchor_) pos += anchor;

    // Rotation is clockwise in degrees; x and y may differ (rotation skew).
    // Most nodes are not rotated: cos(±0) is 1 and sin(±0) is ±0 exactly, without the calls.
    const float rx = -degreesToRadians(rotationX_), ry = -degreesToRadians(rotationY_);
    const float cx = rx == 0.f ? 1.f : std::cos(rx), sx = rx == 0.f ? rx : std::sin(rx);
    const float cy = ry == 0.f ? 1.f : std::cos(ry), sy = ry == 0.f ? ry : std::sin(ry);
    const AffineTransform rotScale{cy * scaleX_, sy * scaleX_, -sx * scaleY_, cx * scaleY_, 0.f, 0.f};

    AffineTransform local = rotScale;
    if (skewX_ != 0.f || skewY_ != 0.f) {
        const AffineTransform skew{
            1.f, std::tan(degreesToRadians(skewY_)), std::tan(degreesToRadians(skewX_)), 1.f, 0.f, 0.f};
        local = rotScale.concat(skew);
    }
    return AffineTransform::translation(pos.x, pos.y)
        .concat(local.concat(AffineTransform::translation(-anchor.x, -anchor.y)));
}

AffineTransform Node::getNodeToWorldAffineTransform() const {
    AffineTransform t = getNodeToParentAffineTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentAffineTransform().concat(t);
    return t;
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldAffineTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeAffineTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Rect Node::getBoundingBox() const {
    return getNodeToParentAffineTransform().apply(Rect(0.f, 0.f, contentSize_.width, contentSize_.height));
}

// --- Colour and opacity -----------------------------------------------------------------------

void Node::setOpacity(uint8_t opacity) {
    realOpacity_ = opacity;
    updateCascadeOpacity();
}

void Node::updateCascadeOpacity() {
    const uint8_t parentOpacity = parent_ && parent_->cascadeOpacity_ ? parent_->displayedOpacity_ : 255;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    displayedOpacity_ = static_cast<uint8_t>(realOpacity_ * parentOpacity / 255);
    if (cascadeOpacity_)
        for (Node* c : children_)
            if (c) c->updateDisplayedOpacity(displayedOpacity_);
}

void Node::switchCascade(bool& flag, bool on, void (Node::*update)(), void (Node::*disable)()) {
    if (flag == on) return;
    flag = on;
    (this->*(on ? update : disable))();
}

void Node::setCascadeOpacityEnabled(bool on) {
    switchCascade(cascadeOpacity_, on, &Node::updateCascadeOpacity, &Node::disableCascadeOpacity);
}

void Node::disableCascadeOpacity() {
    displayedOpacity_ = realOpacity_;
    for (Node* c : children_)
        if (c) c->updateDisplayedOpacity(255);
}

void Node::setColor(const Color3B& color) {
    realColor_ = color;
    updateCascadeColor();
}

void Node::updateCascadeColor() {
    const Color3B parentColor = parent_ && parent_->cascadeColor_ ? parent_->displayedColor_ : Color3B::WHITE;
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    displayedColor_ = Color3B(static_cast<uint8_t>(realColor_.r * parentColor.r / 255),
                              static_cast<uint8_t>(realColor_.g * parentColor.g / 255),
                              static_cast<uint8_t>(realColor_.b * parentColor.b / 255));
    if (cascadeColor_)
        for (Node* c : children_)
            if (c) c->updateDisplayedColor(displayedColor_);
}

void Node::setCascadeColorEnabled(bool on) {
    switchCascade(cascadeColor_, on, &Node::updateCascadeColor, &Node::disableCascadeColor);
}

void Node::disableCascadeColor() {
    displayedColor_ = realColor_;
    for (Node* c : children_)
        if (c) c->updateDisplayedColor(Color3B::WHITE);
}

// --- Actions ----------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        ENG_LOGW("Node::runAction: null action");
        return nullptr;
    }
    if (!actionManager_) return action;
    actionManager_->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActionsHere() {
    if (actionManager_) actionManager_->removeAllActionsFromTarget(this);
    mayHaveActions_ = false;
}

void Node::stopAction(Action* action) {
    if (actionManager_) actionManager_->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    if (actionManager_) actionManager_->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    if (actionManager_) actionManager_->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) {
    return actionManager_ ? actionManager_->getActionByTag(tag, this) : nullptr;
}

size_t Node::getNumberOfRunningActions() const {
    return actionManager_ ? actionManager_->getNumberOfRunningActionsInTarget(this) : 0;
}

void Node::setActionManager(ActionManager* manager) {
    if (manager == actionManager_) return;
    stopAllActions();
    safeRetain(manager);
    safeRelease(actionManager_);
    actionManager_ = manager;
    // The new manager may have taken actions of this node before it became its own.
    mayHaveActions_ = true;
}

// --- Schedules --------------------------------------------------------------------------------

void Node::scheduleUpdate() {
    scheduleUpdateWithPriority(0);
}

void Node::scheduleUpdateWithPriority(int priority) {
    if (!scheduler_) return;
    // Held for the call: an update that removes its own node may still touch it afterwards.
    scheduler_->scheduleUpdate(this, priority, !running_, [this](float dt) {
        retain();
        update(dt);
        release();
    });
}

void Node::unscheduleUpdate() {
    if (scheduler_) scheduler_->unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(std::function<void(float)> fn, const std::string& key) {
    schedule(std::move(fn), 0.f, key);
}

void Node::schedule(std::function<void(float)> fn, float interval, const std::string& key) {
    schedule(std::move(fn), interval, REPEAT_FOREVER, 0.f, key);
}

void Node::schedule(std::function<void(float)> fn, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    if (!scheduler_ || !fn) return;
    // The scheduler holds the node through each call, so the caller's function is stored as it is.
    scheduler_->schedule(std::move(fn), this, interval, repeat, delay, !running_, key, this);
}

void Node::scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key) {
    schedule(std::move(fn), 0.f, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    if (scheduler_) scheduler_->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler_ && scheduler_->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    if (scheduler_) scheduler_->unscheduleAllForTarget(this);
}

void Node::setScheduler(Scheduler* scheduler) {
    if (scheduler == scheduler_) return;
    unscheduleAllCallbacks();
    safeRetain(scheduler);
    safeRelease(scheduler_);
    scheduler_ = scheduler;
}

void Node::pause() {
    if (exitBeforeCleanup_) {
        pauseLeftOut_ = true;
    } else {
        if (scheduler_) scheduler_->pauseTarget(this);
        if (actionManager_ && mayHaveActions_) actionManager_->pauseTarget(this);
    }
    // Listeners outlive the clean-up: they are paused in any case.
    if (eventDispatcher_ && mayHaveListeners_) eventDispatcher_->pauseEventListenersForTarget(this);
}

void Node::pauseLeftOut() {
    pauseLeftOut_ = false;
    if (scheduler_) scheduler_->pauseTarget(this);
    if (actionManager_ && mayHaveActions_) actionManager_->pauseTarget(this);
}

void Node::resume() {
    // Resuming between the exit and its clean-up: the left-out pause comes first, as it would have.
    if (pauseLeftOut_) pauseLeftOut();
    if (scheduler_) scheduler_->resumeTarget(this);
    if (actionManager_ && mayHaveActions_) actionManager_->resumeTarget(this);
    if (eventDispatcher_ && mayHaveListeners_) eventDispatcher_->resumeEventListenersForTarget(this);
}

EventDispatcher* Node::getEventDispatcher() const {
    return eventDispatcher_;
}

// --- Drawing ----------------------------------------------------------------------------------

void Node::visit() {
    if (!visible_) return;
    if (!hasChildren_) {
        draw();
        return;
    }
    orderChildrenForWalk();
    // By index and skipping empty slots: a visit may add or remove siblings.
    size_t i = 0;
    for (; i < children_.size(); ++i) {
        Node* c = children_[i];
        if (!c) continue;
        if (c->localZOrder_ >= 0) break;
        c->visit();
    }
    draw();
    for (; i < children_.size(); ++i)
        if (Node* c = children_[i]) c->visit();
}

}  // namespace eng
