// The two analytics channels: DcUtil's posts to a real HTTP server on 127.0.0.1 (address,
// body, app id / user id / version rules, the settings file), and callBridgeTrackEvent.
#include <string>
#include <vector>

#include "common/BridgeTrack.h"
#include "common/DcUtil.h"
#include "shell/svc_fixture.h"

namespace {

using svc::Posted;

class Analytics : public svc::ServicesTest {
protected:
    // Key 1 is the app id, 11 the user id and 9 the version. Call this before the first report,
    // since DcUtil asks while it builds a report and keeps the first non-empty answer it gets.
    void answerAll() {
        bridgeRec->answerConfig(1, "app7");
        bridgeRec->answerConfig(11, "user42");
        bridgeRec->answerConfig(9, "2.3.1");
    }
};

TEST_F(Analytics, EveryOperationPostsItsLayoutToItsPath) {
    answerAll();
    DcUtil::onEvent("UseBomb");
    DcUtil::startLevel(12);
    DcUtil::finishLevel(1012);
    DcUtil::failLevel(10007);
    const auto posts = waitForPosts(4);
    // The count is asserted before the bodies are looked at, so a missing post stops the test
    // here. Together with four different expected bodies it also rules out a duplicate or an extra
    // post.
    ASSERT_EQ(posts.size(), 4u);
    // The base ends in a slash and the paths begin with one: the server sees both.
    const std::vector<Posted> expected = {
        {"/api/Dot//OnEventVer", "&appid=app7&uid=user42&event1=&event2=&event3=UseBomb&version=2.3.1"},
        {"/api/Dot//StartLevelVer", "&appid=app7&uid=user42&level_id=12&level_name=&version=2.3.1"},
        {"/api/Dot//LevelSuccessVer", "&appid=app7&uid=user42&level_id=1012&level_name=&version=2.3.1"},
        {"/api/Dot//LevelFailedVer", "&appid=app7&uid=user42&level_id=10007&level_name=&version=2.3.1"},
    };
    // Looked up by content rather than by index, so the test does not depend on the order in which
    // the four posts reach the server.
    for (const auto& want : expected) {
        bool found = false;
        for (const auto& got : posts) found = found || (got.path == want.path && got.body == want.body);
        EXPECT_TRUE(found) << want.path << " " << want.body;
    }
}

TEST_F(Analytics, WithoutGetConfigEveryValueIsBracesAndAllReportsAreSent) {
    DcUtil::onEvent("ad_full");
    DcUtil::finishLevel(3);
    const auto posts = waitForPosts(2);
    ASSERT_EQ(posts.size(), 2u);
    // Both bodies are searched for in the pair, again without relying on which post arrived first.
    // The assertion above guards the two index reads.
    std::vector<std::string> bodies = {posts[0].body, posts[1].body};
    EXPECT_NE(
        std::find(bodies.begin(), bodies.end(), "&appid={}&uid={}&event1=&event2=&event3=ad_full&version={}"),
        bodies.end());
    EXPECT_NE(std::find(bodies.begin(), bodies.end(), "&appid={}&uid={}&level_id=3&level_name=&version={}"),
              bodies.end());
    // "{}" is kept: the missing method is asked once per value (app id, user id, version),
    // then never again.
    EXPECT_EQ(bridgeRec->calls, (std::vector<std::string>{"getConfig(1)", "getConfig(11)", "getConfig(9)"}));
}

TEST_F(Analytics, NullUserIdPostsEventsAndStartsButNoResultsAndIsAskedAgain) {
    bridgeRec->answerConfig(1, "app7");
    // A null answer differs from an absent method: the bridge has getConfig but returns no text.
    // The value is then treated as empty, not as braces, and is not kept.
    bridgeRec->answerConfig(11, std::nullopt);
    bridgeRec->answerConfig(9, "1.0");
    DcUtil::onEvent("e1");
    DcUtil::startLevel(5);
    DcUtil::finishLevel(5);
    DcUtil::failLevel(5);
    // Four reports are made but two are expected: the event and the level start go out with an
    // empty uid, while the success and failure reports are dropped.
    const auto posts = waitForPosts(2);
    ASSERT_EQ(posts.size(), 2u);
    for (const auto& p : posts) {
        EXPECT_TRUE(p.path == "/api/Dot//OnEventVer" || p.path == "/api/Dot//StartLevelVer") << p.path;
        EXPECT_NE(p.body.find("&uid=&"), std::string::npos) << p.body;
    }
    // Every report asked for the user id again; the app id was asked once.
    int uidAsks = 0, appAsks = 0;
    for (const auto& c : bridgeRec->calls) {
        // The comparison adds 0 or 1, so each sum is the number of matching calls.
        uidAsks += c == "getConfig(11)";
        appAsks += c == "getConfig(1)";
    }
    // One ask for each of the four reports, including the two that were dropped, so the user id is
    // looked up before the decision to send. The app id was answered on the first report and
    // needed no second ask.
    EXPECT_EQ(uidAsks, 4);
    EXPECT_EQ(appAsks, 1);

    // An empty answer is no user id either; a real one is then sent.
    bridgeRec->answerConfig(11, "");
    DcUtil::finishLevel(6);
    bridgeRec->answerConfig(11, "late");
    DcUtil::finishLevel(7);
    // The server's list still holds the two posts from above, so three is the total and index 2 is
    // the first new one. Finding level 7 there shows that level 6, reported with an empty id, was
    // not sent ahead of it.
    const auto later = waitForPosts(3);
    ASSERT_EQ(later.size(), 3u);
    EXPECT_EQ(later[2].body, "&appid=app7&uid=late&level_id=7&level_name=&version=1.0");
}

TEST_F(Analytics, FirstNonEmptyAnswerIsKeptForTheRun) {
    answerAll();
    DcUtil::onEvent("a");
    // The bridge's answer changes between the two reports. Both bodies must still carry user42,
    // because the id was fixed by the first one.
    bridgeRec->answerConfig(11, "someone-else");
    DcUtil::onEvent("b");
    const auto posts = waitForPosts(2);
    ASSERT_EQ(posts.size(), 2u);
    for (const auto& p : posts) EXPECT_NE(p.body.find("&uid=user42&"), std::string::npos) << p.body;
    EXPECT_EQ(DcUtil::getUid(), "user42");
}

TEST_F(Analytics, ValuesGoUnescapedAndLongOnesAreNotCut) {
    // Long enough to show up a body built in a small fixed buffer: the whole id has to come
    // through, along with the fields that follow it.
    const std::string longId(600, 'u');
    bridgeRec->answerConfig(1, "a&b=c");
    bridgeRec->answerConfig(11, longId);
    bridgeRec->answerConfig(9, "1 0");
    DcUtil::onEvent("lose 3&4");
    const auto posts = waitForPosts(1);
    ASSERT_EQ(posts.size(), 1u);
    // The ampersands, equals sign and spaces inside the values appear exactly as given, so the
    // expected text is plain concatenation with no percent codes.
    EXPECT_EQ(posts[0].body, "&appid=a&b=c&uid=" + longId + "&event1=&event2=&event3=lose 3&4&version=1 0");
}

TEST_F(Analytics, LevelIdsAreSignedDecimals) {
    answerAll();
    DcUtil::startLevel(-1);
    const auto posts = waitForPosts(1);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].body, "&appid=app7&uid=user42&level_id=-1&level_name=&version=2.3.1");
}

TEST_F(Analytics, AnUnreachableServerLosesTheReportQuietly) {
    DcUtil::dotUrl = "http://127.0.0.1:1/api/Dot/";
    // The report goes to port 1 instead of the test server's port. The call has to return
    // normally, and the empty list shows that nothing was sent to the earlier address instead.
    DcUtil::onEvent("lost");
    EXPECT_TRUE(settle().empty());
}

TEST_F(Analytics, SettingsAcceptOnlyWebAddresses) {
    const std::string inUse = DcUtil::dotUrl;
    struct Case {
        const char* text;
        bool applied;
    };
    // Refusals come from different steps: a scheme other than the web ones, a value that is not a
    // string, a missing key, a root that is an array even though it holds a web address, and text
    // that does not parse.
    const Case cases[] = {
        {"{\"dotUrl\":\"https://dot.example/api/Dot/\"}", true},
        {"{\"dotUrl\":\"file:///etc/passwd\"}", false},
        {"{\"dotUrl\":\"ftp://x/\"}", false},
        {"{\"dotUrl\":42}", false},
        {"{}", false},
        {"[\"https://x/\"]", false},
        {"not json", false},
    };
    for (const auto& c : cases) {
        // Put back before each case, because the accepted one replaces the address and the refused
        // ones are checked against the address in use.
        DcUtil::dotUrl = inUse;
        EXPECT_EQ(DcUtil::loadSettingsText(c.text, "case"), c.applied) << c.text;
        EXPECT_EQ(DcUtil::dotUrl, c.applied ? std::string("https://dot.example/api/Dot/") : inUse) << c.text;
    }
}

TEST_F(Analytics, PackagedSettingsUseHttps) {
    ASSERT_TRUE(DcUtil::loadSettings());
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the address begins with this prefix.
    EXPECT_EQ(DcUtil::dotUrl.rfind("https://", 0), 0u) << DcUtil::dotUrl;
    EXPECT_NE(DcUtil::dotUrl.find("/api/Dot/"), std::string::npos);
}

TEST_F(Analytics, BridgeTrackEventForwardsBothTextsOrDoesNothing) {
    callBridgeTrackEvent("unlocked_plane", "value,3");
    // With the second text left out, the default value "default,default" is forwarded, as the
    // second recorded call shows below.
    callBridgeTrackEvent("rate_show");
    // Absent method: the calls reach the bridge and do nothing else.
    EXPECT_EQ(bridgeRec->count("trackEvent"), 2);
    bridgeRec->present("trackEvent");
    callBridgeTrackEvent("view", "view,upgrade,plane,4");
    // Calls are recorded whether or not the method is present, so the two made before present()
    // are still in the list and this one is the third.
    ASSERT_EQ(bridgeRec->calls.size(), 3u);
    EXPECT_EQ(bridgeRec->calls[0], "trackEvent(unlocked_plane,value,3)");
    EXPECT_EQ(bridgeRec->calls[1], "trackEvent(rate_show,default,default)");
    // The recorder joins the arguments with commas and the value has commas of its own: the name
    // is the first "view", and the value is the rest, "view,upgrade,plane,4".
    EXPECT_EQ(bridgeRec->calls[2], "trackEvent(view,view,upgrade,plane,4)");
    // Nothing went to the analytics server.
    EXPECT_TRUE(settle().empty());
}

}  // namespace
