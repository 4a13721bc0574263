#pragma once
// The headless view: a frame size in pixels, a design resolution with its scaling policy, and
// the touch and key entry points through which the host and tests inject input.
#include <map>
#include <string>

#include "engine/base/Ref.h"
#include "engine/event/Event.h"
#include "engine/math/Geometry.h"

namespace eng {

class Touch;

enum class ResolutionPolicy {
    // Whole design area visible, letter-boxed; visible size = design size.
    SHOW_ALL,
    // Design width fills the frame width; visible height = frame height / scale.
    FIXED_WIDTH,
    // Design height fills the frame height; visible width = frame width / scale.
    FIXED_HEIGHT,
    // Design area stretched to the frame.
    EXACT_FIT,
    // Design area fills the frame, cropped on one side.
    NO_BORDER,
    UNKNOWN,
};

class GLView : public Ref {
public:
    static GLView* create(const std::string& name);
    static GLView* createWithRect(const std::string& name, const Rect& rect, float frameZoomFactor = 1.f);
    bool init() { return true; }

    const std::string& getViewName() const { return name_; }
    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return frameSize_; }

    // With fixed width or height the design size itself becomes the visible size in the
    // direction that varies (window size = visible size in design units).
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    // Visible area of the design space, in design units.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // The part of the frame the design area covers, in pixels.
    const Rect& getViewPortRect() const { return viewport_; }

    // Frame pixel (origin top-left, y down) to design units (origin bottom-left).
    Vec2 convertToDesign(const Vec2& framePoint) const;

    // Input entry points: one touch each, `id` identifies the finger. Positions are frame
    // pixels, origin top-left.
    void handleTouchBegin(int id, float x, float y);
    void handleTouchMove(int id, float x, float y);
    void handleTouchEnd(int id, float x, float y);
    void handleTouchCancel(int id, float x, float y);
    void handleKey(EventKeyboard::KeyCode key, bool pressed);

    bool isOpenGLReady() const { return true; }
    void end() {}
    void setIMEKeyboardState(bool) {}

    ~GLView() override;

private:
    void updateDesignResolution();
    void dispatchTouch(int id, float x, float y, int phase);

    std::string name_;
    Size frameSize_{1080.f, 1920.f};
    Size designSize_{1080.f, 1920.f};
    Size requestedDesign_{1080.f, 1920.f};
    ResolutionPolicy policy_ = ResolutionPolicy::UNKNOWN;
    float scaleX_ = 1.f, scaleY_ = 1.f;
    Rect viewport_{0.f, 0.f, 1080.f, 1920.f};
    std::map<int, Touch*> touches_;
};

}  // namespace eng
