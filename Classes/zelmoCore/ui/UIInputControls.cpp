/*
 * Holds the values behind progress bars, sliders and edit boxes and keeps them within their
 * limits. User input, by drag or typing, notifies the handler or delegate when the value really
 * changes, while the plain setters stay silent.
 */
#include "zelmoCore/ui/UIInputControls.h"

#include <algorithm>
#include <cmath>

#include "engine/event/Touch.h"

namespace {
// NaN and infinity become 0; std::clamp alone would let NaN through.
float clampPercent(float p) { return std::isfinite(p) ? std::clamp(p, 0.f, 100.f) : 0.f; }
constexpr float kAnimateSeconds = 0.25f;
}  // namespace

UIProgressBar::UIProgressBar(const std::string& layoutName, const std::string& elementName,
                             const UISourceControlData& data)
    : CreateSimpleT(layoutName, elementName, data), target_(clampPercent(data.propFloat("percent", 0))),
      shown_(target_) {}

void UIProgressBar::setPercent(float percent, bool animate) {
    target_ = clampPercent(percent);
    // Stops a running animation first, so it cannot go on moving shown_ after a direct set.
    unschedule("progress");
    if (!animate) {
        shown_ = target_;
        return;
    }
    // Speed follows the distance, so each change takes about the same time: from 20 to 70 is 50 /
    // 0.25 = 200 percent per second.
    speed_ = std::fabs(target_ - shown_) / kAnimateSeconds;
    schedule(
        [this](float dt) {
            const float step = speed_ * dt;
            // The last step lands exactly on the target instead of swinging past it.
            if (std::fabs(target_ - shown_) <= step) {
                shown_ = target_;
                unschedule("progress");
            } else {
                shown_ += target_ > shown_ ? step : -step;
            }
        },
        "progress");
}

UISlider::UISlider(const std::string& layoutName, const std::string& elementName, const UISourceControlData& data)
    : CreateSimpleT(layoutName, elementName, data), percent_(std::clamp(data.propInt("percent", 0), 0, 100)) {}

void UISlider::setPercent(int percent) { percent_ = std::clamp(percent, 0, 100); }

bool UISlider::onTouchBegan(eng::Touch* touch, eng::Event* event) {
    if (!UIBase::onTouchBegan(touch, event)) return false;
    dragTo(touch);
    return true;
}

void UISlider::onTouchMoved(eng::Touch* touch, eng::Event*) { dragTo(touch); }

void UISlider::onTouchEnded(eng::Touch* touch, eng::Event*) { dragTo(touch); }

void UISlider::dragTo(eng::Touch* touch) {
    const float width = getContentSize().width;
    if (!touch || width <= 0) return;
    const eng::Vec2 local = convertToNodeSpace(touch->getLocation());
    // Dragging beyond either end stays at 0 or 100; on a slider 200 wide, x = 50 gives 25.
    const int percent = static_cast<int>(std::lround(std::clamp(local.x / width, 0.f, 1.f) * 100.f));
    if (percent == percent_) return;
    percent_ = percent;
    if (changed_) {
        // Calls a copy, so the handler may replace changed_ while it is running.
        PercentChanged handler = changed_;
        handler(this, percent_);
    }
}

UIEditBox::UIEditBox(const std::string& layoutName, const std::string& elementName, const UISourceControlData& data)
    : CreateSimpleT(layoutName, elementName, data), text_(data.text), placeHolder_(data.propString("placeholder")),
      maxLength_(std::max(0, data.propInt("maxLength", 0))) {}

std::string UIEditBox::limited(const std::string& text) const {
    if (maxLength_ <= 0) return text;
    int points = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Counts UTF-8 characters, not bytes, by skipping continuation bytes. With a limit of 2,
        // "aéb" is cut before "b", keeping three bytes, and no character is split.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (points == maxLength_) return text.substr(0, i);
        ++points;
    }
    return text;
}

void UIEditBox::setText(const std::string& text) { text_ = limited(text); }

void UIEditBox::inputText(const std::string& text) {
    const std::string next = limited(text);
    // Typing past the limit is cut back to the same text and reports no change.
    if (next == text_) return;
    text_ = next;
    if (delegate_) delegate_->editBoxTextChanged(this, text_);
}

void UIEditBox::pressReturn() {
    if (delegate_) delegate_->editBoxReturn(this);
}
