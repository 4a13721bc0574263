// The game-server client against a real HTTP server on 127.0.0.1: what each request sends,
// which answers count, and that every request answers exactly once, on the engine thread, in
// a later frame.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/director/Director.h"
#include "engine/platform/HttpClient.h"
#include "shell/support/game_server.h"
#include "zelmoCore/ServerFunction.h"
#include "zelmoCore/ServerRequest.h"
#include "zelmoCore/SingletonT.h"

namespace {

using Reply = shelltest::GameServer::Reply;

// The paths work as keys on the test server: server.answer sets the reply for a path, and
// server.seen returns the requests that arrived there.
constexpr const char* kPost = "/api/Index/setRaktype";
constexpr const char* kPull = "/api/Index/getUserRakInfo";
constexpr const char* kCode = "/api/Redcode/authRedCode";

// A port nothing listens on: bound, then closed.
int closedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    // sin_port stays 0 from the zero initialisation, which asks the system for any free port.
    // getsockname then reports which one it picked, in network byte order, hence the ntohs on
    // return.
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

// Arguments are raw JSON, so 5 makes a number and "\"5\"" makes a text. An empty C++ string for u
// or i leaves that field out, while the default for i is a pair of quotes, a field that is present
// but empty.
std::string entry(const std::string& r, const std::string& s, const std::string& u = "\"p\"",
                  const std::string& i = "\"\"") {
    std::string e = "{\"r\":" + r + ",\"s\":" + s;
    if (!u.empty()) e += ",\"u\":" + u;
    if (!i.empty()) e += ",\"i\":" + i;
    return e + "}";
}

// Joins ready-made entries with commas. board({}) yields {"data":[]}, a well-formed answer without
// entries.
std::string board(const std::vector<std::string>& entries) {
    std::string text = "{\"data\":[";
    for (size_t n = 0; n < entries.size(); ++n) text += (n ? "," : "") + entries[n];
    return text + "]}";
}

// The client under test is reached through static calls and shared instances, so settings would
// leak from test to test. SetUp starts from a new Director, loopback-only networking and a short
// timeout; TearDown undoes all of it.
class ServerFunctionTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::destroyInstance();
        loopbackBefore_ = eng::HttpClient::isLoopbackOnly();
        eng::HttpClient::setLoopbackOnly(true);
        // 400 ms is well below the 900 ms delay of the slow replies, so those time out, and far
        // below the 5 s that settle allows, so the timeout's answer is still seen.
        ServerFunction::setAnswerTimeoutMs(400);
        configure(server.base());
    }
    void TearDown() override {
        // The HTTP client goes first, ahead of ServerFunction and the Director, so what takes part
        // in delivering its answers outlives it.
        eng::HttpClient::destroyInstance();
        ServerFunction::setAnswerTimeoutMs(ServerFunction::kAnswerTimeoutMs);
        SingletonT<ServerFunction>::destroyInstance();
        eng::Director::destroyInstance();
        eng::HttpClient::setLoopbackOnly(loopbackBefore_);
    }
    // Tests call this again to change the address, uid or name before a request. The 1037 passed
    // here comes back as appid in the gift code request.
    void configure(const std::string& base, const std::string& uid = "u-1", const std::string& name = "Ace") {
        ServerFunction::initConfig(1037, uid, name, "1.0", 0, base, true);
    }
    void frames(int n) {
        // Frames run on the calling thread, so answers delivered in a frame arrive on the test's
        // own thread, and none can arrive while the test is not stepping.
        for (int i = 0; i < n; ++i) eng::Director::getInstance()->stepFrame(1.f / 60);
    }
    // Steps frames until `done` holds (at most about 5 s), then a few more so that a second
    // answer would show.
    template <typename F>
    bool settle(F done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < end) {
            frames(1);
            // The network works in real time while frames pass almost instantly; the short sleep
            // gives the server time to answer without spinning.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        frames(5);
        return done();
    }

    // A fixture member is built before SetUp and destroyed after TearDown, so its address is valid
    // when configure runs, and the server is still up while the HTTP client is torn down.
    shelltest::GameServer server;
    bool loopbackBefore_ = false;
};

struct PostCall {
    int calls = 0;
    bool success = false;
    std::thread::id thread;
};

TEST_F(ServerFunctionTest, ScorePostsSendEveryFieldPercentEncoded) {
    struct Case {
        std::string name;
        std::string uinfo;  // as the server's form reader decodes it
        std::string encoded;
    };
    // The second name is the telling one: sent raw, "a&score=9&uid=x" would split into extra
    // fields and bring a second score and uid into the form. The last is UTF-8, encoded byte by
    // byte, so two characters become six escapes.
    const Case cases[] = {
        {"Ace", "Ace", "Ace"},
        {"a&score=9&uid=x", "a&score=9&uid=x", "a%26score%3D9%26uid%3Dx"},
        {"two words", "two words", "two%20words"},
        {"\xE9\xA3\x9E\xE8\xA1\x8C", "\xE9\xA3\x9E\xE8\xA1\x8C", "%E9%A3%9E%E8%A1%8C"},
    };
    server.answer(kPost, Reply{200, "{\"code\":0}"});
    for (const Case& c : cases) {
        configure(server.base(), "u 1&x", c.name);
        // The server keeps its requests from one case to the next, so the check is for exactly one
        // more than before, not for a total of one.
        const size_t before = server.seen(kPost).size();
        PostCall got;
        ServerFunction::postRankScore(6200, "challengeRank", LeaderBoradType::Day,
                                      [&](bool ok, const std::string&) { ++got.calls, got.success = ok; });
        ASSERT_TRUE(settle([&] { return got.calls > 0; })) << c.name;
        const auto seen = server.seen(kPost);
        ASSERT_EQ(seen.size(), before + 1) << c.name;
        const auto& s = seen.back();
        // Compares the exact bytes, including the field order. The Day board goes out as type=3,
        // and the uid "u 1&x" as u%201%26x.
        EXPECT_EQ(s.body,
                  "uid=u%201%26x&tag=challengeRank&score=6200&uinfo=" + c.encoded + "&type=3&iscover=0");
        // Six fields are uid, tag, score, uinfo, type and iscover. An unescaped & in the name or
        // uid would raise the count.
        EXPECT_EQ(s.fields.size(), 6u) << c.name;
        EXPECT_EQ(s.field("uinfo"), c.uinfo);
        EXPECT_EQ(s.field("uid"), "u 1&x");
        EXPECT_EQ(s.field("score"), "6200");
        EXPECT_EQ(got.calls, 1);
        EXPECT_TRUE(got.success) << c.name;
    }
}

TEST_F(ServerFunctionTest, BoardPullsSendTheBoardAndTheRange) {
    server.answer(kPull, Reply{200, board({})});
    int calls = 0;
    ServerFunction::pullRankData(
        "arenaRank", LeaderBoradType::Day, 0, 20,
        [&](bool, const std::string&, const std::vector<LeaderBoardData>&) { ++calls; });
    ASSERT_TRUE(settle([&] { return calls > 0; }));
    const auto seen = server.seen(kPull);
    ASSERT_EQ(seen.size(), 1u);
    // The start and end arguments travel unchanged, as 0 and 20.
    EXPECT_EQ(seen[0].body, "uid=u-1&tag=arenaRank&type=3&start=0&end=20");
    EXPECT_EQ(calls, 1);
}

// Each answer of the table comes once, in a later frame on this thread, and only the
// well-formed ones succeed.
TEST_F(ServerFunctionTest, BoardAnswersAreCheckedWhole) {
    // Ranks 1 to 25, more than the 21 entries a pull for 0 to 20 keeps. The surplus is cut off and
    // the answer still succeeds.
    std::vector<std::string> many;
    for (int i = 0; i < 25; ++i) many.push_back(entry(std::to_string(i + 1), "100"));
    // An entry is 47 characters long, 48 with its comma, so 9000 of them make about 432,000 bytes
    // against the 262,144 checked below. The text is well formed, which leaves size as the reason
    // to refuse it.
    const std::string huge =
        board(std::vector<std::string>(9000, entry("1", "1", "\"" + std::string(20, 'n') + "\"")));
    ASSERT_GT(huge.size(), size_t(256) << 10);
    struct Case {
        const char* what;
        Reply reply;
        bool success;
        size_t entries;
    };
    // One faulty entry refuses the whole board, so a caller never gets a partial list. Numbers may
    // come as text, but must be whole, free of blanks and within int: 2147483648 is one above the
    // largest. Name and info must be present, though info may be empty.
    const Case cases[] = {
        {"valid", {200, board({entry("-1", "850", "\"Me\"", "\"x\""), entry("1", "9000")})}, true, 2},
        {"empty data", {200, board({})}, true, 0},
        {"own entry only", {200, board({entry("7", "10")})}, true, 1},
        {"25 entries keep 21", {200, board(many)}, true, 21},
        {"rank as text", {200, board({entry("\"5\"", "\"-3\"")})}, true, 1},
        {"score 1.5", {200, board({entry("1", "1.5")})}, false, 0},
        {"score beyond int", {200, board({entry("1", "\"2147483648\"")})}, false, 0},
        {"rank text with a blank", {200, board({entry("\" 5\"", "1")})}, false, 0},
        {"no name", {200, board({entry("1", "1", "")})}, false, 0},
        {"no info", {200, board({entry("1", "1", "\"p\"", "")})}, false, 0},
        {"one bad entry of two", {200, board({entry("1", "1"), "[1]"})}, false, 0},
        {"data not an array", {200, "{\"data\":{\"r\":1}}"}, false, 0},
        {"not JSON", {200, "{\"data\":["}, false, 0},
        {"status 500", {500, board({entry("1", "1")})}, false, 0},
        {"HTML with 200", {200, "<html><body>ok</body></html>", "text/html"}, false, 0},
        {"over the cap", {200, huge}, false, 0},
        {"slower than the timeout", {200, board({}), "application/json", 900}, false, 0},
    };
    for (const Case& c : cases) {
        server.answer(kPull, c.reply);
        int calls = 0;
        // Starts as the opposite of what is expected, and entries starts at 99, which no case
        // expects, so neither check can pass on an untouched value.
        bool success = !c.success;
        size_t entries = 99;
        std::thread::id thread;
        std::vector<LeaderBoardData> kept;
        ServerFunction::pullRankData(
            "arenaRank", LeaderBoradType::Day, 0, 20,
            [&](bool ok, const std::string&, const std::vector<LeaderBoardData>& list) {
                ++calls;
                success = ok;
                entries = list.size();
                kept = list;
                thread = std::this_thread::get_id();
            });
        // A callback that ran inside pullRankData could surprise a caller still setting itself up.
        // Even answers that are already decided have to wait for a later frame.
        EXPECT_EQ(calls, 0) << c.what << ": answered inside the call";
        ASSERT_TRUE(settle([&] { return calls > 0; })) << c.what;
        // settle steps a few frames past the first answer, so a duplicate, for example a late
        // reply after its timeout, has a chance to raise the count to 2.
        EXPECT_EQ(calls, 1) << c.what;
        EXPECT_EQ(success, c.success) << c.what;
        EXPECT_EQ(entries, c.entries) << c.what;
        EXPECT_EQ(thread, std::this_thread::get_id()) << c.what;
        if (std::string(c.what) == "valid") {
            // A rank of -1 is valid and passed on as it is; readers of the list must not assume
            // that ranks start at 1.
            EXPECT_EQ(kept[0].rank, -1);
            EXPECT_EQ(kept[0].score, 850);
            EXPECT_EQ(kept[0].name, "Me");
            EXPECT_EQ(kept[0].info, "x");
        }
        if (std::string(c.what) == "rank as text") {
            // The texts "5" and "-3" arrive as the ints 5 and -3, sign included.
            EXPECT_EQ(kept[0].rank, 5);
            EXPECT_EQ(kept[0].score, -3);
        }
    }
}

TEST_F(ServerFunctionTest, ScorePostAnswersNeedStatus200AndCode0) {
    struct Case {
        const char* what;
        Reply reply;
        bool success;
    };
    // Success takes status 200 exactly, as 201 fails with the same body, plus a code equal to 0 as
    // number or text. 0.5 must not be cut down to 0, nor false be read as 0. A body without a code
    // is a failure, even if it is valid JSON.
    const Case cases[] = {
        {"code 0", {200, "{\"code\":0}"}, true},
        {"code as text", {200, "{\"code\":\"0\",\"msg\":\"ok\"}"}, true},
        {"code 1", {200, "{\"code\":1,\"msg\":\"score refused\"}"}, false},
        {"code -1", {200, "{\"code\":-1}"}, false},
        {"code 0.5", {200, "{\"code\":0.5}"}, false},
        {"code false", {200, "{\"code\":false}"}, false},
        {"no code", {200, "{\"msg\":\"ok\"}"}, false},
        {"bare 0", {200, "0"}, false},
        {"JSON text", {200, "\"ok\""}, false},
        {"status 500", {500, "{\"code\":0}"}, false},
        {"status 201", {201, "{\"code\":0}"}, false},
        {"HTML with 200", {200, "<html>ok</html>", "text/html"}, false},
        {"empty body", {200, ""}, false},
        {"over the cap", {200, "\"" + std::string(size_t(257) << 10, 'a') + "\""}, false},
        {"slower than the timeout", {200, "{}", "application/json", 900}, false},
    };
    for (const Case& c : cases) {
        server.answer(kPost, c.reply);
        PostCall got;
        ServerFunction::postRankScore(0, "arenaRank", LeaderBoradType::Day,
                                      [&](bool ok, const std::string&) { ++got.calls, got.success = ok; });
        // No frame has been stepped yet, so an answer here would mean the callback ran inside the
        // post call.
        EXPECT_EQ(got.calls, 0) << c.what;
        ASSERT_TRUE(settle([&] { return got.calls > 0; })) << c.what;
        EXPECT_EQ(got.calls, 1) << c.what;
        EXPECT_EQ(got.success, c.success) << c.what;
    }
}

TEST_F(ServerFunctionTest, UnreachableOrUnusableServersFailOnce) {
    // Four ways to have no usable server: a port that refuses connections, a scheme that is not
    // HTTP, an empty address, and an address outside loopback while the loopback-only switch is
    // on.
    const std::string bases[] = {
        "http://127.0.0.1:" + std::to_string(closedPort()) + "/", "ftp://127.0.0.1/", "",
        "http://203.0.113.9/",  // loopback-only run: never leaves the machine
    };
    for (const std::string& base : bases) {
        configure(base);
        PostCall post;
        int pulls = 0, codes = 0;
        // Both flags start as true, so the final check proves that the callbacks reported failure.
        bool pullOk = true, codeOk = true;
        ServerFunction::postRankScore(1, "arenaRank", LeaderBoradType::Day,
                                      [&](bool ok, const std::string&) { ++post.calls, post.success = ok; });
        ServerFunction::pullRankData(
            "arenaRank", LeaderBoradType::Day, 0, 20,
            [&](bool ok, const std::string&, const std::vector<LeaderBoardData>&) { ++pulls, pullOk = ok; });
        ServerFunction::sumbitCDkey("CODE", [&](bool ok, const std::string&,
                                                const std::vector<CDkeyReward>&) { ++codes, codeOk = ok; });
        // Some of these addresses can be refused without any network traffic, which is where
        // answering inside the call would be tempting. All three callbacks must still wait for a
        // frame.
        EXPECT_EQ(post.calls + pulls + codes, 0) << base;
        // Waits for all three requests, since they can finish in different frames; stopping at the
        // first would leave the others uncounted.
        ASSERT_TRUE(settle([&] { return post.calls && pulls && codes; })) << base;
        EXPECT_EQ(post.calls, 1) << base;
        EXPECT_EQ(pulls, 1) << base;
        EXPECT_EQ(codes, 1) << base;
        EXPECT_FALSE(post.success || pullOk || codeOk) << base;
    }
    // Asks for the requests on all paths. configure replaced the server's address before the first
    // call, so nothing from this test should have reached it.
    EXPECT_TRUE(server.seen().empty());
}

TEST_F(ServerFunctionTest, GiftCodesGoToTheirPathWithEveryFieldEncoded) {
    configure(server.base(), "u&1");
    // The first good has its numbers as text and the second as plain numbers; both forms have to
    // end up as ints.
    server.answer(
        kCode,
        Reply{
            200,
            R"({"status":200,"data":[{"goods_id":"0","goods_num":"500"},{"goods_id":1,"goods_num":10}],"error":"ok"})"});
    int calls = 0;
    bool success = false;
    std::string text;
    std::vector<CDkeyReward> goods;
    ServerFunction::sumbitCDkey("AB 12&x",
                                [&](bool ok, const std::string& t, const std::vector<CDkeyReward>& g) {
                                    ++calls, success = ok, text = t, goods = g;
                                });
    ASSERT_TRUE(settle([&] { return calls > 0; }));
    const auto seen = server.seen(kCode);
    ASSERT_EQ(seen.size(), 1u);
    // The body starts with an & and the comparison is exact, so that leading separator is part of
    // the expected format. The space in the code becomes %20 and the & inside it %26.
    EXPECT_EQ(seen[0].body, "&appid=1037&uid=u%261&redcode=AB%2012%26x");
    EXPECT_EQ(seen[0].field("redcode"), "AB 12&x");
    EXPECT_EQ(seen[0].field("uid"), "u&1");
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(success);
    // The message handed to the callback is the answer's "error" field, which is filled on success
    // too, so its presence does not signal a failure.
    EXPECT_EQ(text, "ok");
    ASSERT_EQ(goods.size(), 2u);
    EXPECT_EQ(goods[0].goodsId, 0);
    EXPECT_EQ(goods[0].goodsCount, 500);
    EXPECT_EQ(goods[1].goodsId, 1);
    EXPECT_EQ(goods[1].goodsCount, 10);
}

TEST_F(ServerFunctionTest, GiftCodeTransportFailures) {
    // The first two bodies would be accepted by the redemption reader, so it is the 404 and the
    // 900 ms delay that make them fail.
    const Reply replies[] = {
        {404, R"({"status":200,"data":[]})"},
        {200, R"({"status":200,"data":[]})", "application/json", 900},
        {200, "\"" + std::string(65 << 10, 'a') + "\""},
    };
    for (const Reply& r : replies) {
        server.answer(kCode, r);
        int calls = 0;
        bool success = true;
        // Starts at 99 to prove that the callback ran with an empty list; a failed request must
        // not hand out goods.
        size_t goods = 99;
        ServerFunction::sumbitCDkey("X", [&](bool ok, const std::string&, const std::vector<CDkeyReward>& g) {
            ++calls, success = ok, goods = g.size();
        });
        ASSERT_TRUE(settle([&] { return calls > 0; })) << r.status << " " << r.delayMs;
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(success);
        EXPECT_EQ(goods, 0u);
    }
}

// The redemption reader alone: which answers grant, which refuse the whole answer.
TEST(CDkeyAnswerTest, OnlyACleanAnswerGrants) {
    auto goods = [](const std::string& list) { return "{\"status\":200,\"data\":[" + list + "]}"; };
    // Takes raw JSON for both values, so a case can pass 0, "0" with quotes or 1.0 and test the
    // type as well as the number.
    auto good = [](const std::string& id, const std::string& num) {
        return "{\"goods_id\":" + id + ",\"goods_num\":" + num + "}";
    };
    auto repeated = [&](int n) {
        std::string list;
        for (int i = 0; i < n; ++i) list += (i ? "," : "") + good("0", "1");
        return list;
    };
    // Brackets are balanced and the status is 200, so this is valid JSON; its depth and the nested
    // array standing where a good should be are what set it apart.
    const std::string nested =
        "{\"status\":200,\"data\":" + std::string(10000, '[') + std::string(10000, ']') + "}";
    struct Case {
        const char* what;
        std::string text;
        bool accepted;
        size_t count;
    };
    // Pairs of cases mark the limits: 20 goods pass and 21 do not, id 42 passes and 43 does not, a
    // count of 1 passes and 0 does not, 1000000 passes and 10000000 does not. A repeated id is
    // kept as two entries rather than merged. One bad good refuses the whole answer, so nothing is
    // granted in part.
    const Case cases[] = {
        {"two goods", goods(good("\"0\"", "\"500\"") + "," + good("\"1\"", "\"10\"")), true, 2},
        {"one id twice", goods(good("0", "5") + "," + good("0", "7")), true, 2},
        {"empty list", goods(""), true, 0},
        {"twenty goods", goods(repeated(20)), true, 20},
        {"id 42, count 1000000", goods(good("42", "1000000")), true, 1},
        {"status 500", "{\"status\":500,\"data\":[]}", false, 0},
        {"status as text", "{\"status\":\"200\",\"data\":[]}", false, 0},
        {"no status", "{\"data\":[]}", false, 0},
        {"data not an array", "{\"status\":200,\"data\":{}}", false, 0},
        {"not JSON", "status=200", false, 0},
        {"not an object", "[200]", false, 0},
        {"10,000 nested arrays", nested, false, 0},
        {"21 goods", goods(repeated(21)), false, 0},
        {"id 43", goods(good("43", "1")), false, 0},
        {"id 66", goods(good("\"66\"", "1")), false, 0},
        {"id -1", goods(good("-1", "1")), false, 0},
        {"id \"-1\"", goods(good("\"-1\"", "1")), false, 0},
        {"id \"1e3\"", goods(good("\"1e3\"", "1")), false, 0},
        {"id \" 5\"", goods(good("\" 5\"", "1")), false, 0},
        {"id 1.0", goods(good("1.0", "1")), false, 0},
        {"count 0", goods(good("0", "0")), false, 0},
        {"count -100", goods(good("0", "-100")), false, 0},
        {"count 10000000", goods(good("0", "10000000")), false, 0},
        {"no count", goods("{\"goods_id\":0}"), false, 0},
        {"a good not an object", goods("3"), false, 0},
        {"65 KiB", "{\"status\":200,\"data\":[],\"error\":\"" + std::string(65 << 10, 'e') + "\"}", false, 0},
    };
    for (const Case& c : cases) {
        // The outputs start filled with recognisable values. A refusal must leave both untouched,
        // which shows that the reader does not write before it has checked everything; an accepted
        // empty list must shrink the vector to 0, so old goods are replaced, not added to.
        std::vector<CDkeyReward> got{{9, 9}};
        std::string message = "kept";
        const bool accepted = zelmo_server::readCDkeyAnswer(c.text, got, message);
        EXPECT_EQ(accepted, c.accepted) << c.what;
        if (accepted) {
            EXPECT_EQ(got.size(), c.count) << c.what;
        } else {
            // Has to stop the test on a mismatch, because the next line reads element 0.
            ASSERT_EQ(got.size(), 1u) << c.what << ": a refusal leaves the list as it was";
            EXPECT_EQ(got[0].goodsId, 9);
            EXPECT_EQ(message, "kept") << c.what;
        }
    }
}

TEST(ServerRequestTest, PercentEncodingKeepsOnlyUnreservedBytes) {
    EXPECT_EQ(zelmo_server::percentEncode("Az09-._~"), "Az09-._~");
    // A space becomes %20, not +, and a real + becomes %2B, because a form decoder would turn a
    // bare + into a space.
    EXPECT_EQ(zelmo_server::percentEncode("a b+c&d=e%f/g?h#"), "a%20b%2Bc%26d%3De%25f%2Fg%3Fh%23");
    // The explicit length 2 is needed: built from the literal alone, the string would end at the
    // zero byte and be empty. 0xFF also checks that bytes above 127 are not treated as negative
    // numbers.
    EXPECT_EQ(zelmo_server::percentEncode(std::string("\0\xff", 2)), "%00%FF");
    // The joined address has exactly one slash between base and path, whether or not the base ends
    // with one, so a configured server address may be written either way.
    EXPECT_EQ(zelmo_server::joinAddress("http://h:1", "api/x"), "http://h:1/api/x");
    EXPECT_EQ(zelmo_server::joinAddress("http://h:1/", "api/x"), "http://h:1/api/x");
}

}  // namespace
