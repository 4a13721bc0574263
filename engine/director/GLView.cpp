/*
 * Keeps a frame size in pixels and a design size in units, and derives from them the scales and
 * viewport that turn frame pixels into design positions. Either setter leads to the same
 * recomputation once a scaling policy is set; until then design units equal pixels and only y is
 * flipped. Touch input is converted with the current scales, matched by id to a Touch held from
 * begin to end or cancel, and passed to the director's dispatcher. Keys go straight there with no
 * state kept.
 */
#include "engine/director/GLView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/Touch.h"

namespace eng {

GLView* GLView::create(const std::string& name) {
    auto* v = new GLView();
    v->name_ = name;
    v->autorelease();
    return v;
}

// Only the size of `rect` counts, its origin is not used. A product of zero or less is refused by
// setFrameSize, so the view then keeps its default frame.
GLView* GLView::createWithRect(const std::string& name, const Rect& rect, float frameZoomFactor) {
    GLView* v = create(name);
    v->setFrameSize(rect.size.width * frameZoomFactor, rect.size.height * frameZoomFactor);
    return v;
}

// Touches still down lose the view's reference here, and no CANCELLED event is sent for them.
GLView::~GLView() {
    for (auto& [id, t] : touches_) t->release();
}

void GLView::setFrameSize(float width, float height) {
    if (width <= 0.f || height <= 0.f) {
        ENG_LOGE("GLView::setFrameSize: %gx%g ignored", static_cast<double>(width),
                 static_cast<double>(height));
        return;
    }
    frameSize_ = Size(width, height);
    if (policy_ != ResolutionPolicy::UNKNOWN)
        updateDesignResolution();
    else
        viewport_ = Rect(0.f, 0.f, width, height);
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0.f || height <= 0.f || policy == ResolutionPolicy::UNKNOWN) {
        ENG_LOGE("GLView::setDesignResolutionSize: %gx%g ignored", static_cast<double>(width),
                 static_cast<double>(height));
        return;
    }
    requestedDesign_ = Size(width, height);
    policy_ = policy;
    updateDesignResolution();
}

void GLView::updateDesignResolution() {
    // Restarts from the requested size because the fixed policies overwrite designSize_; a later
    // resize would otherwise build on an already adjusted value.
    designSize_ = requestedDesign_;
    scaleX_ = frameSize_.width / designSize_.width;
    scaleY_ = frameSize_.height / designSize_.height;
    switch (policy_) {
        case ResolutionPolicy::SHOW_ALL:
            scaleX_ = scaleY_ = std::min(scaleX_, scaleY_);
            break;
        case ResolutionPolicy::NO_BORDER:
            scaleX_ = scaleY_ = std::max(scaleX_, scaleY_);
            break;
        case ResolutionPolicy::FIXED_WIDTH:
            // The width fills the frame; the design height becomes what the frame shows.
            scaleY_ = scaleX_;
            // Rounded up to whole units: a 640x960 design in a 1080x1920 frame has scale 1.6875,
            // so the height becomes 1138 (from 1137.8).
            designSize_.height = std::ceil(frameSize_.height / scaleY_);
            break;
        case ResolutionPolicy::FIXED_HEIGHT:
            scaleX_ = scaleY_;
            designSize_.width = std::ceil(frameSize_.width / scaleX_);
            break;
        case ResolutionPolicy::EXACT_FIT:
        case ResolutionPolicy::UNKNOWN:
            break;
    }
    const float vw = designSize_.width * scaleX_, vh = designSize_.height * scaleY_;
    // Centred, so the origin is positive with bars and negative when cropped. A 720x960 design in
    // a 1080x1920 frame gives y = 240 with SHOW_ALL (scale 1.5) and x = -180 with NO_BORDER (scale
    // 2).
    viewport_ = Rect((frameSize_.width - vw) / 2.f, (frameSize_.height - vh) / 2.f, vw, vh);
}

Size GLView::getVisibleSize() const {
    if (policy_ == ResolutionPolicy::UNKNOWN) return frameSize_;
    if (policy_ == ResolutionPolicy::NO_BORDER)
        return Size(frameSize_.width / scaleX_, frameSize_.height / scaleY_);
    return designSize_;
}

// Half of the cropped excess, in design units: the NO_BORDER case above gives (1440 - 1080) / 2 /
// 2 = 90 for x.
Vec2 GLView::getVisibleOrigin() const {
    if (policy_ == ResolutionPolicy::NO_BORDER)
        return Vec2((designSize_.width * scaleX_ - frameSize_.width) / 2.f / scaleX_,
                    (designSize_.height * scaleY_ - frameSize_.height) / 2.f / scaleY_);
    return Vec2::ZERO;
}

Vec2 GLView::convertToDesign(const Vec2& p) const {
    if (policy_ == ResolutionPolicy::UNKNOWN) return Vec2(p.x, frameSize_.height - p.y);
    const float x = (p.x - viewport_.origin.x) / scaleX_;
    const float y = (p.y - viewport_.origin.y) / scaleY_;
    // Not clamped, so a point on a letter-box bar lands outside the design area.
    return Vec2(x, designSize_.height - y);
}

void GLView::handleTouchBegin(int id, float x, float y) {
    dispatchTouch(id, x, y, 0);
}
void GLView::handleTouchMove(int id, float x, float y) {
    dispatchTouch(id, x, y, 1);
}
void GLView::handleTouchEnd(int id, float x, float y) {
    dispatchTouch(id, x, y, 2);
}
void GLView::handleTouchCancel(int id, float x, float y) {
    dispatchTouch(id, x, y, 3);
}

void GLView::dispatchTouch(int id, float x, float y, int phase) {
    if (!std::isfinite(x) || !std::isfinite(y)) {
        ENG_LOGW("GLView: touch %d with a non-finite position ignored", id);
        return;
    }
    const Vec2 view(x, y);
    const Vec2 design = convertToDesign(view);
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    auto it = touches_.find(id);
    if (phase == 0) {
        if (it != touches_.end()) {
            ENG_LOGW("GLView: touch %d began twice; the second begin is ignored", id);
            return;
        }
        auto* t = new Touch();
        t->setTouchInfo(id, view, design, true);
        // The map takes over the reference from `new`.
        touches_[id] = t;
        dispatcher->dispatchTouchEvent(EventTouch::EventCode::BEGAN, t);
        return;
    }
    if (it == touches_.end()) {
        ENG_LOGD("GLView: touch %d not known; ignored", id);
        return;
    }
    Touch* t = it->second;
    t->setTouchInfo(id, view, design, false);
    if (phase == 1) {
        dispatcher->dispatchTouchEvent(EventTouch::EventCode::MOVED, t);
        return;
    }
    // Erased before the dispatch, so a listener that begins the same id again finds it free; the
    // reference taken out of the map keeps `t` alive until the release below.
    touches_.erase(it);
    dispatcher->dispatchTouchEvent(
        phase == 2 ? EventTouch::EventCode::ENDED : EventTouch::EventCode::CANCELLED, t);
    t->release();
}

void GLView::handleKey(EventKeyboard::KeyCode key, bool pressed) {
    // Lives on the stack, so listeners must not keep its address after the dispatch.
    EventKeyboard e(key, pressed);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&e);
}

}  // namespace eng
