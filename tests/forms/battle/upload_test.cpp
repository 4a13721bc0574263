// The score upload "upload" on the sample content, against a game server on 127.0.0.1: what is
// stored and posted, the count-up, the retry of a failed post and the way back to the hub.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GameData.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "forms/battle/FormUpLoad.h"
#include "forms/support/GameFormsFixture.h"
#include "shell/NewGameStateManager.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ui/UILabel.h"

namespace {

using zelmo::FormUpLoad;
using Reply = shelltest::GameServer::Reply;
using GS = zelmo::NewGameStateManager::GameState;

// The stub server is scripted under this path and its recorded requests are looked up by it, so it
// has to match the path the form posts to exactly.
constexpr const char* kPost = "/api/Index/setRaktype";

class Upload : public formstest::GameFormsTest {
protected:
    // The mode flag is written before the form is built, since the titles, the stored total and
    // the board posted to all depend on it. The check here is not fatal, so a test that uses the
    // returned pointer checks it first or relies on the form being open.
    FormUpLoad* open(bool arena) {
        gameData()->uploadIsArena = arena ? 1 : 0;
        EXPECT_NE(ui->popUpFormByName("upload"), nullptr);
        return popUp<FormUpLoad>("upload");
    }
    // A missing label gives "(none)", which keeps it apart from a label that is there but empty,
    // as "tb3" is expected to be before the first tick of a challenge upload.
    std::string text(const char* name) const {
        auto* label = dynamic_cast<UILabelBase*>(control("upload", name));
        return label ? label->getString() : "(none)";
    }
    // A control that does not exist counts as hidden.
    bool shown(const char* name) const {
        UIBase* c = control("upload", name);
        return c && c->isVisible();
    }
    // One "board score" string per recorded post, such as "arenaRank 1234", so that a test can
    // check both fields, and the number of posts, in one comparison.
    std::vector<std::string> postedScores() {
        std::vector<std::string> scores;
        for (const auto& s : gameServer().seen(kPost))
            scores.push_back(s.field("tag") + " " + s.field("score"));
        return scores;
    }
    // Waits for the answer to the `n`th post.
    bool answered(int toasts, int retries) {
        // A success is a toast with "bt2" alone; a failure leaves the toast count as it was and
        // shows both buttons. The count covers everything recorded since the calls were last
        // cleared and is compared for equality, so a test with several rounds clears them in
        // between. `retries` matters only as zero or not zero.
        return stepUntil([&] {
            return bridge->count("toast") == toasts && shown("bt2") == true && shown("bt1") == (retries > 0);
        });
    }
};

TEST_F(Upload, TheRunJoinsTheDaysTotalWhichIsStoredAndPosted) {
    struct Case {
        bool arena;
        int stored, run;
        const char* board;
        const char* titleShown;
        const char* titleHidden;
        const char* before;  // "tb3" before the first tick
    };
    // Challenge joins 5000 and 1200 to 6200 and posts it to "challengeRank"; arena starts from
    // nothing and posts its 850 to "arenaRank". The two titles swap places between the modes.
    const Case cases[] = {{false, 5000, 1200, "challengeRank", "tb6", "tb1", ""},
                          {true, 0, 850, "arenaRank", "tb1", "tb6", "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.board);
        if (c.arena) {
            gameData()->setArenaTotalScore(c.stored);
            gameData()->curTempScore = c.run;
        } else {
            gameData()->setChallengeTotalHurt(c.stored);
            gameData()->challengeHurt = c.run;
        }
        FormUpLoad* form = open(c.arena);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(text("tb3"), c.before);
        EXPECT_EQ(text("tb2"), std::to_string(c.run));
        EXPECT_TRUE(shown(c.titleShown));
        EXPECT_FALSE(shown(c.titleHidden));
        EXPECT_FALSE(shown("bt2")) << "no way on while the post is outstanding";
        EXPECT_FALSE(shown("bt1"));
        const int total = c.stored + c.run;
        // Checked before any frame is stepped, so the total is joined when the form opens and does
        // not wait for the server's answer.
        EXPECT_EQ(c.arena ? gameData()->arenaTotalScore : gameData()->challengeTotalHurt, total);
        ASSERT_TRUE(answered(1, 0));
        EXPECT_EQ(bridge->last(), "toast(upload successful.)");
        EXPECT_FALSE(shown("or6"));
        EXPECT_FALSE(shown("tb8"));
        EXPECT_EQ(postedScores().back(), std::string(c.board) + " " + std::to_string(total));
        const auto post = gameServer().seen(kPost).back();
        EXPECT_EQ(post.field("iscover"), "0");
        EXPECT_EQ(post.field("type"), "3");
        ui->removePopUpFormByName("upload");
        step();
        // The next case waits for exactly one toast, so this one's must be gone. The restart then
        // shows that the total was saved and is not merely still in memory.
        bridge->calls.clear();
        restart();
        EXPECT_EQ(c.arena ? gameData()->arenaTotalScore : gameData()->challengeTotalHurt, total) << "saved";
    }
}

TEST_F(Upload, TheTotalCountsUpByASixtiethATick) {
    struct Case {
        int total;
        std::vector<std::pair<int, int>> shownAfter;  // frames, value
    };
    // The step is the total divided by 60 in whole numbers: 6200 gives 103, so 60 ticks reach 6180
    // and the 61st, which would make 6283, stops at 6200. For 30 the division gives 0, and the
    // whole total appears on the first tick.
    const Case cases[] = {{30, {{1, 30}, {5, 30}}},
                          {6200, {{1, 103}, {2, 206}, {60, 6180}, {61, 6200}, {70, 6200}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        // With nothing stored the total is the run alone; otherwise the second case would start
        // from the 30 left by the first.
        gameData()->setChallengeTotalHurt(0);
        gameData()->challengeHurt = c.total;
        FormUpLoad* form = open(false);
        int frames = 0;
        for (const auto& [at, value] : c.shownAfter) {
            // The frame numbers count from the opening, so each round steps just the difference,
            // for example 58 frames from 2 to 60.
            step(at - frames);
            frames = at;
            EXPECT_EQ(form->totalShown(), value) << "after " << at;
            EXPECT_EQ(text("tb3"), "Today's total: " + std::to_string(value)) << "after " << at;
        }
        ui->removePopUpFormByName("upload");
        step();
    }
}

TEST_F(Upload, AFailedPostIsRetriedWithTheSameTotal) {
    // A network failure, then the server refusing the score: both are failed posts.
    const Reply failures[] = {{500, "{}"}, {200, "{\"code\":1,\"msg\":\"score refused\"}"}};
    int answers = 0;
    // The handler refers to `answers` and `failures` by reference, so both have to live until the
    // last post is answered. The first two posts fail and every later one succeeds.
    gameServer().on(kPost, [&](const shelltest::GameServer::Seen&) {
        const int n = answers++;
        return n < 2 ? failures[n] : Reply{200, "{\"code\":0}"};
    });
    gameData()->setArenaTotalScore(1000);
    gameData()->curTempScore = 234;
    FormUpLoad* form = open(true);
    // Each round waits for a failure and then taps retry, so the second tap sends the third post,
    // the one that succeeds.
    for (int failure = 1; failure <= 2; ++failure) {
        SCOPED_TRACE(failure);
        ASSERT_TRUE(answered(0, 1));
        EXPECT_FALSE(shown("or6"));
        tapIn("upload", "bt1");
        EXPECT_FALSE(shown("bt1"));
        EXPECT_FALSE(shown("bt2"));
        EXPECT_TRUE(shown("or6"));
        EXPECT_TRUE(shown("tb8"));
    }
    ASSERT_TRUE(answered(1, 0));
    EXPECT_EQ(form->posts(), 3);
    // 1000 and 234 make 1234 in all three posts; a retry that joined the run again would have sent
    // 1468 the second time.
    EXPECT_EQ(postedScores(), (std::vector<std::string>(3, "arenaRank 1234")));
    EXPECT_EQ(gameData()->arenaTotalScore, 1234) << "stored once";
}

TEST_F(Upload, AnAnswerForAClosedUploadDoesNothing) {
    gameServer().answer(kPost, Reply{200, "{}", "application/json", 200});
    open(false);
    ui->removePopUpFormByName("upload");
    step();
    // The form is already gone when the post is seen. The frames after that give the answer time
    // to arrive, so that the missing toast means something.
    ASSERT_TRUE(stepUntil([&] { return gameServer().seen(kPost).size() == 1; }));
    step(30);
    EXPECT_EQ(bridge->count("toast"), 0);
}

TEST_F(Upload, ContinueReopensTheModesBoardFromTheHubWithoutAFade) {
    for (const auto& [arena, board] : {std::pair{true, 2}, std::pair{false, 1}}) {
        SCOPED_TRACE(arena);
        gameData()->rankBoard = 0;
        open(arena);
        ASSERT_TRUE(answered(1, 0));
        tapIn("upload", "bt2", 1);
        EXPECT_EQ(SingletonT<zelmo::NewGameStateManager>::getInstance()->requestedState, GS::MainMenu);
        // The hub built on the request took the board: it is open over the hub.
        EXPECT_EQ(gameData()->rankBoard, 0);
        // A rankBoard of 0 would also be found if the form had not set it at all; the open board
        // shows that it was set and then taken.
        EXPECT_TRUE(isOpen(board == 2 ? "arena" : "challenge"));
        step();
        EXPECT_EQ(eng::Director::getInstance()->getRunningScene()->getName(), "MainMenuScene");
        bridge->calls.clear();
        // Back on a scene of our own for the next case.
        scene = eng::Scene::create();
        eng::Director::getInstance()->replaceScene(scene);
        // The step lets the director take up the new scene before the UI is attached to it.
        step();
        ui->initUISystem(scene);
    }
}

}  // namespace
