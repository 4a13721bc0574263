// The arena and challenge boards on the sample content, against a game server on 127.0.0.1:
// the zero-score post, the loading state, the rows and the own entry, the stored rank and its
// daily reward, tickets, entering a run and the countdown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/DungeonManager.h"
#include "data/DailyTaskType.h"
#include "data/ECOManager.h"
#include "data/GameData.h"
#include "data/RewardType.h"
#include "data/RunDataManager.h"
#include "data/VipBuff.h"
#include "engine/director/Director.h"
#include "engine/platform/Clock.h"
#include "forms/battle/FormArena.h"
#include "forms/battle/FormChallenge.h"
#include "forms/support/GameFormsFixture.h"
#include "shell/NewGameStateManager.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ui/UILabel.h"
#include "zelmoCore/ui/UIListView.h"

namespace {

using zelmo::RankBoard;
using zelmo::RankBoardKind;
using Reply = shelltest::GameServer::Reply;
using GS = zelmo::NewGameStateManager::GameState;

// Both boards post to this one path and pull from the next, so a canned answer set for either path
// serves the arena and the challenge alike. Only the tag field of a post tells which board sent
// it.
constexpr const char* kPost = "/api/Index/setRaktype";
constexpr const char* kPull = "/api/Index/getUserRakInfo";

struct Entry {
    int rank;
    std::string name;
    int score;
};

// Builds the server's answer by hand. {{1, "Ace", 900}} gives
// {"data":[{"r":1,"u":"Ace","s":900,"i":""}]}, and an empty vector gives {"data":[]}, the answer
// that names nobody.
std::string boardJson(const std::vector<Entry>& entries) {
    std::string text = "{\"data\":[";
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        std::string name;
        // Only the double quote is escaped; other bytes are copied as they are. Invalid UTF-8
        // therefore reaches the form unchanged, which the row test needs, and a name given here
        // must hold no backslash or control character.
        for (char c : e.name) name += c == '"' ? std::string("\\\"") : std::string(1, c);
        text += (i ? "," : "") + std::string("{\"r\":") + std::to_string(e.rank) + ",\"u\":\"" + name +
                "\",\"s\":" + std::to_string(e.score) + ",\"i\":\"\"}";
    }
    return text + "]}";
}

class Boards : public formstest::GameFormsTest {
protected:
    // Defaults for tests that do not care about the server: the post is acknowledged, and the
    // board holds only the own entry, off the list and with score 0, which leaves no rank to
    // store. A later answer for the same path takes the place of these.
    void SetUp() override {
        GameFormsTest::SetUp();
        gameServer().answer(kPost, Reply{200, "{\"code\":0}"});
        answerBoard({{-1, "Me", 0}});
    }
    // A delay holds the reply back, so that a test can look at the form while the request is still
    // under way.
    void answerBoard(const std::vector<Entry>& entries, int delayMs = 0) {
        gameServer().answer(kPull, Reply{200, boardJson(entries), "application/json", delayMs});
    }
    // Opens the board and waits for its answer.
    RankBoard* open(const char* name) {
        // On null the failure is already recorded, but EXPECT does not stop the calling test, so a
        // caller that goes on to use the pointer relies on the form having opened.
        EXPECT_NE(ui->popUpFormByName(name), nullptr);
        RankBoard* board = popUp<RankBoard>(name);
        EXPECT_NE(board, nullptr);
        if (!board) return nullptr;
        // answered() also turns true when the board could not be loaded, so the failure tests can
        // use open() as well. They must check the tip to tell the two outcomes apart.
        EXPECT_TRUE(stepUntil([&] { return board->answered(); })) << name;
        step();
        return board;
    }
    // Takes away the tip and the reward box before the board itself. Forms that are not open are
    // skipped, and a form opened more than once is removed until none is left. The two-button tip
    // poptips3 is not covered, so a test that opens it has to remove it.
    void close(const char* name) {
        for (const std::string& form : {std::string("poptips1"), std::string("dailybox"), std::string(name)})
            while (isOpen(form)) ui->removePopUpFormByName(form);
        step();
    }
    // A missing control, or one that is not a label, yields "(none)", so the comparison fails with
    // a readable text instead of a null access.
    std::string text(const char* form, const char* name) const {
        auto* label = dynamic_cast<UILabelBase*>(control(form, name));
        return label ? label->getString() : "(none)";
    }
    // A missing list gives an empty vector just as an empty list does. The test that expects no
    // rows first finds three rows on the same form, which shows that the list is there.
    std::vector<UIBase*> rows(const char* form) const {
        auto* list = dynamic_cast<UIListView*>(control(form, "tb5"));
        return list ? list->getItems() : std::vector<UIBase*>{};
    }
    // Counts the posts of one board since the server started, across restarts of the game, so
    // tests compare with an earlier count instead of expecting an absolute number. The const_cast
    // is there because gameServer() cannot be called on a const fixture.
    size_t posts(const std::string& board) const {
        size_t n = 0;
        for (const auto& s : const_cast<Boards*>(this)->gameServer().seen(kPost))
            n += s.field("tag") == board;
        return n;
    }
    // Tells which scene change was asked for; None means that no button has requested one. The
    // manager is a singleton, so the value stays until somebody resets it.
    GS requested() const { return SingletonT<zelmo::NewGameStateManager>::getInstance()->requestedState; }
};

// Lets one test body run for both boards. kind() returns a descriptor whose members are pointers
// to members of GameData, so gameData()->*kind.tickets reads the arena's or the challenge's field
// without a branch.
struct Mode {
    const char* form;
    const char* board;
    const RankBoardKind& (*kind)();
};
// The accessors are stored uncalled, so building this table runs no code of the boards during
// static initialization.
const Mode kModes[] = {{"arena", "arenaRank", &RankBoardKind::arena},
                       {"challenge", "challengeRank", &RankBoardKind::challenge}};

// Each opening of a day not yet acknowledged sends one post, and a refusal leaves the posted flag
// down so that the next opening tries again. With five refusals and one acknowledgement a board
// sends six posts, and the seventh opening sends none.
TEST_F(Boards, TheZeroScoreIsPostedUntilTheServerAcknowledgesIt) {
    // Another server that would acknowledge anything: only a redirect leads to it.
    shelltest::GameServer elsewhere;
    elsewhere.answer(kPost, Reply{200, "{\"code\":0}"});
    // Status 200 is not enough for an acknowledgement. These answers fail in turn by status, by a
    // non-zero code, by not being an object, by lacking a code, and by pointing to another server.
    const Reply refusals[] = {
        {500, "{}"},
        {200, "{\"code\":1,\"msg\":\"score refused\"}"},
        {200, "0"},
        {200, "{\"msg\":\"ok\"}"},
        {302, "", "text/plain", 0, elsewhere.base() + "api/Index/setRaktype"},
    };
    for (const Mode& m : kModes) {
        SCOPED_TRACE(m.form);
        const RankBoardKind& kind = m.kind();
        (gameData()->*kind.setPosted)(false);
        const size_t before = posts(m.board);
        for (const Reply& refusal : refusals) {
            SCOPED_TRACE(std::to_string(refusal.status) + " " + refusal.body);
            gameServer().answer(kPost, refusal);
            const size_t sent = posts(m.board);
            open(m.form);
            // open() waits only for the board's answer, and the post travels separately. So the
            // test first waits until the server has seen the post, then steps on to let the reply
            // be handled before it checks that the flag is still down.
            ASSERT_TRUE(stepUntil([&] { return posts(m.board) == sent + 1; }));
            step(5);
            EXPECT_FALSE(gameData()->*kind.posted);
            close(m.form);
        }
        EXPECT_TRUE(elsewhere.seen().empty()) << "a redirect is not followed";

        // Refused yesterday, posted again today; acknowledged, saved.
        gameServer().answer(kPost, Reply{200, "{\"code\":0}"});
        open(m.form);
        ASSERT_TRUE(stepUntil([&] { return gameData()->*kind.posted; }));
        EXPECT_EQ(posts(m.board), before + std::size(refusals) + 1);
        // Taken as a copy of the newest request, whichever board sent it; the count just above
        // makes sure that it belongs to this board. Fields arrive as text, hence the string
        // comparisons.
        const auto last = gameServer().seen(kPost).back();
        EXPECT_EQ(last.field("score"), "0");
        EXPECT_EQ(last.field("iscover"), "0");
        EXPECT_EQ(last.field("type"), "3");
        EXPECT_EQ(last.field("uid"), "player-1");
        close(m.form);
        // After the restart the flag can only come from the saved data, so this proves that the
        // acknowledgement was written and not just held in memory.
        restart();
        EXPECT_TRUE(gameData()->*kind.posted);

        open(m.form);
        step(5);
        EXPECT_EQ(posts(m.board), before + std::size(refusals) + 1) << "an acknowledged day posts no more";
        close(m.form);
    }
}

TEST_F(Boards, NoButtonWorksBeforeTheAnswer) {
    for (const Mode& m : kModes) {
        SCOPED_TRACE(m.form);
        // Two tickets would be enough to enter, so an unchanged count after the taps shows that
        // the button was dead and not that a ticket was lacking.
        gameData()->*m.kind().tickets = 2;
        answerBoard({{4, "Me", 10}}, 300);
        ASSERT_NE(ui->popUpFormByName(m.form), nullptr);
        RankBoard* board = popUp<RankBoard>(m.form);
        // Two frames are far shorter than the 300 ms of delay, so the form is still in its loading
        // state. The assertion after it guards that assumption.
        step(2);
        ASSERT_FALSE(board->answered());
        EXPECT_FALSE(control(m.form, "bt3")->isEnableUserTouch());
        EXPECT_FALSE(control(m.form, "bt4")->isEnableUserTouch());
        EXPECT_TRUE(control(m.form, "or17")->isVisible());
        // Taps every button in turn, the two that were not checked for touch included. None may
        // open a second form, close this one or spend a ticket.
        for (const char* button : {"bt3", "bt4", "bt5", "bt1"}) tapIn(m.form, button);
        EXPECT_EQ(openPopUps(), std::vector<std::string>{m.form});
        EXPECT_EQ(gameData()->*m.kind().tickets, 2);

        ASSERT_TRUE(stepUntil([&] { return board->answered(); }));
        EXPECT_TRUE(control(m.form, "bt3")->isEnableUserTouch());
        EXPECT_FALSE(control(m.form, "or17")->isVisible());
        EXPECT_FALSE(control(m.form, "or18")->isVisible());
        tapIn(m.form, "bt3");
        EXPECT_FALSE(isOpen(m.form));
    }
}

TEST_F(Boards, AFailedBoardShowsTheTipWhoseOkClosesIt) {
    // Each board has its own failure tip, so the number is paired with the mode.
    const std::pair<Mode, int> cases[] = {{kModes[0], 54}, {kModes[1], 11}};
    for (const auto& [m, tip] : cases) {
        SCOPED_TRACE(m.form);
        gameServer().answer(kPull, Reply{500, "{}"});
        // Any rank other than 0 would do: a failed answer that wrote a rank, or cleared it, would
        // then show up as a change.
        const int stored = 7;
        (gameData()->*m.kind().setStoredRank)(stored);
        open(m.form);
        EXPECT_EQ(openPopUps(), (std::vector<std::string>{m.form, "poptips1"}));
        EXPECT_EQ(gameData()->tipId, tip);
        EXPECT_EQ(gameData()->*m.kind().storedRank, stored);
        // The buttons take touch again but have no handler.
        EXPECT_TRUE(control(m.form, "bt4")->isEnableUserTouch());
        ui->removePopUpFormByName("poptips1");
        step();
        // With the load failed neither button does anything, not even bt3, which closes a loaded
        // board. The board can only be left through the tip's button, tested by the second opening
        // below.
        tapIn(m.form, "bt4");
        tapIn(m.form, "bt3");
        EXPECT_EQ(openPopUps(), std::vector<std::string>{m.form});
        EXPECT_EQ(requested(), GS::None);
        ui->removePopUpFormByName(m.form);
        step();

        open(m.form);
        // One tap on the tip's button removes the tip and the board under it, so no pop-up is left
        // at all.
        tapIn("poptips1", "bt1", 3);
        EXPECT_TRUE(openPopUps().empty());
    }
}

TEST_F(Boards, ABoardRedirectedElsewhereIsAFailureAndChangesNoRank) {
    // The other server would put the player first with a score, which stores rank 1.
    shelltest::GameServer elsewhere;
    elsewhere.answer(kPull, Reply{200, boardJson({{1, "Me", 850}})});
    const std::pair<Mode, int> cases[] = {{kModes[0], 54}, {kModes[1], 11}};
    for (const auto& [m, tip] : cases) {
        SCOPED_TRACE(m.form);
        gameServer().answer(kPull,
                            Reply{302, "", "text/plain", 0, elsewhere.base() + "api/Index/getUserRakInfo"});
        (gameData()->*m.kind().setStoredRank)(7);
        RankBoard* board = open(m.form);
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(gameData()->tipId, tip);
        EXPECT_TRUE(isOpen("poptips1"));
        // An own rank of 0 means that no own entry was read. Had the redirect been followed, this
        // would be 1 and the stored 7 would be overwritten.
        EXPECT_EQ(board->ownRank(), 0);
        EXPECT_EQ(gameData()->*m.kind().storedRank, 7);
        close(m.form);
    }
    EXPECT_TRUE(elsewhere.seen().empty());
}

TEST_F(Boards, RowsFollowTheOwnEntryWithTheTemplateOfTheirRank) {
    for (const Mode& m : kModes) {
        SCOPED_TRACE(m.form);
        // The own entry leads the answer and is shown apart from the list, so four entries give
        // three rows. The others cover both sides of the template change, rank 3 and rank 4, and
        // two names that need care: one with markup, which must appear literally, and one with
        // broken UTF-8.
        answerBoard({{9, "Me", 40},
                     {1, "Ace", 900},
                     {3, "<b>Bold</b>", 500},
                     {4, std::string("Bad\xC3(") + "\xFF", 90}});
        open(m.form);
        const std::vector<UIBase*> shown = rows(m.form);
        ASSERT_EQ(shown.size(), 3u);
        struct Want {
            const char *rank, *name, *score;
            std::string nameText;
        };
        // Ranks 1 and 3 fill one set of labels and rank 4 the other. In the last name \xC3
        // announces a second byte, but "(" is not a continuation byte, so \xC3 alone becomes
        // U+FFFD and "(" stays. \xFF is never valid in UTF-8 and becomes a second U+FFFD.
        const Want want[] = {{"tb13", "tb14", "tb15", "Ace"},
                             {"tb13", "tb14", "tb15", "<b>Bold</b>"},
                             {"tb16", "tb17", "tb18", "Bad\xEF\xBF\xBD(\xEF\xBF\xBD"}};
        const char* scores[] = {"900", "500", "90"};
        const char* ranks[] = {"1", "3", "4"};
        for (size_t i = 0; i < 3; ++i) {
            // Searches inside row i, because the same control names occur in each row and a search
            // from the form could not tell the rows apart.
            auto label = [&](const char* n) {
                auto* l = dynamic_cast<UILabelBase*>(shown[i]->findChildByName(n));
                return l ? l->getString() : std::string("(none)");
            };
            EXPECT_EQ(label(want[i].rank), ranks[i]) << i;
            EXPECT_EQ(label(want[i].name), want[i].nameText) << i;
            EXPECT_EQ(label(want[i].score), scores[i]) << i;
        }
        EXPECT_TRUE(control(m.form, "or8")->isVisible());
        EXPECT_EQ(text(m.form, "tb10"), "9");
        EXPECT_EQ(text(m.form, "tb11"), "Me");
        EXPECT_EQ(text(m.form, "tb12"), "40");
        close(m.form);

        answerBoard({{9, "Me", 40}});
        open(m.form);
        EXPECT_TRUE(rows(m.form).empty()) << "the own entry is never a row";
        close(m.form);
    }
}

TEST_F(Boards, TheOwnEntryKeepsTheRankSeenWithAScore) {
    for (const Mode& m : kModes) {
        SCOPED_TRACE(m.form);
        const RankBoardKind& kind = m.kind();
        (gameData()->*kind.setStoredRank)(0);
        // Rank -1 with a score means off the list: the label reads "100+" while the rank is kept
        // as 102, a number past 100 that the reward table can still look up.
        answerBoard({{-1, "Me", 850}});
        RankBoard* board = open(m.form);
        EXPECT_EQ(text(m.form, "tb10"), "100+");
        EXPECT_EQ(board->ownRank(), 102);
        EXPECT_EQ(board->ownScore(), 850);
        close(m.form);
        restart();
        EXPECT_EQ(gameData()->*kind.storedRank, 102);

        // An empty answer leaves everything as it was.
        gameServer().answer(kPull, Reply{200, "{\"data\":[]}"});
        board = open(m.form);
        // The reopened board starts again without an own entry, so ownRank() is 0. The rank in
        // GameData is left alone, since an answer without entries says nothing about the player.
        EXPECT_EQ(board->ownRank(), 0);
        EXPECT_EQ(gameData()->*kind.storedRank, 102);
        EXPECT_FALSE(control(m.form, "or8")->isVisible());
        close(m.form);
    }
}

// The payment uses the rank stored earlier, not the one just received. Stored rank 5 falls into
// the replaced row for 4-10, while today's rank 12 would belong to another row. Coins rise by 3000
// and jewels by 20 x 2 = 40.
TEST_F(Boards, TheStoredRankIsPaidOnceOnTheNewDaysFirstOpening) {
    for (const Mode& m : kModes) {
        SCOPED_TRACE(m.form);
        // Ranks 4-10: 3000 coins (multiplier 0 counts as 1) and 20 jewels twice.
        replaceRankRewardRows({{3, {{3000, 0}, {20, 2}}}});
        const RankBoardKind& kind = m.kind();
        (gameData()->*kind.setStoredRank)(5);
        (gameData()->*kind.setRewardDue)(true);
        // The reward box lists the pending rewards, so this entry would appear beside the 3000 and
        // the 40 if the payment did not clear the list first.
        gameData()->pendingRewards[static_cast<int>(RewardType::Bomb)] = 1;  // left over
        const int coins = eco()->coins, jewels = eco()->jewels;
        answerBoard({{12, "Me", 0}});
        open(m.form);
        EXPECT_EQ(eco()->coins, coins + 3000);
        EXPECT_EQ(eco()->jewels, jewels + 40);
        EXPECT_EQ(openPopUps(), (std::vector<std::string>{m.form, "dailybox"}));
        EXPECT_EQ(listedAmounts("dailybox", "or8", "tb3"), (std::vector<std::string>{"3000", "40"}));
        EXPECT_FALSE(gameData()->*kind.rewardDue);
        // Today's score is 0, so no new rank takes the place of the one paid out. That keeps the
        // next opening from paying again.
        EXPECT_EQ(gameData()->*kind.storedRank, 0);
        close(m.form);

        restart();
        EXPECT_EQ(gameData()->*kind.storedRank, 0);
        open(m.form);
        EXPECT_EQ(eco()->coins, coins + 3000) << "a second opening pays nothing";
        EXPECT_EQ(openPopUps(), std::vector<std::string>{m.form});
        close(m.form);

        // Stored rank 0 pays nothing, even with the flag set by a new day.
        (gameData()->*kind.setRewardDue)(true);
        open(m.form);
        EXPECT_EQ(eco()->coins, coins + 3000);
        // Nothing was paid, so the flag is not used up; it goes down only together with a payment.
        EXPECT_TRUE(gameData()->*kind.rewardDue);
        close(m.form);
    }
}

TEST_F(Boards, ARewardRowWithOneLinkPaysNothing) {
    // Row 10 is the last section, for ranks above 100, and the stored rank 102 selects it. A
    // payment needs both links, coins and jewels, so the 500 coins are not paid on their own and
    // no reward box opens.
    replaceRankRewardRows({{10, {{500, 1}}}});
    const RankBoardKind& kind = RankBoardKind::arena();
    (gameData()->*kind.setStoredRank)(102);
    (gameData()->*kind.setRewardDue)(true);
    const int coins = eco()->coins;
    answerBoard({{-1, "Me", 0}});
    open("arena");
    EXPECT_EQ(eco()->coins, coins);
    EXPECT_EQ(gameData()->*kind.storedRank, 0);
    EXPECT_TRUE(gameData()->*kind.rewardDue);
    EXPECT_FALSE(isOpen("dailybox"));
}

TEST_F(Boards, TicketsShowWhatIsLeftOfTheDaysMaximum) {
    gameData()->vipGrade = 6;
    // Pins the number the labels depend on: if the sample content changed, the test would stop
    // here and not at a puzzling label further down.
    ASSERT_EQ(gameData()->getVipBuffAddValue(VipBuff::ArenaTickets), 5);
    gameData()->resetArenaTicketCount();
    gameData()->resetChallengeTicketCount();
    open("arena");
    EXPECT_EQ(text("arena", "tb6"), "5/5");
    EXPECT_FALSE(control("arena", "bt5")->isVisible());
    close("arena");
    open("challenge");
    EXPECT_EQ(text("challenge", "tb6"), "3/3") << "the challenge's maximum ignores the VIP grade";
    close("challenge");

    // Bought at 0 while the board is open: the label and the buy button follow.
    gameData()->setArenaTicketCount(-5);
    eco()->plusJewel(100);
    open("arena");
    EXPECT_EQ(text("arena", "tb6"), "0/5");
    ASSERT_TRUE(control("arena", "bt5")->isVisible());
    tapIn("arena", "bt5");
    ASSERT_TRUE(isOpen("poptips3"));
    EXPECT_EQ(gameData()->tipId, 55);
    // Confirming the tip buys one ticket. The label and the buy button change on the open board
    // without a reopening, and the button hides because it is offered only at 0 tickets.
    tapIn("poptips3", "bt1", 3);
    EXPECT_EQ(gameData()->arenaTicket, 1);
    EXPECT_EQ(text("arena", "tb6"), "1/5");
    EXPECT_FALSE(control("arena", "bt5")->isVisible());
}

TEST_F(Boards, WithNoTicketAndNoExtraTicketBothButtonsShowTip17) {
    for (const Mode& m : kModes) {
        SCOPED_TRACE(m.form);
        gameData()->*m.kind().tickets = 0;
        gameData()->*m.kind().extraTickets = 0;
        open(m.form);
        EXPECT_TRUE(control(m.form, "bt5")->isVisible());
        for (const char* button : {"bt5", "bt4"}) {
            // Reset for each button, or the 17 left by the first would let the second pass without
            // showing anything.
            gameData()->tipId = 0;
            tapIn(m.form, button);
            EXPECT_EQ(gameData()->tipId, 17) << button;
            EXPECT_TRUE(isOpen("poptips1")) << button;
            ui->removePopUpFormByName("poptips1");
            step();
        }
        EXPECT_EQ(requested(), GS::None);
        // With extra tickets left the tip offers one.
        gameData()->*m.kind().extraTickets = 2;
        tapIn(m.form, "bt4");
        // Still no ticket, but two extra ones can be bought, so the same button now leads to the
        // board's own two-button offer.
        EXPECT_EQ(gameData()->tipId, m.kind().ticketTip);
        EXPECT_TRUE(isOpen("poptips3"));
        close(m.form);
        while (isOpen("poptips3")) ui->removePopUpFormByName("poptips3");
    }
}

// Entering must clear what the last run left behind and save the spent ticket before the scene
// changes. The case names the run's score field by a member pointer, since the two modes keep it
// in different places.
TEST_F(Boards, EnteringSpendsATicketAndRequestsTheLoadingScene) {
    struct Case {
        Mode mode;
        int GameData::*run;
        DailyTaskType task;
        const char* event;
    };
    const Case cases[] = {
        {kModes[0], &GameData::curTempScore, DailyTaskType::PlayArena, "ColusseumEnter"},
        {kModes[1], &GameData::challengeHurt, DailyTaskType::PlayChallenge, "challengeEnter"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode.form);
        gameData()->*c.mode.kind().tickets = 1;
        // This value and the next ones are deliberately not the reset values, so that each reset
        // can be seen: the score and the deaths must go to 0 and the level index to -1.
        gameData()->*c.run = 777;
        gameData()->competitiveDeathCount = 2;
        gameData()->battleMode = c.mode.kind().vipTicketMax ? 4 : 3;
        SingletonT<zelmo::DungeonManager>::getInstance()->normalLevelIndex = 5;
        const int counted = gameData()->dailyCounts[static_cast<size_t>(c.task)];
        // The manager outlives each pass of the loop, so the Loading requested by the first case
        // would otherwise satisfy the check of the second.
        SingletonT<zelmo::NewGameStateManager>::getInstance()->requestedState = GS::None;
        open(c.mode.form);
        // Opening the board may have reached the bridge too; from here on only the calls caused by
        // the tap are counted.
        bridge->calls.clear();
        tapControl(control(c.mode.form, "bt4"));
        step();
        EXPECT_EQ(requested(), GS::Loading);
        EXPECT_EQ(gameData()->*c.run, 0);
        EXPECT_EQ(gameData()->competitiveDeathCount, 0);
        EXPECT_EQ(SingletonT<zelmo::DungeonManager>::getInstance()->normalLevelIndex, -1);
        EXPECT_EQ(gameData()->dailyCounts[static_cast<size_t>(c.task)], counted + 1);
        EXPECT_EQ(gameData()->battleMode, c.mode.kind().vipTicketMax ? 4 : 3) << "left as the hub set it";
        EXPECT_EQ(bridge->count("trackEvent"), 1);
        EXPECT_NE(bridge->last().find(c.event), std::string::npos) << bridge->last();
        restart();
        EXPECT_EQ(gameData()->*c.mode.kind().tickets, 0) << "spent and saved";
        // Back on a scene of our own, as on the return from the run.
        step(3);
        // The requested loading scene took over from the test's own. A new scene has to be running
        // and handed to the UI system before a form can be opened on it.
        scene = eng::Scene::create();
        eng::Director::getInstance()->replaceScene(scene);
        step();
        ui->initUISystem(scene);
        open(c.mode.form);
        EXPECT_EQ(text(c.mode.form, "tb6"), "0/3");
        EXPECT_TRUE(control(c.mode.form, "bt5")->isVisible());
        close(c.mode.form);
    }
}

TEST_F(Boards, TheCountdownRunsToLocalMidnight) {
    struct Case {
        int hour, minute, second;
        const char* shown;
    };
    eng::Clock::setUtcOffset(3600);
    // The hours are dropped once less than one is left, so a second before midnight reads "00:01",
    // while exactly midnight shows the full 24 hours and not zero.
    for (const Case& c : {Case{0, 0, 0, "24:00:00"}, Case{23, 0, 0, "01:00:00"}, Case{23, 59, 59, "00:01"}}) {
        SCOPED_TRACE(c.shown);
        // Local time = UTC + 1 h on the pinned day.
        eng::Clock::setNow(kNow - 12 * 3600 - 3600 + c.hour * 3600 + c.minute * 60 + c.second);
        open("arena");
        // More than a second of frames passes, yet the text must not move: the countdown follows
        // the pinned clock and not the frame time.
        step(61);
        EXPECT_EQ(text("arena", "tb19"), std::string("Resets in ") + c.shown);
        close("arena");
    }
}

}  // namespace
