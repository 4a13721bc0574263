/*
 * Checks how timelines are read, how the random generators draw, and how emitters make, age and
 * remove particles. The emitter tests share one path: fill an ExtendParticleData set, call load(),
 * fetch the emitter by its path, then call update() by hand with fixed steps so that each count
 * can be worked out beforehand. A set must be complete before load(), and timings are mostly
 * multiples of 0.25 s, which floats hold exactly. The event tests also register a callback with
 * the library and compare what it recorded, update by update.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/director/Scheduler.h"
#include "support/EffectFixture.h"

namespace {

using effecttest::constant;
using effecttest::EffectTest;
using effecttest::library;
using effecttest::TL;

TEST(TimeLineLookup, SegmentsPointsAndTheLineBeyondTheLast) {
    ExtendParticleData::TimeLine line;
    // Each point is a percent of the span and the value there. Time is turned into a percent
    // first: 0.5 s of 2 s is 25 percent, halfway between 10 and 20, so 15.
    line.points = {{0.f, 10.f}, {50.f, 20.f}, {100.f, 0.f}};
    ExtendParticleData::TimeLineChecker c;
    c.bind(&line);
    struct Case {
        float t, duration, expected;
    };
    // Past the last point the last segment's slope goes on instead of stopping at its end value: 3
    // s of 2 s is 150 percent, and falling 20 per 50 percent gives -20.
    for (const Case& k :
         {Case{0.f, 2.f, 10.f}, Case{0.5f, 2.f, 15.f}, Case{1.f, 2.f, 20.f}, Case{1.5f, 2.f, 10.f},
          Case{2.f, 2.f, 0.f}, Case{3.f, 2.f, -20.f}, Case{0.25f, 2.f, 12.5f}})
        EXPECT_FLOAT_EQ(c.getTimeLineValue(k.t, k.duration), k.expected) << k.t;

    ExtendParticleData::TimeLine flat;
    flat.points = {{0.f, 7.f}, {100.f, 7.f}};
    c.bind(&flat);
    // A flat line gives its value exactly, even with a span of 0, where no percent could be worked
    // out.
    EXPECT_EQ(c.getTimeLineValue(5.f, 0.f), 7.f);
    EXPECT_EQ(c.getTimeLineValue(0.3f, 1.f), 7.f);
    // A span of 0 evaluates at percent 0.
    c.bind(&line);
    EXPECT_EQ(c.getTimeLineValue(3.f, 0.f), 10.f);
    // With no timeline bound the checker reads 0.
    c.bind(nullptr);
    EXPECT_EQ(c.getTimeLineValue(1.f, 1.f), 0.f);
}

// A particle keeps its own segment guess: whatever the guess (stale, out of range, another
// particle's), the value is exactly the one a fresh search gives, and the guess is then right.
TEST(TimeLineLookup, TheValueDoesNotDependOnTheSegmentGuess) {
    ExtendParticleData::TimeLine line;
    line.points = {{-10.f, 3.f}, {20.f, 40.f}, {35.f, -7.f}, {70.f, 11.f}, {100.f, 0.5f}};
    // With a span of 1 s these times are percents: about 20, 35 and 70 fall on points, 20.01 just
    // beyond one, 130 past the last and -20 before the first at -10.
    for (float t : {0.f, 0.05f, 0.2f, 0.2001f, 0.35f, 0.5f, 0.7f, 0.99f, 1.f, 1.3f, -0.2f}) {
        int fresh = -1;
        const float want = line.valueAt(t, 1.f, fresh);
        // Five points make segments 0 to 3, so -1, 4, 5 and 99 are out of range and the others are
        // right or stale depending on the time.
        for (int guess : {-1, 0, 1, 2, 3, 4, 5, 99}) {
            int segment = guess;
            EXPECT_EQ(line.valueAt(t, 1.f, segment), want) << t << " guess " << guess;
            EXPECT_EQ(segment, fresh) << t << " guess " << guess;
        }
    }
}

// The read of a timeline over the lives of many particles at once (no search, vector code for
// up to four points, a search beyond) gives every bit of what a search gives: between points, on
// them, before the first and past the last, at -0, infinities and NaN, flat lines included.
TEST(TimeLineLookup, ReadsOverManyLivesAreTheSearchedValues) {
    // The first four tables have two to four points and the last two have five and seven, so both
    // ways of reading are covered. The second table is the flat one.
    const std::vector<std::vector<ExtendParticleData::TimeLinePropertyData>> lines = {
        {{0.f, 100.f}, {100.f, 60.f}},
        {{0.f, 7.f}, {100.f, 7.f}},
        {{0.f, 100.f}, {50.f, 150.f}, {100.f, 80.f}},
        {{-10.f, 3.f}, {20.f, 40.f}, {35.f, -7.f}, {100.f, 0.5f}},
        {{0.f, 255.f}, {10.f, 1.f}, {30.f, 200.f}, {80.f, 200.f}, {100.f, 0.f}},
        {{0.f, 1.f}, {1.f, 2.f}, {2.f, 4.f}, {3.f, 8.f}, {4.f, 16.f}, {5.f, 32.f}, {100.f, 0.f}},
    };
    std::vector<float> percents = {0.f,  -0.f,  0.1f,   1.f,      9.99f,     10.f,  20.f,     33.3f,
                                   35.f, 50.f,  79.99f, 80.f,     99.999f,   100.f, 100.001f, 250.f,
                                   -5.f, -10.f, -11.f,  INFINITY, -INFINITY, NAN};
    // Adds an even sweep from -7 to about 114.4 percent. With the 22 chosen values that makes 222,
    // which is no multiple of four or eight, so a loop taking that many at a time has a remainder
    // to handle.
    for (int i = 0; i < 200; ++i) percents.push_back(static_cast<float>(i) * 0.61f - 7.f);
    const int n = static_cast<int>(percents.size());
    for (const auto& points : lines) {
        ExtendParticleData::TimeLine line;
        line.points = points;
        std::vector<float> got(percents.size(), -1.f);
        // each() reports an index and a value, and storing by index makes the check independent of
        // the order of the calls. An entry it left out would keep the -1 from above.
        ParticleSystemExtend::LifeLine::of(&line).each(percents.data(), n,
                                                       [&](int i, float v) { got[i] = v; });
        for (int i = 0; i < n; ++i) {
            // What a particle's own search gives (a flat line has its one value).
            int segment = -1;
            // For a flat line the expected result is its own value at every percent, infinities
            // and NaN included, so the search is not asked.
            const bool flat = points.size() == 2 && points[0].value == points[1].value;
            const float want =
                flat ? points[0].value
                     : ExtendParticleData::TimeLine::valueAtPercent(
                           points.data(), static_cast<int>(points.size()), percents[i], segment);
            // Bits are compared because == would fail for two equal NaNs and would let -0 pass for
            // 0.
            EXPECT_EQ(std::bit_cast<uint32_t>(got[i]), std::bit_cast<uint32_t>(want))
                << points.size() << " points at " << percents[i] << ": " << got[i] << " vs " << want;
        }
    }
}

TEST(ParticleRandomDraws, LinearGeneratorFromAKnownSeed) {
    ParticleRandom r;
    r.seed = 12345;
    // The draws are compared exactly and two of the three are negative, so this generator is not
    // limited to 0 to 1. The seed left after the first draw is checked too, since each later draw
    // depends on it.
    EXPECT_EQ(r.next(), 0.3299560546875f);
    EXPECT_EQ(r.seed, 1655067934u);
    EXPECT_EQ(r.next(), -0.47515869140625f);
    EXPECT_EQ(r.next(), -0.938232421875f);
}

TEST(EngineRandom, SeededDrawsRepeatAndStayInRange) {
    eng::RandomHelper::seed(42);
    std::vector<float> first;
    for (int i = 0; i < 50; ++i) first.push_back(eng::RandomHelper::random01());
    eng::RandomHelper::seed(42);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(eng::RandomHelper::random01(), first[static_cast<size_t>(i)]);
    for (float f : first) {
        EXPECT_GE(f, 0.f);
        // random01 may return 0 but never 1, while randomInt below includes both of its bounds,
        // which makes the one-value range 4 to 4 valid.
        EXPECT_LT(f, 1.f);
    }
    for (int i = 0; i < 200; ++i) {
        const int v = eng::RandomHelper::randomInt(3, 5);
        EXPECT_GE(v, 3);
        EXPECT_LE(v, 5);
    }
    EXPECT_EQ(eng::RandomHelper::randomInt(4, 4), 4);
}

class EmissionTest : public EffectTest {
protected:
    // Adds a set that keeps cycling every 10 s, so that short tests see no end of the emitter. It
    // leaves the capacity at its default of 20, on which several tests rely.
    ExtendParticleData& emitterSet(const std::string& path, bool continuous) {
        ExtendParticleData& d = add(path);
        d.continuousEmission = continuous;
        d.loopForever = true;
        d.duration = 10.f;
        return d;
    }
};

TEST_F(EmissionTest, ContinuousEmitsOneAtOnceThenAtItsRate) {
    ExtendParticleData& d = emitterSet("c", true);
    constant(d, TL::ParticleCount, 10.f);
    // The rate is ParticleCount over Life. Nobody dies within the 1 s watched, so the particle
    // count equals the number of births.
    constant(d, TL::Life, 2.f);  // 5 a second: one each 0.2 s
    load();
    ParticleSystemQuadExtend* e = emitter("c");
    const std::vector<int> expected = {1, 1, 1};
    for (int count : expected) {
        e->update(0.1f);
        EXPECT_EQ(e->getParticleCount(), count);
    }
    steps(e, 7, 0.1f);
    EXPECT_EQ(e->getParticleCount(), 5);  // 1 s at 5 a second
}

TEST_F(EmissionTest, BurstsWithAndWithoutAnInterval) {
    ExtendParticleData& every = emitterSet("every", false);
    constant(every, TL::ParticleCount, 5.f);
    constant(every, TL::Life, 100.f);
    ExtendParticleData& timed = emitterSet("timed", false);
    constant(timed, TL::ParticleCount, 5.f);
    constant(timed, TL::Life, 100.f);
    constant(timed, TL::BurstInterval, 0.5f);
    load();
    ParticleSystemQuadExtend* a = emitter("every");
    ParticleSystemQuadExtend* b = emitter("timed");
    // Without an interval each update brings a burst of five until the 20 slots are full; the life
    // of 100 s rules out deaths.
    const std::vector<int> everyCounts = {5, 10, 15, 20, 20, 20};
    // Each burst takes three updates of 0.25 s. Having reached exactly 0.5 s after the second is
    // not enough, and the time beyond the interval is not carried over, or the fifth update would
    // already show ten.
    const std::vector<int> timedCounts = {0, 0, 5, 5, 5, 10};
    for (size_t i = 0; i < everyCounts.size(); ++i) {
        a->update(0.25f);
        b->update(0.25f);
        EXPECT_EQ(a->getParticleCount(), everyCounts[i]) << i;
        EXPECT_EQ(b->getParticleCount(), timedCounts[i]) << i;
    }
}

TEST_F(EmissionTest, NoParticleCountTimelineEmitsNothing) {
    // Life is set in both modes, so the missing ParticleCount is what keeps the emitter empty.
    for (bool continuous : {true, false})
        constant(emitterSet(continuous ? "c" : "b", continuous), TL::Life, 1.f);
    load();
    for (const char* path : {"c", "b"}) {
        ParticleSystemQuadExtend* e = emitter(path);
        steps(e, 10, 0.1f);
        EXPECT_EQ(e->getParticleCount(), 0) << path;
    }
}

TEST_F(EmissionTest, LifeOfZeroFillsTheFreeSlotsAtOnce) {
    ExtendParticleData& d = emitterSet("z", true);
    d.totalParticles = 6;
    // As the rate is ParticleCount over Life, a life of 0 has no finite rate and needs a case of
    // its own.
    constant(d, TL::ParticleCount, 6.f);
    int born = 0;
    // The first number is the event id the callback is registered for, the second the percent of
    // the life. At 0 percent the event belongs to the birth itself.
    d.particleEvents = {{7.f, 0.f, "", 0, 0.f, ""}};
    load();
    library()->registerEventCallback(7, [&](int, const std::string&, int, float, const std::string&,
                                            eng::Node*, eng::Node*, float, float) { ++born; });
    ParticleSystemQuadExtend* e = emitter("z");
    e->update(0.1f);
    // All six were made and died in the same update, and none fired its events.
    EXPECT_EQ(e->getParticleCount(), 0);
    EXPECT_EQ(born, 0);
}

TEST_F(EmissionTest, EmissionZones) {
    // Shape 0 is a rectangle, 1 a circle and 2 a named set of points. The 20 particles of a burst
    // fill the default capacity in the first update.
    auto zone = [this](const char* path, int shape, bool outline, float w, float h) -> ExtendParticleData& {
        ExtendParticleData& d = emitterSet(path, false);
        d.zoneShape = shape;
        d.zoneOutlineOnly = outline;
        constant(d, TL::ParticleCount, 20.f);
        constant(d, TL::Life, 10.f);
        constant(d, TL::ZoneWidth, w);
        constant(d, TL::ZoneHeight, h);
        return d;
    };
    zone("rect", 0, false, 40.f, 20.f);
    zone("edge", 0, true, 20.f, 0.f);
    zone("ring", 1, true, 20.f, 20.f);
    zone("disc", 1, false, 20.f, 20.f);
    zone("set", 2, false, 0.f, 0.f).createZoneName = "points";
    // A point is packed with x in the upper 16 bits and y in the lower: here (20, 10). Relative to
    // the reference (16, 16) that is 20 - 16 = 4 and 16 - 10 = 6, the position checked at the end.
    source.createZones.push_back({"points", 16.f, 16.f, {(20u << 16) | 10u}});
    load();
    auto each = [this](const char* path, const std::function<void(float, float)>& check) {
        ParticleSystemQuadExtend* e = emitter(path);
        // A step of 0 s still emits the burst but moves nothing, so the positions read are those
        // of birth.
        e->update(0.f);
        // A failed ASSERT leaves only this lambda, so the remaining zones are still checked.
        ASSERT_EQ(e->getParticleCount(), 20) << path;
        for (int i = 0; i < 20; ++i) check(e->getParticleData().posX[i], e->getParticleData().posY[i]);
    };
    each("rect", [](float x, float y) {
        // Width and height are full sizes around the emitter, so 40 by 20 reaches 20 and 10 to
        // each side. Likewise the circles of size 20 have radius 10, hence the squared distance of
        // 100.
        EXPECT_LE(std::fabs(x), 20.f);
        EXPECT_LE(std::fabs(y), 10.f);
    });
    each("edge", [](float x, float y) {
        EXPECT_LE(std::fabs(x), 10.f);
        // With a height of 0 the outline collapses to a horizontal line, so y is exactly 0.
        EXPECT_EQ(y, 0.f);
    });
    each("ring", [](float x, float y) { EXPECT_NEAR(x * x + y * y, 100.f, 1e-2f); });
    each("disc", [](float x, float y) { EXPECT_LE(x * x + y * y, 100.f + 1e-2f); });
    // The set's y grows downward from its reference point.
    each("set", [](float x, float y) {
        EXPECT_EQ(x, 4.f);
        EXPECT_EQ(y, 6.f);
    });
}

TEST_F(EmissionTest, EvenSpreadAndOneStartColourPerBatch) {
    for (int perCall : {1, 4}) {
        restart();
        ExtendParticleData& d = emitterSet("even", false);
        d.evenSpread = true;
        d.oneStartColorPerBatch = true;
        // Room for two batches of the larger size, 2 x 4.
        d.totalParticles = 8;
        constant(d, TL::ParticleCount, static_cast<float>(perCall));
        constant(d, TL::Life, 10.f);
        constant(d, TL::Angle, 90.f);
        constant(d, TL::SpreadAngle, 30.f);
        constant(d, TL::Speed, 1.f);
        constant(d, TL::StartColorR, 128.f);
        // The wide variation makes separate draws differ, so equal colours within a batch point to
        // one shared draw.
        constant(d, TL::StartColorVarR, 127.f);
        load();
        ParticleSystemQuadExtend* e = emitter("even");
        e->update(0.f);
        e->update(0.f);
        const ParticleDataExtend& p = e->getParticleData();
        ASSERT_EQ(e->getParticleCount(), 2 * perCall);
        for (int i = 0; i < e->getParticleCount(); ++i) {
            const float degrees = std::atan2(p.dirY[i], p.dirX[i]) * 180.f / 3.14159265f;
            // The fan runs from 90 - 30 = 60 degrees, and its 60 degrees are divided by the batch
            // size: four particles get 60, 75, 90 and 105, and 120 is not reached. Each batch
            // starts again at 60, so a batch of one always gets 60.
            EXPECT_NEAR(degrees, 60.f + 15.f * static_cast<float>(i % perCall), 1e-2f) << perCall << " " << i;
            // i - i % perCall is the first particle of the same batch: with four per batch,
            // particle 6 is compared with particle 4.
            EXPECT_EQ(p.colorR[i], p.colorR[i - i % perCall]) << perCall << " " << i;
        }
        e->removeFromParent();
    }
}

TEST_F(EmissionTest, LoopCountOnePausesThenFinishesADurationLater) {
    ExtendParticleData& d = add("once");
    d.duration = 1.f;
    d.loopCount = 1;
    d.totalParticles = 1;
    d.continuousEmission = false;
    constant(d, TL::ParticleCount, 1.f);
    constant(d, TL::Life, 0.5f);
    load();
    ParticleSystemQuadExtend* e = emitter("once");
    int finished = 0;
    e->finishedCallback = [&] { ++finished; };
    // Four updates make exactly 1 s, which does not end the cycle yet; the fifth goes past it and
    // pauses emission. Finishing takes five more updates in the same way, and the callback must
    // come only once.
    for (int update = 1; update <= 10; ++update) {
        e->update(0.25f);
        EXPECT_EQ(e->isPaused(), update >= 5) << update;
        EXPECT_EQ(finished, update >= 10 ? 1 : 0) << update;
    }
    EXPECT_EQ(e->getParticleCount(), 0);
    EXPECT_FALSE(director->getScheduler()->isUpdateScheduled(e));
    EXPECT_EQ(e->getParent(), scene);  // stays: no autoRemoveOnFinish
}

TEST_F(EmissionTest, AutoRemoveOnFinishLeavesTheParent) {
    ExtendParticleData& d = add("gone");
    d.duration = 0.25f;
    d.autoRemoveOnFinish = true;
    d.continuousEmission = false;
    d.totalParticles = 1;
    constant(d, TL::ParticleCount, 1.f);
    constant(d, TL::Life, 0.25f);
    load();
    ParticleSystemQuadExtend* e = emitter("gone");
    int removed = 0;
    e->removedCallback = [&] { ++removed; };
    // Leaving the parent gives up the parent's reference, so the test holds its own to read the
    // emitter afterwards.
    e->retain();
    for (int i = 0; i < 6 && e->getParent(); ++i) e->update(0.25f);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(e->getParent(), nullptr);
    e->release();
}

TEST_F(EmissionTest, StoppedEmitterNeverFinishes) {
    ExtendParticleData& d = add("stop");
    d.duration = 1.f;
    d.continuousEmission = false;
    constant(d, TL::ParticleCount, 3.f);
    constant(d, TL::Life, 0.5f);
    load();
    ParticleSystemQuadExtend* e = emitter("stop");
    int finished = 0;
    e->finishedCallback = [&] { ++finished; };
    e->update(0.1f);
    EXPECT_EQ(e->getParticleCount(), 3);
    // Stopping ends emission at once, but the three live particles play out their 0.5 s. The 10 s
    // that follow are ten times the duration, ample time for a finish that must not come.
    e->stopSystem();
    EXPECT_FALSE(e->isActive());
    steps(e, 100, 0.1f);
    EXPECT_EQ(e->getParticleCount(), 0);
    EXPECT_EQ(finished, 0);
    // A stopped emitter's elapsed time stands at its duration and does not run on with further
    // updates.
    EXPECT_EQ(e->getElapsed(), e->getDuration());
}

TEST_F(EmissionTest, ResetDropsLiveParticlesAndRestartsTheCycle) {
    ExtendParticleData& d = emitterSet("r", false);
    constant(d, TL::ParticleCount, 4.f);
    constant(d, TL::Life, 10.f);
    load();
    ParticleSystemQuadExtend* e = emitter("r");
    steps(e, 3, 0.2f);
    // Paused first, so that the last check shows that a reset also resumes emission. The particles
    // live 10 s, so after 0.6 s only the reset can have removed them.
    e->pauseEmissions();
    e->resetSystem();
    EXPECT_EQ(e->getParticleCount(), 0);
    EXPECT_EQ(e->getElapsed(), 0.f);
    EXPECT_FALSE(e->isPaused());
}

// Events are recorded through a callback registered under id 7.
class EventsTest : public EmissionTest {
protected:
    void SetUp() override {
        EmissionTest::SetUp();
        source.version = 106;
    }
    void record() {
        // The callback reads the member update when it fires, so tests must count their updates in
        // that member and not in a local variable. An entry reads text@update, such as half@4.
        library()->registerEventCallback(
            7, [this](int id, const std::string& text1, int, float, const std::string&, eng::Node* node,
                      eng::Node*, float, float) { fired.push_back(text1 + "@" + std::to_string(update)); });
    }
    std::vector<std::string> fired;
    int update = 0;
};

TEST_F(EventsTest, EmitterEventsAtTheStartAndEndOfEveryCycle) {
    ExtendParticleData& d = emitterSet("ev", false);
    d.duration = 1.f;
    // The end is listed before the start on purpose: the percent decides when each fires, not the
    // place in the list.
    d.systemEvents = {{7.f, 100.f, "end", 0, 0.f, ""}, {7.f, 0.f, "start", 0, 0.f, ""}};
    load();
    record();
    ParticleSystemQuadExtend* e = emitter("ev");
    for (update = 1; update <= 6; ++update) e->update(0.25f);
    // Update 4 reaches 1 s, 100 percent of the cycle. Update 5 fires nothing, and the next cycle's
    // start comes in update 6.
    EXPECT_EQ(fired, (std::vector<std::string>{"start@1", "end@4", "start@6"}));
}

TEST_F(EventsTest, ParticleEventAtHalfOfItsLife) {
    ExtendParticleData& d = emitterSet("pe", false);
    // One slot only, so no later particle can add events of its own.
    d.totalParticles = 1;
    constant(d, TL::ParticleCount, 1.f);
    constant(d, TL::Life, 2.f);
    d.particleEvents = {{7.f, 50.f, "half", 0, 0.f, ""}};
    load();
    record();
    ParticleSystemQuadExtend* e = emitter("pe");
    for (update = 1; update <= 8; ++update) e->update(0.25f);
    // A particle already ages in the update that makes it, so four updates of 0.25 s bring it to 1
    // s, half of its life.
    EXPECT_EQ(fired, (std::vector<std::string>{"half@4"}));
}

TEST_F(EventsTest, ParticleDyingInItsBirthUpdateFiresItsEventsAndIsNeverDrawn) {
    ExtendParticleData& d = emitterSet("short", false);
    d.totalParticles = 1;
    constant(d, TL::ParticleCount, 1.f);
    constant(d, TL::Life, 0.1f);
    constant(d, TL::SizeScale, 100.f);
    // One step of 0.25 s passes both marks of a 0.1 s life, and both must fire in order. This
    // differs from a life of exactly 0, which fires nothing.
    d.particleEvents = {{7.f, 50.f, "mid", 0, 0.f, ""}, {7.f, 100.f, "last", 0, 0.f, ""}};
    load();
    record();
    ParticleSystemQuadExtend* e = emitter("short");
    update = 1;
    e->update(0.25f);
    EXPECT_EQ(fired, (std::vector<std::string>{"mid@1", "last@1"}));
    EXPECT_EQ(e->getParticleCount(), 0);
    e->visit();
    EXPECT_EQ(e->getQuadCommand().getSubmitCount(), 0u);
}

TEST_F(EmissionTest, DeathMovesTheLastParticleAndItsChildEmittersIntoTheFreedSlot) {
    ExtendParticleData& d = emitterSet("p", false);
    d.totalParticles = 3;
    constant(d, TL::ParticleCount, 1.f);
    constant(d, TL::Life, 0.75f);
    constant(add("p\\child"), TL::Life, 1.f);
    load();
    ParticleSystemQuadExtend* e = emitter("p");
    e->addParticleSystem({"child"}, 0);
    // Each particle slot has its own child emitter, made up front for the whole capacity and
    // paused until a particle uses the slot.
    ASSERT_EQ(e->getChildEmitters().at("child").size(), 3u);
    // A copy, because the emitter reorders its own list when particles die.
    const std::vector<ParticleSystemExtend*> before = e->getChildEmitters().at("child");
    for (auto* c : before) EXPECT_TRUE(c->isPaused());
    // One particle per update; the first dies in the third, when the third is born.
    steps(e, 3, 0.25f);
    EXPECT_EQ(e->getParticleCount(), 2);
    const auto& after = e->getChildEmitters().at("child");
    // The two child emitters trade places; nothing is overwritten. The one of the dead particle
    // goes to the free slot at the end and is paused there, ready for the next birth.
    EXPECT_EQ(after[0], before[2]);
    EXPECT_EQ(after[1], before[1]);
    EXPECT_EQ(after[2], before[0]);
    EXPECT_FALSE(after[0]->isPaused());
    EXPECT_FALSE(after[1]->isPaused());
    EXPECT_TRUE(after[2]->isPaused());
    // The moved particle keeps its age: it dies two updates later, after the second.
    const ParticleDataExtend& p = e->getParticleData();
    // The third particle has aged one update, 0.75 - 0.25 = 0.5, and now sits in slot 0; the
    // second has aged two, leaving 0.25.
    EXPECT_FLOAT_EQ(p.timeToLive[0], 0.5f);
    EXPECT_FLOAT_EQ(p.timeToLive[1], 0.25f);
}

// Values every particle shares are read once; a batch unlike the live ones ends that, and each
// particle keeps its own values through the deaths that move the last ones into freed slots.
TEST_F(EmissionTest, ABatchUnlikeTheLiveParticlesKeepsItsOwnValuesThroughDeaths) {
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode == 0 ? "gravity" : "radius");
        restart();
        ExtendParticleData& d = emitterSet("u", false);
        d.emitterMode = mode;
        d.duration = 1.f;
        // Two births per update living at most about five updates make some ten particles at once,
        // so 16 slots never hold back a batch.
        d.totalParticles = 16;
        constant(d, TL::ParticleCount, 2.f);
        // The first half of each cycle emits one kind, the second another (told apart by the life).
        const auto halves = [&d](TL type, float first, float second) {
            // The values switch within one percent of the cycle while updates are ten percent
            // apart. The checks below know just the two kinds and no value in between.
            effecttest::timeline(d, type, {{0.f, first}, {50.f, first}, {51.f, second}, {100.f, second}});
        };
        halves(TL::Life, 0.5f, 0.3f);
        halves(TL::StartColorR, 255.f, 0.f);
        halves(TL::EndColorR, 255.f, 0.f);  // no change over the life
        halves(TL::RadialAccel, 10.f, 20.f);
        halves(TL::RotatePerSecond, 90.f, 45.f);
        constant(d, TL::StartRadius, 10.f);
        constant(d, TL::EndRadius, 40.f);
        constant(d, TL::MoveScale, 100.f);
        load();
        ParticleSystemQuadExtend* e = emitter("u");
        const ParticleDataExtend& p = e->getParticleData();
        bool bothKinds = false;
        for (int step = 0; step < 25; ++step) {
            // A free emitter that moves: each batch starts somewhere else.
            e->setPosition(e->getPosition() + eng::Vec2{3.f, -2.f});
            e->update(0.1f);
            int early = 0;
            for (int i = 0; i < e->getParticleCount(); ++i) {
                // The life at birth is the mark of the kind; every other value is then expected to
                // match it, wherever the particle has been moved.
                const bool first = p.lifeAtBirth[i] == 0.5f;
                early += first;
                EXPECT_EQ(p.colorR[i], first ? 1.f : 0.f) << step << " " << i;
                EXPECT_EQ(e->getQuads()[i].tl.colors.r, first ? 255 : 0) << step << " " << i;
                if (mode == 0) {
                    EXPECT_EQ(p.radialAccel[i], first ? 10.f : 20.f) << step << " " << i;
                } else {
                    // The array holds radians per second despite its name: 90 degrees become about
                    // 1.5708.
                    EXPECT_EQ(p.degreesPerSecond[i], (first ? 90.f : 45.f) * 0.017453292f)
                        << step << " " << i;
                    // Grown from 10 to 40 over its life, at the rate of its life, in each update.
                    EXPECT_EQ(p.deltaRadius[i], 30.f / p.lifeAtBirth[i]) << step << " " << i;
                    // Rounded, because float subtraction may leave a quotient just below the whole
                    // number, which a plain cast would cut to one update too few.
                    const int updates =
                        static_cast<int>(std::lround((p.lifeAtBirth[i] - p.timeToLive[i]) / 0.1f));
                    float radius = 10.f;
                    // Adds step by step, so rounding builds up as it does over the updates. After
                    // three updates the first kind is at 10 + 3 x 0.1 x 60 = 28.
                    for (int k = 0; k < updates; ++k) radius += 0.1f * p.deltaRadius[i];
                    EXPECT_FLOAT_EQ(p.radius[i], radius) << step << " " << i;
                }
            }
            // Notes whether both kinds were ever alive together; without such a step the mixed
            // case would not have been tested.
            bothKinds = bothKinds || (early > 0 && early < e->getParticleCount());
        }
        EXPECT_TRUE(bothKinds);
        // The moving emitter gives every batch another start position, so this array cannot have
        // stayed one shared value.
        EXPECT_FALSE(p.isUniform(ParticleDataExtend::startPosXArray));
        e->removeFromParent();
    }
}

TEST_F(EmissionTest, GrowingTheCapacityGrowsEveryChildList) {
    emitterSet("g", false);
    constant(add("g\\a"), TL::Life, 1.f);
    constant(add("g\\b"), TL::Life, 1.f);
    add("g\\b\\c");
    load();
    ParticleSystemQuadExtend* e = emitter("g");
    EXPECT_EQ(e->getCapacity(), 20);
    e->addParticleSystem({"a"}, 0);
    // A path of two names adds b to every slot of g and then c to every slot of each b. The
    // unknown name after it leaves no entry behind.
    e->addParticleSystem({"b", "c"}, 0);
    e->addParticleSystem({"missing"}, 0);
    EXPECT_EQ(e->getChildEmitters().count("missing"), 0u);
    auto* grandParent = static_cast<ParticleSystemQuadExtend*>(e->getChildEmitters().at("b")[3]);
    EXPECT_EQ(grandParent->getChildEmitters().at("c").size(), 20u);
    EXPECT_EQ(grandParent->getChildEmitters().at("c")[0]->getNamePath(), "g\\b\\c");
    e->setTotalParticles(30);
    EXPECT_EQ(e->getCapacity(), 30);
    EXPECT_EQ(e->getChildEmitters().at("a").size(), 30u);
    EXPECT_EQ(e->getChildEmitters().at("b").size(), 30u);
    // Slot 29 exists only since the growth, so its child was made from the same set as the first
    // ones.
    EXPECT_EQ(e->getChildEmitters().at("a")[29]->getNamePath(), "g\\a");
    // 30 of a and 30 of b; the c emitters hang below b and are not counted.
    EXPECT_EQ(e->getChildrenCount(), 60u);
    // The index buffer must grow with the quads, at six indices and four vertices each: entry 178
    // belongs to the last quad, 29, and names its vertex 118.
    EXPECT_EQ(e->getIndices()[29 * 6 + 4], 29 * 4 + 2);
}

TEST_F(EmissionTest, EmittersScheduleOnTheirNodesScheduler) {
    ExtendParticleData& d = emitterSet("s", false);
    constant(d, TL::ParticleCount, 1.f);
    constant(d, TL::Life, 10.f);
    load();
    ParticleSystemQuadExtend* e = emitter("s");
    EXPECT_TRUE(director->getScheduler()->isUpdateScheduled(e));
    EXPECT_EQ(ParticleSystemExtend::allInstances_.back(), e);
    // Here the director's frames drive the emitter instead of direct calls, one birth per frame,
    // which shows that the scheduler really updates it.
    frames(2);
    EXPECT_EQ(e->getParticleCount(), 2);
    e->removeFromParent();
    // The list is static and shared by all emitters, so it can be empty only if leaving the parent
    // also takes the emitter out of it.
    EXPECT_TRUE(ParticleSystemExtend::allInstances_.empty());
}

}  // namespace
