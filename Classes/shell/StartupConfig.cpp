/*
 * Classifies the view's frame by its height-to-width ratio and stores the result; without a view,
 * the stored type stays as it was.
 */
#include "shell/StartupConfig.h"

#include "engine/director/Director.h"
#include "engine/director/GLView.h"

int StartupConfig::typeForFrame(float width, float height) {
    // Keeps the division below off a zero width.
    if (width <= 0.f) return Standard;
    // On the float quotient, so exactly 2.0 counts as tall.
    return height / width >= 2.0f ? Tall : Standard;
}

void StartupConfig::init() {
    const eng::GLView* view = eng::Director::getInstance()->getOpenGLView();
    if (!view) return;
    const eng::Size& frame = view->getFrameSize();
    resolutionType_ = typeForFrame(frame.width, frame.height);
}
