// Clip and skeleton players: completion after the frame count or duration (so headless runs
// progress), looping ends, boxes per animation, and files that fail to load.
#include <gtest/gtest.h>

#include <array>

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/support/CountingNew.h"
#include "support/FwTestSupport.h"
#include "tools/lib/CoreFormatWriters.h"
#include "zelmoCore/AniPlayer.h"
#include "zelmoCore/Spine.h"

namespace {
// Small clip and skeleton files are written to a temporary data folder, loaded as AniPlayer and
// Spine, and advanced in steps of 1/60 s, by direct update calls or by director and scheduler
// frames. The checks count end reports, frames, boxes, child sprites and memory allocations.
// Loaded files sit in static caches and the players in the autorelease pool, so the fixture
// empties both around its tests. The AniClipFile tests skip the fixture and pass text straight to
// the parser.
constexpr float kFrame = 1.f / 60.f;

class PlayersTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::getInstance();  // the nodes made here need one
        AniClipFile clip;
        // The values are the frame count, the collision box and the attack box. Animation 0
        // therefore ends after three steps of kFrame and has an empty attack box.
        clip.animations[0] = {3, eng::Rect(-10, -20, 20, 40), eng::Rect()};
        clip.animations[5] = {2, eng::Rect(0, 0, 8, 8), eng::Rect(-1, -1, 2, 2)};
        data.write("ANIMATION/ship.actor", writers::clipFile(clip));
        data.write("ANIMATION/7.actor", writers::clipFile(clip));
        // A frame count of 0 is refused when the file is loaded, which makes this the damaged file
        // of the tests.
        data.write("ANIMATION/bad.actor", "{\"animations\":[{\"id\":0,\"frames\":0}]}");
        SpineFile sp;
        sp.animations = {{"first", 0.5f}, {"boom", 0.25f}};
        data.write("EFFECT/fx.json", writers::spineFile(sp));
        // The caches outlive a test, so a clip or skeleton loaded earlier under the same name
        // could otherwise be used in place of the file just written.
        AniPlayer::clearClipCache();
        Spine::clearSkeletonCache();
    }
    void TearDown() override {
        // The pool goes first, so the players it holds are released before the caches they were
        // loaded through are emptied.
        eng::AutoreleasePool::current().clear();
        AniPlayer::clearClipCache();
        Spine::clearSkeletonCache();
    }
    fwtest::TempData data{"players"};
};

TEST_F(PlayersTest, PlayOnceEndsAfterItsFrameCount) {
    auto* p = AniPlayer::create("ship", 0, 0, true, BaseAniPlayer::Once, 0);
    ASSERT_NE(p, nullptr);
    int overs = 0;
    p->setPlayOverFunction([&] { ++overs; });
    p->update(kFrame);
    p->update(kFrame);
    EXPECT_EQ(overs, 0);
    p->update(kFrame);  // the third frame has been shown
    EXPECT_EQ(overs, 1);
    EXPECT_TRUE(p->getCurrentPlayer()->isPlayOver());
    for (int i = 0; i < 10; ++i) p->update(kFrame);
    EXPECT_EQ(overs, 1);
    // A finished clip rests on its last frame: index 2 of three, counted from 0.
    EXPECT_EQ(p->getCurrentPlayer()->getCurrentFrame(), 2);
}

TEST_F(PlayersTest, LoopReportsEveryCycleAndRestartRules) {
    auto* p = AniPlayer::create("ship", 5);
    ASSERT_NE(p, nullptr);
    int overs = 0;
    p->setPlayOverFunction([&] { ++overs; });
    for (int i = 0; i < 6; ++i) p->update(kFrame);
    // Six steps through a two-frame loop make three full cycles, each with its own report.
    EXPECT_EQ(overs, 3);
    EXPECT_EQ(p->getAttackBox(), eng::Rect(-1, -1, 2, 2));

    // Moves off frame 0, so that going on (frame 1) and restarting (frame 0) can be told apart
    // below.
    p->update(kFrame);
    EXPECT_EQ(p->getCurrentPlayer()->getCurrentFrame(), 1);
    p->setActionID(5, false, 0);  // same animation, no restart: goes on
    EXPECT_EQ(p->getCurrentPlayer()->getCurrentFrame(), 1);
    p->setActionID(5, true, 0);
    EXPECT_EQ(p->getCurrentPlayer()->getCurrentFrame(), 0);

    p->setActionID(0, true, 0);
    EXPECT_EQ(p->getCollisionBox(), eng::Rect(-10, -20, 20, 40));
    // The content size follows the collision box of the animation showing: 20 by 40 for animation
    // 0.
    EXPECT_EQ(p->getContentSize(), eng::Size(20, 40));
    EXPECT_EQ(p->getAttackBox(), eng::Rect());

    p->setActionID(-1, true, 0);  // shows nothing, never ends
    overs = 0;
    for (int i = 0; i < 10; ++i) p->update(kFrame);
    EXPECT_EQ(overs, 0);
    EXPECT_EQ(p->getCollisionBox(), eng::Rect());
}

TEST_F(PlayersTest, PlayOverFunctionRunsWithoutACopyAndMayReplaceOrClearItself) {
    auto* p = AniPlayer::create("ship", 5);  // two frames, looping: an end every other frame
    ASSERT_NE(p, nullptr);
    int overs = 0;
    const std::array<int*, 5> large{};  // too large for the function's own buffer
    // The captured array pushes the closure onto the heap, so any copy of the function made for a
    // call would show up as an allocation. Its pointers are null, so each end adds 1 to overs.
    p->setPlayOverFunction([&overs, large] { overs += large[0] == nullptr; });
    // Read after the function is stored, because storing it may itself allocate; only the updates
    // are measured.
    const long before = counting_new::threadAllocations;
    for (int i = 0; i < 8; ++i) p->update(kFrame);
    EXPECT_EQ(counting_new::threadAllocations - before, 0);
    EXPECT_EQ(overs, 4);

    std::string ends;
    // Replaces the function while it is running. Six steps give three ends: the first runs this
    // one, the other two run its replacement, hence "abb".
    p->setPlayOverFunction([&] {
        ends += 'a';
        p->setPlayOverFunction([&] { ends += 'b'; });
    });
    for (int i = 0; i < 6; ++i) p->update(kFrame);
    EXPECT_EQ(ends, "abb");
    // Clears itself on the first of three ends, so the remaining two call nothing and only one "c"
    // is added.
    p->setPlayOverFunction([&] {
        ends += 'c';
        p->setPlayOverFunction(nullptr);
    });
    for (int i = 0; i < 6; ++i) p->update(kFrame);
    EXPECT_EQ(ends, "abbc");
}

TEST_F(PlayersTest, AnimationTheFileLacksStillEndsAPlayOnce) {
    // File 7 exists but holds only animations 0 and 5. Asking for 42 still gives a player, and it
    // reports its end on the first update, so code that waits for the end is not left hanging.
    auto* p = AniPlayer::create(AnimationID(7, 42, 0, true, BaseAniPlayer::Once, 0));
    ASSERT_NE(p, nullptr);
    int overs = 0;
    p->setPlayOverFunction([&] { ++overs; });
    p->update(kFrame);
    EXPECT_EQ(overs, 1);
}

TEST_F(PlayersTest, MissingOrDamagedFilesGiveNull) {
    fwtest::LogCapture log;
    EXPECT_EQ(AniPlayer::create("nothing", 0), nullptr);
    EXPECT_EQ(AniPlayer::create("bad", 0), nullptr);
    EXPECT_EQ(AniPlayer::create(AnimationID()), nullptr);
    EXPECT_EQ(Spine::create("nothing"), nullptr);
    // Four failed creates leave three lines in all, so at least one of them returns null silently.
    EXPECT_EQ(log.lines.size(), 3u);
}

TEST_F(PlayersTest, ASkeletonsEndsTakeNoMemoryFromTheFirst) {
    auto* s = Spine::create("fx");
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->setAnimation(0, "boom", true));
    // Counting starts before the first update, so even the first end must manage without new
    // memory.
    const long before = counting_new::threadAllocations;
    for (int i = 0; i < 60; ++i) s->update(kFrame);  // four ends of the 0.25 s loop
    EXPECT_EQ(counting_new::threadAllocations - before, 0);
}

TEST_F(PlayersTest, SpineCompletesOnceOrEachLoop) {
    auto* s = Spine::create("fx");
    ASSERT_NE(s, nullptr);
    std::vector<std::string> ended;
    s->setCompleteListener(
        [&](int track, const std::string& name) { ended.push_back(std::to_string(track) + name); });
    EXPECT_TRUE(s->setAnimation(0, "boom", false));
    EXPECT_TRUE(s->setAnimation(1, "", true));  // the first animation of the file
    EXPECT_EQ(s->getCurrentAnimation(1), "first");
    for (int i = 0; i < 60; ++i) s->update(kFrame);
    // Sixty steps make one second. The 0.25 s "boom" does not loop and ends once, while the
    // looping 0.5 s "first" on track 1 ends at 0.5 s and again at 1 s.
    EXPECT_EQ(ended, (std::vector<std::string>{"0boom", "1first", "1first"}));

    fwtest::LogCapture log;
    EXPECT_FALSE(s->setAnimation(0, "nope", false));
    EXPECT_FLOAT_EQ(s->getDuration("boom"), 0.25f);
    // An unknown name reads as duration 0 and is no failure.
    EXPECT_FLOAT_EQ(s->getDuration("nope"), 0.f);
}

TEST_F(PlayersTest, ClipInARunningSceneEndsOnDirectorFrames) {
    auto* scene = eng::Scene::create();
    eng::Director::getInstance()->runWithScene(scene);
    auto* p = AniPlayer::create("ship", 0, 0, false);
    ASSERT_NE(p, nullptr);
    bool removed = false;
    p->setPlayOverFunction([&] {
        removed = true;
        p->removeFromParent();  // the player may remove itself from its own report
    });
    scene->addChild(p);
    // Five frames are more than the three the clip needs, so its end falls inside them, while the
    // scene is updating its children.
    fwtest::stepFrames(5);
    EXPECT_TRUE(removed);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // TearDown leaves the director alone, so a test that runs a scene destroys the director
    // itself.
    eng::Director::destroyInstance();
}

TEST_F(PlayersTest, PlayersKeepCountingOnAClockTheyAreMovedTo) {
    auto* scene = eng::Scene::create();
    eng::Director::getInstance()->runWithScene(scene);
    auto* clip = AniPlayer::create("ship", 0, 0, false);
    auto* skeleton = Spine::create("fx");
    ASSERT_TRUE(clip && skeleton);
    scene->addChild(clip);
    scene->addChild(skeleton);
    // One director frame first, so both players are already running when their scheduler is
    // changed.
    fwtest::stepFrames(1);
    auto* clock = eng::Scheduler::create();
    // The test holds its own reference while director frames pass, and gives it back at the end.
    clock->retain();
    clip->setScheduler(clock);  // as the battle clock does, after the node is running
    skeleton->setScheduler(clock);
    int ends = 0;
    clip->setPlayOverFunction([&] { ++ends; });
    skeleton->setCompleteListener([&](int, const std::string&) { ++ends; });
    skeleton->setAnimation(0, "boom", false);
    // Thirty frames are half a second, longer than both the three-frame clip and the 0.25 s
    // "boom"; no end in that time shows that the director has stopped driving them.
    fwtest::stepFrames(30);  // the director's frames no longer move them
    EXPECT_EQ(ends, 0);
    // Twenty steps cover the clip's three frames and the fifteen that "boom" takes, so each player
    // reports one end and the total is 2.
    for (int i = 0; i < 20; ++i) clock->update(kFrame);
    EXPECT_EQ(ends, 2);
    // Both players leave the clock before the test releases its reference to it.
    clip->setScheduler(nullptr);
    skeleton->setScheduler(nullptr);
    clock->release();
    eng::Director::destroyInstance();
}

TEST_F(PlayersTest, VeryLongFramesReportOnceAndShortLoopsCannotSpin) {
    auto* p = AniPlayer::create("ship", 5);
    SpineFile sp;
    // A loop of 1e-30 s would pass more than 1e28 times within one ordinary frame, so counting
    // cycles one by one would never return.
    sp.animations = {{"blink", 1e-30f}};
    data.write("EFFECT/tiny.json", writers::spineFile(sp));
    auto* s = Spine::create("tiny");
    ASSERT_TRUE(p && s);
    int overs = 0, ends = 0;
    p->setPlayOverFunction([&] { ++overs; });
    s->setCompleteListener([&](int, const std::string&) { ++ends; });
    s->setAnimation(0, "blink", true);
    p->update(1e30f);
    s->update(1e30f);
    s->update(kFrame);
    // One update reports at most one end here, however many cycles fit into it: the clip got one
    // update, the skeleton two.
    EXPECT_EQ(overs, 1);
    EXPECT_EQ(ends, 2);
}

TEST(AniClipFile, RoundTripAndDamage) {
    AniClipFile in;
    in.fps = 30;
    in.animations[2] = {7, eng::Rect(1, 2, 3, 4), eng::Rect(0, 0, 1, 1)};
    AniClipFile out;
    std::string why;
    ASSERT_TRUE(AniClipFile::parse(writers::clipFile(in), out, why)) << why;
    EXPECT_EQ(out, in);
    // These break the rules on numbers and shapes: a box needs four values and no negative size,
    // the frame count has an upper limit, and fps may not be 0.
    for (const char* bad :
         {"{\"animations\":[{\"id\":1,\"frames\":2,\"collision\":[1,2,3]}]}",
          "{\"animations\":[{\"id\":1,\"frames\":2000000000}]}", "{\"fps\":0,\"animations\":[]}",
          "{\"animations\":[{\"id\":1,\"frames\":2,\"collision\":[0,0,-1,1]}]}",
          "{\"fps\":60.0,\"animations\":[-5,8]}"})  // elements that are not objects
        EXPECT_FALSE(AniClipFile::parse(bad, out, why)) << bad;
}

TEST(AniClipFile, PiecesRoundTripAndBadOnesAreRefused) {
    AniClipFile in;
    AniClip clip;
    AniPiece wing;
    // This piece sets every field used here, while hull below sets only its frame name, so the
    // round trip covers both written values and defaults.
    wing.frame = "wing.png";
    wing.position = eng::Vec2(-12.5f, 4);
    wing.rotation = 45;
    wing.flipX = true;
    wing.visible = false;
    wing.blend = eng::BlendFunc::ADDITIVE;
    AniPiece hull;
    hull.frame = "hull.png";
    clip.pieces = {wing, hull};
    in.animations[0] = clip;
    AniClipFile out;
    std::string why;
    ASSERT_TRUE(AniClipFile::parse(writers::clipFile(in), out, why)) << why;
    EXPECT_EQ(out, in);
    std::string many = "{\"animations\":[{\"id\":0,\"frames\":1,\"pieces\":[";
    // Counting up to and including kMaxPieces makes one piece more than allowed. The comma goes
    // before every piece but the first, which keeps the text valid JSON, so only the limit can
    // refuse it.
    for (int i = 0; i <= AniClipFile::kMaxPieces; ++i)
        many += std::string(i ? "," : "") + "{\"frame\":\"a\"}";
    many += "]}]}";
    // Refused in turn: a piece without a frame name, an empty name, a blend list with one number,
    // a blend pair that is not accepted, pieces given as an object instead of a list, and too many
    // pieces.
    for (const std::string& bad :
         {std::string("{\"animations\":[{\"id\":0,\"frames\":1,\"pieces\":[{\"x\":1}]}]}"),
          std::string("{\"animations\":[{\"id\":0,\"frames\":1,\"pieces\":[{\"frame\":\"\"}]}]}"),
          std::string(
              "{\"animations\":[{\"id\":0,\"frames\":1,\"pieces\":[{\"frame\":\"a\",\"blend\":[1]}]}]}"),
          std::string(
              "{\"animations\":[{\"id\":0,\"frames\":1,\"pieces\":[{\"frame\":\"a\",\"blend\":[2,771]}]}]}"),
          std::string("{\"animations\":[{\"id\":0,\"frames\":1,\"pieces\":{}}]}"), many})
        EXPECT_FALSE(AniClipFile::parse(bad, out, why)) << bad.substr(0, 120);
}

TEST_F(PlayersTest, ThePiecesOfTheAnimationShowingAreItsChildSprites) {
    AniClipFile file;
    AniClip two;
    AniPiece a;
    a.frame = "a.png";
    a.position = eng::Vec2(3, 4);
    a.rotation = 10;
    // Copies position and rotation from a, so the two differ only in frame name and visibility.
    AniPiece b = a;
    b.frame = "b.png";
    b.visible = false;
    two.pieces = {a, b};
    file.animations[0] = two;
    // An animation without pieces, to switch to below.
    file.animations[1] = AniClip{};
    data.write("ANIMATION/pieces.actor", writers::clipFile(file));
    auto* p = AniPlayer::create("pieces", 0);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->getPieceSprites().size(), 2u);
    EXPECT_EQ(p->getPieceSprites()[0]->getParent(), p);
    EXPECT_EQ(p->getPieceSprites()[0]->getPosition(), eng::Vec2(3, 4));
    EXPECT_FLOAT_EQ(p->getPieceSprites()[0]->getRotation(), 10.f);
    // A hidden piece still gets its sprite, so the sprite indices match the piece indices of the
    // file.
    EXPECT_FALSE(p->getPieceSprites()[1]->isVisible());
    // Restarts the animation already showing. Building its pieces a second time without removing
    // the first would give four children.
    p->setActionID(0, true, 0);
    EXPECT_EQ(p->getChildrenCount(), 2u) << "the same animation keeps its pieces";
    p->setActionID(1, true, 0);
    EXPECT_TRUE(p->getPieceSprites().empty());
    // The old sprites must leave the node as well as the list, or they would go on being drawn
    // over the new animation.
    EXPECT_EQ(p->getChildrenCount(), 0u);
}

}  // namespace
