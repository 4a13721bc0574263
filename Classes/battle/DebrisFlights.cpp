/*
 * Sends debris pieces flying on kept action sequences that are given new values for each piece.
 * fly picks a sequence that is not running, sets its four parts, refreshes the whole and runs it
 * on the piece; its last step hides the piece and returns it to the sprite pool. A running
 * sequence must not be changed, as its parts belong to the piece in the air.
 */
#include "battle/DebrisFlights.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Sprite.h"
#include "weapons/SpritePoolManager.h"
#include "zelmoCore/SingletonT.h"

namespace zelmo {

DebrisFlights::~DebrisFlights() {
    for (Flight& f : flights_) f.whole->release();
}

DebrisFlights::Flight DebrisFlights::make() {
    Flight f{};
    // Zero lengths and values are placeholders until fly sets them.
    f.move = eng::MoveBy::create(0.f, eng::Vec2());
    f.scale = eng::ScaleTo::create(0.f, 1.f);
    f.turn = eng::RotateBy::create(0.f, 0.f);
    f.tint = eng::TintTo::create(0.f, 0, 0, 0);
    f.whole = eng::Sequence::create(
        eng::Spawn::create(eng::EaseSineOut::create(f.move), f.scale, f.turn,
                           eng::EaseExponentialIn::create(f.tint), nullptr),
        eng::CallFuncN::create([](eng::Node* node) {
            node->setVisible(false);
            // The cast holds because fly accepts only sprites.
            SingletonT<SpritePoolManager>::getInstance()->recoverSprite(static_cast<eng::Sprite*>(node));
        }),
        nullptr);
    // Retaining the whole keeps the parts alive, so their pointers need no references of their
    // own.
    f.whole->retain();
    return f;
}

// The list holds one reference; the action manager holds another while it runs.
bool DebrisFlights::isFlying(const Flight& f) {
    return f.whole->getReferenceCount() > 1;
}

size_t DebrisFlights::getFlyingCount() const {
    size_t n = 0;
    for (const Flight& f : flights_) n += isFlying(f);
    return n;
}

void DebrisFlights::prepare(size_t count) {
    flights_.reserve(count);
    while (flights_.size() < count) flights_.push_back(make());
}

void DebrisFlights::fly(eng::Sprite* piece, float seconds, const eng::Vec2& offset, float scale, float turn) {
    const Flight* free = nullptr;
    for (size_t n = 0; n < flights_.size() && !free; ++n) {
        const size_t at = (next_ + n) % flights_.size();
        if (!isFlying(flights_[at])) {
            free = &flights_[at];
            next_ = (at + 1) % flights_.size();
        }
    }
    if (!free) {
        flights_.push_back(make());
        free = &flights_.back();
        // The new flight stands last, so the next search starts at the oldest: after a fifth is
        // added at index 4, it begins at 0.
        next_ = 0;
    }
    free->move->initWithDuration(seconds, offset);
    free->scale->initWithDuration(seconds, scale, scale);
    free->turn->initWithDuration(seconds, turn, turn);
    free->tint->initWithDuration(seconds, eng::Color3B::BLACK);
    // The whole was built from parts of zero length, so its duration must be taken anew after all
    // four have theirs.
    free->whole->refreshDuration();
    piece->runAction(free->whole);
}

}  // namespace zelmo
