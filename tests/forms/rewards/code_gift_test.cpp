// The gift-code pop-up "codegift" on the sample content, against a game server on 127.0.0.1,
// through real taps: what a redemption grants and lists, what every refusal leaves untouched,
// and one request at a time.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "data/ECOManager.h"
#include "data/GameData.h"
#include "data/RewardType.h"
#include "forms/rewards/FormCodeGift.h"
#include "forms/support/GameFormsFixture.h"
#include "zelmoCore/ServerFunction.h"
#include "zelmoCore/ui/UIInputControls.h"

namespace {

using zelmo::FormCodeGift;
using Reply = shelltest::GameServer::Reply;

// The path under which the test server holds its answer and records the requests it has seen.
constexpr const char* kCode = "/api/Redcode/authRedCode";

// Wraps a list of goods in the envelope of an accepted answer. The list is inserted as it stands,
// so an empty string gives an empty array.
std::string goods(const std::string& list) {
    return "{\"status\":200,\"data\":[" + list + "],\"error\":\"\"}";
}
// Both values go in without quotes, so the caller chooses the JSON type: 0 becomes a number, while
// text that carries its own quotes becomes a string.
std::string good(const std::string& id, const std::string& num) {
    return "{\"goods_id\":" + id + ",\"goods_num\":" + num + "}";
}

// Fixture that drives the pop-up by typing and tapping. A normal round is open, redeem, check,
// closeAnswer, and the pop-up "codegift" stays open between rounds.
class CodeGift : public formstest::GameFormsTest {
protected:
    FormCodeGift* open() {
        EXPECT_NE(ui->popUpFormByName("codegift"), nullptr);
        step();
        return popUp<FormCodeGift>("codegift");
    }
    void type(const std::string& code) {
        auto* box = dynamic_cast<UIEditBox*>(control("codegift", "tb2"));
        ASSERT_NE(box, nullptr);
        box->inputText(code);
    }
    // Taps submit and waits until the answer has been shown.
    void redeem(const std::string& code) {
        type(code);
        // Requests from earlier rounds remain recorded. Taking the number before the tap makes the
        // wait below depend on a new request rather than an old one.
        const size_t before = gameServer().seen(kCode).size();
        tapIn("codegift", "bt2", 1);
        ASSERT_TRUE(stepUntil([&] {
            return gameServer().seen(kCode).size() > before && (isOpen("dailybox") || isOpen("poptips1"));
        }));
        step(2);
    }
    // Loops per form because the same pop-up may be open more than once. Leftovers would make the
    // next redeem believe that its answer had already been shown.
    void closeAnswer() {
        for (const char* form : {"dailybox", "poptips1"})
            while (isOpen(form)) ui->removePopUpFormByName(form);
        step();
    }
};

TEST_F(CodeGift, AcceptedGoodsAreGrantedAndListed) {
    struct Case {
        const char* what;
        std::string answer;
        int coins, jewels;
        std::vector<std::string> listed;  // "dailybox" amounts
    };
    // The first case sends ids and counts as quoted strings, the second as numbers; both forms are
    // accepted. An id sent twice is granted in full, 300 + 200 = 500, while the list shows one row
    // with 300. An empty list is still an acceptance.
    const Case cases[] = {
        {"coins 500, jewels 10",
         goods(good("\"0\"", "\"500\"") + "," + good("\"1\"", "\"10\"")),
         500,
         10,
         {"500", "10"}},
        {"one id twice", goods(good("0", "300") + "," + good("0", "200")), 500, 0, {"300"}},
        {"an empty list", goods(""), 0, 0, {}},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gameServer().answer(kCode, Reply{200, c.answer});
        // Balances are read anew in each case, since the grants add up over the loop.
        const int coins = eco()->coins, jewels = eco()->jewels;
        redeem("GIFT-1");
        EXPECT_EQ(eco()->coins, coins + c.coins);
        EXPECT_EQ(eco()->jewels, jewels + c.jewels);
        EXPECT_TRUE(isOpen("dailybox"));
        EXPECT_FALSE(isOpen("poptips1"));
        std::vector<std::string> listed;
        listed = listedAmounts("dailybox", "or8", "tb3");
        EXPECT_EQ(listed, c.listed);
        EXPECT_TRUE(control("codegift", "bt2")->isEnableUserTouch()) << "unlocked by the answer";
        closeAnswer();
    }
    // Two of the cases granted 500 coins each, so at least 1000 must survive the restart.
    restart();
    EXPECT_GE(eco()->coins, 1000) << "grants are saved";
}

TEST_F(CodeGift, EveryRefusalGrantsNothingAndShowsTip43) {
    // Another server that grants 777 jewels: only a redirect leads to it.
    shelltest::GameServer elsewhere;
    // The answer here would be accepted if the redirect were followed, so the empty request list
    // at the end is what shows that nobody went there.
    elsewhere.answer(kCode, Reply{200, goods(good("1", "777"))});
    struct Case {
        const char* what;
        Reply reply;
    };
    // The brackets are balanced, so this is well-formed JSON and its depth is the reason for the
    // refusal.
    const std::string nested =
        "{\"status\":200,\"data\":" + std::string(10000, '[') + std::string(10000, ']') + "}";
    // Each of the 21 entries would be valid alone, so the refusal must come from their number.
    std::string many;
    for (int i = 0; i < 21; ++i) many += (i ? "," : "") + good("0", "1");
    // Most rows spoil one property of an otherwise acceptable answer. In "goods id 43" a valid
    // entry for 5 coins comes first and must not be granted either: an answer counts as a whole or
    // not at all. The oversized body is a valid answer followed by 66,560 blanks.
    const Case cases[] = {
        {"status 500", {200, "{\"status\":500,\"data\":[],\"error\":\"used\"}"}},
        {"HTTP 404", {404, goods(good("0", "1"))}},
        {"not JSON", {200, "<html>ok</html>", "text/html"}},
        {"10,000 nested arrays", {200, nested}},
        {"65 KiB", {200, goods(good("0", "1")) + std::string(65 << 10, ' ')}},
        {"21 goods", {200, goods(many)}},
        {"goods id 43", {200, goods(good("0", "5") + "," + good("43", "1"))}},
        {"goods id 66", {200, goods(good("66", "1"))}},
        {"goods id -1", {200, goods(good("-1", "1"))}},
        {"goods id 1e3", {200, goods(good("\"1e3\"", "1"))}},
        {"goods id blank 5", {200, goods(good("\" 5\"", "1"))}},
        {"count 0", {200, goods(good("0", "0"))}},
        {"count -100", {200, goods(good("0", "-100"))}},
        {"count 10000000", {200, goods(good("0", "10000000"))}},
        {"after the time-out", {200, goods(good("0", "1")), "application/json", kServerTimeoutMs + 400}},
        {"redirected to another port",
         {302, "", "text/plain", 0, elsewhere.base() + "api/Redcode/authRedCode"}},
    };
    // Something saved to compare.
    eco()->plusCoin(50);
    eco()->plusJewel(5);
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gameServer().answer(kCode, c.reply);
        // The whole saved store is compared, so a grant of any kind would show, not just coins or
        // jewels.
        const std::map<std::string, std::string> before = savedStore();
        // Cleared so that the tip left by the previous case cannot satisfy the check.
        gameData()->tipId = 0;
        redeem("GIFT-2");
        EXPECT_TRUE(isOpen("poptips1"));
        EXPECT_FALSE(isOpen("dailybox"));
        EXPECT_EQ(gameData()->tipId, FormCodeGift::kRefusedTip);
        // Two empty stores would also be equal; this makes the comparison below mean something.
        EXPECT_FALSE(before.empty());
        EXPECT_EQ(savedStore(), before);
        EXPECT_TRUE(control("codegift", "bt1")->isEnableUserTouch());
        closeAnswer();
    }
    EXPECT_TRUE(elsewhere.seen().empty()) << "a redirect is not followed";
}

TEST_F(CodeGift, NoServerIsARefusal) {
    // The usual server would grant a coin, so a request that still reached it would be noticed in
    // the balance.
    gameServer().answer(kCode, Reply{200, goods(good("0", "1"))});
    ServerFunction::initConfig(1037, "player-1", "Pilot", "1.0", 0, "http://127.0.0.1:1/", false);
    open();
    const int coins = eco()->coins;
    // redeem cannot be used here: it waits until the test server has seen a request, and this one
    // goes elsewhere.
    type("GIFT-3");
    tapIn("codegift", "bt2", 1);
    ASSERT_TRUE(stepUntil([&] { return isOpen("poptips1"); }));
    EXPECT_EQ(gameData()->tipId, FormCodeGift::kRefusedTip);
    EXPECT_EQ(eco()->coins, coins);
}

TEST_F(CodeGift, OneRequestAtATime) {
    // The delay of 300 ms keeps the request in flight while the locked buttons are checked.
    gameServer().answer(kCode, Reply{200, goods(good("0", "100")), "application/json", 300});
    open();
    // The blank and the ampersand have a meaning in form encoding. The server must still receive
    // the code unchanged, as one field.
    type("GIFT 4&x");
    const int coins = eco()->coins;
    // Two taps in one tick.
    tapControl(control("codegift", "bt2"));
    tapControl(control("codegift", "bt2"));
    step();
    EXPECT_FALSE(control("codegift", "bt2")->isEnableUserTouch());
    EXPECT_FALSE(control("codegift", "bt1")->isEnableUserTouch());
    // A locked close button does not close.
    tapIn("codegift", "bt1");
    EXPECT_TRUE(isOpen("codegift"));
    ASSERT_TRUE(stepUntil([&] { return isOpen("dailybox"); }));
    // Extra ticks after the answer give a second request time to appear before the requests are
    // counted.
    step(5);
    EXPECT_EQ(gameServer().seen(kCode).size(), 1u);
    EXPECT_EQ(gameServer().seen(kCode)[0].field("redcode"), "GIFT 4&x");
    EXPECT_EQ(eco()->coins, coins + 100);
    EXPECT_TRUE(control("codegift", "bt1")->isEnableUserTouch());
}

TEST_F(CodeGift, AnAnswerAfterTheCloseStillGrants) {
    // The 200 ms delay leaves time to close the pop-up before the answer comes. The grant and its
    // "dailybox" must therefore not depend on the form that asked.
    gameServer().answer(kCode, Reply{200, goods(good("1", "7")), "application/json", 200});
    open();
    type("LATE");
    tapIn("codegift", "bt2", 1);
    ui->removePopUpFormByName("codegift");
    step();
    const int jewels = eco()->jewels;
    ASSERT_TRUE(stepUntil([&] { return isOpen("dailybox"); }));
    EXPECT_EQ(eco()->jewels, jewels + 7);
    EXPECT_FALSE(isOpen("codegift"));
}

}  // namespace
