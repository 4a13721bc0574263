/*
 * Simulates the particles of one emitter, held in parallel arrays whose first particleCount_ slots
 * are live. Each update emits at the end of that range, ages the particles, fills the holes of the
 * dead from the end, and then computes life percentages, which the motion and colour passes read.
 * Settings come from data_ and from timelines read over the emitter's cycle or a particle's life.
 * Child emitters are matched to particles by slot, so they are paused, swapped and moved along
 * with them. The scratch arrays are shared by all stores, so update binds them again before use.
 */
#include "effects/ParticleSystemExtend.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "effects/ExtendParticleDataManager.h"
#include "effects/ParticleGroup.h"
#include "engine/base/Random.h"
#include "engine/director/Scheduler.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/DrawNode.h"

using TL = ExtendParticleData::TimeLineType;

namespace {
constexpr float DEG_TO_RAD = 0.017453292f;
// Negative, so a direction's counter-clockwise angle becomes a clockwise rotation: pointing
// straight up, (0, 1), gives -90 degrees.
constexpr float RAD_TO_DEG_NEG = -57.29578f;
constexpr int ZONE_SHOW_TAG = 100;

ExtendParticleDataManager* library() {
    return SingletonT<ExtendParticleDataManager>::getInstance();
}
// Zero counts as positive, so the result is never 0 and a zone point multiplied by it stays on an
// edge instead of falling on the centre line.
float sign(float r) {
    return r >= 0.f ? 1.f : -1.f;
}
// The rate that carries a value through `change` in `life` seconds: a size going from 40 to 10 in
// 2 seconds changes by -15 per second. A life of 0 gives a rate of 0 instead of a division by
// zero.
float perSecond(float change, float life) {
    return life > 0.f ? change / life : 0.f;
}

using PA = ParticleDataExtend::Array;
// An array's enumerator is its bit in a 64-bit set, so the enumeration may hold at most 64 arrays.
constexpr uint64_t bitOf(PA a) {
    return uint64_t{1} << a;
}
// The arrays an emission often fills with one word for all (no spin, a fixed start, no change
// of a channel, no accelerations, one turn and growth of the radius): noted as uniform, they are
// read once, not per particle.
constexpr uint64_t kTracked =
    bitOf(PA::startPosXArray) | bitOf(PA::startPosYArray) | bitOf(PA::colorRArray) | bitOf(PA::colorGArray) |
    bitOf(PA::colorBArray) | bitOf(PA::colorAArray) | bitOf(PA::deltaColorRArray) |
    bitOf(PA::deltaColorGArray) | bitOf(PA::deltaColorBArray) | bitOf(PA::deltaColorAArray) |
    bitOf(PA::rotationArray) | bitOf(PA::deltaRotationArray) | bitOf(PA::spinKeyArray) |
    bitOf(PA::spinCosArray) | bitOf(PA::spinSinArray) | bitOf(PA::radialAccelArray) |
    bitOf(PA::tangentialAccelArray) | bitOf(PA::degreesPerSecondArray) | bitOf(PA::deltaRadiusArray);

// Whether v + d * dt is v, bit for bit, for every particle of a uniform v and d: d is +0 and dt
// finite (the product is a zero) and v a finite number that adding a zero leaves (not -0).
bool staysPut(const ParticleDataExtend& p, PA value, PA change, float dt) {
    if (!p.isUniform(value) || !p.isUniform(change) || p.same[change] != 0u || !std::isfinite(dt))
        return false;
    const float v = p.sameFloat(value);
    return std::isfinite(v) && !(v == 0.f && std::signbit(v));
}
}  // namespace

int ParticleSystemExtend::ParticleDebugShowOpacity = 50;
// Raw pointers, each backed by one retain made in onEnter and given back in onExit when the entry
// is erased.
std::vector<ParticleSystemExtend*> ParticleSystemExtend::allInstances_;
// Multiplies the dt of every emitter's update, so ageing, motion and the emission clock speed up
// or slow down together.
float ParticleSystemExtend::globleTimeScale_ = 1.f;
// Multiplies the authored particle count in emit; the store's capacity still caps the result.
float ParticleSystemExtend::totalParticleCountFactor_ = 1.f;
// While this is set, update still runs as long as pauseStepTime_ is at least 1.
bool ParticleSystemExtend::allPause_ = false;
int ParticleSystemExtend::pauseStepTime_ = 0;

// --- Timelines ------------------------------------------------------------------------------

int ExtendParticleData::TimeLine::segmentOf(const TimeLinePropertyData* pts, int n, float p) {
    // Finds the first point lying strictly after p, which is the end of the segment holding p.
    // With points at 0, 50 and 100, p = 25 gives 1, p = 50 gives 2, and p = 100 finds no later
    // point and falls back to the last, 2. The points must be sorted by percent, and since the
    // result is at least 1 there must be two of them.
    const TimeLinePropertyData* it = std::upper_bound(
        pts, pts + n, p, [](float v, const TimeLinePropertyData& d) { return v < d.percent; });
    const int index = it == pts + n ? n - 1 : static_cast<int>(it - pts);
    // Loaded timelines start at or below 0; a time before that uses the first segment.
    return std::max(index, 1);
}

// --- Per-particle store ---------------------------------------------------------------------

namespace {
// The working space every emitter's step uses, grown to the largest store; never shrunk.
struct SharedScratch {
    // One block for all emitters: what a step writes here lasts only until another emitter's step
    // overwrites it.
    float* floats = nullptr;
    size_t stride = 0;
    ~SharedScratch() { std::free(floats); }
} scratch;

// The life percentages come first, then the four work arrays, as bindScratch lays them out.
constexpr int kScratchArrays = 5;

// An array's length in the block: whole 16-byte words, so each array starts as aligned as the
// block and vector loads of the last particles stay inside it.
size_t strideOf(int count) {
    // Rounds up to a multiple of four elements: 5 becomes 8, 8 stays 8 and 0 stays 0.
    return (static_cast<size_t>(count) + 3) & ~size_t{3};
}
}  // namespace

// Builds an empty store for `count` particles, dropping the old one first, so a failure leaves no
// arrays at all. `roles` affects only the order of the arrays in memory; every array gets its
// place whatever the roles are.
bool ParticleDataExtend::init(int count, unsigned roles) {
    release();
    if (count < 0) return false;
    const size_t stride = strideOf(count);
    if (stride > scratch.stride) {
        // Zeroed, as the arrays used to be; the old one is unused between steps.
        void* grown = std::calloc(kScratchArrays * stride, sizeof(float));
        if (!grown) return false;
        // The old space is freed only once the new one exists. Other stores still point into the
        // freed one until they call bindScratch, so no store may use its scratch pointers before
        // binding them in the current step.
        std::free(scratch.floats);
        scratch.floats = static_cast<float*>(grown);
        scratch.stride = stride;
    }
#define PARTICLE_EXTEND_ONE(type, name, role) +1
    // Each array adds one to the sum through the macro; the final 2 are the index arrays used for
    // planning moves.
    constexpr size_t arrays = 0 PARTICLE_EXTEND_ARRAYS(PARTICLE_EXTEND_ONE) + 2;
#undef PARTICLE_EXTEND_ONE
    // Every array is laid out with 4 bytes per element, whether it holds floats or ints.
    static_assert(sizeof(float) == 4 && sizeof(int) == 4);
    // Cache-line aligned, rounded up to whole lines as aligned_alloc asks.
    const size_t bytes = ((std::max<size_t>(arrays * stride * 4, 1) + 63) / 64) * 64;
    // All arrays share this one allocation, so release frees a single pointer. A count of 0 still
    // allocates one line, which keeps block_ non-null for a valid store.
    block_ = std::aligned_alloc(64, bytes);
    if (!block_) return false;
    std::memset(block_, 0, bytes);
    auto* next = static_cast<std::byte*>(block_);
    // Points an array at the next free stretch and steps over it; the pointer is taken by
    // reference so that the member itself is set.
    auto place = [&next, stride](auto*& array) {
        array = reinterpret_cast<std::remove_reference_t<decltype(array)>>(next);
        next += stride * 4;
    };
    // The arrays the settings use first, side by side; the others after them.
#define PARTICLE_EXTEND_PLACE_USED(type, name, role) \
    if (((role)&roles) != 0) place(name);
#define PARTICLE_EXTEND_PLACE_REST(type, name, role) \
    if (((role)&roles) == 0) place(name);
    // The two passes test opposite conditions on the same role, so each array is placed exactly
    // once.
    PARTICLE_EXTEND_ARRAYS(PARTICLE_EXTEND_PLACE_USED)
    PARTICLE_EXTEND_ARRAYS(PARTICLE_EXTEND_PLACE_REST)
#undef PARTICLE_EXTEND_PLACE_USED
#undef PARTICLE_EXTEND_PLACE_REST
    place(indexWork[0]);
    place(indexWork[1]);
    capacity = count;
    // No particle exists yet, so nothing can be noted as uniform.
    uniform = 0;
    bindScratch();
    return true;
}

// Also run by init on a store that has no block yet; freeing null does nothing. The scratch
// pointers are only forgotten, because their memory belongs to all stores.
void ParticleDataExtend::release() {
#define PARTICLE_EXTEND_FORGET(type, name, role) name = nullptr;
    PARTICLE_EXTEND_ARRAYS(PARTICLE_EXTEND_FORGET)
#undef PARTICLE_EXTEND_FORGET
    std::free(block_);
    block_ = nullptr;
    lifePercent = nullptr;
    for (float*& w : work) w = nullptr;
    indexWork[0] = indexWork[1] = nullptr;
    capacity = 0;
    uniform = 0;
}

// Takes the current addresses of the shared scratch space, which move whenever any store makes it
// grow. A store without a block keeps its null pointers.
void ParticleDataExtend::bindScratch() {
    if (!block_) return;
    lifePercent = scratch.floats;
    for (int k = 0; k < 4; ++k) work[k] = scratch.floats + static_cast<size_t>(k + 1) * scratch.stride;
}

// Carries out the moves planned in indexWork, from slot from[k] to slot to[k], one array after
// another. Arrays outside `roles` keep stale values in the filled slots, so they must not be read
// under the current settings. A uniform array is skipped because both slots already hold the same
// word.
void ParticleDataExtend::moveParticles(int count, unsigned roles) {
    const int* const to = indexWork[0];
    const int* const from = indexWork[1];
#define PARTICLE_EXTEND_MOVE(type, name, role)     \
    if (((role)&roles) && !isUniform(name##Array)) \
        for (int k = 0; k < count; ++k) name[to[k]] = name[from[k]];
    PARTICLE_EXTEND_ARRAYS(PARTICLE_EXTEND_MOVE)
#undef PARTICLE_EXTEND_MOVE
}

// Updates the notes on which arrays hold one word for all live particles, after slots first to end
// - 1 were written. An emission into an empty store starts the notes afresh; a later one can only
// confirm or withdraw them.
void ParticleDataExtend::noteEmitted(int first, int end, uint64_t tracked) {
    if (first == 0) uniform = 0;
    if (end <= first) return;
    // After live particles only arrays still uniform can stay so.
    for (uint64_t left = first == 0 ? tracked : tracked & uniform; left != 0; left &= left - 1) {
        // The lowest set bit names the array; the loop then clears that bit, so 0b1100 visits
        // array 2 and then array 3.
        const int a = std::countr_zero(left);
        const uint64_t bit = uint64_t{1} << a;
        const uint32_t* words = wordsOf(static_cast<Array>(a));
        // Words are compared as bits, not as floats: +0 and -0 differ, while a NaN matches an
        // identical NaN. The reference is slot 0 for a fresh store and the noted word otherwise.
        const uint32_t word = first == 0 ? words[0] : same[a];
        bool one = true;
        // The loop has no early exit, so it remains a plain reduction over the array.
        for (int i = first; i < end; ++i) one &= words[i] == word;
        if (one) {
            uniform |= bit;
            same[a] = word;
        } else {
            uniform &= ~bit;
        }
    }
}

// Views an array as raw words whatever its element type; a value that names no array gives null.
const uint32_t* ParticleDataExtend::wordsOf(Array a) const {
    switch (a) {
#define PARTICLE_EXTEND_WORDS(type, name, role) \
    case name##Array:                           \
        return reinterpret_cast<const uint32_t*>(name);
        PARTICLE_EXTEND_ARRAYS(PARTICLE_EXTEND_WORDS)
#undef PARTICLE_EXTEND_WORDS
        default:
            return nullptr;
    }
}

// Caches the cosine and the negated sine of particle i's rotation: 90 degrees gives about 0 and
// -1. The key keeps the bits of the rotation they were made from, so a rotation changed since then
// can be recognised by comparing bits.
void ParticleDataExtend::setSpin(int i) {
    const float theta = rotation[i] * DEG_TO_RAD;
    spinKey[i] = std::bit_cast<int>(rotation[i]);
    spinCos[i] = std::cos(theta);
    spinSin[i] = std::sin(-theta);
}

// --- Set-up ---------------------------------------------------------------------------------

ParticleSystemExtend::ParticleSystemExtend() {
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
}

ParticleSystemExtend::~ParticleSystemExtend() {
    // Balances the retain made in setTexture.
    eng::safeRelease(texture_);
}

bool ParticleSystemExtend::init() {
    return initWithTotalParticles(1);
}

// Prepares an emitter without effect data; update does nothing for it until data_ is set.
bool ParticleSystemExtend::initWithTotalParticles(int count) {
    if (!ParticleNode::init() || !particles_.init(count)) return false;
    capacity_ = totalParticles_ = count;
    particleCount_ = 0;
    active_ = true;
    emitterMode_ = 0;
    positionType_ = 0;
    blendFunc_ = eng::BlendFunc::ALPHA_PREMULTIPLIED;
    autoRemoveOnFinish_ = false;
    return true;
}

bool ParticleSystemExtend::initWithExtendParticalDataNamePath(const std::string& namePath) {
    namePath_ = namePath;
    data_ = library()->getParticleDataByNamePath(namePath);
    if (!data_) return false;
    positionType_ = 0;
    // All timelines are bound before the refresh, which ends in a rewind that already asks for the
    // cycle's life value.
    for (int type = 0; type < ExtendParticleData::TIMELINE_TYPE_COUNT; ++type)
        checker(static_cast<TL>(type)).bind(data_->getTimeLineByType(static_cast<TL>(type)));
    refreshBaseOptionsFromExtendParticleData();
    return true;
}

// Copies the basic settings out of data_ and restarts the emitter. The copied ones follow a later
// change of the data only after another refresh, while the zone shape, colour modes, event lists
// and other settings read through data_ take effect at once.
void ParticleSystemExtend::refreshBaseOptionsFromExtendParticleData() {
    if (!data_) return;
    emitterMode_ = data_->emitterMode;
    setBlendFunc(data_->blendFunc);
    setTotalParticles(data_->totalParticles);
    duration_ = data_->duration;
    loopForever_ = data_->loopForever;
    loopCount_ = data_->loopCount;
    separateXYSize_ = data_->separateXYSize;
    setRotationIsDir(data_->rotationIsDir);
    continuousEmission_ = data_->continuousEmission;
    positionType_ = data_->positionType;
    selectTexture();
    // Comes last, because the rewind needs the new settings and discards the particles made under
    // the old ones.
    resetSystem();
}

void ParticleSystemExtend::resetSystem() {
    scheduleUpdate();
    rewind();
    forEachChildEmitter([](ParticleSystemExtend* c) { c->resetSystem(); });
}

// The same rewind as resetSystem, for the child emitters too, but without scheduling updates.
void ParticleSystemExtend::resetOffStage() {
    rewind();
    forEachChildEmitter([](ParticleSystemExtend* c) { c->resetOffStage(); });
}

void ParticleSystemExtend::rewind() {
    // The running path is stopped before it is started again, so two path actions never pull the
    // node at once.
    stopActionByTag(ExtendParticleDataManager::PATH_ACTION_TAG);
    if (data_ && !data_->pathName.empty()) library()->runPathToNode(data_->pathName, this);
    burstTimer_ = 0.f;
    paused_ = false;
    active_ = true;
    cyclesCompleted_ = 0;
    emitCounter_ = 0.f;
    elapsed_ = previousElapsed_ = 0.f;
    // Setting the count to 0 discards the live particles: no death group is spawned and no event
    // fires for them.
    particleCount_ = 0;
    // The first emission rate uses the life at the start of the cycle.
    life_ = cycleValue(TL::Life);
}

// Ends emission here and in the child emitters. Particles already alive stay and go on ageing and
// moving, since update runs those passes whether or not the emitter is active.
void ParticleSystemExtend::stopSystem() {
    active_ = false;
    paused_ = true;
    elapsed_ = duration_;
    cyclesCompleted_ = loopCount_;
    emitCounter_ = 0.f;
    forEachChildEmitter([](ParticleSystemExtend* c) { c->stopSystem(); });
}

// Blocks addParticles and the counting of cycles; live particles and the cycle clock carry on.
void ParticleSystemExtend::pauseEmissions() {
    paused_ = true;
    forEachChildEmitter([](ParticleSystemExtend* c) { c->pauseEmissions(); });
}

void ParticleSystemExtend::resumeEmissions() {
    paused_ = false;
    forEachChildEmitter([](ParticleSystemExtend* c) { c->resumeEmissions(); });
}

void ParticleSystemExtend::setGLProgramState(eng::GLProgramState* state) {
    ParticleNode::setGLProgramState(state);
    forEachChildEmitter([state](ParticleSystemExtend* c) { c->setGLProgramState(state); });
}

// Makes room for `count` more emitters ahead of time, so that their entering the stage need not
// grow the instance list or the scheduler's list. The clock may be null.
void ParticleSystemExtend::readyRoom(eng::Scheduler* clock, size_t count) {
    allInstances_.reserve(allInstances_.size() + count);
    if (clock) clock->reserveUpdates(kUpdatePriority, count);
}

void ParticleSystemExtend::onEnter() {
    ParticleNode::onEnter();
    scheduleUpdateWithPriority(kUpdatePriority);
    // The list of instances holds its own reference, so the entry and this retain have to stay
    // paired.
    retain();
    allInstances_.push_back(this);
}

void ParticleSystemExtend::onExit() {
    unscheduleUpdate();
    auto it = std::find(allInstances_.begin(), allInstances_.end(), this);
    // The reference is given back only if the entry is still there, which keeps retain and release
    // balanced.
    if (it != allInstances_.end()) {
        allInstances_.erase(it);
        release();
    }
    ParticleNode::onExit();
}

// --- Texture and blending -------------------------------------------------------------------

void ParticleSystemExtend::setTexture(eng::Texture2D* texture) {
    if (texture == texture_) return;
    // The new texture is retained before the old one is released, and the blend function is then
    // checked against it, because the right one depends on the texture's alpha.
    eng::safeRetain(texture);
    eng::safeRelease(texture_);
    texture_ = texture;
    updateBlendFunc();
}

void ParticleSystemExtend::setBlendFunc(const eng::BlendFunc& blend) {
    if (blend == blendFunc_) return;
    blendFunc_ = blend;
    updateBlendFunc();
}

// Matches the premultiplied blend to the texture. A texture with premultiplied alpha keeps it and
// has opacity applied to the colour channels as well; another texture switches blendFunc_ itself
// to the non-premultiplied blend. Other blend functions are left alone.
void ParticleSystemExtend::updateBlendFunc() {
    if (!texture_) return;
    opacityModifyRGB_ = false;
    if (blendFunc_ == eng::BlendFunc::ALPHA_PREMULTIPLIED) {
        if (texture_->hasPremultipliedAlpha())
            opacityModifyRGB_ = true;
        else
            blendFunc_ = eng::BlendFunc::ALPHA_NON_PREMULTIPLIED;
    }
}

bool ParticleSystemExtend::isBlendAdditive() const {
    return blendFunc_ == eng::BlendFunc::ADDITIVE;
}

void ParticleSystemExtend::setBlendAdditive(bool additive) {
    if (additive)
        blendFunc_ = eng::BlendFunc::ADDITIVE;
    else if (!texture_ || texture_->hasPremultipliedAlpha())
        blendFunc_ = eng::BlendFunc::ALPHA_PREMULTIPLIED;
    else
        blendFunc_ = eng::BlendFunc::ALPHA_NON_PREMULTIPLIED;
}

// --- Emission -------------------------------------------------------------------------------

void ParticleSystemExtend::addParticles(int count) {
    // Returning here or on a full store happens before the seed is drawn, so a paused or full
    // emitter uses up no random numbers.
    if (paused_) return;
    // Live particles fill slots 0 to particleCount_ - 1 without gaps, so new ones go directly
    // after them.
    const int first = particleCount_;
    count = std::min(count, capacity_ - first);
    if (count <= 0) return;
    const int end = first + count;
    // One std::rand value seeds the whole batch. The values that follow depend on the order of the
    // draws, so adding, removing or reordering a draw below changes every effect that comes after
    // it in the batch.
    random_.seed = static_cast<uint32_t>(std::rand());
    ParticleDataExtend& p = particles_;
    auto draw = [this](float base, float var) { return base + random_.next() * var; };

    // These values are read once per batch at the current point of the cycle; particles differ
    // from each other only through the variances drawn below.
    life_ = cycleValue(TL::Life);
    lifeVar_ = cycleValue(TL::LifeVar);
    angle_ = cycleValue(TL::Angle);
    angleVar_ = cycleValue(TL::AngleVar);
    speed_ = cycleValue(TL::Speed);
    speedVar_ = cycleValue(TL::SpeedVar);
    radialAccel_ = cycleValue(TL::RadialAccel);
    radialAccelVar_ = cycleValue(TL::RadialAccelVar);
    tangentialAccel_ = cycleValue(TL::TangentialAccel);
    tangentialAccelVar_ = cycleValue(TL::TangentialAccelVar);
    startRadius_ = cycleValue(TL::StartRadius);
    startRadiusVar_ = cycleValue(TL::StartRadiusVar);
    endRadius_ = cycleValue(TL::EndRadius);
    endRadiusVar_ = cycleValue(TL::EndRadiusVar);
    rotatePerSecond_ = cycleValue(TL::RotatePerSecond);
    rotatePerSecondVar_ = cycleValue(TL::RotatePerSecondVar);
    startSize_ = cycleValue(TL::StartSize);
    startSizeVar_ = cycleValue(TL::StartSizeVar);
    endSize_ = cycleValue(TL::EndSize);
    endSizeVar_ = cycleValue(TL::EndSizeVar);
    startSpin_ = cycleValue(TL::StartSpin);
    startSpinVar_ = cycleValue(TL::StartSpinVar);
    endSpin_ = cycleValue(TL::EndSpin);
    endSpinVar_ = cycleValue(TL::EndSpinVar);
    // The timelines give full widths and heights; the draws are signed, so half of each is the
    // reach from the centre.
    zoneHalfWidth_ = cycleValue(TL::ZoneWidth) * 0.5f;
    zoneHalfHeight_ = cycleValue(TL::ZoneHeight) * 0.5f;
    // The presence of the red start timeline stands for all the colour timelines. Adding c to the
    // enumerator relies on R, G, B and A following each other. Values from 0 to 255 become 0 to 1;
    // without timelines every particle is opaque white and does not change.
    if (hasTimeLine(TL::StartColorR)) {
        for (int c = 0; c < 4; ++c) {
            startColor_[c] = cycleValue(static_cast<TL>(int(TL::StartColorR) + c)) / 255.f;
            startColorVar_[c] = cycleValue(static_cast<TL>(int(TL::StartColorVarR) + c)) / 255.f;
            endColor_[c] = cycleValue(static_cast<TL>(int(TL::EndColorR) + c)) / 255.f;
            endColorVar_[c] = cycleValue(static_cast<TL>(int(TL::EndColorVarR) + c)) / 255.f;
        }
    } else {
        for (int c = 0; c < 4; ++c) {
            startColor_[c] = endColor_[c] = 1.f;
            startColorVar_[c] = endColorVar_[c] = 0.f;
        }
    }

    // 1. Life. The life left before a step is read only by particle events.
    const bool events = data_ && !data_->particleEvents.empty();
    for (int i = first; i < end; ++i) {
        // A negative draw becomes 0. Such a particle is born and then removed within the same
        // update, because ageing and removal follow the emission.
        const float life = std::max(draw(life_, lifeVar_), 0.f);
        p.timeToLive[i] = p.lifeAtBirth[i] = life;
        if (events) p.prevTimeToLive[i] = life;
    }

    // 2. Animated texture.
    const ParticleDynamicTextrueData* anim =
        data_ ? library()->getParticleDynamicTextrueData(data_->dynamicTextureName) : nullptr;
    if (anim && !anim->sequence.empty()) {
        const int steps = static_cast<int>(anim->sequence.size());
        for (int i = first; i < end; ++i) {
            // The bounds are inclusive, hence steps - 1. This draw comes from RandomHelper and not
            // from the batch's own generator.
            p.frameCursor[i] = anim->randomStartFrame ? eng::RandomHelper::randomInt(0, steps - 1) : 0;
            p.frameTicksLeft[i] = anim->sequence[static_cast<size_t>(p.frameCursor[i])].ticks;
        }
    }

    // 3. Position in the emission zone.
    const float hw = zoneHalfWidth_, hh = zoneHalfHeight_;
    const int shape = data_ ? data_->zoneShape : 0;
    const bool outline = data_ && data_->zoneOutlineOnly;
    // The share of horizontal edges in a rectangle's outline: with half extents 30 and 10 it is
    // 0.75, so an |r1| of up to 0.75 picks the top or bottom edge and a larger one the left or
    // right. A zone without any extent takes 1, which avoids 0 / 0.
    const float k = hw + hh == 0.f ? 1.f : hw / (hw + hh);
    const ParticleCustomCreateZoneData* zone =
        shape == 2 && data_ ? library()->getCreateZoneData(data_->createZoneName) : nullptr;
    if (shape == 0 && !outline) {
        // A filled rectangle draws all the x values first and then all the y values; merging the
        // two loops would hand different numbers to each coordinate.
        for (int i = first; i < end; ++i) p.posX[i] = random_.next() * hw;
        for (int i = first; i < end; ++i) p.posY[i] = random_.next() * hh;
    } else {
        for (int i = first; i < end; ++i) {
            float x = 0.f, y = 0.f;
            if (shape == 0) {
                // All three numbers are drawn whichever edge is chosen, so each particle uses the
                // same number of draws.
                const float r1 = random_.next(), r2 = random_.next(), r3 = random_.next();
                if (std::fabs(r1) <= k) {
                    x = r2 * hw;
                    y = sign(r3) * hh;
                } else {
                    x = sign(r2) * hw;
                    y = r3 * hh;
                }
            } else if (shape == 1) {
                const float r1 = random_.next(), r2 = random_.next(), r3 = random_.next();
                const bool across = std::fabs(r1) <= k;
                if (across) {
                    // One coordinate is drawn along the axis and the other is solved from the
                    // ellipse equation. With hw 50, hh 20 and x 30 the root is 0.8, so y is 16 or
                    // -16. An ellipse with no width degenerates to a vertical segment, and the
                    // division by hw is avoided.
                    x = r2 * hw;
                    y = hw == 0.f ? r3 * hh
                                  : sign(r3) * hh * std::sqrt(std::max(0.f, 1.f - x * x / (hw * hw)));
                } else {
                    y = r2 * hh;
                    x = hh == 0.f ? r3 * hw
                                  : sign(r3) * hw * std::sqrt(std::max(0.f, 1.f - y * y / (hh * hh)));
                }
                if (!outline) {
                    // Scales the rim point towards the centre to fill the ellipse. The number is
                    // drawn even when it goes unused. A point whose first coordinate is 0 is left
                    // as it is; in an ellipse with no width, r3 has already spread it along the
                    // segment.
                    const float r4 = random_.next();
                    const float drawnFirst = across ? x : y;
                    if (drawnFirst != 0.f) {
                        x *= r4;
                        y *= r4;
                    }
                }
            } else if (zone && !zone->words.empty()) {
                const int last = static_cast<int>(zone->words.size()) - 1;
                // Each word packs one point, x in the high 16 bits and y in the low 16. The word
                // 0x000A0004 with origin (8, 8) gives x = 10 - 8 = 2 and y = -(4 - 8) = 4, before
                // the zone's half extents scatter it. The negation means that larger packed y
                // values lie lower.
                const uint32_t w = zone->words[static_cast<size_t>(eng::RandomHelper::randomInt(0, last))];
                x = draw(static_cast<float>(w >> 16) - zone->originX, hw);
                y = -(static_cast<float>(w & 0xFFFFu) - zone->originY) + random_.next() * hh;
            }
            p.posX[i] = x;
            p.posY[i] = y;
        }
    }

    // 4, 5. Colour and its change.
    float* color[4] = {p.colorR, p.colorG, p.colorB, p.colorA};
    float* delta[4] = {p.deltaColorR, p.deltaColorG, p.deltaColorB, p.deltaColorA};
    // With one colour per batch, the later particles copy the first particle of this batch, not
    // slot 0, and draw nothing for it.
    const bool oneColor = data_ && data_->oneStartColorPerBatch;
    for (int c = 0; c < 4; ++c)
        for (int i = first; i < end; ++i)
            color[c][i] = oneColor && i > first
                              ? color[c][first]
                              : std::clamp(draw(startColor_[c], startColorVar_[c]), 0.f, 1.f);
    const int endMode = data_ ? data_->endColorMode : 0;
    for (int c = 0; c < 4; ++c) {
        // Mode 0 changes all four channels, mode 2 only alpha, mode 3 only red, green and blue;
        // any other mode keeps the start colour.
        const bool changes = endMode == 0 || (endMode == 2 && c == 3) || (endMode == 3 && c < 3);
        for (int i = first; i < end; ++i) {
            // Drawn even when the channel does not change, so the end colour mode has no effect on
            // the draws that follow.
            const float endValue = std::clamp(draw(endColor_[c], endColorVar_[c]), 0.f, 1.f);
            delta[c][i] = changes ? perSecond(endValue - color[c][i], p.lifeAtBirth[i]) : 0.f;
        }
    }
    // 6. A parent's colour.
    if (inherited_.colorOn) {
        // Overwrites the values drawn above after the draws were made. The first four floats are
        // the colour and the next four its change per second, as step 11 of the parent's emission
        // stores them.
        for (int c = 0; c < 4; ++c)
            for (int i = first; i < end; ++i) {
                color[c][i] = inherited_.color[c];
                delta[c][i] = inherited_.color[4 + c];
            }
    }

    // 7. Size.
    const bool oneSize = data_ && data_->oneStartSizePerBatch;
    const bool constant = data_ && data_->constantSize;
    if (separateXYSize_) {
        const float sx = cycleValue(TL::StartSizeX), sxv = cycleValue(TL::StartSizeXVar);
        const float sy = cycleValue(TL::StartSizeY), syv = cycleValue(TL::StartSizeYVar);
        const float ex = cycleValue(TL::EndSizeX), exv = cycleValue(TL::EndSizeXVar);
        const float ey = cycleValue(TL::EndSizeY), eyv = cycleValue(TL::EndSizeYVar);
        for (int i = first; i < end; ++i) {
            // The size of the batch's first particle is shared, but the end size is still drawn
            // for each, so particles may grow at different rates.
            if (oneSize && i > first) {
                p.sizeX[i] = p.sizeX[first];
                p.sizeY[i] = p.sizeY[first];
            } else {
                p.sizeX[i] = std::max(draw(sx, sxv), 0.f);
                p.sizeY[i] = std::max(draw(sy, syv), 0.f);
            }
            if (constant) {
                p.deltaSizeX[i] = p.deltaSizeY[i] = 0.f;
            } else {
                p.deltaSizeX[i] = perSecond(std::max(draw(ex, exv), 0.f) - p.sizeX[i], p.lifeAtBirth[i]);
                p.deltaSizeY[i] = perSecond(std::max(draw(ey, eyv), 0.f) - p.sizeY[i], p.lifeAtBirth[i]);
            }
        }
    } else {
        for (int i = first; i < end; ++i) {
            p.size[i] = oneSize && i > first ? p.size[first] : std::max(draw(startSize_, startSizeVar_), 0.f);
            // An end size of exactly -1 means that the size stays as it started; no end value is
            // drawn then.
            if (endSize_ == -1.f || constant)
                p.deltaSize[i] = 0.f;
            else
                p.deltaSize[i] =
                    perSecond(std::max(draw(endSize_, endSizeVar_), 0.f) - p.size[i], p.lifeAtBirth[i]);
        }
    }

    // 8. Rotation.
    const float offset = cycleValue(TL::SpinOffset), offsetVar = cycleValue(TL::SpinOffsetVar);
    for (int i = first; i < end; ++i) {
        // The same offset goes into the start and the end, so it turns the particle without
        // changing its speed of rotation. Offset 30, start 0, end 90 and life 2 give a rotation of
        // 30 and a change of (120 - 30) / 2 = 45 degrees per second.
        const float o = draw(offset, offsetVar);
        p.rotation[i] = o + draw(startSpin_, startSpinVar_);
        p.deltaRotation[i] = perSecond(o + draw(endSpin_, endSpinVar_) - p.rotation[i], p.lifeAtBirth[i]);
        p.setSpin(i);
    }

    // 9. Start position.
    eng::Vec2 start;
    // Type 0 notes the emitter's place in the world at birth and type 1 its position within its
    // parent. The whole batch shares it.
    if (positionType_ == 0)
        start = convertToWorldSpace(eng::Vec2{0.f, 0.f});
    else if (positionType_ == 1)
        start = getPosition();
    for (int i = first; i < end; ++i) {
        p.startPosX[i] = start.x;
        p.startPosY[i] = start.y;
    }

    // 10. Motion.
    if (emitterMode_ != 0) {
        // Radius mode: the zone position set in step 3 lasts only until move runs, which computes
        // the position from angle and radius.
        for (int i = first; i < end; ++i) {
            p.radius[i] = draw(startRadius_, startRadiusVar_);
            p.angle[i] = draw(angle_, angleVar_) * DEG_TO_RAD;
            // Stored in radians per second despite its name, as move adds it straight to the
            // angle.
            p.degreesPerSecond[i] = draw(rotatePerSecond_, rotatePerSecondVar_) * DEG_TO_RAD;
            // An end radius of exactly -1 keeps the start radius, and no end value is drawn.
            p.deltaRadius[i] = endRadius_ == -1.f ? 0.f
                                                  : perSecond(draw(endRadius_, endRadiusVar_) - p.radius[i],
                                                              p.lifeAtBirth[i]);
        }
    } else {
        const bool even = data_ && data_->evenSpread;
        const float spread = cycleValue(TL::SpreadAngle);
        const float jitter = cycleValue(TL::SpreadJitter);
        // An even spread draws its centre angle once for the batch; without it the angle is drawn
        // per particle below.
        const float base = even ? draw(angle_, angleVar_) : 0.f;
        for (int i = first; i < end; ++i) {
            p.radialAccel[i] = draw(radialAccel_, radialAccelVar_);
            p.tangentialAccel[i] = draw(tangentialAccel_, tangentialAccelVar_);
            float a = 0.f, s = 0.f;
            if (even) {
                // Divides the arc of 2 * spread into `count` equal steps starting at base -
                // spread. Base 0, spread 180 and four particles give -180, -90, 0 and 90: the far
                // end is left out, so a full circle does not get two particles at the same angle.
                a = spread > 0.f ? base - spread + static_cast<float>(i - first) * 2.f * spread / count
                                 : base;
                a = (a + jitter * random_.next()) * DEG_TO_RAD;
                s = draw(speed_, speedVar_);
            } else {
                // An inherited angle is already in radians, because the parent stores it after
                // conversion; only a drawn one is converted.
                a = inherited_.angleOn ? inherited_.angle : draw(angle_, angleVar_) * DEG_TO_RAD;
                s = inherited_.speedOn ? inherited_.speed : draw(speed_, speedVar_);
            }
            // The direction has the speed multiplied in, so it is a velocity in units per second.
            p.dirX[i] = std::cos(a) * s;
            p.dirY[i] = std::sin(a) * s;
            if (rotationIsDirGravity_) {
                // Replaces the rotation drawn in step 8, so the cosine and sine cached there no
                // longer match; hence the flag.
                p.rotation[i] = std::atan2(p.dirY[i], p.dirX[i]) * RAD_TO_DEG_NEG;
                spinsStale_ = true;
            }
            for (auto& [name, list] : childEmitters_) {
                // Child i of a list belongs to particle slot i, and a list may be shorter than the
                // store, in which case the remaining slots have no child. Angle and speed are
                // handed down in this branch only, that is by a parent in gravity mode.
                if (static_cast<size_t>(i) >= list.size()) continue;
                ParticleSystemExtend* child = list[static_cast<size_t>(i)];
                const ExtendParticleData* cd = child->data_;
                if (cd && cd->inheritAngle) {
                    child->inherited_.angle = a;
                    child->inherited_.angleOn = true;
                }
                if (cd && cd->inheritSpeed) {
                    child->inherited_.speed = s;
                    child->inherited_.speedOn = true;
                }
            }
        }
    }

    // 11. The children of the new slots start emitting.
    for (auto& [name, list] : childEmitters_) {
        for (int i = first; i < end && static_cast<size_t>(i) < list.size(); ++i) {
            ParticleSystemExtend* child = list[static_cast<size_t>(i)];
            // Children are paused while their slot is empty, so a new particle has to wake the one
            // in its slot.
            child->resumeEmissions();
            if (child->data_ && child->data_->inheritColor) {
                for (int c = 0; c < 4; ++c) {
                    child->inherited_.color[c] = color[c][i];
                    child->inherited_.color[4 + c] = delta[c][i];
                }
                child->inherited_.colorOn = true;
            }
        }
    }
    // Has to follow every write to the new slots, including the rotation replaced in step 10,
    // because it compares the stored words.
    p.noteEmitted(first, end, kTracked);
    particleCount_ = end;
}

// --- One update -----------------------------------------------------------------------------

void ParticleSystemExtend::update(float dt) {
    if ((allPause_ && pauseStepTime_ < 1) || !data_) return;
    dt *= globleTimeScale_;
    ExtendParticleDataManager* lib = library();
    if (lib->isEditorPreview() && lib->zoneShowKey >= 0 && data_->namePath == lib->selectedEmitter)
        createAndUpdateCreateZoneShow(lib->zoneShowKey);

    // Particles born here are aged and moved by the same dt further down, so they are already one
    // step old when first drawn.
    if (active_) {
        emit(dt);
        elapsed_ = std::max(elapsed_ + dt, 0.f);
        // Events fire before the clock is wrapped below, so those near 100 percent are still
        // inside the span. A paused emitter fires none, and a duration of 0 is left out because it
        // is the divisor.
        if (!paused_ && duration_ > 0.f)
            fireEvents(data_->systemEvents, previousElapsed_ * 100.f / duration_,
                       elapsed_ * 100.f / duration_, -1);
        if (duration_ < elapsed_) {
            if (loopForever_) {
                // The overshoot is dropped, not carried over: with a duration of 1, an elapsed
                // time of 1.01 restarts at 0.
                elapsed_ = emitCounter_ = burstTimer_ = 0.f;
            } else {
                // With duration 1 and one cycle, the first pass beyond 1 sets the clock to 0,
                // counts the cycle and pauses emission. The clock then runs through a further
                // second without emitting, and passing 1 again while paused leaves it there, which
                // is what finishIfDone waits for.
                if (!paused_) {
                    elapsed_ = 0.f;
                    ++cyclesCompleted_;
                    burstTimer_ = 0.f;
                }
                if (cyclesCompleted_ >= loopCount_) pauseEmissions();
            }
        }
        // Taken after the wrap, so a new cycle starts from 0 and its events at percent 0 fire
        // again.
        previousElapsed_ = elapsed_;
    }
    age(dt);
    removeDeadParticles();
    // The emitter may have left its parent and been released by now, so no member may be touched
    // after a true result.
    if (finishIfDone()) return;
    // Another emitter may have grown the shared scratch space since the last step, which would
    // leave the old pointers dangling.
    particles_.bindScratch();
    // Runs after the removal, which changes which particle sits in a slot, and before the passes
    // that look up timelines by life percentage.
    setLifePercents();
    move(dt);
    changeColorSizeRotation(dt);
    updateParticleQuads();
    if (isVisible()) postStep();
}

// Decides how many particles this step adds. Continuous emission spreads the wanted count over one
// life; otherwise the free slots are filled up to the wanted count at once, at intervals if a
// timeline sets them.
void ParticleSystemExtend::emit(float dt) {
    const int capacity = capacity_;
    const int live = particleCount_;
    // The count is clamped before the cast, since converting an out-of-range float to int is
    // undefined; NaN counts as 0. The result may be negative, which adds nothing.
    const float count = cycleValue(TL::ParticleCount) * totalParticleCountFactor_;
    const int wanted =
        std::isnan(count) ? 0 : std::min(capacity, static_cast<int>(std::clamp(count, -2e9f, 2e9f)));
    if (continuousEmission_) {
        if (wanted <= 0) return;
        int n = 0;
        float interval = 0.f;
        if (life_ <= 0.f) {
            // No life: every free slot at once (the rate would be infinite).
            n = capacity - live;
        } else {
            // A life of 2 seconds and 100 wanted particles give one every 0.02 seconds. With 0.05
            // on the counter two are added and 0.01 stays for the next step.
            interval = life_ / static_cast<float>(wanted);
            if (live < capacity) emitCounter_ = std::max(emitCounter_ + dt, 0.f);
            n = static_cast<int>(std::min(emitCounter_ / interval, static_cast<float>(capacity - live)));
        }
        // Each cycle begins with at least one particle, even if the interval has not yet passed.
        if (live < capacity && n < 1 && elapsed_ <= 0.f) n = 1;
        if (n >= 1) addParticles(n);
        // The time is charged even if addParticles returned because of a pause, so no backlog
        // bursts out on resuming. The particle forced at the start of a cycle can push the counter
        // below 0; the next step with a free slot adds dt and raises a negative result to 0.
        emitCounter_ -= interval * static_cast<float>(n);
        return;
    }
    const int n = std::min(capacity - live, wanted);
    if (hasTimeLine(TL::BurstInterval)) {
        // The timer starts at 0, so with a positive interval the first burst comes only after one
        // interval. While the store is full the timer keeps running, and the burst follows as soon
        // as a slot is free.
        if (n >= 1 && burstTimer_ >= cycleValue(TL::BurstInterval)) {
            addParticles(n);
            burstTimer_ = 0.f;
        } else {
            burstTimer_ += dt;
        }
    } else {
        if (n >= 1) addParticles(n);
        burstTimer_ += dt;
    }
}

// The events must be sorted by percent for the searches. `particle` is the slot the event belongs
// to, or -1 for the emitter's own events. The test !(p1 > p0) also turns away NaN.
void ParticleSystemExtend::fireEvents(const std::vector<EventData>& events, float p0, float p1,
                                      int particle) {
    // Each event fires once: in the update whose span (p0, p1] holds it, and one at the very
    // start (percent 0) in the first update that moves on from 0.
    if (events.empty() || !(p1 > p0)) return;
    auto less = [](const EventData& e, float v) { return e.percent < v; };
    auto it = p0 == 0.f ? std::lower_bound(events.begin(), events.end(), p0, less)
                        : std::upper_bound(events.begin(), events.end(), p0,
                                           [](float v, const EventData& e) { return v < e.percent; });
    for (; it != events.end() && it->percent <= p1; ++it) fireEvent(*it, particle);
}

// Calls the callback registered for the event's id. The place passed to it is the particle's, or
// the emitter's origin for slot -1, expressed in the space of the group's parent, so something
// placed there can stand beside the group. For id 0, or without an owning group, no place is
// computed.
void ParticleSystemExtend::fireEvent(const EventData& event, int particle) {
    const int id = static_cast<int>(event.callbackId);
    const ExtendParticleDataManager::EventCallback* callback = library()->getGlobleParticleEventCallBack(id);
    if (!callback) return;
    eng::Node* target = owner;
    eng::Vec2 at;
    if (target && id != 0) {
        const eng::Vec2 local = particle < 0
                                    ? eng::Vec2{0.f, 0.f}
                                    : eng::Vec2{particles_.posX[particle], particles_.posY[particle]};
        const eng::Vec2 world = convertToWorldSpace(local);
        at = target->getParent() ? target->getParent()->convertToNodeSpace(world) : world;
    }
    (*callback)(id, event.text1, event.intValue, event.floatValue, event.text2, this, target, at.x, at.y);
}

void ParticleSystemExtend::age(float dt) {
    ParticleDataExtend& p = particles_;
    const std::vector<EventData>& events = data_->particleEvents;
    // The previous life is not kept up on this path, and heldRoles leaves its array out of the
    // moves under the same condition.
    if (events.empty()) {
        const int n = particleCount_;
        // The life left before the step is read only by particle events.
        float* const timeToLive = p.timeToLive;
        for (int i = 0; i < n; ++i) timeToLive[i] -= dt;
        return;
    }
    // The count is read anew on every turn, because a callback receives this emitter and may
    // change it.
    for (int i = 0; i < particleCount_; ++i) {
        p.timeToLive[i] -= dt;
        const float life = p.lifeAtBirth[i];
        // Percentages are of the particle's own life: with a life of 2 and the time left going
        // from 1.5 to 1.4, the span is 25 to 30, so an event at 30 fires now while one at 25 fired
        // the step before. A life of 0 has no percentages and fires nothing.
        if (life > 0.f)
            fireEvents(events, (life - p.prevTimeToLive[i]) * 100.f / life,
                       (life - p.timeToLive[i]) * 100.f / life, i);
        p.prevTimeToLive[i] = p.timeToLive[i];
    }
}

// Starts the death group where the particle died. It becomes a child of this emitter, and the
// particle's position can be used directly because it is in the emitter's own space.
void ParticleSystemExtend::spawnDeathGroup(int particle, bool tagged) {
    if (data_->deathGroupName.empty()) return;
    ExtendParticleDataManager* lib = library();
    ParticleGroup* group = lib->createParticleGroupByName(data_->deathGroupName);
    if (!group) return;
    if (lib->isEditorPreview()) {
        const auto& children = getChildren();
        // The preview hides finished nodes instead of removing them, so they are cleared here. The
        // walk runs backwards because removal shifts the later children, and it stops before the
        // first child.
        for (size_t i = children.size(); i-- > 1;) {
            eng::Node* child = children[i];
            if (!child->isVisible() && child->getTag() != ZONE_SHOW_TAG) removeChild(child, true);
        }
    }
    if (tagged) group->setTag(ExtendParticleDataManager::SPAWNED_GROUP_TAG);
    group->setPosition(particles_.posX[particle], particles_.posY[particle]);
    addChild(group);
}

void ParticleSystemExtend::removeDeadParticles() {
    // A dead particle's slot takes the last live one. The moves are planned first and made
    // one array at a time after: no move reads a slot an earlier move wrote (a slot taken from
    // lies beyond every slot filled so far), so the store ends as if each were made at once.
    ParticleDataExtend& p = particles_;
    const float* const timeToLive = p.timeToLive;
    auto pauseSlot = [this](int slot) {
        for (auto& [name, list] : childEmitters_)
            if (static_cast<size_t>(slot) < list.size()) list[static_cast<size_t>(slot)]->pauseEmissions();
    };
    int moves = 0;
    // With five particles and slots 1 and 4 dead, i = 1 first drops slot 4 from the end, then
    // plans the move of slot 3 into slot 1, and leaves three particles. Slot 1 is not visited
    // again, so its stale life in the array does no harm.
    for (int i = 0; i < particleCount_; ++i) {
        if (timeToLive[i] > 0.f) continue;
        spawnDeathGroup(i, true);
        // Dead particles at the end are dropped first, so the one chosen to fill the hole is
        // alive.
        while (particleCount_ - 1 > i && timeToLive[particleCount_ - 1] <= 0.f) {
            pauseSlot(particleCount_ - 1);
            spawnDeathGroup(particleCount_ - 1, false);
            --particleCount_;
        }
        const int last = particleCount_ - 1;
        // When the dead particle is itself the last, lowering the count is enough and nothing
        // moves.
        if (i != last) {
            p.indexWork[0][moves] = i;
            p.indexWork[1][moves] = last;
            ++moves;
        }
        for (auto& [name, list] : childEmitters_) {
            if (static_cast<size_t>(i) >= list.size()) break;
            // The dead particle's child is paused first and then swapped to the end, while the
            // child of the moved particle comes along to its new slot. The swap happens at once,
            // unlike the array moves, which are made together at the end.
            list[static_cast<size_t>(i)]->pauseEmissions();
            if (i == last) continue;
            if (static_cast<size_t>(last) >= list.size()) break;
            std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(last)]);
        }
        --particleCount_;
    }
    if (moves == 0) return;
    p.moveParticles(moves, heldRoles(emitterMode_, separateXYSize_));
}

// Names the groups of arrays that hold meaningful values under the given settings.
// removeDeadParticles moves only these, so an array that a later pass reads needs its role
// included here.
unsigned ParticleSystemExtend::heldRoles(int mode, bool twoSizes) const {
    using R = ParticleDataExtend::Role;
    const bool animated = data_ && !data_->dynamicTextureName.empty();
    const bool events = data_ && !data_->particleEvents.empty();
    return R::ALWAYS | (mode != 0 ? R::RADIUS : R::GRAVITY) | (twoSizes ? R::TWO_SIZES : R::ONE_SIZE) |
           (animated ? R::ANIMATED : 0u) | (events ? R::EVENTS : 0u);
}

unsigned ParticleSystemExtend::layoutRoles() const {
    // Reads the settings from data_ and not from the members, as the refresh copies
    // separateXYSize_ only after it has sized the store. Without data every role counts as used.
    return data_ ? heldRoles(data_->emitterMode, data_->separateXYSize) : ~0u;
}

// True once the last cycle is over, the clock has passed the duration and no particle is left. An
// emitter that loops forever never finishes here.
bool ParticleSystemExtend::finishIfDone() {
    if (loopForever_ || !(duration_ < elapsed_) || particleCount_ > 0 || cyclesCompleted_ < loopCount_)
        return false;
    unscheduleUpdate();
    // Read before the callbacks run, so nothing they do changes the decision.
    const bool removeSelf = data_->autoRemoveOnFinish;
    if (finishedCallback) finishedCallback();
    if (removeSelf) {
        if (removedCallback) removedCallback();
        // In the editor the node stays in the tree, hidden, so it can be shown again.
        if (library()->isEditorPreview())
            setVisible(false);
        else
            removeFromParentAndCleanup(true);
    }
    return true;
}

void ParticleSystemExtend::setLifePercents() {
    ParticleDataExtend& p = particles_;
    const int n = particleCount_;
    const float* const lifeAtBirth = p.lifeAtBirth;
    const float* const timeToLive = p.timeToLive;
    float* const percent = p.lifePercent;
    for (int i = 0; i < n; ++i) {
        // Divided whatever the life (by 1 for none), then chosen: a division under a condition
        // keeps the loop from being vector code.
        const float life = lifeAtBirth[i];
        const bool none = life == 0.f;
        // A life of 2 with 1.5 left gives 25 percent.
        const float q = (life - timeToLive[i]) * 100.f / (none ? 1.f : life);
        percent[i] = none ? 0.f : q;
    }
}

namespace {
// The gravity mode's constants of one step.
struct Gravity {
    float x, y;                // gravity
    float radial, tangential;  // scales of the accelerations
    float dt;
    float radialAccel, tangentialAccel;  // every particle's, where all have the same
};

// Particle i's direction bent by gravity and its radial and tangential accelerations; its
// position moved along the direction, `scale` percent of it. Divided whatever the length (by 1
// at the centre), then chosen: a division under a condition keeps the loop from being vector code.
template <bool SameAccel>
[[gnu::always_inline]] inline void accelerate(int i, const Gravity& g, const float* __restrict posX,
                                              const float* __restrict posY, float* __restrict dirX,
                                              float* __restrict dirY, const float* __restrict radialAccel,
                                              const float* __restrict tangentialAccel) {
    const float x = posX[i], y = posY[i];
    const float length = std::sqrt(x * x + y * y);
    // At the centre there is no outward direction, so the unit vector is zero and only gravity
    // acts.
    const bool centre = length < 2e-37f;
    const float d = centre ? 1.f : length;
    const float xl = x / d, yl = y / d;
    const float ux = centre ? 0.f : xl;
    const float uy = centre ? 0.f : yl;
    // The radial part pushes along the unit vector and the tangential part along it turned by 90
    // degrees counter-clockwise, (-uy, ux). At (3, 4) the unit vector is (0.6, 0.8), so a radial
    // acceleration of 10 adds (6, 8) and a tangential one of 10 adds (-8, 6), each times dt.
    const float ar = g.radial * (SameAccel ? g.radialAccel : radialAccel[i]);
    const float at = g.tangential * (SameAccel ? g.tangentialAccel : tangentialAccel[i]);
    dirX[i] += g.dt * (g.x + ux * ar - uy * at);
    dirY[i] += g.dt * (g.y + uy * ar + ux * at);
}
[[gnu::always_inline]] inline void advance(int i, float scale, float dt, float* __restrict posX,
                                           float* __restrict posY, const float* __restrict dirX,
                                           const float* __restrict dirY) {
    // A scale of 50, a dt of 0.02 and a direction of 100 move the particle by 0.5 * 0.02 * 100 =
    // 1.
    const float m = scale / 100.f;
    posX[i] = posX[i] + m * dt * dirX[i];
    posY[i] = posY[i] + m * dt * dirY[i];
}
// The arrays as parameters that alias nothing: the vectoriser checks at run time, before a loop,
// whether arrays it writes overlap the others, and gives up past a few pairs. Not inlined: the
// parameters keep that promise only in a function of their own.
template <bool SameAccel, typename Line>
[[gnu::noinline]] void accelerateAndAdvance(int n, const Gravity& g, const Line& scale, bool accelerating,
                                            bool advancing, const float* __restrict percent,
                                            float* __restrict posX, float* __restrict posY,
                                            float* __restrict dirX, float* __restrict dirY,
                                            const float* __restrict radialAccel,
                                            const float* __restrict tangentialAccel) {
    // Doing both in one pass gives the same result as one pass each: a particle depends on no
    // other, and its direction is bent from the old position before it is moved along the new
    // direction.
    if (accelerating && advancing) {
        scale.each(percent, n, [&](int i, float v) [[gnu::always_inline]] {
            accelerate<SameAccel>(i, g, posX, posY, dirX, dirY, radialAccel, tangentialAccel);
            advance(i, v, g.dt, posX, posY, dirX, dirY);
        });
    } else if (accelerating) {
        for (int i = 0; i < n; ++i)
            accelerate<SameAccel>(i, g, posX, posY, dirX, dirY, radialAccel, tangentialAccel);
    } else {
        // Reached whenever `accelerating` is false, whatever `advancing` says, so a caller has to
        // ask for at least one of the two.
        scale.each(percent, n, [&](int i, float v) [[gnu::always_inline]] {
            advance(i, v, g.dt, posX, posY, dirX, dirY);
        });
    }
}
}  // namespace

void ParticleSystemExtend::move(float dt) {
    ParticleDataExtend& p = particles_;
    const int n = particleCount_;
    // Plain arithmetic over the arrays, as few passes as the libm calls allow, vector code where
    // there is none; the move scale of each particle's age is read in the loop that applies it.
    // The previous positions are kept only where the drawing reads them: a heading that follows
    // the motion in radius mode.
    const float* const percent = p.lifePercent;
    const LifeLine scale = lifeLine(TL::MoveScale);
    float* const posX = p.posX;
    float* const posY = p.posY;
    float* const prevPosX = p.prevPosX;
    float* const prevPosY = p.prevPosY;
    if (emitterMode_ != 0) {
        float* const angle = p.angle;
        const float* const degreesPerSecond = p.degreesPerSecond;
        float* const radius = p.radius;
        const float* const deltaRadius = p.deltaRadius;
        // Saved before the new position is written, so the heading can be taken from the
        // difference.
        const bool keepPrevious = rotationIsDirRadius_;
        // A turn or a growth the same for all is read once (a scalar loop: the test is a branch).
        const bool sameTurn = p.isUniform(PA::degreesPerSecondArray);
        const bool sameGrowth = p.isUniform(PA::deltaRadiusArray);
        // Meaningful only when the matching flag above holds; otherwise the arrays are read.
        const float turn = p.sameFloat(PA::degreesPerSecondArray);
        const float growth = p.sameFloat(PA::deltaRadiusArray);
        scale.each(percent, n, [=](int i, float v) {
            // The move scale applies to the growth of the radius alone; the turn goes on at full
            // speed.
            const float a = angle[i] += (sameTurn ? turn : degreesPerSecond[i]) * dt;
            const float r = radius[i] += v / 100.f * dt * (sameGrowth ? growth : deltaRadius[i]);
            if (keepPrevious) {
                prevPosX[i] = posX[i];
                prevPosY[i] = posY[i];
            }
            // One angle read for both: the compiler makes one call of them.
            posX[i] = -std::cos(a) * r;
            posY[i] = -std::sin(a) * r;
        });
    } else {
        const float gx = cycleValue(TL::GravityX), gy = cycleValue(TL::GravityY);
        gravity_ = {gx, gy};
        // The scales are percentages, so 100 leaves the accelerations as drawn.
        const float sr = cycleValue(TL::RadialAccelScale) / 100.f;
        const float st = cycleValue(TL::TangentialAccelScale) / 100.f;
        // Accelerations the same for all (often none) are read once, not per particle.
        const bool sameAccel = p.isUniform(PA::radialAccelArray) && p.isUniform(PA::tangentialAccelArray);
        const Gravity g{
            gx, gy, sr, st, dt, p.sameFloat(PA::radialAccelArray), p.sameFloat(PA::tangentialAccelArray)};
        auto step = [&](bool accelerating, bool advancing) {
            if (sameAccel)
                accelerateAndAdvance<true>(n, g, scale, accelerating, advancing, percent, posX, posY, p.dirX,
                                           p.dirY, p.radialAccel, p.tangentialAccel);
            else
                accelerateAndAdvance<false>(n, g, scale, accelerating, advancing, percent, posX, posY, p.dirX,
                                            p.dirY, p.radialAccel, p.tangentialAccel);
        };
        // The heading is taken, and the turn bends the motion, between the two: a pass each.
        const bool turning = hasTimeLine(TL::HeadingTurn);
        if (!rotationIsDirGravity_ && !turning) {
            step(true, true);
        } else {
            // The directions are finished for all particles before any is moved, so the heading
            // and the turn below see this step's acceleration.
            step(true, false);
            float* const dirX = p.dirX;
            float* const dirY = p.dirY;
            if (rotationIsDirGravity_) {
                for (int i = 0; i < n; ++i) p.rotation[i] = std::atan2(dirY[i], dirX[i]) * RAD_TO_DEG_NEG;
                // The rotations were written directly, so an earlier note that they are all alike
                // must not survive; readers would use the noted word instead of the array.
                p.clearUniform(PA::rotationArray);
                spinsStale_ = true;
            }
            if (turning) {
                // Scratch space that holds only within this step.
                float* const turns = p.work[0];
                lifeLine(TL::HeadingTurn).each(percent, n, [=](int i, float v) { turns[i] = v; });
                for (int i = 0; i < n; ++i) {
                    const float turn = turns[i];
                    // Skipping a zero turn leaves the direction bit for bit as it was, without the
                    // rounding of a trip through angles.
                    if (turn == 0.f || std::isnan(turn)) continue;
                    const float speed = std::sqrt(dirX[i] * dirX[i] + dirY[i] * dirY[i]);
                    // The heading is measured clockwise from straight up, so a direction of (10,
                    // 0) is at about 90. A turn of 90 then gives a theta of about 90 degrees and a
                    // direction of about (0, -10): positive turns are clockwise and the speed is
                    // kept. The turn is not multiplied by dt, so it applies in full on every
                    // update.
                    float heading = std::atan2(dirX[i], dirY[i]) * 180.f / 3.14f;
                    if (heading < 0.f) heading += 360.f;
                    const float theta = (turn + heading - 90.f) * DEG_TO_RAD;
                    dirX[i] = speed * std::cos(theta);
                    dirY[i] = -speed * std::sin(theta);
                }
            }
            step(false, true);
        }
    }
    // Child emitters follow the particle in their slot, so this comes after the positions are
    // final; children of empty slots stay where they are.
    for (auto& [name, list] : childEmitters_)
        for (int i = 0; i < n && static_cast<size_t>(i) < list.size(); ++i)
            list[static_cast<size_t>(i)]->setPosition(p.posX[i], p.posY[i]);
}

void ParticleSystemExtend::changeColorSizeRotation(float dt) {
    ParticleDataExtend& p = particles_;
    const int n = particleCount_;
    float* const colour[4] = {p.colorR, p.colorG, p.colorB, p.colorA};
    const float* const delta[4] = {p.deltaColorR, p.deltaColorG, p.deltaColorB, p.deltaColorA};
    constexpr PA colourArray[4] = {PA::colorRArray, PA::colorGArray, PA::colorBArray, PA::colorAArray};
    constexpr PA deltaArray[4] = {PA::deltaColorRArray, PA::deltaColorGArray, PA::deltaColorBArray,
                                  PA::deltaColorAArray};
    // An alpha over the life, where it has one, replaces the alpha's change.
    const bool alphaOverLife = hasTimeLine(TL::AlphaOverLife);
    for (int c = 0; c < (alphaOverLife ? 3 : 4); ++c) {
        // Skipping the channel also keeps its uniform note, so later passes can go on reading a
        // single word.
        if (staysPut(p, colourArray[c], deltaArray[c], dt)) continue;
        // Withdrawn before the values change, even if all change alike, because the noted word
        // would be out of date.
        p.clearUniform(colourArray[c]);
        float* const v = colour[c];
        const float* const d = delta[c];
        for (int i = 0; i < n; ++i) v[i] += d[i] * dt;
    }
    if (alphaOverLife) {
        p.clearUniform(PA::colorAArray);
        float* const alpha = p.colorA;
        const float* const change = p.deltaColorA;
        const LifeLine line = lifeLine(TL::AlphaOverLife);
        if (p.isUniform(PA::deltaColorAArray)) {
            // One change for all (often none): the array is not read.
            const float same = p.sameFloat(PA::deltaColorAArray);
            line.each(p.lifePercent, n, [=](int i, float v) {
                const float changed = alpha[i] + same * dt;
                // A timeline value of 0 or more sets the alpha outright, 51 giving 0.2. A negative
                // value, or NaN, means no override, and the alpha goes on changing from whatever
                // it was in the last step.
                alpha[i] = v >= 0.f ? v / 255.f : changed;
            });
        } else {
            line.each(p.lifePercent, n, [=](int i, float v) {
                const float changed = alpha[i] + change[i] * dt;
                alpha[i] = v >= 0.f ? v / 255.f : changed;
            });
        }
    }
    // Sizes stop at 0, so a particle that shrinks past nothing does not turn inside out.
    auto grow = [n, dt](float* size, const float* delta) {
        for (int i = 0; i < n; ++i) size[i] = std::max(size[i] + delta[i] * dt, 0.f);
    };
    if (separateXYSize_) {
        grow(p.sizeX, p.deltaSizeX);
        grow(p.sizeY, p.deltaSizeY);
    } else {
        grow(p.size, p.deltaSize);
    }
    // Rotations that cannot change also leave the cached cosines and sines valid, so nothing more
    // is needed.
    if (staysPut(p, PA::rotationArray, PA::deltaRotationArray, dt)) return;
    p.clearUniform(PA::rotationArray);
    float* const rotation = p.rotation;
    const float* const spin = p.deltaRotation;
    int moved = 0;
    for (int i = 0; i < n; ++i) {
        const float r = rotation[i] + spin[i] * dt;
        // Collects every bit that differs between old and new rotations. It stays 0 if each change
        // was lost to rounding, and the cached cosines and sines are then not marked stale.
        moved |= std::bit_cast<int>(r) ^ std::bit_cast<int>(rotation[i]);
        rotation[i] = r;
    }
    if (moved != 0) spinsStale_ = true;
}

// --- Emission-zone display (editor preview) ---------------------------------------------------

void ParticleSystemExtend::createAndUpdateCreateZoneShow(int key) {
    // Radius mode shows two pairs of shapes, for the start and the end radius, and gravity mode
    // one pair for the zone. In each pair the even index shows the time picked in the editor and
    // the odd one the running time.
    const bool radius = emitterMode_ != 0;
    const int count = radius ? 4 : 2;
    // This key creates the nodes when they are missing and redraws them. Any other key only
    // updates nodes that already exist, and key 0 hides them.
    if (key == 119) {
        static const eng::Color4F grey{0.7f, 0.7f, 0.7f, 0.4f}, red{0.7f, 0.f, 0.f, 0.4f};
        for (int i = 0; i < count; ++i) {
            const bool preview = i % 2 == 0;
            if (!zoneShow_[i]) {
                zoneShow_[i] = eng::DrawNode::create();
                addChild(zoneShow_[i], preview ? 100 : 101, ZONE_SHOW_TAG);
            }
            eng::DrawNode* node = zoneShow_[i];
            node->clear();
            const eng::Color4F& colour = preview ? grey : red;
            // Shapes are drawn 100 units across, so the scale set below is simply the timeline's
            // value divided by 100: a zone width of 200 gives a scale of 2.
            if (radius || data_->zoneShape == 1)
                node->drawSolidCircle({0.f, 0.f}, 50.f, 0.f, 50, colour);
            else if (data_->zoneShape == 0)
                node->drawSolidRect({-50.f, -50.f}, {50.f, 50.f}, colour);
        }
    }
    // A size of 0 or less is shown at a scale of 0.03, so a zone without width still appears as a
    // thin strip.
    auto scaleOf = [](float v) { return v / 100.f > 0.f ? v / 100.f : 0.03f; };
    // The editor's position is a percentage of the cycle: 50 with a duration of 4 is 2 seconds.
    const float previewTime = library()->previewPercent * duration_ / 100.f;
    for (int i = 0; i < count; ++i) {
        eng::DrawNode* node = zoneShow_[i];
        if (!node) continue;
        node->setVisible(key != 0);
        const float t = i % 2 == 0 ? previewTime : elapsed_;
        if (radius) {
            node->setScale(scaleOf(value(i < 2 ? TL::StartRadius : TL::EndRadius, t, duration_)));
        } else {
            node->setScaleX(scaleOf(value(TL::ZoneWidth, t, duration_)));
            node->setScaleY(scaleOf(value(TL::ZoneHeight, t, duration_)));
        }
    }
}
