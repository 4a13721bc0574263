#pragma once
// The flights of a shatter's pieces: a piece moves out easing off, scales, turns and darkens to
// black, then hides and goes back to the sprite pool. A flight is made once and kept, and runs
// again once its last piece has landed, so a death makes no actions; a battle readies them as
// it starts.
#include <vector>

#include "engine/math/Vec2.h"

namespace eng {
class MoveBy;
class RotateBy;
class ScaleTo;
class Sequence;
class Sprite;
class TintTo;
}  // namespace eng

namespace zelmo {

class DebrisFlights {
public:
    DebrisFlights() = default;
    DebrisFlights(const DebrisFlights&) = delete;
    DebrisFlights& operator=(const DebrisFlights&) = delete;
    ~DebrisFlights();

    // Makes flights until `count` are kept.
    void prepare(size_t count);
    // Flies `piece` for `seconds`: by `offset`, to `scale`, turning by `turn` degrees. A new
    // flight is made only while every kept one is in the air.
    void fly(eng::Sprite* piece, float seconds, const eng::Vec2& offset, float scale, float turn);

    size_t getKeptCount() const { return flights_.size(); }
    // Kept flights in the air now.
    size_t getFlyingCount() const;

private:
    struct Flight {
        eng::Sequence* whole;
        eng::MoveBy* move;
        eng::ScaleTo* scale;
        eng::RotateBy* turn;
        eng::TintTo* tint;
    };
    static Flight make();
    static bool isFlying(const Flight& f);

    std::vector<Flight> flights_;
    size_t next_ = 0;  // where the search for a free one starts: the oldest flights land first
};

}  // namespace zelmo
