#pragma once
// The emitter of the effect library: every parameter is a timeline over the emission cycle or
// over a particle's life. Particles live in a structure of arrays allocated once per capacity;
// live particles are packed in 0 .. count-1 (a dead one is replaced by the last).
#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "effects/ExtendParticleData.h"
#include "effects/ParticleNode.h"

namespace eng {
class DrawNode;
class Scheduler;
class Texture2D;
}  // namespace eng

// The per-particle store: 38 arrays of 32-bit elements, `capacity` long, in one block. spinCos
// and spinSin hold the trigonometry of the rotation whose bits are in spinKey, so a particle
// whose rotation does not change computes them once. Each array is listed with the settings under
// which it holds state from one step to the next (what a removal of the dead must move): always,
// for a mode or a kind of size, with an animated texture, with particle events; or never (STEP:
// the previous positions are written in each step before anything reads them). Listed in the
// order they are laid out: those most steps read first, then those an emission often fills with
// one value for all (see ParticleDataExtend::uniform), which a step then does not read.
#define PARTICLE_EXTEND_ARRAYS(X)      \
    X(float, posX, ALWAYS)             \
    X(float, posY, ALWAYS)             \
    X(float, timeToLive, ALWAYS)       \
    X(float, lifeAtBirth, ALWAYS)      \
    X(float, size, ONE_SIZE)           \
    X(float, deltaSize, ONE_SIZE)      \
    X(float, sizeX, TWO_SIZES)         \
    X(float, sizeY, TWO_SIZES)         \
    X(float, deltaSizeX, TWO_SIZES)    \
    X(float, deltaSizeY, TWO_SIZES)    \
    X(float, dirX, GRAVITY)            \
    X(float, dirY, GRAVITY)            \
    X(float, angle, RADIUS)            \
    X(float, degreesPerSecond, RADIUS) \
    X(float, radius, RADIUS)           \
    X(float, deltaRadius, RADIUS)      \
    X(int, frameCursor, ANIMATED)      \
    X(int, frameTicksLeft, ANIMATED)   \
    X(float, prevTimeToLive, EVENTS)   \
    X(float, colorA, ALWAYS)           \
    X(float, deltaColorA, ALWAYS)      \
    X(float, colorR, ALWAYS)           \
    X(float, deltaColorR, ALWAYS)      \
    X(float, colorG, ALWAYS)           \
    X(float, deltaColorG, ALWAYS)      \
    X(float, colorB, ALWAYS)           \
    X(float, deltaColorB, ALWAYS)      \
    X(float, startPosX, ALWAYS)        \
    X(float, startPosY, ALWAYS)        \
    X(float, rotation, ALWAYS)         \
    X(float, deltaRotation, ALWAYS)    \
    X(float, spinCos, ALWAYS)          \
    X(float, spinSin, ALWAYS)          \
    X(int, spinKey, ALWAYS)            \
    X(float, radialAccel, GRAVITY)     \
    X(float, tangentialAccel, GRAVITY) \
    X(float, prevPosX, STEP)           \
    X(float, prevPosY, STEP)

struct ParticleDataExtend {
    // The arrays by number, in the order listed.
    enum Array : int {
#define PARTICLE_EXTEND_INDEX(type, name, role) name##Array,
        PARTICLE_EXTEND_ARRAYS(PARTICLE_EXTEND_INDEX)
#undef PARTICLE_EXTEND_INDEX
            ARRAY_COUNT
    };
    static_assert(ARRAY_COUNT <= 64);
    enum Role : unsigned {
        STEP = 0,
        ALWAYS = 1u << 0,
        GRAVITY = 1u << 1,
        RADIUS = 1u << 2,
        ONE_SIZE = 1u << 3,
        TWO_SIZES = 1u << 4,
        ANIMATED = 1u << 5,
        EVENTS = 1u << 6,
    };
#define PARTICLE_EXTEND_FIELD(type, name, role) type* name = nullptr;
    PARTICLE_EXTEND_ARRAYS(PARTICLE_EXTEND_FIELD)
#undef PARTICLE_EXTEND_FIELD
    // Working space of one step, arrays of `capacity` floats shared by every emitter (see
    // bindScratch); no particle state is kept in them from one step to the next. lifePercent is
    // each live particle's age in percent of its life, set before the step moves them; the four
    // others are free for each pass.
    float* lifePercent = nullptr;
    float* work[4] = {};
    // Two int arrays of working space of this store: a removal of the dead plans its moves in
    // them (slot indexWork[0][k] takes the particle in indexWork[1][k]).
    int* indexWork[2] = {};
    int capacity = 0;
    // Arrays (bit k for array k) whose every live particle holds the same 32 bits, those in
    // `same[k]`: a pass may read the one word for all, and a removal need not move them. Set as
    // particles are emitted; the passes that write such an array clear its bit. Every slot
    // below the count was written by an emission since the count was last 0, so one that holds
    // no live particle after a removal still holds the same word.
    uint64_t uniform = 0;
    uint32_t same[ARRAY_COUNT] = {};

    ParticleDataExtend() = default;
    ParticleDataExtend(const ParticleDataExtend&) = delete;
    ParticleDataExtend& operator=(const ParticleDataExtend&) = delete;
    ~ParticleDataExtend() {
        release();
    }

    // Allocates every array for `count` particles in one block, those of `roles` first and side
    // by side (what a step reads is then as few cache lines as it can be); false (nothing kept)
    // when it fails.
    bool init(int count, unsigned roles = ~0u);
    void release();
    // Points the working space at the one every emitter shares, which init made large enough:
    // called at the start of each step, since a larger store made since may have moved it. A
    // step fills it and reads it back before any other emitter steps.
    void bindScratch();
    // Moves particle indexWork[1][k] to slot indexWork[0][k] for k < count, one array at a time, in the
    // arrays whose role is among `roles` (the others keep what they held).
    void moveParticles(int count, unsigned roles);
    // Particles first .. end-1 have just been emitted (after `first` live ones): notes which of
    // the arrays in `tracked` still hold one word for every live particle.
    void noteEmitted(int first, int end, uint64_t tracked);
    bool isUniform(Array a) const {
        return (uniform >> a & 1u) != 0;
    }
    void clearUniform(Array a) {
        uniform &= ~(uint64_t{1} << a);
    }
    // The value every live particle holds in a uniform float array.
    float sameFloat(Array a) const {
        return std::bit_cast<float>(same[a]);
    }
    // Brings the cached cosine and sine of the first n particles up to their rotations.
    void refreshSpins(int n) {
        for (int i = 0; i < n; ++i)
            if (std::bit_cast<int>(rotation[i]) != spinKey[i]) setSpin(i);
    }
    // Fills particle i's cache from its rotation.
    void setSpin(int i);

private:
    const uint32_t* wordsOf(Array a) const;
    void* block_ = nullptr;
};

// The emitter's own 32-bit linear generator: draws in [-1, 1) in steps of 2^-14.
struct ParticleRandom {
    uint32_t seed = 0;
    float next() {
        seed = seed * 134775813u + 1u;
        return static_cast<float>(seed & 0x7FFFu) / 16384.f - 1.f;
    }
};

class ParticleSystemExtend : public ParticleNode {
public:
    using TimeLineType = ExtendParticleData::TimeLineType;

    // Opacity of the debug squares of groups and layers; 50 until a library is read.
    static int ParticleDebugShowOpacity;
    // Every emitter on stage, each held with one reference; nothing in the game reads it.
    static std::vector<ParticleSystemExtend*> allInstances_;
    // The priority of an emitter's update on stage.
    static constexpr int kUpdatePriority = 1;
    // Room for `count` emitters on stage beyond those there now, in the list above and among
    // the updates of `clock` (may be null), so that many entering allocate nothing.
    static void readyRoom(eng::Scheduler* clock, size_t count);
    static float globleTimeScale_;
    static float totalParticleCountFactor_;
    static bool allPause_;
    static int pauseStepTime_;

    ParticleSystemExtend();
    ~ParticleSystemExtend() override;

    bool init() override;
    virtual bool initWithTotalParticles(int count);
    // Binds the parameter set stored under the name path; false when there is none.
    bool initWithExtendParticalDataNamePath(const std::string& namePath);
    void refreshBaseOptionsFromExtendParticleData();

    void resetSystem();
    // The same without scheduling the update, for an emitter kept off the stage: it schedules
    // itself as it enters.
    void resetOffStage();
    void start() { resetSystem(); }
    void stopSystem();
    void stop() { stopSystem(); }
    void pauseEmissions();
    void resumeEmissions();
    bool isPaused() const { return paused_; }
    bool isActive() const { return active_; }
    void addParticles(int count);

    void update(float dt) override;
    void updateWithNoTime() { update(0.f); }
    // Writes the drawn form of the live particles; run by update once the step has set their
    // life percents.
    virtual void updateParticleQuads() {}
    virtual void postStep() {}

    virtual void setTotalParticles(int count) { totalParticles_ = count; }
    int getTotalParticles() const { return totalParticles_; }
    int getParticleCount() const { return particleCount_; }
    int getCapacity() const { return capacity_; }
    const ParticleDataExtend& getParticleData() const { return particles_; }

    // The parameter set it is bound to, or null.
    const ExtendParticleData* getExtendParticleData() const { return data_; }
    const std::string& getNamePath() const { return namePath_; }
    void setNamePath(const std::string& namePath) { namePath_ = namePath; }

    // Stored only: finishing follows the parameter set's autoRemoveOnFinish.
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }
    void setAutoRemoveOnFinish(bool on) { autoRemoveOnFinish_ = on; }

    int getEmitterMode() const { return emitterMode_; }
    int getPositionType() const { return positionType_; }
    float getDuration() const { return duration_; }
    float getElapsed() const { return elapsed_; }
    int getCyclesCompleted() const { return cyclesCompleted_; }
    const eng::Vec2& getGravity() const { return gravity_; }
    void setGravity(const eng::Vec2& g) { gravity_ = g; }
    float getSpeed() const { return speed_; }
    void setSpeed(float v) { speed_ = v; }
    float getSpeedVar() const { return speedVar_; }
    void setSpeedVar(float v) { speedVar_ = v; }
    float getTangentialAccel() const { return tangentialAccel_; }
    void setTangentialAccel(float v) { tangentialAccel_ = v; }
    float getTangentialAccelVar() const { return tangentialAccelVar_; }
    void setTangentialAccelVar(float v) { tangentialAccelVar_ = v; }
    float getRadialAccel() const { return radialAccel_; }
    void setRadialAccel(float v) { radialAccel_ = v; }
    float getRadialAccelVar() const { return radialAccelVar_; }
    void setRadialAccelVar(float v) { radialAccelVar_ = v; }
    // The flag of the current emitter mode.
    bool getRotationIsDir() const { return emitterMode_ == 0 ? rotationIsDirGravity_ : rotationIsDirRadius_; }
    void setRotationIsDir(bool on) {
        (emitterMode_ == 0 ? rotationIsDirGravity_ : rotationIsDirRadius_) = on;
    }
    float getStartRadius() const { return startRadius_; }
    void setStartRadius(float v) { startRadius_ = v; }
    float getStartRadiusVar() const { return startRadiusVar_; }
    void setStartRadiusVar(float v) { startRadiusVar_ = v; }
    float getEndRadius() const { return endRadius_; }
    void setEndRadius(float v) { endRadius_ = v; }
    float getEndRadiusVar() const { return endRadiusVar_; }
    void setEndRadiusVar(float v) { endRadiusVar_ = v; }
    float getRotatePerSecond() const { return rotatePerSecond_; }
    void setRotatePerSecond(float v) { rotatePerSecond_ = v; }
    float getRotatePerSecondVar() const { return rotatePerSecondVar_; }
    void setRotatePerSecondVar(float v) { rotatePerSecondVar_ = v; }

    // Texture and blending.
    eng::Texture2D* getTexture() const { return texture_; }
    virtual void setTexture(eng::Texture2D* texture);
    virtual void setTextureWithRect(eng::Texture2D* texture, const eng::Rect& rect) { setTexture(texture); }
    void setBlendFunc(const eng::BlendFunc& blend);
    const eng::BlendFunc& getBlendFunc() const { return blendFunc_; }
    bool isBlendAdditive() const;
    void setBlendAdditive(bool additive);
    void updateBlendFunc();
    void setOpacityModifyRGB(bool on) override { opacityModifyRGB_ = on; }
    bool isOpacityModifyRGB() const override { return opacityModifyRGB_; }

    // Child emitters riding on the particles, one per slot, by child name.
    using ChildEmitters = std::map<std::string, std::vector<ParticleSystemExtend*>>;
    const ChildEmitters& getChildEmitters() const { return childEmitters_; }
    // Overrides a parent writes on a child before the child emits.
    struct Inherited {
        bool angleOn = false;
        float angle = 0.f;  // radians
        bool speedOn = false;
        float speed = 0.f;
        bool colorOn = false;
        float color[8] = {};  // start R, G, B, A, then their deltas per second
    };
    const Inherited& getInherited() const { return inherited_; }

    using ParticleNode::setScale;
    void setScaleX(float s) override { ParticleNode::setScaleX(s); }
    void setScaleY(float s) override { ParticleNode::setScaleY(s); }
    void setScale(float s) override { ParticleNode::setScale(s); }
    void setRotation(float degrees) override { ParticleNode::setRotation(degrees); }
    void setGLProgramState(eng::GLProgramState* state) override;
    void onEnter() override;
    void onExit() override;

    // The editor's display of the emission zone (only while the library is an editor preview).
    void createAndUpdateCreateZoneShow(int key);

    // Installed by the group tree: a finished emitter reports, and one that removes itself too.
    std::function<void()> finishedCallback;
    std::function<void()> removedCallback;

    // A timeline over the particles' lives, read for every live particle of a step at its
    // life percent. A timeline that is absent (0) or flat has one value for all; one of up to
    // four points is read without a search or a branch, so the loop that uses the values can
    // be vector code: the segment of a percent is the last whose start lies at or below it, the
    // one a search finds, and its value is computed in the same operations.
    struct LifeLine {
        using Point = ExtendParticleData::TimeLinePropertyData;
        const Point* points = nullptr;
        int count = 0;
        bool flat = true;
        float flatValue = 0.f;

        static LifeLine of(const ExtendParticleData::TimeLine* line) {
            LifeLine l;
            if (!line || line->points.empty()) return l;
            l.points = line->points.data();
            l.count = static_cast<int>(line->points.size());
            l.flat = l.count == 2 && l.points[0].value == l.points[1].value;
            l.flatValue = l.points[0].value;
            return l;
        }
        // fn(i, value at percent[i]) for i in 0 .. n-1, in order.
        template <typename Fn>
        void each(const float* percent, int n, Fn fn) const {
            if (flat) {
                for (int i = 0; i < n; ++i) fn(i, flatValue);
                return;
            }
            switch (count) {
                case 2:
                    return eachOf<2>(percent, n, fn);
                case 3:
                    return eachOf<3>(percent, n, fn);
                case 4:
                    return eachOf<4>(percent, n, fn);
                default: {
                    int segment = 0;
                    for (int i = 0; i < n; ++i)
                        fn(i,
                           ExtendParticleData::TimeLine::valueAtPercent(points, count, percent[i], segment));
                }
            }
        }

    private:
        template <int N, typename Fn>
        [[gnu::always_inline]] inline void eachOf(const float* percent, int n, Fn fn) const {
            constexpr int S = N - 1;
            float from[S], base[S], rise[S], width[S];
            for (int s = 0; s < S; ++s) {
                from[s] = points[s].percent;
                base[s] = points[s].value;
                rise[s] = points[s + 1].value - points[s].value;
                width[s] = points[s + 1].percent - points[s].percent;
            }
            for (int i = 0; i < n; ++i) {
                const float p = percent[i];
                float f = from[0], b = base[0], r = rise[0], w = width[0];
                for (int s = 1; s < S; ++s) {
                    const bool in = from[s] <= p;
                    f = in ? from[s] : f;
                    b = in ? base[s] : b;
                    r = in ? rise[s] : r;
                    w = in ? width[s] : w;
                }
                fn(i, b + r * (p - f) / w);
            }
        }
    };

protected:
    // The timelines every step reads, each with a slot of its own among the step's.
    static constexpr TimeLineType STEP_TYPES[] = {
        TimeLineType::ParticleCount, TimeLineType::GravityX,         TimeLineType::GravityY,
        TimeLineType::MoveScale,     TimeLineType::RadialAccelScale, TimeLineType::TangentialAccelScale,
        TimeLineType::SizeScale,     TimeLineType::SizeXScale,       TimeLineType::SizeYScale,
        TimeLineType::AlphaOverLife, TimeLineType::HeadingTurn,      TimeLineType::BurstInterval};
    static constexpr int STEP_TIMELINES = static_cast<int>(std::size(STEP_TYPES));
    // By type: its slot among the step's timelines, or -1.
    static constexpr auto STEP_SLOTS = [] {
        std::array<int8_t, ExtendParticleData::TIMELINE_TYPE_COUNT> slots{};
        slots.fill(-1);
        for (int k = 0; k < STEP_TIMELINES; ++k)
            slots[static_cast<size_t>(STEP_TYPES[k])] = static_cast<int8_t>(k);
        return slots;
    }();
    ExtendParticleData::TimeLineChecker& checker(TimeLineType type) {
        const int slot = STEP_SLOTS[static_cast<size_t>(type)];
        return slot >= 0 ? stepCheckers_[slot] : checkers_[static_cast<int>(type)];
    }
    const ExtendParticleData::TimeLineChecker& checker(TimeLineType type) const {
        const int slot = STEP_SLOTS[static_cast<size_t>(type)];
        return slot >= 0 ? stepCheckers_[slot] : checkers_[static_cast<int>(type)];
    }
    float value(TimeLineType type, float t, float duration) {
        return checker(type).getTimeLineValue(t, duration);
    }
    float cycleValue(TimeLineType type) { return value(type, elapsed_, duration_); }
    LifeLine lifeLine(TimeLineType type) const { return LifeLine::of(checker(type).timeLine); }
    bool hasTimeLine(TimeLineType type) const { return checker(type).timeLine != nullptr; }
    template <typename Fn>
    void forEachChildEmitter(Fn fn) {
        for (auto& [name, list] : childEmitters_)
            for (ParticleSystemExtend* child : list) fn(child);
    }
    // Selects the texture of the parameter set (plain, packed or animated).
    virtual void selectTexture() {}

    // What a reset does besides scheduling: the cycle starts again, with no particle.
    void rewind();
    void emit(float dt);
    void fireEvents(const std::vector<EventData>& events, float p0, float p1, int particle);
    void fireEvent(const EventData& event, int particle);
    void age(float dt);
    void removeDeadParticles();
    void spawnDeathGroup(int particle, bool tagged);
    bool finishIfDone();
    // The roles of the arrays that hold particle state under these settings.
    unsigned heldRoles(int mode, bool twoSizes) const;
    // Those the parameter set it is bound to will use (all when there is none): a new store lays
    // them out first.
    unsigned layoutRoles() const;
    void setLifePercents();
    void move(float dt);
    void changeColorSizeRotation(float dt);

    // What every step reads comes first, side by side: it is a few cache lines of each emitter.
    const ExtendParticleData* data_ = nullptr;
    int emitterMode_ = 0;
    int positionType_ = 0;
    float duration_ = 0.f;
    bool loopForever_ = true;
    int loopCount_ = 1;
    bool separateXYSize_ = false;
    bool continuousEmission_ = true;
    bool rotationIsDirGravity_ = false;
    bool rotationIsDirRadius_ = false;
    bool autoRemoveOnFinish_ = false;

    float elapsed_ = 0.f;
    float previousElapsed_ = 0.f;
    float emitCounter_ = 0.f;
    float burstTimer_ = 0.f;
    int cyclesCompleted_ = 0;
    bool active_ = true;
    bool paused_ = false;

    int capacity_ = 0;
    int totalParticles_ = 0;
    int particleCount_ = 0;
    // Some rotation may differ from the one its cached trigonometry is of (set where a rotation
    // changes, cleared where the caches are brought up to date).
    bool spinsStale_ = false;
    ParticleRandom random_;
    float life_ = 0.f;  // sampled at the last emission (below); the emission rate reads it
    eng::Vec2 gravity_;

    ChildEmitters childEmitters_;
    eng::Texture2D* texture_ = nullptr;
    eng::BlendFunc blendFunc_ = eng::BlendFunc::ALPHA_PREMULTIPLIED;
    bool opacityModifyRGB_ = false;

    ExtendParticleData::TimeLineChecker stepCheckers_[STEP_TIMELINES];
    ParticleDataExtend particles_;
    // The other timelines by type (those of stepCheckers_ stay unbound here).
    ExtendParticleData::TimeLineChecker checkers_[ExtendParticleData::TIMELINE_TYPE_COUNT];

    // Values sampled from the cycle timelines at the last emission.
    float lifeVar_ = 0.f;
    float angle_ = 0.f, angleVar_ = 0.f;
    float speed_ = 0.f, speedVar_ = 0.f;
    float radialAccel_ = 0.f, radialAccelVar_ = 0.f;
    float tangentialAccel_ = 0.f, tangentialAccelVar_ = 0.f;
    float startRadius_ = 0.f, startRadiusVar_ = 0.f;
    float endRadius_ = 0.f, endRadiusVar_ = 0.f;
    float rotatePerSecond_ = 0.f, rotatePerSecondVar_ = 0.f;
    float startSize_ = 0.f, startSizeVar_ = 0.f, endSize_ = 0.f, endSizeVar_ = 0.f;
    float startColor_[4] = {}, startColorVar_[4] = {}, endColor_[4] = {}, endColorVar_[4] = {};
    float startSpin_ = 0.f, startSpinVar_ = 0.f, endSpin_ = 0.f, endSpinVar_ = 0.f;
    float zoneHalfWidth_ = 0.f, zoneHalfHeight_ = 0.f;

    Inherited inherited_;
    std::string namePath_;
    // Cells of an animated texture cut from a packed image (rectangles in the library).
    const std::vector<PackedInfo::Rect>* cellList_ = nullptr;

    eng::DrawNode* zoneShow_[4] = {};
};
