// The HTTP client against a real server on 127.0.0.1 that the test starts itself.
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <utility>

#include "engine/director/Director.h"
#include "engine/platform/HttpClient.h"
#include "support/SvcTestUtil.h"

namespace {

using eng::HttpClient;
using eng::HttpRequest;
using eng::HttpResponse;

// Filled by the response callback through a reference, so it has to stay alive until the request
// is answered or the client is destroyed. A default thread id stands for no thread, so an
// unanswered request cannot look as if it was answered on the main thread.
struct Answer {
    bool called = false;
    bool succeed = false;
    long code = 0;
    std::string body;
    std::string error;
    std::thread::id thread;
};

// Runs a local server on its own thread for each test, while the client is driven by stepping the
// director's frames on the test's thread. The routes are registered before the server starts
// listening.
class HttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        // The handler reads base when a request comes in, which is why it can be registered before
        // the port, and with it base, is known.
        server.Get("/moved", [this](const httplib::Request&, httplib::Response& res) {
            res.status = 302;
            res.set_header("Location", base + "/ok");
        });
        server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("X-Game") + "|" + req.body, "text/plain");
        });
        server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            const int now = ++concurrent;
            int seen = maxConcurrent.load();
            // Raises maxConcurrent to now unless it is already as high. With now 3 and seen 2 the
            // exchange stores 3; if another handler stored 4 in between, the exchange fails,
            // reloads seen as 4 and the loop ends. A plain store could overwrite that 4 with 3.
            while (now > seen && !maxConcurrent.compare_exchange_weak(seen, now)) {
            }
            // Holding each answer for 150 ms makes transfers that were started together overlap,
            // so the counter has something to see.
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            --concurrent;
            res.set_content("slow", "text/plain");
        });
        // Without stopping the route answers after 100 waits of 50 ms, about 5 s, which is well
        // beyond the timeouts of the tests that use it.
        server.Get("/never", [this](const httplib::Request&, httplib::Response& res) {
            // Holds the answer back until the test ends.
            for (int i = 0; i < 100 && !stopping; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            res.set_content("late", "text/plain");
        });
        // Binding happens here and not on the server thread, so the port number is known before
        // any URL is built.
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        serverThread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        base = "http://127.0.0.1:" + std::to_string(port);
    }
    void TearDown() override {
        // The client goes first, because requests still open hold references to Answer objects
        // local to the finished test. stopping is set before the server is stopped, so that a
        // handler waiting in /never leaves its loop at its next check and the join is not held up
        // for the rest of the 5 s.
        HttpClient::destroyInstance();
        stopping = true;
        server.stop();
        serverThread.join();
        eng::Director::destroyInstance();
    }

    // Returns a request with one reference, which the caller releases right after send; from then
    // on the client's own hold keeps it alive. The callback copies what it needs out of the
    // response, so the tests do not touch the response after the callback returns.
    HttpRequest* request(HttpRequest::Type type, const std::string& url, Answer& a) {
        auto* r = new HttpRequest();
        r->setRequestType(type);
        r->setUrl(url);
        r->setResponseCallback([&a](HttpClient*, HttpResponse* res) {
            a.called = true;
            a.succeed = res->isSucceed();
            a.code = res->getResponseCode();
            a.body = res->getResponseDataString();
            a.error = res->getErrorBuffer();
            a.thread = std::this_thread::get_id();
        });
        return r;
    }

    // Runs frames until `done` holds or the deadline passes.
    template <typename F>
    bool stepUntil(F done, int millis = 10000) {
        // Answers are delivered while the director steps, so waiting without stepping frames would
        // not see them. The condition is tested before the deadline, so a condition that already
        // holds returns true at once, and the short sleep leaves time for the transfer. A false
        // result means the deadline passed.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(millis);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            eng::Director::getInstance()->stepFrame(1.f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    httplib::Server server;
    std::thread serverThread;
    int port = 0;
    std::string base;
    // Atomic because the server's handler threads and the test's thread use them at the same time.
    std::atomic<int> concurrent{0}, maxConcurrent{0};
    std::atomic<bool> stopping{false};
};

TEST_F(HttpTest, GetAnswersOnTheMainThread) {
    Answer a;
    HttpRequest* r = request(HttpRequest::Type::GET, base + "/ok", a);
    HttpClient::getInstance()->send(r);
    r->release();
    EXPECT_FALSE(a.called);  // never inside send
    ASSERT_TRUE(stepUntil([&] { return a.called; }));
    EXPECT_TRUE(a.succeed);
    EXPECT_EQ(a.code, 200);
    EXPECT_EQ(a.body, "hello");
    EXPECT_EQ(a.thread, std::this_thread::get_id());
    EXPECT_EQ(HttpClient::getInstance()->getPendingCount(), 0u);
}

TEST_F(HttpTest, PostSendsBodyBytesAndHeaders) {
    Answer a;
    HttpRequest* r = request(HttpRequest::Type::POST, base + "/echo", a);
    // The braces, the space and the empty values are literal text: the server must echo them byte
    // for byte, which shows that the client neither encodes nor trims the body.
    const std::string body = "&appid={}&uid=&event1=&event2=&event3=ad full&version={}";
    r->setRequestData(body.data(), body.size());
    r->setHeaders({"X-Game: mordavel"});
    HttpClient::getInstance()->send(r);
    r->release();
    ASSERT_TRUE(stepUntil([&] { return a.called; }));
    EXPECT_TRUE(a.succeed);
    EXPECT_EQ(a.body, "mordavel|" + body);
}

TEST_F(HttpTest, FailuresAreAnsweredWithTheirReason) {
    // A port that was just free and is closed now.
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    // The address was bound with port 0, so the system chose the port; getsockname reads back
    // which one. Closing the socket then leaves a port on which nobody listens.
    socklen_t len = sizeof addr;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    const int closedPort = ntohs(addr.sin_port);
    ::close(s);

    // The code tells two kinds of failure apart. An HTTP answer keeps its status, 404 or 302,
    // while a request that got no HTTP response at all reports -1. In both kinds the callback
    // runs, isSucceed is false and the error text is filled.
    const struct {
        const char* name;
        HttpRequest::Type type;
        std::string url;
        long code;
    } cases[] = {
        {"404", HttpRequest::Type::GET, base + "/missing", 404},
        {"a redirect, even to the same server", HttpRequest::Type::GET, base + "/moved", 302},
        {"closed port", HttpRequest::Type::GET, "http://127.0.0.1:" + std::to_string(closedPort) + "/", -1},
        {"not the web", HttpRequest::Type::GET, "file:///etc/passwd", -1},
        {"no url", HttpRequest::Type::GET, "", -1},
        {"no method", HttpRequest::Type::UNKNOWN, base + "/ok", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Answer a;
        HttpRequest* r = request(c.type, c.url, a);
        HttpClient::getInstance()->send(r);
        r->release();
        ASSERT_TRUE(stepUntil([&] { return a.called; }));
        EXPECT_FALSE(a.succeed);
        EXPECT_EQ(a.code, c.code);
        EXPECT_FALSE(a.error.empty());
        EXPECT_NE(a.body, "hello") << "the redirect target is not fetched";
    }
}

TEST_F(HttpTest, AServerThatNeverAnswersTimesOut) {
    Answer a;
    HttpRequest* r = request(HttpRequest::Type::GET, base + "/never", a);
    // The limit is 1 s. Anything under 3 s shows that the timeout ended the wait, since the route
    // itself would hold the answer for about 5 s.
    r->setTimeout(1);
    const auto start = std::chrono::steady_clock::now();
    HttpClient::getInstance()->send(r);
    r->release();
    ASSERT_TRUE(stepUntil([&] { return a.called; }, 4000));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_FALSE(a.succeed);
    EXPECT_EQ(a.code, -1);
    EXPECT_NE(a.error.find("timed out"), std::string::npos) << a.error;
}

// Three requests with different caps run one after another on the same client, so a cap that stuck
// to the client would spoil the next round. The last row shows that a cap of 0 means no limit.
TEST_F(HttpTest, ARequestsAnswerCapAndMillisecondTimeoutHoldForItAlone) {
    // "hello" is 5 bytes: a cap of 4 cuts it off, a cap of 5 takes it whole.
    for (const auto& [cap, ok] : {std::pair<size_t, bool>{4, false}, {5, true}, {0, true}}) {
        SCOPED_TRACE(cap);
        Answer a;
        HttpRequest* r = request(HttpRequest::Type::GET, base + "/ok", a);
        r->setMaxResponseSize(cap);
        HttpClient::getInstance()->send(r);
        r->release();
        ASSERT_TRUE(stepUntil([&] { return a.called; }));
        EXPECT_EQ(a.succeed, ok);
        // An answer over its cap is dropped whole: with a cap of 4 the body is empty, not "hell".
        EXPECT_EQ(a.body, ok ? "hello" : "");
    }
    Answer a;
    HttpRequest* r = request(HttpRequest::Type::GET, base + "/never", a);
    // The bound of 900 ms below lies under one second, so a limit rounded up to whole seconds
    // would be noticed.
    r->setTimeoutMs(200);
    const auto start = std::chrono::steady_clock::now();
    HttpClient::getInstance()->send(r);
    r->release();
    ASSERT_TRUE(stepUntil([&] { return a.called; }, 4000));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
    EXPECT_FALSE(a.succeed);
    EXPECT_EQ(a.code, -1);
}

TEST_F(HttpTest, AtMostABoundedNumberOfTransfersRunAtOnce) {
    constexpr int kCount = 12;
    Answer answers[kCount];
    for (auto& a : answers) {
        HttpRequest* r = request(HttpRequest::Type::GET, base + "/slow", a);
        HttpClient::getInstance()->send(r);
        r->release();
    }
    // The count covers requests that are still waiting for a free transfer, so it is 12 at once,
    // however many of them run.
    EXPECT_EQ(HttpClient::getInstance()->getPendingCount(), size_t(kCount));
    ASSERT_TRUE(stepUntil([&] {
        return std::all_of(std::begin(answers), std::end(answers), [](auto& a) { return a.called; });
    }));
    for (const auto& a : answers) EXPECT_EQ(a.body, "slow");
    // The upper bound alone would also hold if the transfers ran one by one; the check for at
    // least 2 shows that they do overlap.
    EXPECT_LE(maxConcurrent.load(), HttpClient::getMaxInFlight());
    EXPECT_GE(maxConcurrent.load(), 2);
}

// https is spoken and the peer's certificate is checked: a server with a self-signed
// certificate is refused.
TEST_F(HttpTest, HttpsChecksTheServerCertificate) {
    svctest::TempDir dir;
    const std::string cert = dir.file("cert.pem"), key = dir.file("key.pem");
    // The key is written without a passphrase so that the server can load it unattended. The
    // command's exit status decides between running the test and skipping it.
    const std::string cmd = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout " +
                            key + " -out " + cert + " >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) GTEST_SKIP() << "no openssl to make a certificate";
    httplib::SSLServer tls(cert.c_str(), key.c_str());
    ASSERT_TRUE(tls.is_valid());
    tls.Get("/ok",
            [](const httplib::Request&, httplib::Response& res) { res.set_content("secret", "text/plain"); });
    const int tlsPort = tls.bind_to_any_port("127.0.0.1");
    std::thread t([&] { tls.listen_after_bind(); });
    while (!tls.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    Answer a;
    HttpRequest* r =
        request(HttpRequest::Type::GET, "https://127.0.0.1:" + std::to_string(tlsPort) + "/ok", a);
    HttpClient::getInstance()->send(r);
    r->release();
    // The result is kept and asserted only after the join. A failing ASSERT returns from the test
    // at once, and destroying a std::thread that is still joinable ends the whole program.
    const bool answered = stepUntil([&] { return a.called; });
    tls.stop();
    t.join();
    ASSERT_TRUE(answered);
    EXPECT_FALSE(a.succeed);
    // Looking for the word in the error separates a refused certificate from a connection that
    // failed for some other reason.
    EXPECT_NE(a.error.find("certificate"), std::string::npos) << a.error;
    EXPECT_EQ(a.body, "");
}

TEST_F(HttpTest, DestroyingTheClientDropsUnansweredRequests) {
    Answer a;
    HttpRequest* r = request(HttpRequest::Type::GET, base + "/never", a);
    HttpClient::getInstance()->send(r);
    r->release();
    // Gives the transfer time to reach the server, so that the client is destroyed with a request
    // under way and not merely queued.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    HttpClient::destroyInstance();
    // A few frames are stepped so that an answer already queued for the main thread would show
    // itself.
    for (int i = 0; i < 5; ++i) eng::Director::getInstance()->stepFrame(1.f / 60);
    EXPECT_FALSE(a.called);
}

}  // namespace
