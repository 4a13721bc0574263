#include "forms/CountUp.h"

#include <utility>

#include "engine/scene/Node.h"

namespace zelmo::forms {

std::optional<int> CountUp::tick(float dt) {
    if (done_) return target_;
    if (wait_ > 0.f) {
        elapsed_ += dt;
        if (elapsed_ <= wait_) return std::nullopt;
    }
    if (target_ <= kSteps) {
        shown_ = target_;
        done_ = true;
        return shown_;
    }
    // target_ > 60, so the step is at least 1 and the sum never passes target_ by more than
    // one step: no overflow near INT_MAX.
    const int step = target_ / kSteps;
    shown_ = shown_ >= target_ - step ? target_ : shown_ + step;
    done_ = shown_ >= target_;
    return shown_;
}

void runCountUp(eng::Node* owner, const std::string& key, CountUp countUp, std::function<void(int)> show,
                std::function<void()> finished) {
    if (!owner) return;
    owner->schedule(
        [owner, key, countUp, show = std::move(show), finished = std::move(finished)](float dt) mutable {
            const std::optional<int> value = countUp.tick(dt);
            if (!value) return;
            if (show) show(*value);
            if (!countUp.done()) return;
            // Unscheduling marks this timer dead; the closure itself lives until the tick ends.
            owner->unschedule(key);
            if (finished) finished();
        },
        CountUp::kInterval, key);
}

}  // namespace zelmo::forms
