/*
 * Shows part of a sprite by nesting it in a clipping view whose stencil is a drawn rectangle.
 * Creation builds that tree once; later percentage changes only redraw the rectangle, and the
 * sprite never moves or scales.
 */
#include "data/HLProgressTimer.h"

#include "engine/base/Log.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Sprite.h"

namespace zelmo {

HLProgressTimer* HLProgressTimer::create(eng::Sprite* sprite) {
    auto* bar = new HLProgressTimer();
    if (bar->initWithSprite(sprite)) {
        bar->autorelease();
        return bar;
    }
    delete bar;
    return nullptr;
}

bool HLProgressTimer::initWithSprite(eng::Sprite* sprite) {
    if (!sprite || !Node::init()) {
        ENG_LOGW("HLProgressTimer: no sprite to show");
        return false;
    }
    m_sprite = sprite;
    const eng::Size content = sprite->getContentSize();
    m_size = eng::Size(content.width + 2.f, content.height + 2.f);

    m_window = eng::DrawNode::create();
    m_view = eng::ClippingNode::create(m_window);
    if (!m_window || !m_view) return false;
    m_view->setAnchorPoint(eng::Vec2(0.f, 0.f));
    // Shifts the view by half the full size to centre the bar: a 100 by 20 sprite gives a 102 by
    // 22 window starting at -51, -11.
    m_view->setPosition(-0.5f * m_size.width, -0.5f * m_size.height);
    setViewSize(m_size);

    sprite->setPosition(0.5f * m_size.width, 0.5f * m_size.height);
    m_view->addChild(sprite);
    addChild(m_view);
    return true;
}

void HLProgressTimer::setPercentage(float percentage) {
    m_percentage = percentage;
    if (!m_view) return;
    // Works from the full width, not the current one, so repeated calls do not compound.
    const double width = static_cast<double>(percentage) / 100.0 * static_cast<double>(m_size.width);
    setViewSize(eng::Size(static_cast<float>(width), m_viewSize.height));
}

void HLProgressTimer::setViewSize(const eng::Size& size) {
    m_viewSize = size;
    m_view->setContentSize(size);
    // Without the clear, earlier wider rectangles would stay in the stencil and the bar could not
    // shrink.
    m_window->clear();
    m_window->drawSolidRect(eng::Vec2(0.f, 0.f), eng::Vec2(size.width, size.height), eng::Color4F(1, 1, 1, 1));
}

}  // namespace zelmo
