/*
 * Checks what ParticleSystemQuadExtend draws: the texture cell, corners and colours in its quads,
 * the blend function and the quad command. A test describes parameter sets with single() or add(),
 * adjusts timelines, and calls load() before it creates an emitter. It then advances the emitter
 * with update() and reads quad 0 or the particle arrays at index 0. Tests that loop over cases
 * call restart() before they describe the same path again, and remove the emitter at the end of
 * each round.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/Texture2D.h"
#include "support/EffectFixture.h"

namespace {

using effecttest::constant;
using effecttest::EffectTest;
using effecttest::TL;

// The midpoint of two opposite corners is the centre however the quad is turned.
eng::Vec2 centre(const eng::V3F_C4B_T2F_Quad& q) {
    return {(q.tl.vertices.x + q.br.vertices.x) / 2.f, (q.tl.vertices.y + q.br.vertices.y) / 2.f};
}

class DrawingTest : public EffectTest {
protected:
    // One long-lived particle per burst, drawn at size 10.
    ExtendParticleData& single(const std::string& path) {
        // The life of 100 is far longer than the tests run, so index 0 stays the same particle
        // unless a test shortens it. The returned reference lets the caller change the set
        // further, which must happen before load().
        ExtendParticleData& d = add(path);
        d.loopForever = true;
        d.duration = 100.f;
        d.continuousEmission = false;
        d.totalParticles = 1;
        constant(d, TL::ParticleCount, 1.f);
        constant(d, TL::Life, 100.f);
        constant(d, TL::StartSize, 10.f);
        constant(d, TL::EndSize, -1.f);  // keeps the size
        // Both scales are percentages, so 100 leaves size and movement as they are.
        constant(d, TL::SizeScale, 100.f);
        constant(d, TL::MoveScale, 100.f);
        return d;
    }
    // Cell of a 4 x 2 grid that a quad shows, from its top-left texture coordinate.
    static int cellOf(const eng::V3F_C4B_T2F_Quad& q) {
        // The coordinates are fractions of the texture, so u times 4 is the column and v times 2
        // the row. For u 0.25 and v 0.5 that is 1 + 4 * 1 = cell 5. Rounding absorbs small float
        // errors that a plain cast would turn into the cell before.
        return static_cast<int>(std::lround(q.tl.u * 4)) + 4 * static_cast<int>(std::lround(q.tl.v * 2));
    }
    // The set finds its cells through two names: "puff" is the animation, which in turn names the
    // clip texture "grid". This ends with load(), so the test can create the emitter straight
    // away.
    void animated(int playMode, std::vector<ParticleDynamicSequenceData> sequence) {
        ExtendParticleData& d = single("anim");
        d.textureFile = "ParticleEx/smoke.png";
        d.dynamicTextureName = "puff";
        source.clipTextures.push_back({"grid", "ParticleEx/smoke.png", 4, 2});
        source.dynamicTextures.push_back({"puff", playMode, false, "grid", std::move(sequence)});
        load();
    }
};

TEST_F(DrawingTest, GridCellsAndPlayModes) {
    struct Case {
        int mode;
        std::vector<int> cells;
    };
    // Each of the three cells lasts 2 ticks, and one update uses one tick. After six updates mode
    // 1 stays on the last cell and mode 0 starts again at the first. Mode 7 stays on the first
    // cell throughout.
    for (const Case& c : {Case{1, {0, 0, 1, 1, 2, 2, 2, 2}}, Case{0, {0, 0, 1, 1, 2, 2, 0, 0}},
                          Case{7, {0, 0, 0, 0, 0, 0, 0, 0}}}) {
        restart();
        animated(c.mode, {{0, 2}, {1, 2}, {2, 2}});
        ParticleSystemQuadExtend* e = emitter("anim");
        std::vector<int> shown;
        for (size_t i = 0; i < c.cells.size(); ++i) {
            e->update(0.1f);
            shown.push_back(cellOf(e->getQuads()[0]));
        }
        EXPECT_EQ(shown, c.cells) << "play mode " << c.mode;
        e->removeFromParent();
    }
}

TEST_F(DrawingTest, CellFiveOfAFourByTwoGrid) {
    animated(0, {{5, 3}});
    ParticleSystemQuadExtend* e = emitter("anim");
    e->update(0.1f);
    const auto& q = e->getQuads()[0];
    // Cell 5 is column 1 of row 1, counted from 0: u runs from 1/4 to 2/4 and v from 1/2 to 1.
    EXPECT_FLOAT_EQ(q.tl.u, 0.25f);
    EXPECT_FLOAT_EQ(q.tl.v, 0.5f);
    EXPECT_FLOAT_EQ(q.br.u, 0.5f);
    EXPECT_FLOAT_EQ(q.br.v, 1.0f);
    EXPECT_FLOAT_EQ(q.bl.u, 0.25f);
    EXPECT_FLOAT_EQ(q.bl.v, 1.0f);
}

TEST_F(DrawingTest, AStepOfNoTicksIsNeverLeft) {
    animated(0, {{3, 0}, {1, 2}});
    ParticleSystemQuadExtend* e = emitter("anim");
    steps(e, 5, 0.1f);
    EXPECT_EQ(cellOf(e->getQuads()[0]), 3);
    // The count starts at 0 and drops by one with each update, so five updates leave it at -5.
    // Going below zero does not move the cursor on to the next step.
    EXPECT_EQ(e->getParticleData().frameCursor[0], 0);
    EXPECT_EQ(e->getParticleData().frameTicksLeft[0], -5);
}

TEST_F(DrawingTest, PackedTexturesAndTheirCells) {
    source.packedTextures.push_back({"atlas", "ParticleEx/atlas.png", {{"spark", {{32, 0, 32, 16}}}, {"grid", {{0, 32, 16, 16}}}}});
    ExtendParticleData& plain = single("plain");
    plain.packedName = "atlas";
    // With a packed texture set, textureFile names a frame in the atlas and not a file.
    plain.textureFile = "spark";
    ExtendParticleData& cells = single("cells");
    cells.packedName = "atlas";
    cells.dynamicTextureName = "puff";
    source.clipTextures.push_back({"clip", "grid", 4, 2});
    source.dynamicTextures.push_back({"puff", 0, false, "clip", {{0, 2}, {5, 2}}});
    ExtendParticleData& missing = single("missing");
    missing.packedName = "atlas";
    missing.textureFile = "nothing";
    load();
    ParticleSystemQuadExtend* a = emitter("plain");
    ASSERT_NE(a->getTexture(), nullptr);
    EXPECT_EQ(a->getTexture()->getPixelsWide(), 64);
    // The frame begins at pixel 32 of 64, so u runs from 0.5 to 1; its height of 16 gives v up to
    // 0.25.
    EXPECT_FLOAT_EQ(a->getQuads()[0].tl.u, 0.5f);
    EXPECT_FLOAT_EQ(a->getQuads()[0].br.u, 1.f);
    EXPECT_FLOAT_EQ(a->getQuads()[0].br.v, 0.25f);

    ParticleSystemQuadExtend* b = emitter("cells");
    ASSERT_NE(b->getCellList(), nullptr);
    b->update(0.1f);
    // Cell 0 is the whole "grid" rectangle, at y 32 and 16 wide, which gives v 0.5 and u up to
    // 16/64 = 0.25. The 4 by 2 of the clip texture does not divide it further.
    EXPECT_FLOAT_EQ(b->getQuads()[0].tl.v, 0.5f);
    EXPECT_FLOAT_EQ(b->getQuads()[0].br.u, 0.25f);
    // Cell 5 lies past the list of one rectangle: skipped, the quad keeps what it showed.
    steps(b, 2, 0.1f);
    // That makes three updates: the first two belong to cell 0, and the third moves on to the step
    // with cell 5.
    EXPECT_FLOAT_EQ(b->getQuads()[0].tl.v, 0.5f);

    EXPECT_EQ(emitter("missing")->getTexture(), nullptr);
}

TEST_F(DrawingTest, BlendingFollowsTheTexture) {
    ExtendParticleData& d = single("b");
    d.textureFile = "ParticleEx/spark.png";  // a PNG: premultiplied alpha
    constant(d, TL::StartColorR, 255.f);
    constant(d, TL::StartColorG, 255.f);
    constant(d, TL::StartColorB, 255.f);
    // Start and end alpha are equal, so the colour does not drift with the particle's age and can
    // be compared exactly.
    constant(d, TL::StartColorA, 128.f);
    constant(d, TL::EndColorA, 128.f);
    constant(d, TL::EndColorR, 255.f);
    constant(d, TL::EndColorG, 255.f);
    constant(d, TL::EndColorB, 255.f);
    load();
    ParticleSystemQuadExtend* e = emitter("b");
    EXPECT_EQ(e->getBlendFunc(), (eng::BlendFunc{1, 771}));
    EXPECT_TRUE(e->isOpacityModifyRGB());
    e->update(0.1f);
    // The colour is multiplied by alpha here: 255 * 128 / 255 = 128 in each channel.
    EXPECT_EQ(e->getQuads()[0].tl.colors, (eng::Color4B{128, 128, 128, 128}));

    // A texture without premultiplied alpha turns (1, 771) into (770, 771), colours without a.
    e->setTexture(eng::Texture2D::create(16, 16));
    EXPECT_EQ(e->getBlendFunc(), (eng::BlendFunc{770, 771}));
    EXPECT_FALSE(e->isOpacityModifyRGB());
    // An update of no time rewrites the quads without ageing the particle, which brings the new
    // colour rule into them.
    e->update(0.f);
    EXPECT_EQ(e->getQuads()[0].tl.colors, (eng::Color4B{255, 255, 255, 128}));

    e->setBlendAdditive(true);
    EXPECT_TRUE(e->isBlendAdditive());
    e->setBlendAdditive(false);
    // Turning additive blending off gives back the pair that suits the current texture, not the
    // (1, 771) from the start.
    EXPECT_EQ(e->getBlendFunc(), (eng::BlendFunc{770, 771}));
}

TEST_F(DrawingTest, DisplayedColourAndOwnOpacityWithoutOpacityModifyingColour) {
    single("c");
    load();
    eng::Node* parent = eng::Node::create();
    parent->setCascadeColorEnabled(true);
    scene->addChild(parent);
    ParticleSystemQuadExtend* e = emitter("c", parent);
    parent->setColor(eng::Color3B(255, 0, 0));
    // The red comes down from the parent through the cascade, while alpha comes from the emitter's
    // own opacity. Since opacity does not modify the colour, red stays 255 and is not lowered to
    // 128.
    e->setOpacity(128);
    EXPECT_FALSE(e->isOpacityModifyRGB());
    e->update(0.1f);
    EXPECT_EQ(e->getQuads()[0].tl.colors, (eng::Color4B{255, 0, 0, 128}));
}

TEST_F(DrawingTest, DrawnPositionByPositionType) {
    for (int type : {2, 0, 1}) {
        restart();
        ExtendParticleData& d = single("pos");
        d.positionType = type;
        constant(d, TL::Speed, 10.f);
        load();
        ParticleSystemQuadExtend* e = emitter("pos");
        e->setPosition(100.f, 50.f);
        e->update(1.f);  // born at the emitter, moved 10 along x
        e->setPosition(500.f, 500.f);
        // No time passes, so the particle itself stays put and only its place relative to the
        // moved emitter is worked out again.
        e->update(0.f);
        const eng::Vec2 c = centre(e->getQuads()[0]);
        // Grouped: 10 right of the emitter whatever it does; free: where it was born in the
        // world; relative: where it was born in the parent.
        const float x = type == 2 ? 10.f : -390.f;
        // Quads are relative to the emitter. A particle born at (100, 50) and moved 10 along x is
        // at (110, 50), and seen from (500, 500) that is (-390, -450).
        const float y = type == 2 ? 0.f : -450.f;
        EXPECT_NEAR(c.x, x, 1e-3f) << type;
        EXPECT_NEAR(c.y, y, 1e-3f) << type;
        e->removeFromParent();
    }
}

TEST_F(DrawingTest, MoveScaleOfHalfAndNothing) {
    for (float scale : {50.f, 0.f}) {
        restart();
        ExtendParticleData& d = single("m");
        constant(d, TL::Speed, 10.f);
        constant(d, TL::GravityX, 4.f);
        constant(d, TL::MoveScale, scale);
        load();
        ParticleSystemQuadExtend* e = emitter("m");
        e->update(1.f);
        const ParticleDataExtend& p = e->getParticleData();
        // Gravity is added to the velocity before the move, so one second gives 10 + 4 = 14. The
        // scale applies to the distance only: 7 at 50 percent and 0 at 0, with the velocity at 14
        // both times.
        EXPECT_FLOAT_EQ(p.posX[0], 14.f * scale / 100.f) << scale;
        EXPECT_FLOAT_EQ(p.dirX[0], 14.f) << scale;
        e->removeFromParent();
    }
}

TEST_F(DrawingTest, AlphaOverLifeReplacesOnlyWhenNotNegative) {
    for (float alpha : {-1.f, 255.f}) {
        restart();
        ExtendParticleData& d = single("a");
        constant(d, TL::Life, 1.f);
        constant(d, TL::StartColorR, 255.f);
        constant(d, TL::StartColorA, 255.f);
        constant(d, TL::AlphaOverLife, alpha);
        load();
        ParticleSystemQuadExtend* e = emitter("a");
        e->update(0.25f);
        // A quarter of the life has passed, so the plain fade has reached 0.75. A timeline value
        // of 255 takes its place and gives 1, while -1 leaves the fade alone.
        EXPECT_FLOAT_EQ(e->getParticleData().colorA[0], alpha < 0 ? 0.75f : 1.f) << alpha;
        e->removeFromParent();
    }
}

TEST_F(DrawingTest, HeadingTurnTurnsTheVelocityClockwiseEachUpdate) {
    ExtendParticleData& d = single("h");
    constant(d, TL::Speed, 10.f);
    constant(d, TL::HeadingTurn, 90.f);
    load();
    ParticleSystemQuadExtend* e = emitter("h");
    // The turn is made per update and not per second, so even an update of no time turns the
    // velocity by the full 90 degrees.
    e->update(0.f);
    const ParticleDataExtend& p = e->getParticleData();
    // From +x to -y, near enough: the turn takes 3.14 for pi.
    EXPECT_NEAR(p.dirX[0], 0.f, 0.02f);
    EXPECT_NEAR(p.dirY[0], -10.f, 1e-3f);
    e->update(0.f);
    EXPECT_NEAR(p.dirX[0], -10.f, 1e-3f);
    // The small error of each turn adds up, which is why the tolerance is wider after the second
    // one.
    EXPECT_NEAR(p.dirY[0], 0.f, 0.05f);
}

TEST_F(DrawingTest, WithoutASizeScaleTimelineQuadsHaveNoSize) {
    ExtendParticleData& d = single("s");
    // Without this timeline the scale counts as nothing and not as 100 percent, so opposite
    // corners fall together.
    d.timeLines.erase(static_cast<int>(TL::SizeScale));
    load();
    ParticleSystemQuadExtend* e = emitter("s");
    e->update(0.1f);
    const auto& q = e->getQuads()[0];
    EXPECT_EQ(q.tl.vertices.x, q.br.vertices.x);
    EXPECT_EQ(q.tl.vertices.y, q.br.vertices.y);
}

TEST_F(DrawingTest, QuadCornersIndicesAndTheCommand) {
    ExtendParticleData& d = single("q");
    // Start and end spin are the same, so the angle is 90 degrees at any age.
    constant(d, TL::StartSpin, 90.f);
    constant(d, TL::EndSpin, 90.f);
    load();
    ParticleSystemQuadExtend* e = emitter("q");
    e->update(0.1f);
    const auto& q = e->getQuads()[0];
    // Size 10 turned 90 degrees clockwise: top-left comes to the top right.
    EXPECT_NEAR(q.tl.vertices.x, 5.f, 1e-4f);
    EXPECT_NEAR(q.tl.vertices.y, 5.f, 1e-4f);
    EXPECT_NEAR(q.bl.vertices.x, -5.f, 1e-4f);
    EXPECT_NEAR(q.bl.vertices.y, 5.f, 1e-4f);
    const uint16_t* idx = e->getIndices();
    // The two triangles, 0 1 2 and 3 2 1, share the edge between corners 1 and 2.
    EXPECT_EQ((std::vector<uint16_t>(idx, idx + 6)), (std::vector<uint16_t>{0, 1, 2, 3, 2, 1}));
    scene->visit();
    const eng::QuadCommand& cmd = e->getQuadCommand();
    EXPECT_EQ(cmd.getSubmitCount(), 1u);
    EXPECT_EQ(cmd.getQuadCount(), 1u);
    // The command points at the emitter's own quads and holds no copy of them.
    EXPECT_EQ(cmd.getQuads(), e->getQuads());
    EXPECT_EQ(cmd.getGLProgramState()->getProgramName(), eng::GLProgramState::POSITION_TEXTURE_COLOR_NO_MVP);
    EXPECT_EQ(e->getDescription(), "<ParticleSystemQuadExtend | Tag = -1, Total Particles = 1>");
    e->setVisible(false);
    scene->visit();
    // A hidden emitter submits nothing, so the count stays at the 1 from the first visit.
    EXPECT_EQ(cmd.getSubmitCount(), 1u);
}

TEST_F(DrawingTest, ShaderStatePassesToChildEmitters) {
    single("p");
    // The child's set is stored under the parent's path and its own name, joined by a backslash;
    // the emitter below is asked for it by the short name "k".
    constant(add("p\\k"), TL::Life, 1.f);
    load();
    ParticleSystemQuadExtend* e = emitter("p");
    e->addParticleSystem({"k"}, 0);
    eng::GLProgramState* state = eng::GLProgramState::create("custom");
    e->setGLProgramState(state);
    // The child was added before the state was set, and it holds the very same state object as its
    // parent.
    EXPECT_EQ(e->getChildEmitters().at("k")[0]->getGLProgramState(), state);
}

}  // namespace
