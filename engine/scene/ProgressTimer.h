#pragma once
// Shows part of a sprite by percentage, radially or as a bar. Headless: it keeps the sprite,
// kind, midpoint, bar direction and percentage.
#include "engine/scene/Sprite.h"

namespace eng {

class ProgressTimer : public Node {
public:
    ProgressTimer() = default;
    enum class Type { RADIAL, BAR };

    static ProgressTimer* create(Sprite* sprite);
    ~ProgressTimer() override;
    bool init() override { return true; }
    bool initWithSprite(Sprite* sprite);

    Type getType() const { return type_; }
    void setType(Type t) { type_ = t; }
    // Clamped to [0, 100].
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    Sprite* getSprite() const { return sprite_; }
    void setSprite(Sprite* sprite);
    void setReverseDirection(bool r) { reverse_ = r; }
    bool isReverseDirection() const { return reverse_; }
    void setMidpoint(const Vec2& p) { midpoint_ = p; }
    const Vec2& getMidpoint() const { return midpoint_; }
    void setBarChangeRate(const Vec2& r) { barChangeRate_ = r; }
    const Vec2& getBarChangeRate() const { return barChangeRate_; }

protected:
    Sprite* sprite_ = nullptr;
    Type type_ = Type::RADIAL;
    float percentage_ = 0.f;
    bool reverse_ = false;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1.f, 1.f};
};

}  // namespace eng
