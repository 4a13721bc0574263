// The quads the effects draw, frame by frame on a fixed seed, against a record: reworking the
// particle update must leave every bit of every position, texture coordinate and colour.
// MORDAVEL_RECORD_QUADS=1 writes the record afresh, for a change meant to move them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench/BenchParticles.h"
#include "effects/ParticleGroup.h"
#include "engine/base/Random.h"
#include "support/EffectFixture.h"

namespace {

using effecttest::constant;
using effecttest::EffectTest;
using effecttest::library;
using effecttest::timeline;
using effecttest::TL;

// The path is built from the content directory given at compile time, so the record is found
// whatever the working directory is.
const std::string RECORD = std::string(MORDAVEL_CONTENT_DIR) + "/../tests/effects/particle_quads.txt";
// Sixty steps of a sixtieth make one second of play. Changing either value changes the frames and
// calls for a new record.
constexpr int STEPS = 60;
constexpr float DT = 1.f / 60.f;

// A 32-bit FNV-1a hash: each byte is XORed in, then the value is multiplied, wrapping on overflow.
// The result depends on the order of the bytes, so the order in which fields are fed is part of
// the record.
struct Fnv {
    uint32_t h = 2166136261u;
    void bytes(const void* data, size_t n) {
        const auto* b = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 16777619u;
    }
    // The float's bytes are hashed, not its value, so a change in the last bit shows, and 0 and -0
    // count as different.
    void f(float v) { bytes(&v, sizeof v); }
};

// One frame of one effect: live particles and a digest of each field of their quads.
struct Frame {
    int count = 0;
    uint32_t positions = 0, uvs = 0, colours = 0;
    // The defaulted comparison covers the count and all three digests.
    bool operator==(const Frame&) const = default;
};
using Key = std::pair<std::string, int>;  // effect, step
using Record = std::map<Key, Frame>;

// Walks the tree depth first, the node before its children, feeding one set of hashes throughout.
// Reordering children therefore changes the digests even when the picture looks the same.
void digest(const eng::Node* node, Fnv& pos, Fnv& uv, Fnv& colour, int& count) {
    if (const auto* e = dynamic_cast<const ParticleSystemQuadExtend*>(node)) {
        const int n = e->getParticleCount();
        count += n;
        // The emitter's own count goes into the position hash, so the same quads divided
        // differently among emitters give another digest. An emitter with no particles leaves its
        // mark too.
        pos.bytes(&n, sizeof n);
        // Just the first n quads belong to live particles; anything behind them may be left over
        // from earlier frames and must stay out of the hash.
        for (int i = 0; i < n; ++i) {
            const eng::V3F_C4B_T2F_Quad& q = e->getQuads()[i];
            for (const eng::V3F_C4B_T2F* v : {&q.tl, &q.bl, &q.tr, &q.br}) {
                pos.f(v->vertices.x);
                pos.f(v->vertices.y);
                pos.f(v->vertices.z);
                uv.f(v->u);
                uv.f(v->v);
                colour.bytes(&v->colors, sizeof v->colors);
            }
        }
    }
    for (const eng::Node* child : node->getChildren())
        if (child) digest(child, pos, uv, colour, count);
}

Frame frameOf(const eng::Node* root) {
    // Three separate hashes, so that a mismatch can say which field moved rather than merely that
    // something did.
    Fnv pos, uv, colour;
    Frame f;
    digest(root, pos, uv, colour, f.count);
    f.positions = pos.h;
    f.uvs = uv.h;
    f.colours = colour.h;
    return f;
}

Record readRecord() {
    Record r;
    // A file that cannot be opened gives an empty record, which compare() reports as a failure and
    // appendRecord() takes as a fresh start.
    std::ifstream in(RECORD);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        std::string name;
        int step = 0;
        Frame f;
        // The name ends at the first blank, so effect names must contain none. Step and count are
        // read as decimal; std::hex applies from the digests on.
        s >> name >> step >> f.count >> std::hex >> f.positions >> f.uvs >> f.colours;
        // A line that does not parse in full is left out, so a half-read frame cannot enter the
        // map.
        if (s) r[{name, step}] = f;
    }
    return r;
}

bool recording() {
    const char* v = std::getenv("MORDAVEL_RECORD_QUADS");
    // Recording needs exactly "1"; an unset variable or another value such as "0" compares as
    // usual.
    return v && std::strcmp(v, "1") == 0;
}

// Adds this run's frames to the record file (each test writes its own effects).
void appendRecord(const Record& frames) {
    // The old record has to be read before the output stream is opened, because trunc empties the
    // file. Frames of effects not played in this run are then written back unchanged.
    Record all = readRecord();
    for (const auto& [key, f] : frames) all[key] = f;
    std::ofstream out(RECORD, std::ios::trunc);
    for (const auto& [key, f] : all) {
        char line[160];
        std::snprintf(line, sizeof line, "%s %d %d %08x %08x %08x\n", key.first.c_str(), key.second, f.count,
                      f.positions, f.uvs, f.colours);
        out << line;
    }
}

void compare(const Record& frames) {
    // While recording, nothing is compared, so the test passes whatever the quads look like.
    if (recording()) {
        appendRecord(frames);
        return;
    }
    const Record recorded = readRecord();
    ASSERT_FALSE(recorded.empty()) << "no record in " << RECORD;
    std::map<std::string, int> failures;
    // The loop runs over the frames just played. Recorded effects that were not played are not
    // reported, while played frames missing from the record fail one by one.
    for (const auto& [key, f] : frames) {
        const auto& [name, step] = key;
        auto it = recorded.find(key);
        if (it == recorded.end()) {
            ADD_FAILURE() << name << " step " << step << ": not in the record";
            continue;
        }
        const Frame& want = it->second;
        // The counter rises on a mismatch alone, since the equality is tested first. An effect
        // that differs from step 10 to 60 is reported for steps 10, 11 and 12, and the rest is
        // passed over.
        if (f == want || ++failures[name] > 3) continue;  // the first few differences of each effect
        std::string fields;
        if (f.count != want.count)
            fields +=
                " particles " + std::to_string(f.count) + " (recorded " + std::to_string(want.count) + ")";
        if (f.positions != want.positions) fields += " positions";
        if (f.uvs != want.uvs) fields += " texture coordinates";
        if (f.colours != want.colours) fields += " colours";
        ADD_FAILURE() << name << " step " << step << " differs in:" << fields;
    }
}

// Plays the node for the record's steps, moving it a little each frame so that free and
// relative particles part from the emitter.
void play(const std::string& name, eng::Node* node, Record& frames) {
    for (int step = 1; step <= STEPS; ++step) {
        // The node moves before the step, so emission in this frame already sees the new place.
        // Over the 60 steps it travels 180 to the right and 120 down.
        node->setPosition(node->getPosition() + eng::Vec2{3.f, -2.f});
        eng::Director::getInstance()->stepFrame(DT);
        // The digest is taken after the step, so step 1 already holds one frame of simulation.
        frames[{name, step}] = frameOf(node);
    }
}

void seed(uint32_t s) {
    // Both random sources are seeded, the C library's and the engine's; leaving either out could
    // let the quads vary from run to run.
    std::srand(s);
    eng::RandomHelper::seed(s);
}

class QuadRecord : public EffectTest {};

TEST_F(QuadRecord, EveryGroupOfTheSampleContent) {
    ASSERT_TRUE(library()->initWithFile("ParticleEx/particle.bin"));
    Record frames;
    for (const auto& [name, data] : library()->getLibrary().groups) {
        // Seeding anew for each group keeps its digests independent of how many random numbers the
        // groups before it used.
        seed(7);
        ParticleGroup* group = library()->createParticleGroupByName(name);
        ASSERT_NE(group, nullptr) << name;
        // A group may finish and leave the scene by itself within the 60 steps. The reference
        // keeps it alive for the digests and for the removal afterwards.
        group->retain();
        group->setPosition(540.f, 960.f);
        scene->addChild(group);
        play(name, group, frames);
        group->removeFromParent();
        group->release();
    }
    compare(frames);
}

// The benchmark's emitters and sets that take the paths the content leaves out: heading from
// the motion in both modes, separate width and height, spin, bursts, a tinted emitter.
TEST_F(QuadRecord, EmittersOfEveryMotion) {
    // This replaces the fixture's library as a whole, so it has to come before the sets added
    // below, which would otherwise be lost.
    source = benchfx::library();
    source.version = 106;
    ExtendParticleData& dir = add("x\\direction");
    dir.rotationIsDir = true;
    // With separate axes, width and height take their own start, end and scale tracks, so this set
    // fills in the X and Y tracks and not the common size ones.
    dir.separateXYSize = true;
    dir.positionType = 0;
    dir.totalParticles = 40;
    dir.textureFile = "ParticleEx/spark.png";
    constant(dir, TL::ParticleCount, 40.f);
    constant(dir, TL::Life, 0.6f);
    constant(dir, TL::LifeVar, 0.2f);
    constant(dir, TL::AngleVar, 180.f);
    constant(dir, TL::Speed, 150.f);
    constant(dir, TL::GravityX, 30.f);
    constant(dir, TL::GravityY, -200.f);
    constant(dir, TL::RadialAccel, 40.f);
    constant(dir, TL::RadialAccelVar, 20.f);
    constant(dir, TL::TangentialAccel, -30.f);
    constant(dir, TL::RadialAccelScale, 100.f);
    timeline(dir, TL::TangentialAccelScale, {{0, 50}, {100, 150}});
    constant(dir, TL::StartSizeX, 20.f);
    constant(dir, TL::StartSizeXVar, 5.f);
    constant(dir, TL::EndSizeX, 2.f);
    constant(dir, TL::StartSizeY, 8.f);
    constant(dir, TL::EndSizeY, 30.f);
    timeline(dir, TL::SizeXScale, {{0, 50}, {30, 120}, {100, 100}});
    timeline(dir, TL::SizeYScale, {{0, 100}, {60, 40}, {100, 90}});
    timeline(dir, TL::MoveScale, {{0, 100}, {40, 70}, {100, 130}});
    constant(dir, TL::StartColorR, 200.f);
    constant(dir, TL::StartColorG, 100.f);
    constant(dir, TL::StartColorB, 50.f);
    constant(dir, TL::StartColorA, 255.f);
    constant(dir, TL::StartColorVarG, 60.f);
    constant(dir, TL::EndColorR, 20.f);
    constant(dir, TL::EndColorA, 40.f);

    ExtendParticleData& radius = add("x\\radius");
    radius.emitterMode = 1;
    radius.rotationIsDir = true;
    radius.positionType = 1;
    // Emission in bursts: 10 particles every 0.2 s. With lives of up to 0.6 s about three bursts
    // overlap, which the total of 30 has room for.
    radius.continuousEmission = false;
    radius.totalParticles = 30;
    radius.textureFile = "ParticleEx/spark.png";
    radius.blendFunc = {770, 771};
    constant(radius, TL::ParticleCount, 10.f);
    constant(radius, TL::BurstInterval, 0.2f);
    constant(radius, TL::Life, 0.5f);
    constant(radius, TL::LifeVar, 0.1f);
    constant(radius, TL::AngleVar, 180.f);
    constant(radius, TL::StartRadius, 10.f);
    constant(radius, TL::StartRadiusVar, 5.f);
    constant(radius, TL::EndRadius, 160.f);
    constant(radius, TL::RotatePerSecond, 120.f);
    constant(radius, TL::RotatePerSecondVar, 60.f);
    constant(radius, TL::StartSize, 16.f);
    constant(radius, TL::EndSize, 6.f);
    timeline(radius, TL::SizeScale, {{0, 100}, {50, 200}, {100, 50}});
    timeline(radius, TL::MoveScale, {{0, 100}, {100, 50}});
    // Opacity over a particle's life, from 0 up to 255 early on and back to 0, so the colour
    // digest changes from frame to frame even without a change of hue.
    timeline(radius, TL::AlphaOverLife, {{0, 0}, {20, 255}, {100, 0}});

    ExtendParticleData& spin = add("x\\spin");
    spin.positionType = 2;
    spin.endColorMode = 2;
    spin.totalParticles = 24;
    spin.textureFile = "ParticleEx/smoke.png";
    spin.blendFunc = {770, 771};
    constant(spin, TL::ParticleCount, 24.f);
    constant(spin, TL::Life, 0.8f);
    constant(spin, TL::AngleVar, 60.f);
    constant(spin, TL::Angle, 270.f);
    constant(spin, TL::Speed, 80.f);
    constant(spin, TL::SpeedVar, 40.f);
    // Start and end spin differ, and the variances give each particle its own turn, so the corners
    // of the quads rotate at different rates.
    constant(spin, TL::StartSpin, 30.f);
    constant(spin, TL::StartSpinVar, 90.f);
    constant(spin, TL::EndSpin, 400.f);
    constant(spin, TL::SpinOffsetVar, 45.f);
    constant(spin, TL::StartSize, 30.f);
    constant(spin, TL::StartSizeVar, 10.f);
    constant(spin, TL::EndSize, 60.f);
    constant(spin, TL::SizeScale, 100.f);
    constant(spin, TL::MoveScale, 100.f);
    constant(spin, TL::StartColorR, 255.f);
    constant(spin, TL::StartColorG, 255.f);
    constant(spin, TL::StartColorB, 255.f);
    constant(spin, TL::StartColorA, 255.f);
    constant(spin, TL::EndColorA, 0.f);
    constant(spin, TL::EndColorG, 0.f);
    load();

    Record frames;
    int k = 0;
    for (const ExtendParticleData& d : source.particleDatas) {
        // The seed follows from the place in the list: the first set gets 11, the second 12.
        // Inserting a set shifts the seeds of those behind it, whose frames then need recording
        // again; new sets belong at the end.
        seed(11 + static_cast<uint32_t>(k++));
        ParticleSystemQuadExtend* e = emitter(d.namePath);
        e->setPosition(540.f, 960.f);
        // One emitter gets a tint and partial opacity of its own, so the record also covers how
        // node colour mixes into the particle colours.
        if (d.namePath == "x\\spin") {
            e->setColor({200, 150, 100});
            e->setOpacity(180);
        }
        play(d.namePath, e, frames);
        // Each emitter is taken out before the next is made, so that later steps do not update it
        // and draw on the shared random numbers.
        e->removeFromParent();
    }
    // The comparison waits until all sets have played, so one run reports or records every effect
    // together.
    compare(frames);
}

}  // namespace
