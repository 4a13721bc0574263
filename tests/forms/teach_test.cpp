// The tutorial runner, its data and its overlay.
#include <string>
#include <vector>

#include "forms/support/FormsFixture.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/event/Event.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/ClippingNode.h"
#include "tools/lib/TeachDataWriter.h"
#include "zelmoCore/ui/TeachDataManager.h"
#include "zelmoCore/ui/TeachManager.h"
#include "zelmoCore/ui/UIAniBox.h"
#include "zelmoCore/ui/UITeachLayerBase.h"

namespace {

// Tutorial 0 has steps of kinds 0, 1 and 0, and its first step carries one cell of each type with
// a null at place 8. Tutorial 1 has a single step of kind 42, for which tests can leave out the
// kind record. Tutorial 2 has no steps at all. The tests below rely on these positions.
const char* kTutorials = R"({"tutorials":[
  {"steps":[{"kind":0,"params":[{"rect":[1,2,3,4]},{"list":1},{"int":180},{"string":"hole.png"},{"float":0.25},
                                {"action":7},{"vec2":[5,6]},{"ani":[2,3]},null,{"int":-9}]},
            {"kind":1},{"kind":0}]},
  {"steps":[{"kind":42}]},
  {"steps":[]}]})";

// Builds the file text with the tool and reads it back with the game's reader, so each test that
// loads data this way also checks that the two agree on the format.
void loadTutorials(const char* source) {
    std::string file, error;
    ASSERT_TRUE(tools::buildTeachFile(source, file, error)) << error;
    ASSERT_TRUE(TeachDataManager::getInstance()->initWithText(file));
}

TEST(TeachData, TypedReadersAnswerDefaultsForAbsentOrOtherTypes) {
    loadTutorials(kTutorials);
    const TeachDataManager* d = TeachDataManager::getInstance();
    EXPECT_EQ(d->getTeachCount(), 3);
    EXPECT_EQ(d->getTeachStepCount(0), 3);
    EXPECT_EQ(d->getTeachDataSourceTypeByIndex(0, 1), 1);
    // Tutorial 0 has steps 0 to 2, so 3 is the first step past its end. The answer is -1 because 0
    // is a real kind.
    EXPECT_EQ(d->getTeachDataSourceTypeByIndex(0, 3), -1);
    EXPECT_EQ(d->getTeachDataSourceTypeByIndex(7, 0), -1);
    EXPECT_EQ(d->getTeachRectDataBy(0, 0, 0), eng::Rect(1, 2, 3, 4));
    EXPECT_EQ(d->getTeachListDataBy(0, 0, 1), 1);
    EXPECT_EQ(d->getTeachIntDataBy(0, 0, 2), 180);
    EXPECT_EQ(d->getTeachStringDataBy(0, 0, 3), "hole.png");
    EXPECT_FLOAT_EQ(d->getTeachFloatDataBy(0, 0, 4), 0.25f);
    EXPECT_EQ(d->getTeachActionDataBy(0, 0, 5), 7);
    EXPECT_EQ(d->getTeachVec2DataBy(0, 0, 6), eng::Vec2(5, 6));
    EXPECT_EQ(d->getTeachAniDataBy(0, 0, 7), (std::vector<int>{2, 3}));
    // This cell comes after the null at 8, so reading -9 here shows that a null keeps its place in
    // the numbering.
    EXPECT_EQ(d->getTeachIntDataBy(0, 0, 9), -9);
    // Absent cells (null, past the end, bad numbers) and cells of another type.
    for (int p : {8, 10, 99, -1}) {
        SCOPED_TRACE(p);
        EXPECT_EQ(d->getTeachIntDataBy(0, 0, p), 0);
        EXPECT_EQ(d->getTeachFloatDataBy(0, 0, p), 0.f);
        EXPECT_EQ(d->getTeachStringDataBy(0, 0, p), "");
        EXPECT_EQ(d->getTeachRectDataBy(0, 0, p), eng::Rect::ZERO);
        EXPECT_EQ(d->getTeachVec2DataBy(0, 0, p), eng::Vec2());
        // Lists and actions answer -1 where the int reader answers 0, so an absent choice can be
        // told from choice 0.
        EXPECT_EQ(d->getTeachListDataBy(0, 0, p), -1);
        EXPECT_EQ(d->getTeachActionDataBy(0, 0, p), -1);
        EXPECT_TRUE(d->getTeachAniDataBy(0, 0, p).empty());
    }
    // Cell 2 holds the int 180 and cell 1 holds a list choice. Each is a whole number, yet the
    // reader for another type must not take it.
    EXPECT_EQ(d->getTeachListDataBy(0, 0, 2), -1) << "an int cell is not a list choice";
    EXPECT_EQ(d->getTeachActionDataBy(0, 0, 1), -1);
    EXPECT_EQ(d->getTeachIntDataBy(5, 5, 0), 0);
}

TEST(TeachData, MalformedSourcesAndFilesAreRefused) {
    // In order: a kind given as text, a rect with three numbers, a cell with two types, an unknown
    // type, a tutorial without steps, a source without tutorials, and broken JSON.
    const char* bad[] = {
        R"({"tutorials":[{"steps":[{"kind":"0"}]}]})",
        R"({"tutorials":[{"steps":[{"kind":0,"params":[{"rect":[1,2,3]}]}]}]})",
        R"({"tutorials":[{"steps":[{"kind":0,"params":[{"int":1,"float":2}]}]}]})",
        R"({"tutorials":[{"steps":[{"kind":0,"params":[{"colour":1}]}]}]})",
        R"({"tutorials":[{"nosteps":1}]})",
        R"({"lessons":[]})",
        "[",
    };
    for (const char* source : bad) {
        std::string out, error;
        EXPECT_FALSE(tools::buildTeachFile(source, out, error)) << source;
        EXPECT_FALSE(error.empty());
    }
    // Three good tutorials are loaded first, so the count of 0 below proves that the failed load
    // dropped them. Without this line the count could be 0 simply because nothing had been loaded.
    loadTutorials(kTutorials);
    EXPECT_FALSE(TeachDataManager::getInstance()->initWithText(R"({"format":"mordavel-teach","version":1)"));
    EXPECT_EQ(TeachDataManager::getInstance()->getTeachCount(), 0) << "a damaged file leaves no tutorials";
    EXPECT_FALSE(TeachDataManager::getInstance()->initWithFile("no/such/teachData.bin"));
}

TEST(TeachData, PackagedSampleTutorialReads) {
    // Must come before the load, which names the file without a folder.
    eng::FileUtils::getInstance()->addSearchPath(MORDAVEL_DATA_DIR);
    ASSERT_TRUE(TeachDataManager::getInstance()->initWithFile("teachData.bin"));
    EXPECT_GE(TeachDataManager::getInstance()->getTeachCount(), 1);
    EXPECT_EQ(TeachDataManager::getInstance()->getTeachListDataBy(0, 0, 23), 1);
}

// Loads the three tutorials before each test but registers no step kinds; each test registers just
// the kinds it needs, since a kind without a record behaves differently.
class Teach : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        loadTutorials(kTutorials);
        tm = TeachManager::getInstance();
    }
    TeachManager* tm = nullptr;
    std::vector<std::string> log;
};

// Moving on from inside an enter callback nests one runNextTeachData call in another. The outer
// call must not disturb the step that the inner one has reached.
TEST_F(Teach, RunsStepsInOrderAndMovesOnFromInsideEnter) {
    TeachSourceTypeCallBackData tap;
    tap.onEnter_ = [&](UITeachLayerBase* layer, int t, int s) {
        log.push_back("tap " + std::to_string(t) + "/" + std::to_string(s));
        // Checked on entering step 0 and again on step 2, after frames have been counted: the
        // counter is already back at zero when the enter callback runs.
        EXPECT_EQ(layer->getStepFrameCount(), 0);
    };
    tm->registerTeachSourceTypeCallBack(0, std::move(tap));
    TeachSourceTypeCallBackData dim;
    // A step that moves on directly, from inside its enter callback.
    dim.onEnter_ = [&](UITeachLayerBase*, int, int s) {
        log.push_back("dim " + std::to_string(s));
        TeachManager::getInstance()->runNextTeachData();
        log.push_back("dim back");
    };
    tm->registerTeachSourceTypeCallBack(1, std::move(dim));

    tm->runTeachByIndex(0);
    ASSERT_TRUE(tm->isTeaching());
    UITeachLayerBase* layer = tm->getTeachLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getParent(), ui->getLayer(UIManager::kTopLayerZ));
    step(3);
    EXPECT_EQ(layer->getStepFrameCount(), 3);
    // Enters step 1, whose callback moves on to step 2 before it returns. That is why "tap 0/2" is
    // logged ahead of "dim back", and why the step index is 2 after a single call here.
    tm->runNextTeachData();
    EXPECT_EQ(log, (std::vector<std::string>{"tap 0/0", "dim 1", "tap 0/2", "dim back"}));
    EXPECT_EQ(tm->getCurStepIndex(), 2);
    EXPECT_EQ(layer->getStepFrameCount(), 0);
    // Taken while the overlay is still alive; the plain layer pointer must not be used once the
    // step below has freed it.
    UIWeakRef weak = layer->getWeakRef();
    tm->runNextTeachData();  // past the last step: the end
    EXPECT_FALSE(tm->isTeaching());
    EXPECT_EQ(tm->getCurTeachIndex(), -1);
    EXPECT_TRUE(weak) << "the overlay leaves on the next tick";
    step();
    EXPECT_FALSE(weak);
}

// The update callback runs before the frame is added to the counter, so three frames show it 0, 1
// and 2, although the counter reads 3 afterwards. A step can thus treat 0 as its first update.
TEST_F(Teach, UpdateSeesTheCounterBeforeItGrows) {
    std::vector<int> seen;
    TeachSourceTypeCallBackData kind;
    kind.onUpdateCallBack_ = [&](UITeachLayerBase* layer, int, int, float) { seen.push_back(layer->getStepFrameCount()); };
    tm->registerTeachSourceTypeCallBack(0, std::move(kind));
    tm->runTeachByIndex(0);
    step(3);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
}

TEST_F(Teach, NumbersPastTheDataDoNothingAndEmptyTutorialsEnd) {
    // The tutorials are numbered 0 to 2, so 3 and -1 are the nearest numbers outside on either
    // side.
    tm->runTeachByIndex(3);
    tm->runTeachByIndex(-1);
    EXPECT_FALSE(tm->isTeaching());
    tm->runTeachByIndex(2);
    EXPECT_FALSE(tm->isTeaching());
}

TEST_F(Teach, OverlayClaimsTouchesThroughTheStepKind) {
    std::vector<std::string> seen;
    TeachSourceTypeCallBackData kind;
    // Captured by reference, so changing it further down alters the answer of the callback that is
    // already registered.
    bool claim = true;
    kind.onTouchBeganCallBack_ = [&](UITeachLayerBase* layer, eng::Touch*, eng::Event*, int, int) {
        seen.push_back("began");
        // Set when the touch begins and read when it ends, so "ended locked" shows that the
        // overlay does not reset the lock between the two callbacks.
        layer->setTouchCallBackLocked(true);
        return claim;
    };
    kind.onTouchEndedCallBack_ = [&](UITeachLayerBase* layer, eng::Touch*, eng::Event*, int, int) {
        seen.push_back(layer->isTouchCallBackLocked() ? "ended locked" : "ended");
    };
    tm->registerTeachSourceTypeCallBack(0, std::move(kind));
    tm->runTeachByIndex(0);
    UITeachLayerBase* layer = tm->getTeachLayer();
    EXPECT_TRUE(layer->isSwallowTouches());
    // An inverted clipping node draws its content only where the stencil is not, which makes the
    // stencil's shape a hole in the overlay.
    EXPECT_TRUE(layer->getClippingNode()->isInverted());
    EXPECT_FLOAT_EQ(layer->getClippingNode()->getAlphaThreshold(), 0.5f);
    EXPECT_EQ(layer->getClippingNode()->getStencil(), layer->getStencil());
    tap(10, 10);
    EXPECT_EQ(seen, (std::vector<std::string>{"began", "ended locked"}));
    claim = false;
    seen.clear();
    tap(10, 10);
    EXPECT_EQ(seen, std::vector<std::string>{"began"}) << "an unclaimed touch reports no end";
}

TEST_F(Teach, StepWithoutAKindRecordClaimsNothingAndDefaultKindsClaim) {
    tm->runTeachByIndex(1);  // kind 42 has no record
    ASSERT_TRUE(tm->isTeaching());
    loadLayouts({R"({"name":"under","elements":[{"name":"b","kind":1,"x":100,"y":100,"w":100,"h":100}]})"});
    // Opened after the tutorial began, yet still beneath the overlay, which sits in the top layer
    // above the pop-ups.
    UIBase* under = ui->popUpFormByName("under", false);
    int taps = 0;
    under->findChildByName("b")->setTouchEndCallback([&](UIBase*) { ++taps; });
    tap(100, 100);
    EXPECT_EQ(taps, 1) << "the touch reaches the control beneath";
    // Registered while the step is already running. The next tap is claimed, so the record is
    // looked up for each touch and not once on entering the step.
    tm->registerTeachSourceTypeCallBack(42, TeachSourceTypeCallBackData{});
    tap(100, 100);
    EXPECT_EQ(taps, 1) << "a kind without a began callback claims every touch";
    tm->clear();
    EXPECT_FALSE(tm->isTeaching());
    // Clearing drops the registered kinds as well as the running tutorial, so they must be
    // registered again before another run.
    EXPECT_EQ(tm->getTeachSourceTypeCallBack(42), nullptr);
}

TEST_F(Teach, StartingAnotherTutorialReplacesTheOverlay) {
    tm->registerTeachSourceTypeCallBack(0, TeachSourceTypeCallBackData{});
    tm->runTeachByIndex(0);
    UIWeakRef first = tm->getTeachLayer()->getWeakRef();
    tm->runTeachByIndex(1);
    EXPECT_EQ(tm->getCurTeachIndex(), 1);
    // The old overlay leaves on a tick, not inside runTeachByIndex, so the weak reference is
    // checked only after a frame.
    step();
    EXPECT_FALSE(first);
    // Kind 42 has no record in this test, and its step gets an overlay all the same.
    EXPECT_NE(tm->getTeachLayer(), nullptr);
}

}  // namespace
