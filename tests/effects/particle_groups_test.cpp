/*
 * Checks that groups, layers and emitters are built from named records, follow paths, finish,
 * leave the scene and spawn further groups. Most tests write records into the fixture's source,
 * call load() to hand them to the library, then create nodes by name and step frames, so edits to
 * a record belong before load(). A parameter set meets its emitter through the path: the set added
 * as g\l\a serves emitter "a" in layer "l" of group "g". Times are counted in frames of about a
 * sixtieth of a second, and values read in mid-motion carry a tolerance for it. Two tests load the
 * packed sample content instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "effects/ParticleGroup.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Random.h"
#include "engine/director/Scheduler.h"
#include "engine/renderer/GLProgramState.h"
#include "support/EffectFixture.h"
#include "zelmoCore/ui/UIMiscControls.h"

namespace {

using effecttest::constant;
using effecttest::EffectTest;
using effecttest::library;
using effecttest::TL;

// A straight move relative to wherever the node stands when the point begins. Rotation, scale,
// skew and events keep their defaults until a test switches them on.
PathPointData moveBy(float x, float y, float duration, int ease = 0) {
    PathPointData p;
    p.duration = duration;
    p.easeType = ease;
    p.move[0] = x;
    p.move[1] = y;
    return p;
}

// The path is the parent's path, a backslash and the name. It has to match the string given to
// add(), or the emitter is built without a parameter set.
ParticleEmitterEditorData emitterRecord(const std::string& parentPath, const std::string& name, int z = 0) {
    ParticleEmitterEditorData e;
    e.name = name;
    e.namePath = parentPath + "\\" + name;
    e.zOrder = z;
    return e;
}

class GroupTest : public EffectTest {
protected:
    // A group of one layer "l" holding the named emitters.
    ParticleGroupEditorData& group(const std::string& name, std::initializer_list<const char*> emitters) {
        ParticleGroupEditorData g;
        g.name = name;
        // An empty list leaves the group without any layer, which the spawn tests use for groups
        // that need only exist and be found by name.
        if (emitters.size()) {
            ParticleLayerEditorData& l = g.layers["l"];
            l.name = "l";
            l.namePath = name + "\\l";
            for (const char* e : emitters) l.emitters[e] = emitterRecord(l.namePath, e);
        }
        source.groups.push_back(g);
        // The stored record is returned, not the local copy, so what a caller changes through it
        // reaches load().
        return source.groups.back();
    }
    // A burst emitter that finishes after one cycle of `duration`.
    ExtendParticleData& finite(const std::string& path, float duration, bool autoRemove) {
        // Two particles that live 0.05 s, about three frames, are gone well before the shortest
        // duration used here, 0.1 s. With autoRemove the emitter also leaves its layer when it
        // finishes; without it, it stays and can be reset.
        ExtendParticleData& d = add(path);
        d.duration = duration;
        d.continuousEmission = false;
        d.totalParticles = 2;
        d.autoRemoveOnFinish = autoRemove;
        constant(d, TL::ParticleCount, 2.f);
        constant(d, TL::Life, 0.05f);
        return d;
    }
    // One run through the points is the default here. Tests that loop or repeat change the
    // returned record before load().
    PathData& path(const std::string& name, std::vector<PathPointData> points) {
        PathData p;
        p.name = name;
        p.repeatCount = 1;
        p.points = std::move(points);
        source.paths.push_back(p);
        return source.paths.back();
    }
    ParticleGroup* build(const std::string& name) {
        // A non-void function cannot use ASSERT, so a missing group is reported with EXPECT and
        // the null goes back to the caller.
        ParticleGroup* g = library()->createParticleGroupByName(name);
        EXPECT_NE(g, nullptr) << name;
        if (g) scene->addChild(g);
        return g;
    }
};

TEST_F(GroupTest, BuildsTheTreeOfItsRecords) {
    ParticleGroupEditorData& g = group("fx", {"e"});
    g.x = 10.f;
    g.y = 20.f;
    g.zOrder = 4;
    ParticleLayerEditorData& second = g.layers["m"];
    second.name = "m";
    second.namePath = "fx\\m";
    second.zOrder = -2;
    ParticleEmitterEditorData& e = g.layers["l"].emitters["e"];
    e.x = 3.f;
    e.zOrder = 7;
    ParticleEmitterEditorData& c = e.children["c"] = emitterRecord(e.namePath, "c");
    // The grandchild's path is built from c.namePath, so it becomes fx\l\e\c\d and matches the set
    // added for it further down. The nested record must therefore have its own path before its
    // children are made.
    c.children["d"] = emitterRecord(c.namePath, "d");
    second.emitters["f"] = emitterRecord("fx\\m", "f");
    constant(add("fx\\l\\e"), TL::Life, 1.f);
    constant(add("fx\\l\\e\\c"), TL::Life, 1.f);
    constant(add("fx\\l\\e\\c\\d"), TL::Life, 1.f);
    load();
    // An unknown name yields null rather than an empty group.
    EXPECT_EQ(library()->createParticleGroupByName("nothing"), nullptr);
    ParticleGroup* group = build("fx");
    EXPECT_EQ(group->getName(), "fx");
    EXPECT_EQ(group->getPosition(), eng::Vec2(10.f, 20.f));
    EXPECT_EQ(group->getLocalZOrder(), 4);
    // A group is its own owner, while its layers and emitters point up to the group. Code holding
    // any node of the tree can thus reach the root in one step.
    EXPECT_EQ(group->owner, group);
    // The authored position is kept in origin as well as in the node's position, so that a path
    // can start again from there after the node has moved.
    EXPECT_EQ(group->origin, eng::Vec3(10.f, 20.f, 0.f));
    ASSERT_EQ(group->layers.size(), 2u);
    EXPECT_EQ(group->layerCount, 2);
    // The number of layers built and the number still alive start out equal; the second one falls
    // as layers finish.
    EXPECT_EQ(group->aliveLayers, 2);
    ParticleLayer* layer = group->layers.at("l");
    EXPECT_EQ(layer->namePath, "fx\\l");
    EXPECT_EQ(layer->owner, group);
    EXPECT_EQ(group->layers.at("m")->getLocalZOrder(), -2);
    ASSERT_EQ(layer->emitters.size(), 1u);
    ParticleSystemQuadExtend* emitter = layer->emitters.at("e");
    EXPECT_EQ(emitter->owner, group);
    EXPECT_EQ(emitter->getLocalZOrder(), 7);
    EXPECT_EQ(emitter->origin, eng::Vec3(3.f, 0.f, 0.f));
    EXPECT_EQ(emitter->getNamePath(), "fx\\l\\e");
    // Nested records two levels deep ride on every particle slot of their parent.
    const auto& cs = emitter->getChildEmitters().at("c");
    ASSERT_EQ(cs.size(), 20u);
    for (ParticleSystemExtend* child : cs)
        EXPECT_EQ(static_cast<ParticleSystemQuadExtend*>(child)->getChildEmitters().at("d").size(), 20u);
    // An emitter record without a parameter set is an unbound emitter.
    EXPECT_EQ(group->layers.at("m")->emitters.at("f")->getExtendParticleData(), nullptr);
}

TEST_F(GroupTest, TwoPointPathRunsTwoEasedMovesThenThePathsEasing) {
    // Both paths hold the same two moves and differ in the easing of the whole. With 0 the
    // sequence comes back bare; with 12 it is wrapped in a cubic ease-out.
    path("two", {moveBy(100.f, 0.f, 1.f, 19), moveBy(0.f, 100.f, 1.f)}).easeType = 0;
    path("eased", {moveBy(100.f, 0.f, 1.f, 19), moveBy(0.f, 100.f, 1.f)}).easeType = 12;
    load();
    ParticleNode* node = ParticleNode::create();
    scene->addChild(node);
    eng::ActionInterval* eased = library()->getPathAction("eased", node);
    auto* outer = dynamic_cast<eng::EaseCubicActionOut*>(eased);
    ASSERT_NE(outer, nullptr);
    EXPECT_NE(dynamic_cast<eng::Sequence*>(outer->getInnerAction()), nullptr);
    // The wrapper lasts as long as what it wraps: 1 s and 1 s make 2 s.
    EXPECT_FLOAT_EQ(outer->getDuration(), 2.f);
    EXPECT_NE(dynamic_cast<eng::Sequence*>(library()->getPathAction("two", node)), nullptr);

    library()->runPathToNode("two", node);
    ASSERT_NE(node->getActionByTag(ExtendParticleDataManager::PATH_ACTION_TAG), nullptr);
    // At half time the eased progress is 0.5 * 0.5 = 0.25, so 100 units of travel stand at 25. A
    // linear move would stand at 50 and fail.
    frames(31);  // half of the first move: quadratic in gives a quarter of the way
    EXPECT_NEAR(node->getPositionX(), 25.f, 1.f);
    // 131 frames in all pass the 2 s of the path, so both moves have ended and the exact end point
    // can be asked for.
    frames(100);
    EXPECT_NEAR(node->getPositionX(), 100.f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 100.f, 1e-3f);
}

TEST_F(GroupTest, SkewTrackRelativeAddsAbsoluteSets) {
    for (bool relative : {false, true}) {
        // Both turns define a path called "skew", so the second one needs a fresh fixture before
        // it writes its own record.
        restart();
        PathPointData p = moveBy(0.f, 0.f, 0.5f);
        p.skewOn = true;
        p.skewRelative = relative;
        p.skew[0] = 30.f;
        p.skew[1] = -10.f;
        path("skew", {p});
        load();
        ParticleNode* node = ParticleNode::create();
        // A start other than zero is what tells the modes apart. Relative ends at 10 + 30 = 40 and
        // 5 - 10 = -5; absolute ends at 30 and -10 whatever the start.
        node->setSkewX(10.f);
        node->setSkewY(5.f);
        scene->addChild(node);
        library()->runPathToNode("skew", node);
        frames(40);
        EXPECT_NEAR(node->getSkewX(), relative ? 40.f : 30.f, 1e-3f) << relative;
        EXPECT_NEAR(node->getSkewY(), relative ? -5.f : -10.f, 1e-3f) << relative;
        node->removeFromParent();
    }
}

TEST_F(GroupTest, RotateAndScaleTracksRelativeAndAbsolute) {
    PathPointData p = moveBy(0.f, 0.f, 0.5f);
    // Rotation is left absolute while scale is relative, so one point covers both kinds. From 30
    // degrees the node ends at 90, not at 120.
    p.rotateOn = true;
    p.rotate[2] = 90.f;
    p.scaleOn = true;
    // Relative scale multiplies instead of adding: a start of 2 becomes 2 * 2 = 4 across and 2 * 3
    // = 6 up.
    p.scaleRelative = true;
    p.scale[0] = 2.f;
    p.scale[1] = 3.f;
    p.scale[2] = 1.f;
    path("turn", {p});
    load();
    ParticleNode* node = ParticleNode::create();
    node->setRotation(30.f);
    node->setScale(2.f);
    scene->addChild(node);
    library()->runPathToNode("turn", node);
    frames(40);
    EXPECT_NEAR(node->getRotation(), 90.f, 1e-3f);
    EXPECT_NEAR(node->getScaleX(), 4.f, 1e-3f);
    EXPECT_NEAR(node->getScaleY(), 6.f, 1e-3f);
}

TEST_F(GroupTest, RandomEachCycleLoopStartsFromTheAuthoredOriginEveryCycle) {
    PathData& p = path("wander", {moveBy(100.f, 0.f, 0.5f)});
    p.loopForever = true;
    p.randomEachCycle = true;
    p.startSpread[0] = p.startSpread[1] = 5.f;
    load();
    ParticleNode* node = ParticleNode::create();
    // Only origin is set and the node's position is left alone, so finding the node near 200, 300
    // before any frame has run shows that runPathToNode places it at once.
    node->origin = {200.f, 300.f, 0.f};
    scene->addChild(node);
    // A fixed seed makes the random start offsets repeat from run to run; the checks still allow
    // the full spread of 5 either way.
    eng::RandomHelper::seed(7);
    library()->runPathToNode("wander", node);
    EXPECT_NEAR(node->getPositionX(), 200.f, 5.f);
    EXPECT_NEAR(node->getPositionY(), 300.f, 5.f);
    frames(10);
    // If the next cycle started from the node's current position, it would begin near 900. The
    // checks below show that it goes back to origin.
    node->setPosition(900.f, 900.f);  // the caller moves it
    frames(22);                       // the second cycle has begun
    // A cycle of 0.5 s is about 30 frames, so after 32 the second is up to two frames old. At 100
    // / 30 units a frame that adds at most 6.7 to the spread of 5.
    EXPECT_NEAR(node->getPositionX(), 200.f, 5.f + 100.f * 2.f / 30.f);
    EXPECT_NEAR(node->getPositionY(), 300.f, 5.f);
}

TEST_F(GroupTest, RandomEachCycleWithARepeatCountAndUnusablePoints) {
    // This easing number and the move kind below make a point unusable. Such points are dropped
    // while the rest of the path still runs, so neither their 50 units nor their 0.1 s count.
    PathPointData bad = moveBy(50.f, 0.f, 0.1f, 31);
    PathPointData kind = moveBy(50.f, 0.f, 0.1f);
    kind.moveKind = 2;
    PathData& p = path("thrice", {bad, moveBy(10.f, 0.f, 0.25f), kind});
    p.randomEachCycle = true;
    p.repeatCount = 3;
    path("none", {bad});
    load();
    ParticleNode* node = ParticleNode::create();
    scene->addChild(node);
    // With no usable point left there is no action at all, and runPathToNode must then leave the
    // node without a running action.
    EXPECT_EQ(library()->getPathAction("none", node), nullptr);
    library()->runPathToNode("none", node);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    library()->runPathToNode("thrice", node);
    eng::Action* run = node->getActionByTag(ExtendParticleDataManager::PATH_ACTION_TAG);
    ASSERT_NE(run, nullptr);
    // Only the middle point counts: three cycles of 0.25 s make 0.75 s.
    EXPECT_FLOAT_EQ(static_cast<eng::ActionInterval*>(run)->getDuration(), 0.75f);
    frames(60);
    // The counted cycles add up, 3 * 10 = 30. This differs from the endless loop tested above,
    // which returns to origin for each cycle.
    EXPECT_NEAR(node->getPositionX(), 30.f, 1e-3f);
}

TEST_F(GroupTest, GroupLeavesOnTheTickAfterItsLastEmitterFinishes) {
    group("g", {"a", "b"});
    finite("g\\l\\a", 0.1f, true);
    finite("g\\l\\b", 0.4f, true);
    load();
    ParticleGroup* g = build("g");
    // The group takes itself out of the scene during the loop. The extra reference keeps it and
    // its layer readable until the release at the end.
    g->retain();
    ParticleLayer* layer = g->layers.at("l");
    int firstGone = -1, secondGone = -1, groupGone = -1;
    for (int frame = 1; frame <= 60 && groupGone < 0; ++frame) {
        frames(1);
        if (firstGone < 0 && layer->emitters.size() == 1) firstGone = frame;
        if (secondGone < 0 && layer->emitters.empty()) {
            secondGone = frame;
            // The group is hidden as soon as its last emitter has gone, as a step separate from
            // leaving its parent.
            EXPECT_FALSE(g->isVisible());
        }
        if (!g->getParent()) groupGone = frame;
    }
    ASSERT_GT(firstGone, 0);
    ASSERT_GT(secondGone, firstGone);
    EXPECT_EQ(groupGone, secondGone);  // posted from the update, run at the end of that tick
    EXPECT_EQ(g->aliveLayers, 0);
    g->release();
}

TEST_F(GroupTest, RemovalIsPostedAndSparesAGroupDestroyedMeanwhile) {
    group("g", {"a"});
    finite("g\\l\\a", 0.1f, true);
    load();
    ParticleGroup* g = build("g");
    ParticleSystemQuadExtend* e = g->layers.at("l")->emitters.at("a");
    // Driven by hand, outside a frame: the removal waits for the next tick.
    for (int i = 0; i < 20 && g->layers.at("l")->aliveEmitters > 0; ++i) e->update(0.05f);
    EXPECT_FALSE(g->isVisible());
    EXPECT_EQ(g->getParent(), scene);
    g->removeFromParent();  // its owner takes it away first: the group is destroyed
    // The posted removal comes due here, after its group has been destroyed, and has to pass
    // without touching it.
    frames(2);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(GroupTest, WithoutLayersAGroupNeverRemovesItself) {
    group("empty", {});
    load();
    ParticleGroup* g = build("empty");
    // A group leaves when its last layer finishes. With no layer that moment does not come, so it
    // is still there after about 2 s, visible but not running.
    frames(120);
    EXPECT_EQ(g->getParent(), scene);
    EXPECT_TRUE(g->isVisible());
    EXPECT_FALSE(g->isRunning());
}

TEST_F(GroupTest, RunningEndsWhenEveryLayerFinishedAndResetRestarts) {
    group("g", {"a", "b"});
    finite("g\\l\\a", 0.1f, false);
    finite("g\\l\\b", 0.2f, false);
    PathData& p = path("drift", {moveBy(10.f, 0.f, 1.f)});
    // The group's own path loops for ever, yet isRunning() turns false below: the emitters decide
    // it, not the path.
    p.loopForever = true;
    source.groups.back().pathName = "drift";
    load();
    ParticleGroup* g = build("g");
    EXPECT_TRUE(g->isRunning());
    frames(60);
    EXPECT_FALSE(g->isRunning());
    EXPECT_EQ(g->getParent(), scene);  // finished, but the emitters stay
    ParticleSystemQuadExtend* a = g->layers.at("l")->emitters.at("a");
    // A finished emitter gives up its scheduled update, so the reset has to schedule it again as
    // well as restore the counts.
    EXPECT_FALSE(director->getScheduler()->isUpdateScheduled(a));

    // The group is moved away from its origin first; otherwise the check that the path starts
    // again from 0 would prove nothing.
    g->setPosition(500.f, 500.f);
    g->setVisible(false);
    g->setVisible(true);  // showing resets
    EXPECT_TRUE(g->isRunning());
    EXPECT_EQ(g->runningLayers, 1);
    EXPECT_EQ(g->layers.at("l")->runningEmitters, 2);
    EXPECT_TRUE(director->getScheduler()->isUpdateScheduled(a));
    EXPECT_NE(g->getActionByTag(ExtendParticleDataManager::PATH_ACTION_TAG), nullptr);
    EXPECT_NEAR(g->getPositionX(), 0.f, 1e-3f);  // the path starts again from the origin
    frames(1);
    EXPECT_EQ(a->getParticleCount(), 2);
    g->reset();
    // reset() clears the live particles at once, without waiting for a frame.
    EXPECT_EQ(a->getParticleCount(), 0);
}

TEST_F(GroupTest, PointEventOfCallbackOneSpawnsAGroupBesideTheMovingNode) {
    PathPointData first = moveBy(100.f, 0.f, 0.5f);
    PathPointData second = moveBy(0.f, 50.f, 0.5f);
    // The first event asks callback 1 for the group "spark"; the second names no group, just a
    // sound. Both belong to the second point, so they are due when that segment starts, not at the
    // start of the path.
    second.events = {{1.f, 0.f, "spark", 0, 0.f, ""}, {0.f, 0.f, "", 0, 0.f, "sounds/none.mp3"}};
    path("carry", {first, second});
    group("host", {"e"}).layers["l"].emitters["e"].pathName = "carry";
    // back() still means "host" here, because "spark" is added after these lines. Moving that call
    // up would change the wrong record.
    source.groups.back().zOrder = 5;
    source.groups.back().x = 40.f;
    group("spark", {});
    load();
    ParticleGroup* host = build("host");
    host->setLocalZOrder(5);
    ParticleSystemQuadExtend* e = host->layers.at("l")->emitters.at("e");
    // The first segment takes 0.5 s, about 30 frames. After 29 nothing may have spawned, and after
    // 32 the event must have fired.
    frames(29);
    EXPECT_EQ(scene->getChildByTag(ExtendParticleDataManager::SPAWNED_GROUP_TAG), nullptr);
    frames(3);  // the second segment starts: its events fire
    auto* spawned = dynamic_cast<ParticleGroup*>(scene->getChildByTag(ExtendParticleDataManager::SPAWNED_GROUP_TAG));
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->getName(), "spark");
    // The new group is drawn just above the host: 5 + 1 = 6. It hangs in the scene, not under the
    // emitter, and so does not follow it.
    EXPECT_EQ(spawned->getLocalZOrder(), 6);
    // Where the emitter was in the scene when its segment started.
    EXPECT_NEAR(spawned->getPositionX(), 40.f + 100.f, 4.f);
    EXPECT_NEAR(spawned->getPositionY(), 0.f, 4.f);
    EXPECT_LT(e->getPositionY(), 50.f);
}

TEST_F(GroupTest, CallbackOneWithoutATargetDoesNothing) {
    group("spark", {});
    load();
    const auto* callback = library()->getGlobleParticleEventCallBack(1);
    ASSERT_NE(callback, nullptr);
    (*callback)(1, "spark", 0, 0.f, "", nullptr, nullptr, 0.f, 0.f);
    // Of the three calls one passes no node, one a node without a parent, and one a group name the
    // library does not know. Each must return quietly and leave the scene empty.
    eng::Node* orphan = eng::Node::create();
    (*callback)(1, "spark", 0, 0.f, "", nullptr, orphan, 0.f, 0.f);
    (*callback)(1, "unknown", 0, 0.f, "", nullptr, scene, 0.f, 0.f);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(GroupTest, ShaderStateGoesToEveryEmitterNotToTheGroupNodes) {
    group("g", {"a", "b"});
    finite("g\\l\\a", 1.f, false);
    finite("g\\l\\b", 1.f, false);
    load();
    ParticleGroup* g = build("g");
    eng::GLProgramState* state = eng::GLProgramState::create("glow");
    g->setGLProgramState(state);
    // The group hands the state on and keeps none for itself, since the emitters are what draws.
    EXPECT_EQ(g->getGLProgramState(), nullptr);
    for (const auto& [name, e] : g->layers.at("l")->emitters) EXPECT_EQ(e->getGLProgramState(), state) << name;
}

TEST_F(GroupTest, EveryDeadParticleSpawnsOneDeathGroupOnItsEmitter) {
    group("pop", {});
    ExtendParticleData& d = finite("dying", 10.f, false);
    d.deathGroupName = "pop";
    constant(d, TL::Speed, 0.f);
    ExtendParticleData& unknown = finite("quiet", 10.f, false);
    // A death group the library cannot find is skipped: the particles still die, and the emitter
    // gets no child.
    unknown.deathGroupName = "nothing";
    load();
    ParticleSystemQuadExtend* e = emitter("dying");
    ParticleSystemQuadExtend* q = emitter("quiet");
    // A step of 0.1 s is longer than the life of 0.05 s, which is what lets birth and death fall
    // into the same update.
    e->update(0.1f);  // two born and dead in one update, the second being the last live one
    q->update(0.1f);
    EXPECT_EQ(e->getParticleCount(), 0);
    ASSERT_EQ(e->getChildrenCount(), 2u);
    int tagged = 0;
    for (eng::Node* child : e->getChildren()) {
        EXPECT_EQ(child->getName(), "pop");
        if (child->getTag() == ExtendParticleDataManager::SPAWNED_GROUP_TAG) ++tagged;
    }
    EXPECT_EQ(tagged, 1);  // the one found in the scan; the trailing one is not tagged
    EXPECT_EQ(q->getChildrenCount(), 0u);
}

TEST_F(GroupTest, ParticleBoxPlaysItsGroupAndRestartsItWhenShown) {
    ASSERT_TRUE(library()->initWithFile("ParticleEx/particle.bin"));
    UISourceControlData data;
    data.name = "fx";
    data.kind = 17;
    data.width = 200.f;
    data.height = 100.f;
    data.props["particle"] = "glow_loop";
    UIParticleBox* box = UIParticleBox::create("test", "fx", data);
    ASSERT_NE(box, nullptr);
    scene->addChild(box);
    auto* group = dynamic_cast<ParticleGroup*>(box->getGroup());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->getName(), "glow_loop");
    EXPECT_EQ(group->getParent(), box);
    ParticleSystemQuadExtend* glow = group->layers.at("main")->emitters.at("glow");
    frames(30);
    EXPECT_GT(glow->getParticleCount(), 0);
    // Hiding comes first because it is the change back to visible that restarts the group. The
    // count of 0 is read before another frame can emit.
    box->setVisible(false);
    box->setVisible(true);
    EXPECT_EQ(glow->getParticleCount(), 0);  // restarted
    data.props["particle"] = "no such group";
    // The box is created even when its group is unknown; getGroup() is then null, and users of the
    // box must expect that.
    EXPECT_EQ(UIParticleBox::create("test", "none", data)->getGroup(), nullptr);
}

TEST_F(GroupTest, EveryPackedSampleGroupBuilds) {
    ASSERT_TRUE(library()->initWithFile("ParticleEx/particle.bin"));
    for (const auto& [name, record] : library()->getLibrary().groups) {
        ParticleGroup* g = library()->createParticleGroupByName(name);
        ASSERT_NE(g, nullptr) << name;
        // All groups play in one scene, so those spawned by an event can be looked up there by tag
        // or name beside the ones added here.
        scene->addChild(g);
    }
    frames(32);  // the trail's second segment has started: its event spawned an explosion
    ASSERT_NE(scene->getChildByTag(ExtendParticleDataManager::SPAWNED_GROUP_TAG), nullptr);
    EXPECT_EQ(scene->getChildByTag(ExtendParticleDataManager::SPAWNED_GROUP_TAG)->getName(), "explosion3");
    frames(120);  // the explosions and the bomb finish and leave; the loops and the marker stay
    for (const char* gone : {"explosion1", "explosion2", "explosion3", "bomb_flash"})
        EXPECT_EQ(scene->getChildByName(gone), nullptr) << gone;
    for (const char* stays : {"glow_loop", "marker", "showcase_layers", "trail_spawner"})
        EXPECT_NE(scene->getChildByName(stays), nullptr) << stays;
    auto* layered = scene->getChildByName<ParticleGroup*>("showcase_layers");
    EXPECT_EQ(layered->layers.size(), 2u);
    auto* core = layered->layers.at("front")->emitters.at("core");
    // Each particle slot has its own copy of the child emitter; slot 0 stands for them all. The
    // ring in turn carries one "spark" for each of its three slots.
    auto* ring = static_cast<ParticleSystemQuadExtend*>(core->getChildEmitters().at("ring")[0]);
    EXPECT_EQ(ring->getChildEmitters().at("spark").size(), 3u);
}

}  // namespace
