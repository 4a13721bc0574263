#pragma once
// The scene-graph node: a transform, children ordered by local z-order then arrival, tags and
// names, and a scheduler and action manager of its own choosing (the director's by default; the
// battle clock binds nodes to its own one by one).
//
// A child knows its slot in its parent's list, so removing it takes constant time: the slot is
// left empty and the list is closed up, order kept, when getChildren reads it, when the order
// is rebuilt, before it would grow, or once a quarter of it is empty; a visit or a walk steps
// over the empty slots (closing them each frame would rewrite the slot of every later child).
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/AffineTransform.h"
#include "engine/math/Color.h"

namespace eng {

class Action;
class ActionManager;
class Scheduler;
class EventDispatcher;
class Scene;
class GLProgramState;

class Node : public Ref {
    friend class ActionManager;    // marks mayHaveActions_
    friend class EventDispatcher;  // marks mayHaveListeners_

public:
    Node();
    // Tag of a node that was never given one (actions have their own, see Action::INVALID_TAG).
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    virtual bool init();
    ~Node() override;

    // --- Tree ---------------------------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    template <typename T>
    T getChildByTag(int tag) const {
        return dynamic_cast<T>(getChildByTag(tag));
    }
    template <typename T>
    T getChildByName(const std::string& name) const {
        return dynamic_cast<T>(getChildByName(name));
    }
    // Children in drawing order (ascending local z-order, then order of arrival).
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const { return children_.size() - childHoles_; }
    // Room for `count` children, so a list that churns at up to that size never reallocates.
    void reserveChildren(size_t count) { children_.reserve(count); }
    Node* getParent() const { return parent_; }
    virtual void removeFromParent();
    // With `cleanup` the node's actions and schedules are stopped (the usual case).
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int localZOrder);
    // The scene this node is in, or null.
    Scene* getScene() const;

    int getTag() const { return tag_; }
    virtual void setTag(int tag) { tag_ = tag; }
    const std::string& getName() const { return name_; }
    virtual void setName(const std::string& name) { name_ = name; }
    void* getUserData() const { return userData_; }
    void setUserData(void* data) { userData_ = data; }
    Ref* getUserObject() const { return userObject_; }
    // Retained.
    void setUserObject(Ref* obj);

    // --- Life cycle ---------------------------------------------------------------------------
    // Called when the node (or an ancestor) joins the running scene; resumes its actions and
    // schedules. Overrides must call the base.
    virtual void onEnter();
    // Called after a transition into this node's scene has finished (at once without one).
    virtual void onEnterTransitionDidFinish();
    // Called before a transition out of this node's scene starts.
    virtual void onExitTransitionDidStart();
    // Called when the node leaves the running scene; pauses its actions and schedules.
    virtual void onExit();
    // Stops every action and schedule of this node and its children.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // --- Geometry -----------------------------------------------------------------------------
    virtual void setPosition(const Vec2& pos);
    virtual void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    const Vec2& getPosition() const { return position_; }
    void getPosition(float* x, float* y) const {
        *x = position_.x;
        *y = position_.y;
    }
    virtual void setPositionX(float x) { setPosition(Vec2{x, position_.y}); }
    virtual void setPositionY(float y) { setPosition(Vec2{position_.x, y}); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    // Depth is only kept: drawing is 2D, but 3D paths and actions move along it.
    virtual void setPositionZ(float z) { positionZ_ = z; }
    float getPositionZ() const { return positionZ_; }
    virtual void setPosition3D(const Vec3& pos);
    Vec3 getPosition3D() const { return {position_.x, position_.y, positionZ_}; }
    // Position as a fraction of the parent's content size; applied when set.
    void setNormalizedPosition(const Vec2& pos);

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const {
        return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
    }
    // A node that ignores its anchor for positioning is placed by its bottom-left corner (scenes, layers).
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }

    virtual void setScale(float s);
    virtual void setScale(float sx, float sy);
    virtual void setScaleX(float sx);
    virtual void setScaleY(float sy);
    // Kept only, like the depth.
    virtual void setScaleZ(float sz) { scaleZ_ = sz; }
    float getScaleZ() const { return scaleZ_; }
    // Scale x; meaningful when x and y are equal.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Degrees, clockwise (the engine convention).
    virtual void setRotation(float degrees);
    float getRotation() const { return rotationX_; }
    virtual void setRotationSkewX(float degrees);
    virtual void setRotationSkewY(float degrees);
    float getRotationSkewX() const { return rotationX_; }
    float getRotationSkewY() const { return rotationY_; }
    // 3D rotation is only kept (z is the 2D rotation).
    virtual void setRotation3D(const Vec3& r);
    Vec3 getRotation3D() const { return {rotation3D_.x, rotation3D_.y, rotationX_}; }
    virtual void setSkewX(float degrees);
    virtual void setSkewY(float degrees);
    float getSkewX() const { return skewX_; }
    float getSkewY() const { return skewY_; }

    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }

    // Local z-order orders siblings; global z-order orders drawing across the whole scene.
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    void setZOrder(int z) { setLocalZOrder(z); }
    int getZOrder() const { return localZOrder_; }
    virtual void setGlobalZOrder(float z) { globalZOrder_ = z; }
    float getGlobalZOrder() const { return globalZOrder_; }
    // Order of arrival among siblings of equal z-order.
    unsigned getOrderOfArrival() const { return orderOfArrival_; }

    // Node to parent: translate(position) * rotate/skew * scale * translate(-anchor in points).
    virtual AffineTransform getNodeToParentAffineTransform() const;
    AffineTransform getParentToNodeAffineTransform() const {
        return getNodeToParentAffineTransform().invert();
    }
    AffineTransform getNodeToWorldAffineTransform() const;
    AffineTransform getWorldToNodeAffineTransform() const { return getNodeToWorldAffineTransform().invert(); }
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    // Relative to the anchor point instead of the bottom-left corner.
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    // The content rectangle in the parent's space.
    virtual Rect getBoundingBox() const;

    // --- Colour and opacity (cascading to children when enabled) ------------------------------
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return realOpacity_; }
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return realColor_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    virtual void setCascadeOpacityEnabled(bool on);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void setCascadeColorEnabled(bool on);
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);
    // Headless nodes have no premultiplied texture; kept for API shape.
    virtual void setOpacityModifyRGB(bool) {}
    virtual bool isOpacityModifyRGB() const { return false; }

    // --- Shader state (retained; null until given one) ----------------------------------------
    virtual void setGLProgramState(GLProgramState* state);
    GLProgramState* getGLProgramState() const { return glProgramState_; }

    // --- Actions ------------------------------------------------------------------------------
    // Runs on this node's action manager; returns the action.
    Action* runAction(Action* action);
    // The by-tag calls take any int; -1 is an ordinary action tag.
    void stopAllActions() {
        if (mayHaveActions_) stopAllActionsHere();
    }
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag);
    size_t getNumberOfRunningActions() const;
    // Binds the node to another action manager (retained); running actions are stopped.
    virtual void setActionManager(ActionManager* manager);
    ActionManager* getActionManager() const { return actionManager_; }

    // --- Schedules ----------------------------------------------------------------------------
    // Calls update(dt) every frame at `priority` (lower runs first).
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);
    // Calls fn every `interval` seconds (0 = every frame), `repeat` more times after the first
    // (REPEAT_FOREVER for ever), the first time after `delay`.
    void schedule(std::function<void(float)> fn, const std::string& key);
    void schedule(std::function<void(float)> fn, float interval, const std::string& key);
    void schedule(std::function<void(float)> fn, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Binds the node to another scheduler (retained). What was scheduled on the old one is
    // dropped, so bind a node before it schedules anything.
    virtual void setScheduler(Scheduler* scheduler);
    Scheduler* getScheduler() const { return scheduler_; }
    // Pause or resume this node's actions and schedules (not its children's).
    virtual void pause();
    virtual void resume();

    EventDispatcher* getEventDispatcher() const;

    // --- Drawing (headless: visiting only keeps order and transforms up to date) --------------
    // Visits this node and its visible children in drawing order.
    virtual void visit();
    virtual void draw() {}

    // Counter shared by every node for order of arrival.
    static unsigned nextOrderOfArrival();

protected:
    void insertChild(Node* child, int z);
    // Closes the empty slots, then sorts when needed: the children in drawing order, no holes.
    void sortChildrenIfNeeded() const {
        if (childHoles_ > 0 || reorderDirty_) putChildrenInOrder();
    }
    // The children in drawing order, empty slots perhaps left among them.
    void orderChildrenForWalk() const {
        if (hasChildren_ && (reorderDirty_ || size_t{childHoles_} * 4 > children_.size()))
            putChildrenInOrder();
    }
    void detachChild(Node* child, bool cleanup);
    void updateCascadeOpacity();
    void updateCascadeColor();
    void disableCascadeOpacity();
    void disableCascadeColor();

    // Fields grouped by the walks that read them, 64 bytes a cache line for a node that starts
    // on one (a bullet does): thousands of moving sprites are walked three times a frame (update,
    // hit pass, visit), so what those walks touch shares as few lines as possible.
    // Line 0, with the table and the reference count: what all three read and write (position,
    // its dirty mark, visibility), then the rest of what the transform is made of.
    int localZOrder_ = 0;
    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1.f, scaleY_ = 1.f;
    float rotationX_ = 0.f, rotationY_ = 0.f;
    // Whether toParent_ is stale: every setter of what it is made of (these fields, the skew and
    // ignoreAnchor_, which only Node's setters and constructors write) sets it.
    mutable bool toParentDirty_ = true;
    bool visible_ = true;
    // Whether children_ holds anything: a leaf's visit (every bullet's) then reads this line only.
    mutable bool hasChildren_ = false;
    bool running_ = false;
    unsigned orderOfArrival_ = 0;

    // Line 1: the child list, which a visit reads, and what joining and leaving a parent read.
    // Null where a child left and the list was not closed up yet; never null at the back.
    mutable std::vector<Node*> children_;
    mutable uint32_t childHoles_ = 0;
    // While reorderDirty_: the children before this slot are in order, so a sort starts here
    // (a newcomer below the last z-order joins at the back of a long list).
    mutable uint32_t sortFrom_ = 0;
    // This node's slot in its parent's children_.
    mutable size_t slotInParent_ = 0;
    mutable bool reorderDirty_ = false;
    // Set while the node leaves its parent with a clean-up to follow: its exit's pause need not
    // touch the scheduler and the action manager, whose entries the clean-up ends anyway.
    bool exitBeforeCleanup_ = false;
    bool pauseLeftOut_ = false;
    // Whether an action manager may hold actions of this node (since its last stopAllActions),
    // and whether a dispatcher ever took a listener of it: most nodes (every bullet) have
    // neither, and their pause, resume and clean-up then skip the lookups.
    bool mayHaveActions_ = false;
    bool mayHaveListeners_ = false;
    bool cascadeOpacity_ = false, cascadeColor_ = false;
    bool ignoreAnchor_ = false;
    Node* parent_ = nullptr;
    Scheduler* scheduler_ = nullptr;

    // Cold: read when the node is transformed, looked up or leaves, not every frame.
    float skewX_ = 0.f, skewY_ = 0.f;
    // The node-to-parent transform as last computed.
    mutable AffineTransform toParent_;
    float positionZ_ = 0.f;
    float scaleZ_ = 1.f;
    Vec3 rotation3D_;
    float globalZOrder_ = 0.f;
    int tag_ = INVALID_TAG;
    uint8_t realOpacity_ = 255, displayedOpacity_ = 255;
    Color3B realColor_ = Color3B::WHITE, displayedColor_ = Color3B::WHITE;
    std::string name_;
    void* userData_ = nullptr;
    Ref* userObject_ = nullptr;
    GLProgramState* glProgramState_ = nullptr;
    // Last, next to a sprite's batch node: the line of what else leaving reads.
    ActionManager* actionManager_ = nullptr;
    EventDispatcher* eventDispatcher_ = nullptr;

private:
    AffineTransform computeNodeToParent() const;
    void putChildrenInOrder() const;
    void closeChildHoles() const;
    // Marks the list for a sort that may leave the children before `slot` where they are.
    void sortFrom(size_t slot) const;
    // Logs and refuses a null child or one that already has a parent.
    static bool isFreeChild(const Node* child);
    // Turns one cascading channel (opacity or colour) on or off.
    void switchCascade(bool& flag, bool on, void (Node::*update)(), void (Node::*disable)());
    // Calls `callback` on a copy of the children in drawing order (a callback may add or remove
    // siblings), skipping those no longer here. Inline, so a leaf (every bullet) pays one test.
    void forEachChildSafely(void (Node::*callback)()) {
        if (!children_.empty()) forEachChildSafelyWalk(callback);
    }
    void forEachChildSafelyWalk(void (Node::*callback)());
    // The pause of the scheduler and the action manager that an exit followed by a clean-up
    // left out (see detachChild); done now when that clean-up did not end them.
    void pauseLeftOut();
    void stopAllActionsHere();
    void cleanupChildren();
    // Calls fn(child) on a held snapshot of the children in their current order, allocating
    // nothing once the shared snapshot buffer has grown.
    template <typename Fn>
    void forEachChildSnapshot(Fn&& fn);
};

}  // namespace eng
