// Answers held to defined frames: the gate on its own, then the HTTP client through it against a
// real server on 127.0.0.1.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/HttpDeliveryGate.h"

namespace {

using namespace std::chrono_literals;
using eng::HttpDeliveryGate;

// What landed, as "id@frame", and the late reports.
struct Landing {
    std::vector<std::string> landed;
    std::vector<std::string> late;
    long frame = 0;

    std::function<void()> note(const std::string& id) {
        return [this, id] { landed.push_back(id + "@" + std::to_string(frame)); };
    }
    void startFrame(HttpDeliveryGate& gate) {
        ++frame;
        gate.startFrame(
            [this](const std::string& what) { late.push_back(what + "@" + std::to_string(frame)); });
    }
};

TEST(HttpDeliveryGate, AnswersLandInRequestOrderNoEarlierThanTheirFrame) {
    HttpDeliveryGate gate(2, 5s);
    Landing l;
    gate.sent(1, "a");  // before frame 1: due at frame 2
    l.startFrame(gate);
    gate.sent(2, "b");  // in frame 1: due at frame 3
    gate.sent(3, "c");
    // Arrivals in another order, all at once.
    gate.arrived(3, l.note("c"));
    gate.arrived(2, l.note("b"));
    gate.arrived(1, l.note("a"));
    l.startFrame(gate);
    EXPECT_EQ(l.landed, (std::vector<std::string>{"a@2"}));
    l.startFrame(gate);
    l.startFrame(gate);
    EXPECT_EQ(l.landed, (std::vector<std::string>{"a@2", "b@3", "c@3"}));
    EXPECT_TRUE(l.late.empty());
}

TEST(HttpDeliveryGate, ADueAnswerThatIsNotThereYetIsWaitedFor) {
    HttpDeliveryGate gate(1, 10s);
    Landing l;
    gate.sent(1, "slow");
    gate.sent(2, "quick");
    gate.arrived(2, l.note("quick"));
    std::thread worker([&] {
        std::this_thread::sleep_for(50ms);
        gate.arrived(1, l.note("slow"));
    });
    l.startFrame(gate);  // waits for "slow", which holds back "quick"
    worker.join();
    EXPECT_EQ(l.landed, (std::vector<std::string>{"slow@1", "quick@1"}));
}

TEST(HttpDeliveryGate, AnAnswerPastThePatienceIsReportedAndNoLongerHoldsTheOrder) {
    HttpDeliveryGate gate(0, 20ms);
    Landing l;
    gate.sent(1, "http://127.0.0.1:9/hang");
    gate.sent(2, "next");
    gate.arrived(2, l.note("next"));
    l.startFrame(gate);
    EXPECT_EQ(l.late, (std::vector<std::string>{"http://127.0.0.1:9/hang@1"}));
    EXPECT_EQ(l.landed, (std::vector<std::string>{"next@1"}));
    // Reported once; it lands at the first frame start after it comes.
    l.startFrame(gate);
    gate.arrived(1, l.note("hang"));
    l.startFrame(gate);
    EXPECT_EQ(l.late.size(), 1u);
    EXPECT_EQ(l.landed, (std::vector<std::string>{"next@1", "hang@3"}));
}

TEST(HttpDeliveryGate, ARequestSentByAnAnswerWaitsItsOwnFramesAndClearDropsEverything) {
    HttpDeliveryGate gate(2, 5s);
    Landing l;
    gate.sent(1, "first");
    gate.arrived(1, [&] {
        l.landed.push_back("first@" + std::to_string(l.frame));
        gate.sent(2, "second");
        gate.arrived(2, l.note("second"));
    });
    // An answer for a request the gate never saw lands at the next frame start.
    gate.arrived(99, l.note("unknown"));
    for (int i = 0; i < 4; ++i) l.startFrame(gate);
    EXPECT_EQ(l.landed, (std::vector<std::string>{"unknown@1", "first@2", "second@4"}));

    gate.sent(3, "gone");
    gate.clear();
    const auto before = std::chrono::steady_clock::now();
    for (int i = 0; i < 3; ++i) l.startFrame(gate);
    EXPECT_LT(std::chrono::steady_clock::now() - before, 1s) << "a cleared request is not waited for";
    EXPECT_TRUE(l.late.empty());
}

// The client through the gate: no answer reaches its callback in the scheduler's ticks, and a
// slow first answer still lands before a quick second one.
TEST(HttpDeliveryGate, TheClientHandsAnswersToTheGateInRequestOrder) {
    httplib::Server server;
    server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(100ms);
        res.set_content("slow", "text/plain");
    });
    server.Get("/quick", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("quick", "text/plain");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread serverThread([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(1ms);

    auto gate = std::make_shared<HttpDeliveryGate>(2, 10s);
    eng::HttpClient* client = eng::HttpClient::getInstance();
    client->setDeliveryGate(gate);
    Landing l;
    for (const char* path : {"/slow", "/quick"}) {
        auto* r = new eng::HttpRequest();
        r->setRequestType(eng::HttpRequest::Type::GET);
        r->setUrl("http://127.0.0.1:" + std::to_string(port) + path);
        r->setResponseCallback([&l](eng::HttpClient*, eng::HttpResponse* res) {
            l.landed.push_back(res->getResponseDataString() + "@" + std::to_string(l.frame));
        });
        client->send(r);
        r->release();
    }
    EXPECT_EQ(client->getPendingCount(), 2u);
    eng::Scheduler* scheduler = eng::Director::getInstance()->getScheduler();
    const auto until = std::chrono::steady_clock::now() + 300ms;
    while (std::chrono::steady_clock::now() < until) scheduler->update(1.f / 60);
    EXPECT_TRUE(l.landed.empty());
    l.startFrame(*gate);
    EXPECT_TRUE(l.landed.empty());
    l.startFrame(*gate);
    EXPECT_EQ(l.landed, (std::vector<std::string>{"slow@2", "quick@2"}));
    EXPECT_EQ(client->getPendingCount(), 0u);

    eng::HttpClient::destroyInstance();
    server.stop();
    serverThread.join();
    eng::Director::destroyInstance();
}

}  // namespace
