#pragma once
// Gives the test's view the frame of a phone and sets the screen shape and design resolution
// from it as the shell does at start-up; the guard puts the 1080x1920 screen back.
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "app/AppDelegate.h"
#include "shell/StartupConfig.h"
#include "zelmoCore/SingletonT.h"

namespace screens {

inline void useScreen(eng::GLView* view, float width, float height) {
    view->setFrameSize(width, height);
    StartupConfig* config = SingletonT<StartupConfig>::getInstance();
    config->init();
    AppDelegate::applyDesignResolution(config->getResolutionType());
}

class ScreenGuard {
public:
    explicit ScreenGuard(eng::GLView* view) : view_(view) {}
    ~ScreenGuard() { useScreen(view_, 1080.f, 1920.f); }
    ScreenGuard(const ScreenGuard&) = delete;
    ScreenGuard& operator=(const ScreenGuard&) = delete;

private:
    eng::GLView* view_;
};

inline float screenHeight() {
    return eng::Director::getInstance()->getWinSize().height;
}

}  // namespace screens
