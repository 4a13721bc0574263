/*
 * Holds the emitter's settings beside the live particle list that update() works on. Setters only
 * store values: life, speed, angle and source position shape particles emitted afterwards, while
 * gravity also acts on live ones. Colours, sizes, texture, blending, position type and mode are
 * kept for readers and do not affect the simulation. A new system is active, but emits nothing
 * until both the emission rate and the particle limit are above zero.
 */
#pragma once
// Base of particle emitters: the emitter's settings and a simple quad-free simulation of
// particle count over time (headless: particles have position and life only), enough for a
// named particle system built on top.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace eng {

class Texture2D;

class ParticleSystem : public Node {
public:
    ParticleSystem() = default;
    enum class PositionType { FREE, RELATIVE, GROUPED };
    enum class Mode { GRAVITY, RADIUS };
    // Compared exactly. A duration of 0 is not endless: it allows one update with a positive dt
    // before emission stops.
    static constexpr float DURATION_INFINITY = -1.f;

    struct Particle {
        Vec2 pos;
        // Velocity in units per second, with the speed already multiplied in, not a unit vector.
        Vec2 dir;
        float timeToLive = 0.f;
    };

    static ParticleSystem* create();
    static ParticleSystem* createWithTotalParticles(int count);
    ~ParticleSystem() override;
    bool init() override;
    virtual bool initWithTotalParticles(int count);

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    virtual void resetSystem();
    virtual void stopSystem();
    bool isActive() const { return active_; }
    // The >= keeps this true when setTotalParticles() drops the limit below the live count: the
    // surplus dies naturally and nothing is emitted until there is room.
    bool isFull() const { return static_cast<int>(particles_.size()) >= totalParticles_; }
    int getParticleCount() const { return static_cast<int>(particles_.size()); }
    // Removes the node when the emitter has stopped and the last particle has died.
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    // Called once each time the emitter has stopped and its last particle has died (before an
    // auto-remove); a reset arms it again. The callback may stop, reset or detach the system.
    using FinishCallback = std::function<void(ParticleSystem*)>;
    void setFinishCallback(FinishCallback callback) { finishCallback_ = std::move(callback); }

    void setDuration(float d) { duration_ = d; }
    float getDuration() const { return duration_; }
    void setLife(float l) { life_ = l; }
    float getLife() const { return life_; }
    void setLifeVar(float l) { lifeVar_ = l; }
    float getLifeVar() const { return lifeVar_; }
    void setEmissionRate(float r) { emissionRate_ = r; }
    float getEmissionRate() const { return emissionRate_; }
    void setTotalParticles(int n) { totalParticles_ = n; }
    int getTotalParticles() const { return totalParticles_; }
    void setSpeed(float s) { speed_ = s; }
    float getSpeed() const { return speed_; }
    void setAngle(float a) { angle_ = a; }
    float getAngle() const { return angle_; }
    void setGravity(const Vec2& g) { gravity_ = g; }
    const Vec2& getGravity() const { return gravity_; }
    void setSourcePosition(const Vec2& p) { sourcePosition_ = p; }
    const Vec2& getSourcePosition() const { return sourcePosition_; }
    void setPosVar(const Vec2& v) { posVar_ = v; }
    const Vec2& getPosVar() const { return posVar_; }
    void setStartColor(const Color4F& c) { startColor_ = c; }
    const Color4F& getStartColor() const { return startColor_; }
    void setEndColor(const Color4F& c) { endColor_ = c; }
    const Color4F& getEndColor() const { return endColor_; }
    void setStartSize(float s) { startSize_ = s; }
    float getStartSize() const { return startSize_; }
    void setEndSize(float s) { endSize_ = s; }
    float getEndSize() const { return endSize_; }
    void setPositionType(PositionType t) { positionType_ = t; }
    PositionType getPositionType() const { return positionType_; }
    void setEmitterMode(Mode m) { mode_ = m; }
    Mode getEmitterMode() const { return mode_; }
    void setBlendFunc(const BlendFunc& f) { blendFunc_ = f; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }
    void setTexture(Texture2D* t) { texture_ = t; }
    Texture2D* getTexture() const { return texture_; }
    const std::vector<Particle>& getParticles() const { return particles_; }

protected:
    void addParticle();

    std::vector<Particle> particles_;
    int totalParticles_ = 0;
    bool active_ = true;
    bool autoRemove_ = false;
    // Set when the end has been reported, so later updates do not call the callback again;
    // resetSystem() clears it.
    bool finished_ = false;
    FinishCallback finishCallback_;
    float duration_ = DURATION_INFINITY;
    float elapsed_ = 0.f;
    // Time not yet spent on emission; it stops growing while the system is full, so waiting at the
    // limit does not build up a burst.
    float emitCounter_ = 0.f;
    // Seconds. A life of 1 with a variance of 0.5 gives lifetimes from 0.5 up to 1.5; negative
    // results become 0.
    float life_ = 1.f, lifeVar_ = 0.f;
    float emissionRate_ = 0.f;
    // Angle in degrees, counter-clockwise from positive x, so 90 points along positive y.
    float speed_ = 0.f, angle_ = 90.f;
    Vec2 gravity_, sourcePosition_, posVar_;
    Color4F startColor_, endColor_;
    float startSize_ = 0.f, endSize_ = 0.f;
    PositionType positionType_ = PositionType::FREE;
    Mode mode_ = Mode::GRAVITY;
    BlendFunc blendFunc_ = BlendFunc::ALPHA_PREMULTIPLIED;
    // Borrowed: this class neither retains nor releases it, so the owner must keep it alive.
    Texture2D* texture_ = nullptr;
    // Fixed seed, left alone by resetSystem(): new systems repeat the same sequence, but a
    // restarted one continues it.
    unsigned rng_ = 12345u;
};

}  // namespace eng
