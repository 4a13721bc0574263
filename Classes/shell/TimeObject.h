#pragma once
// The title scene's play-time counter: adds up, over all runs, the seconds the title scene is
// shown and reports the first half hour once to the platform side's analytics. The title
// scene adds one only while the half-hour report has not been sent.
#include "engine/scene/Node.h"
#include "zelmoCore/CreateT.h"

namespace zelmo {

class TimeObject : public CreateSimpleT<TimeObject, eng::Node> {
public:
    static constexpr int kHalfHourSeconds = 1800;
    // The played seconds are saved every fifth tick.
    static constexpr int kSaveEveryTicks = 5;

    TimeObject() = default;
    ~TimeObject() override;

    // Takes the saved played seconds and ticks every second.
    bool init() override;
    void tick(float dt);

    int getPlayedSeconds() const { return playedSeconds_; }

private:
    int ticks_ = 0;
    int playedSeconds_ = 0;
};

}  // namespace zelmo
