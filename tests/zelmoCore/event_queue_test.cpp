// The event queue delivers in registration order whatever the owners' addresses, coalesces per
// delivery and drops an owner's handlers; the deferred-work helpers run work when their header
// says: later in the same frame from an update, in the next frame from input or posted work.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/FwTestSupport.h"
#include "zelmoCore/EventQueue.h"
#include "zelmoCore/Later.h"
#include "zelmoCore/SelfWatcher.h"
#include "zelmoCore/SingletonT.h"

namespace {

class EventQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        destroyAllSingletons();
        eng::Director::destroyInstance();
        eng::Director::getInstance();
    }
    void TearDown() override {
        destroyAllSingletons();
        eng::Director::destroyInstance();
    }
    zelmo::EventQueue* queue() { return zelmo::EventQueue::getInstance(); }
};

TEST_F(EventQueueTest, HandlersRunInRegistrationOrderNotAddressOrder) {
    // Owners at descending addresses, registered ascending by index, and the reverse.
    std::vector<char> owners(6);
    for (bool reversed : {false, true}) {
        destroyAllSingletons();
        std::vector<int> calls;
        for (int i = 0; i < 6; ++i) {
            const int k = reversed ? 5 - i : i;
            queue()->subscribe("ev", &owners[k], [&calls, k] { calls.push_back(k); });
        }
        for (int i = 0; i < 3; ++i) queue()->fire("ev");
        EXPECT_TRUE(calls.empty()) << "delivery waits for the post queue";
        fwtest::stepFrames(2);
        const std::vector<int> expected =
            reversed ? std::vector<int>{5, 4, 3, 2, 1, 0} : std::vector<int>{0, 1, 2, 3, 4, 5};
        EXPECT_EQ(calls, expected) << "once each, in the order of registration";
    }
}

TEST_F(EventQueueTest, HandlersDroppedOrAddedDuringADeliveryAndOwnersThatGo) {
    char a, b, c, d;
    std::vector<std::string> calls;
    queue()->subscribe("ev", &a, [&] {
        calls.push_back("a");
        queue()->unsubscribe(&b);  // b has not run yet: it is skipped
        queue()->subscribe("ev", &d, [&] { calls.push_back("d"); });  // joins from the next delivery
        queue()->unsubscribe(&a);  // a drops itself while running
    });
    queue()->subscribe("ev", &b, [&] { calls.push_back("b"); });
    queue()->subscribe("ev", &c, [&] { calls.push_back("c"); });
    queue()->subscribe("ev", &c, [&] { calls.push_back("c again"); });  // ignored
    queue()->fire("ev", false);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
    EXPECT_FALSE(queue()->isPending("ev"));
    EXPECT_FALSE(queue()->isSubscribed("ev", &a));
    EXPECT_TRUE(queue()->isSubscribed("ev", &d));
    calls.clear();
    queue()->fire("ev", false);
    EXPECT_EQ(calls, (std::vector<std::string>{"c", "d"}));
}

TEST_F(EventQueueTest, ADeliveryPostedBeforeTheQueueWentDoesNothing) {
    char owner;
    int calls = 0;
    queue()->subscribe("ev", &owner, [&] { ++calls; });
    queue()->fire("ev");
    destroyAllSingletons();
    fwtest::stepFrames(1);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(zelmo::EventQueue::hasInstance()) << "the posted delivery made no new queue";
}

// Where `later` work runs, for a post from input, from an update and from posted work.
TEST_F(EventQueueTest, LaterRunsWhereItsHeaderSays) {
    eng::Director* director = eng::Director::getInstance();
    eng::Scene* scene = eng::Scene::create();
    director->runWithScene(scene);
    std::vector<std::string> log;
    auto frame = [director] { return std::to_string(director->getFrameNumber()); };

    // From input, between frames: the next frame, after its updates.
    scene->schedule([&](float) { log.push_back("update " + frame()); }, "probe");
    zelmo::later([&] { log.push_back("from input " + frame()); });
    fwtest::stepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"update 0", "from input 0"}));
    scene->unschedule("probe");

    // From an update: the same frame. From posted work: the next frame.
    log.clear();
    bool posted = false;
    scene->schedule(
        [&](float) {
            if (posted) return;
            posted = true;
            zelmo::later([&] {
                log.push_back("from update " + frame());
                zelmo::later([&] { log.push_back("from posted work " + frame()); });
            });
        },
        "poster");
    fwtest::stepFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"from update 1", "from posted work 2"}));
}

TEST_F(EventQueueTest, LaterWithATokenAndRemoveLater) {
    eng::Scene* scene = eng::Scene::create();
    eng::Director::getInstance()->runWithScene(scene);
    int ran = 0;
    auto watcher = std::make_unique<SelfWatcher>();
    zelmo::later(watcher->watch(), [&] { ++ran; });
    watcher.reset();
    zelmo::later(SelfWatcher().watch(), [&] { ++ran; });
    fwtest::stepFrames(1);
    EXPECT_EQ(ran, 0) << "work of a token that died first does nothing";

    eng::Node* node = eng::Node::create();
    scene->addChild(node);
    node->retain();
    zelmo::removeLater(node);
    EXPECT_EQ(node->getParent(), scene) << "stays until the post queue runs";
    node->retain();  // to look at it afterwards
    fwtest::stepFrames(1);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(node->getReferenceCount(), 1u) << "the posted work gave its reference back";
    node->release();

    // Dropped unrun with the director, the reference still goes back.
    eng::Node* kept = eng::Node::create();
    kept->retain();
    kept->retain();
    zelmo::removeLater(kept);
    eng::Director::destroyInstance();
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
}

}  // namespace
