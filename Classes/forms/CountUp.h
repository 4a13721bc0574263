#pragma once
// The number of a result screen counting up to its target: one step a tick adds a sixtieth of
// the target (integer division) until the target is reached; a target of at most 60 (a
// negative one too) is shown at once. An optional wait holds the first step back until more
// than that many seconds have passed.
//
// Run on a node, the tick is an engine timer of 0.01 s; engine timers restart each interval,
// so at 60 frames a second it runs once a frame, and 6000 shows after 60 frames.
#include <functional>
#include <optional>
#include <string>

namespace eng {
class Node;
}

namespace zelmo::forms {

class CountUp {
public:
    static constexpr float kInterval = 0.01f;
    static constexpr int kSteps = 60;
    // The score count-ups of the victory and defeat screens wait this long first.
    static constexpr float kScoreWait = 1.0f;

    explicit CountUp(int target, float wait = 0.f) : target_(target), wait_(wait) {}

    // One tick of `dt` seconds: the value to show now, or nothing while still waiting.
    std::optional<int> tick(float dt);

    // The target has been shown; later ticks keep answering it.
    bool done() const { return done_; }
    int target() const { return target_; }
    int shown() const { return shown_; }

private:
    int target_;
    float wait_;
    float elapsed_ = 0.f;
    int shown_ = 0;
    bool done_ = false;
};

// Schedules `countUp` on `owner` under `key`, ticking every CountUp::kInterval: each value it
// answers goes to `show`; once the target is shown the timer unschedules itself and then
// `finished` runs (it may start the next count-up on the same node under another key).
// Leaving the scene stops the timer with the node's other schedules, and `finished` never runs.
void runCountUp(eng::Node* owner, const std::string& key, CountUp countUp, std::function<void(int)> show,
                std::function<void()> finished = {});

}  // namespace zelmo::forms
