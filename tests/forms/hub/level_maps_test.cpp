// The story map "stage" and the boss map "boss" on the sample content: what their items show
// for the player's progress, what a tap on a level does (also after a drag), the boss opening
// rule, the panels reopened on the return from a battle, the map tutorials, the header and the
// buttons.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "battle/DungeonManager.h"
#include "data/RunDataManager.h"
#include "engine/director/Director.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "forms/hub/level_map_fixture.h"
#include "shell/NewGameStateManager.h"
#include "shell/support/shell_fixture.h"
#include "zelmoCore/AniPlayer.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ui/TeachManager.h"
#include "zelmoCore/ui/UIAniBox.h"
#include "zelmoCore/ui/UILabel.h"

namespace {

using zelmo::BossItem;
using zelmo::BossLevelItem;
using zelmo::BossLineItem;
using zelmo::BossShowItem;
using zelmo::LevelItem;
using zelmo::LineItem;
using zelmo::MapSegmentChain;

// Action ids of the level and path players. The fixture's action() gives -99 when there is no
// player or it plays nothing, so a missing player matches none of the three.
constexpr int kClosed = 0, kOpen = 1, kOpened = 2;

// The using lines make protected fixture members public, because expectReturns is a free function
// and drives the maps through a LevelMaps reference.
class LevelMaps : public maptest::LevelMapTest {
public:
    using LevelMapTest::isOpen;
    using LevelMapTest::openBoss;
    using LevelMapTest::openStory;

protected:
    zelmo::DungeonManager* dungeon() { return SingletonT<zelmo::DungeonManager>::getInstance(); }
    static std::string text(UIBase* control) {
        auto* label = dynamic_cast<UILabelBase*>(control);
        return label ? label->getString() : "<none>";
    }
    // A missing control counts as not shown, so a false result alone does not prove that the
    // control exists.
    static bool shown(UIBase* control) { return control && control->isVisible(); }
    // Story level `level` cleared on normal.
    void clearOnNormal(int level) { gameData()->setIsPassLevelMode(level, 0); }
    // The number of the story level that boss level `bossLevel` waits for. A result below 1 names
    // no story level, so it must not be passed on to clearOnNormal.
    int needPass(int bossLevel) {
        return SingletonT<zelmo::RunDataManager>::getInstance()
            ->getTable<zelmo::RDBosssData>()
            ->getNeedPassLevel(bossLevel);
    }
    // The picture a player shows, as "file/action". Without a current player it is "none", which
    // has no slash and so never equals a picture from the table.
    static std::string pictureOf(const AniPlayer* player) {
        if (!player || !player->getCurrentPlayer()) return "none";
        return player->getFileName() + "/" + std::to_string(player->getCurrentPlayer()->getActionID());
    }
    // The same form built from a table entry: file 12 with animation 3 gives "12/3". The two
    // overloads agree only as long as a player's file name is the bare file number.
    static std::string pictureOf(const AnimationID& id) {
        return std::to_string(id.fileId) + "/" + std::to_string(id.animId);
    }

public:
    // Clears the pop-ups between actions, so that the next openPopUps() or isOpen() reports only
    // what the next action opened.
    void closeAll() {
        for (const std::string& name : openPopUps()) ui->removePopUpFormByName(name);
        step();
    }
};

// ---- story items ---------------------------------------------------------------------------

TEST_F(LevelMaps, StoryLevelsShowLockedCurrentAndClearedLooks) {
    // Progress 7 splits the levels: 1 to 6 are cleared, 7 is the current one and 8 upwards are
    // locked.
    MapSegmentChain& chain = openStory(7)->chain();
    struct Want {
        int level;
        int action;
        bool label;
        const char* text;
    };
    // Label texts count six levels to a chapter: level 7 is "2-1" and level 24 is "4-6". The text
    // is checked on locked levels too, where it is set although the label is hidden. Levels 6 and
    // 24 end their chapters and so must hide the link.
    for (const Want& w :
         {Want{1, kOpened, true, "1-1"}, Want{6, kOpened, true, "1-6"}, Want{7, kOpen, true, "2-1"},
          Want{8, kClosed, false, "2-2"}, Want{24, kClosed, false, "4-6"}}) {
        SCOPED_TRACE(w.level);
        LevelItem* item = findItem<LevelItem>(chain, w.level);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(action(item->aniPlayer), w.action);
        EXPECT_EQ(item->aniPlayer->getCurrentPlayer()->getPlayState(), 0);
        EXPECT_EQ(shown(part(item, "tb5")), w.label);
        EXPECT_EQ(text(part(item, "tb5")), w.text);
        // The link to the next level: not after a chapter's last one.
        EXPECT_EQ(shown(part(item, "or7")), w.level % 6 != 0);
    }
}

// Stars follow the kill percent of each difficulty: 100 gives three, 85 two and 60 one. Level 2
// has no clear recorded on hell and still shows its two hell stars, so they do not wait for the
// pass mark.
TEST_F(LevelMaps, StoryLevelsShowTheirDifficultyMarksAndStars) {
    clearOnNormal(1);
    gameData()->setIsPassLevelMode(1, 1);
    gameData()->setLevelKillPercent(1, 0, 100);  // 3 stars on normal
    gameData()->setLevelKillPercent(1, 1, 60);   // 1 on hard
    clearOnNormal(2);
    gameData()->setLevelKillPercent(2, 2, 85);  // 2 on hell
    MapSegmentChain& chain = openStory(3)->chain();
    LevelItem* first = findItem<LevelItem>(chain, 1);
    LevelItem* second = findItem<LevelItem>(chain, 2);
    EXPECT_TRUE(shown(part(first, "or9")));
    EXPECT_TRUE(shown(part(first, "or10")));
    EXPECT_TRUE(shown(part(second, "or9")));
    EXPECT_FALSE(shown(part(second, "or10")));
    std::string marks1, marks2;
    // Character n - 11 of each string stands for control "or" + n. The nine controls are three
    // groups of three, for normal, hard and hell: level 1 fills 11 to 13 and 14, level 2 fills 17
    // and 18.
    for (int n = 11; n <= 19; ++n) {
        marks1 += shown(part(first, "or" + std::to_string(n))) ? '*' : '.';
        marks2 += shown(part(second, "or" + std::to_string(n))) ? '*' : '.';
    }
    EXPECT_EQ(marks1, "****.....");
    EXPECT_EQ(marks2, "......**.");
}

// Path n belongs to the step from level n to level n + 1. Below top - 1 it is opened, at top - 1
// it plays its opening, and from top on it is closed: with top 7, path 5 is opened, 6 opens and 7
// is closed. Top 129 is the exception for path 128.
TEST_F(LevelMaps, StoryPathsOpenUpToTheCurrentLevel) {
    const struct {
        int top;
        int path;
        int action;
    } cases[] = {
        {1, 1, kClosed},
        {7, 5, kOpened},
        {7, 6, kOpen},
        {7, 7, kClosed},
        // After level 128 is won no path plays its opening; path 128 stays closed.
        {129, 127, kOpened},
        {129, 128, kClosed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("top " + std::to_string(c.top) + " path " + std::to_string(c.path));
        // The map is opened again for each case, since the looks are read from a map built at that
        // progress; the chain has to be fetched from the new form.
        MapSegmentChain& chain = openStory(c.top)->chain();
        LineItem* path = findItem<LineItem>(chain, c.path);
        ASSERT_NE(path, nullptr);
        EXPECT_EQ(action(path->aniPlayer), c.action);
        // The player is turned by the angle its own item carries, so a path keeps its direction
        // whatever its state.
        EXPECT_EQ(path->aniPlayer->getRotation(), static_cast<float>(path->rotationAngle));
    }
    MapSegmentChain& chain = openStory(129)->chain();
    // By the general rule path 128 would be the one to play its opening at top 129. The last eight
    // paths are checked so that no neighbour takes over that role.
    for (int path = 121; path <= 128; ++path)
        EXPECT_NE(action(findItem<LineItem>(chain, path)->aniPlayer), kOpen);
}

TEST_F(LevelMaps, AfterLevel128EveryLevelUpToItIsClearedAndNoneAbove) {
    MapSegmentChain& chain = openStory(129)->chain();
    LevelItem* last = findItem<LevelItem>(chain, 128);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(action(last->aniPlayer), kOpened);
    EXPECT_TRUE(shown(part(last, "tb5")));
    EXPECT_EQ(text(part(last, "tb5")), "22-2");
    // Level 129 keeps the template's look and takes no taps.
    LevelItem* past = findItem<LevelItem>(chain, 129);
    ASSERT_NE(past, nullptr);
    EXPECT_EQ(text(part(past, "tb5")), "");
    // The chain stops with level 126 in view; the container is moved past that by hand (its
    // listener would hold it) to bring both into reach of a finger.
    chain.getScrollView()->getInnerContainer()->setPositionY(-39500.f);
    // Level 129 is tapped first, while no pop-up is open. After the tap on 128 the panel would be
    // up and an empty list could no longer be expected.
    tapLevel(past);
    EXPECT_TRUE(openPopUps().empty());
    tapLevel(last);
    EXPECT_TRUE(isOpen("prepare"));
    EXPECT_EQ(dungeon()->normalLevelIndex, 128);
}

TEST_F(LevelMaps, AChapterBossShowsOpenOnceTheTopLevelReachesItsLastStage) {
    // Boss 1 stands at the end of chapter 1, so its picture is looked up under story level 6. It
    // turns open when the progress reaches 6, before that level is won.
    auto* levels = SingletonT<zelmo::RunDataManager>::getInstance()->getTable<zelmo::RDNormalData>();
    for (const auto& [top, open] : std::vector<std::pair<int, bool>>{{5, false}, {6, true}, {7, true}}) {
        SCOPED_TRACE(top);
        BossItem* boss = findItem<BossItem>(openStory(top)->chain(), 1);
        ASSERT_NE(boss, nullptr);
        EXPECT_EQ(pictureOf(boss->bossPicture),
                  pictureOf(open ? levels->getOpenBossImage(6) : levels->getUnopenBossImage(6)));
        // The picture hangs on the item under a fixed tag. The boss map test for items past 21
        // uses the same tag to prove that there is no picture.
        EXPECT_EQ(boss->getChildByTag(zelmo::kBossPictureTag), boss->bossPicture);
    }
}

// ---- taps ----------------------------------------------------------------------------------

TEST_F(LevelMaps, AnOpenLevelOpensThePanelAndALockedOneTheTip) {
    // The locked level is tapped first, because only then can the untouched level index -1 show
    // that a refused tap chooses no level.
    MapSegmentChain& chain = openStory(1)->chain();
    tapLevel(findItem<LevelItem>(chain, 2));
    EXPECT_EQ(openPopUps(), (std::vector<std::string>{"poptips1"}));
    EXPECT_EQ(gameData()->tipId, zelmo::kLockedLevelTip);
    EXPECT_EQ(dungeon()->normalLevelIndex, -1);
    closeAll();
    tapLevel(findItem<LevelItem>(chain, 1));
    EXPECT_EQ(openPopUps(), (std::vector<std::string>{"prepare"}));
    EXPECT_EQ(dungeon()->normalLevelIndex, 1);
}

TEST_F(LevelMaps, ALevelTappedAfterADragOpensItsPanel) {
    MapSegmentChain& chain = openStory(13)->chain();
    // The first position puts level 13 200 above the middle; a drag moves it 500 higher.
    const float before = innerY(chain);
    // Five moves of 100 each, from 800 to 1300, so the container must end exactly 500 higher.
    drag(900, 800, 1300, 5);
    EXPECT_FLOAT_EQ(innerY(chain), before + 500.f);
    // Progress is 13, so level 14 is locked and gives only the tip. This shows that the tap found
    // the right item at its moved place, not just any open level.
    tapLevel(findItem<LevelItem>(chain, 14));
    EXPECT_EQ(openPopUps(), (std::vector<std::string>{"poptips1"}));
    closeAll();
    LevelItem* level = findItem<LevelItem>(chain, 13);
    tapLevel(level);
    EXPECT_EQ(openPopUps(), (std::vector<std::string>{"prepare"}));
    EXPECT_EQ(dungeon()->normalLevelIndex, 13);
    // A drag that begins on a level button moves the map and opens nothing.
    closeAll();
    // The rectangle is read after the first drag, because the button has moved with the map. The
    // pop-ups are closed before that so the finger lands on the map.
    const eng::Rect at = part(level, "bt4")->getTouchRectInWorldTransform();
    drag(at.getMidX(), at.getMidY(), at.getMidY() - 300, 6);
    // The same two steps that tapLevel takes, so a panel opened by the drag would have had time to
    // appear.
    step(2);
    // Both drags add up: 500 up and 300 down leave the container 200 above its first position.
    EXPECT_FLOAT_EQ(innerY(chain), before + 200.f);
    EXPECT_TRUE(openPopUps().empty());
}

// ---- boss map ------------------------------------------------------------------------------

TEST_F(LevelMaps, BossOpeningRule) {
    const int first = needPass(1);
    ASSERT_GE(first, 1) << "the sample names a story level for boss level 1";
    const struct {
        const char* what;
        int top;
        int level;
        bool cleared;  // the story level named for `level` cleared on normal
        bool open;
    } cases[] = {
        {"below the progress", 3, 2, false, true},
        {"at the progress, its story level not cleared", 1, 1, false, false},
        {"at the progress, its story level cleared", 1, 1, true, true},
        {"above the progress", 1, 2, true, false},
        {"all won: the last level still needs its story level", 22, 21, false, false},
        {"all won: below the last level", 22, 20, false, true},
        {"all won: the last level with its story level cleared", 22, 21, true, true},
        {"a later boss level at the progress waits for its own story level", 4, 4, false, false},
        {"a later boss level at the progress, its story level cleared", 4, 4, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The clear marks are wiped for each case, or a story level cleared for an earlier row
        // would still count in a later one.
        gameData()->ispassmode = {};
        gameData()->setFindBossIndex(c.top);
        if (c.cleared && needPass(c.level) >= 1) clearOnNormal(needPass(c.level));
        EXPECT_EQ(zelmo::isBossLevelOpen(c.level), c.open);
    }
}

TEST_F(LevelMaps, BossLevelOneOpensWithItsStoryLevel) {
    MapSegmentChain& locked = openBoss(1)->chain();
    BossLevelItem* level = findItem<BossLevelItem>(locked, 1);
    ASSERT_NE(level, nullptr);
    auto* bosses = SingletonT<zelmo::RunDataManager>::getInstance()->getTable<zelmo::RDBosssData>();
    EXPECT_EQ(action(level->aniPlayer), kClosed);
    EXPECT_FALSE(shown(part(level, "tb5")));
    EXPECT_EQ(pictureOf(findItem<BossShowItem>(locked, 1)->bossPicture),
              pictureOf(bosses->getUnopenBossImage(1)));
    EXPECT_EQ(action(findItem<BossLineItem>(locked, 1)->aniPlayer), kClosed);
    // A closed boss level answers with the same tip as a locked story level.
    tapLevel(level);
    EXPECT_EQ(openPopUps(), (std::vector<std::string>{"poptips1"}));
    EXPECT_EQ(gameData()->tipId, zelmo::kLockedLevelTip);
    closeAll();

    // Only the story level changes between the two openings; the progress stays at 1. The map is
    // opened again and the items looked up anew, as the earlier ones belong to the earlier map.
    clearOnNormal(needPass(1));
    MapSegmentChain& open = openBoss(1)->chain();
    level = findItem<BossLevelItem>(open, 1);
    EXPECT_EQ(action(level->aniPlayer), kOpen);
    EXPECT_TRUE(shown(part(level, "tb5")));
    EXPECT_EQ(text(part(level, "tb5")), "Stage 1");
    EXPECT_EQ(pictureOf(findItem<BossShowItem>(open, 1)->bossPicture),
              pictureOf(bosses->getOpenBossImage(1)));
    tapLevel(level);
    // A tap on the boss map opens "prepare1", whereas the return from a battle opens "prepare" on
    // both maps.
    EXPECT_EQ(openPopUps(), (std::vector<std::string>{"prepare1"}));
    EXPECT_EQ(dungeon()->bossLevelIndex, 1);
}

TEST_F(LevelMaps, BossPathsOpenTowardsTheProgress) {
    clearOnNormal(needPass(2));
    MapSegmentChain& chain = openBoss(2)->chain();
    // Path 1 leads to boss level 2, whose story level is cleared: it plays its opening.
    EXPECT_EQ(action(findItem<BossLineItem>(chain, 1)->aniPlayer), kOpen);
    EXPECT_EQ(action(findItem<BossLineItem>(chain, 2)->aniPlayer), kClosed);
    EXPECT_EQ(action(findItem<BossLevelItem>(chain, 1)->aniPlayer), kOpened);

    // Progress 22 stands for all boss levels won, so the last paths have finished opening and
    // level 21 has the cleared look.
    MapSegmentChain& all = openBoss(22)->chain();
    for (int path = 17; path <= 20; ++path)
        EXPECT_EQ(action(findItem<BossLineItem>(all, path)->aniPlayer), kOpened);
    EXPECT_EQ(action(findItem<BossLevelItem>(all, 21)->aniPlayer), kOpened);
}

// The segment maps hold items up to 32, but the boss levels end at 21. The surplus items have to
// exist and stay inert.
TEST_F(LevelMaps, BossItemsPast21AreClosedLabellessAndTakeNoTaps) {
    MapSegmentChain& chain = openBoss(21)->chain();
    for (int id = 22; id <= 32; ++id) {
        SCOPED_TRACE(id);
        BossLevelItem* item = findItem<BossLevelItem>(chain, id);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(action(item->aniPlayer), kClosed);
        EXPECT_FALSE(shown(part(item, "tb5")));
        EXPECT_EQ(findItem<BossShowItem>(chain, id)->getChildByTag(zelmo::kBossPictureTag), nullptr);
    }
    // The view stops at its lowest y with level 22 near the top of the screen.
    tapLevel(findItem<BossLevelItem>(chain, 22));
    // Not even the locked tip appears, unlike a closed level within the first 21.
    EXPECT_TRUE(openPopUps().empty());
}

// ---- back from a battle ----------------------------------------------------------------------

// What a map does with the return field a result screen left: `flag` and the kept level,
// whether "prepare" opens, and the level kept afterwards.
struct ReturnCase {
    // 0 does nothing, 1 reopens the kept level, and 2 moves on to the next one, as after a win.
    int flag;
    int level;
    bool panel;
    // Equals `level` whenever the panel stays shut: a refused step forward must not change the
    // kept level.
    int levelAfter;
};

// Runs each case on a newly opened map. The flag and the level must be set before the opening,
// because the map acts on them while it is built.
void expectReturns(LevelMaps& test, bool story, const std::vector<ReturnCase>& cases) {
    zelmo::DungeonManager* dungeon = SingletonT<zelmo::DungeonManager>::getInstance();
    // A reference, so that the value written before the opening and the one read after it are the
    // same field of the dungeon manager.
    int& kept = story ? dungeon->normalLevelIndex : dungeon->bossLevelIndex;
    for (const ReturnCase& c : cases) {
        SCOPED_TRACE("flag " + std::to_string(c.flag) + " level " + std::to_string(c.level));
        test.closeAll();
        dungeon->replayFlag = c.flag;
        kept = c.level;
        if (story)
            test.openStory(110);
        else
            test.openBoss(22);
        EXPECT_EQ(test.isOpen("prepare"), c.panel);
        EXPECT_FALSE(test.isOpen("prepare1"));
        EXPECT_EQ(kept, c.levelAfter);
        EXPECT_EQ(dungeon->replayFlag, 0) << "consumed";
    }
}

TEST_F(LevelMaps, TheStoryMapActsOnceOnTheReturnField) {
    // Progress 110 puts level 109 within reach, so the stop at 108 in the last row comes from a
    // limit of its own and not from a locked level.
    expectReturns(*this, true,
                  {{0, 5, false, 5},
                   {1, 5, true, 5},
                   {2, 5, true, 6},
                   {2, 107, true, 108},
                   {1, 108, true, 108},
                   {2, 108, false, 108}});
    // Consumed: the next build opens nothing.
    closeAll();
    // The first opening takes level 3 to 4 and the second must leave it there; a 5 would mean that
    // the flag had acted twice.
    dungeon()->replayFlag = 2;
    dungeon()->normalLevelIndex = 3;
    openStory(110);
    closeAll();
    openStory(110);
    EXPECT_TRUE(openPopUps().empty());
    EXPECT_EQ(dungeon()->normalLevelIndex, 4);
}

TEST_F(LevelMaps, TheBossMapActsOnceOnTheReturnField) {
    // The step to the next boss level checks that level's story level even below the progress. At
    // progress 22, level 3 counts as open on the map, yet a win on level 2 does not lead on to it.
    clearOnNormal(needPass(2));
    expectReturns(*this, false,
                  {
                      {1, 3, true, 3},     // a defeat reopens the same level
                      {2, 1, true, 2},     // level 2's story level is cleared
                      {2, 2, false, 2},    // level 3's is not
                      {2, 21, false, 21},  // the last boss level
                      {2, 20, false, 20},  // the table has no row for 21: no story level to clear
                  });
}

// Tutorial 1 needs flag 1 unset and tutorials not skipped. Tutorial 5 needs flag 1 set, flag 2
// unset and level 1 cleared, and ignores the skip setting.
TEST_F(LevelMaps, TheStoryMapStartsItsTutorialsByTheirFlags) {
    const struct {
        const char* what;
        bool flag1, flag2, skip, level1Cleared;
        int tutorial;  // -1: none
    } cases[] = {
        {"first visit", false, false, false, false, 1},
        {"first visit, tutorials skipped", false, false, true, false, -1},
        {"level 1 cleared", true, false, false, true, 5},
        {"level 1 cleared, tutorials skipped: still shown", true, false, true, true, 5},
        {"level 1 not cleared", true, false, false, false, -1},
        {"both seen", true, true, false, true, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameData* data = gameData();
        data->ispassmode = {};
        // SetUp marks both map tutorials as seen, so the flags are cleared before each case sets
        // its own.
        data->propteachlevel.reset();
        if (c.flag1) data->setIsLevelTeached(1);
        if (c.flag2) data->setIsLevelTeached(2);
        data->isSkipTeach = c.skip;
        if (c.level1Cleared) clearOnNormal(1);
        openStory(2);
        TeachManager* teach = TeachManager::getInstance();
        EXPECT_EQ(teach->getCurTeachIndex(), c.tutorial);
        // Flag 2 was unset in these rows, so the opening itself set it; that keeps the tutorial
        // from starting again on the next visit.
        if (c.tutorial == 5) {
            EXPECT_TRUE(data->getIsLevelTeached(2));
        }
        // Ends the running tutorial, so that the next case does not read this one's index.
        teach->setTeachEnd();
        step(2);
    }
}

TEST_F(LevelMaps, TheSecondTutorialsTapReachesTheNextLevel) {
    gameData()->propteachlevel.reset();
    gameData()->setIsLevelTeached(1);
    clearOnNormal(1);
    openStory(2);
    TeachManager* teach = TeachManager::getInstance();
    ASSERT_EQ(teach->getCurTeachIndex(), 5);
    // Its hole lies over level 2's button, which the tap reaches once the step takes taps.
    step(62);
    tap(620, 550);
    step(2);
    // One tap does both jobs: it ends the tutorial and goes through to the level button beneath.
    EXPECT_FALSE(teach->isTeaching());
    EXPECT_TRUE(isOpen("prepare"));
    EXPECT_EQ(dungeon()->normalLevelIndex, 2);
}

// ---- header and buttons ----------------------------------------------------------------------

TEST_F(LevelMaps, TheProfilePictureGoesIntoTheAvatarFrameUntagged) {
    const std::string address = "https://pictures.example/me.png";
    const std::string png = shelltest::pngHeader(64, 64);
    // The texture is cached under the very address that the login answer names, and both are in
    // place before a map is opened.
    eng::Director::getInstance()->getTextureCache()->addImage(
        reinterpret_cast<const unsigned char*>(png.data()), png.size(), address);
    bridge->answerBool("isLogin", true);
    bridge->answerMe("{\"id\":\"7\",\"name\":\"Ada\",\"picture\":{\"data\":{\"url\":\"" + address + "\"}}}");
    // The story map's frame keeps its look; the boss map's turns to look 1.
    for (const auto& [form, avatar, look] :
         std::vector<std::tuple<std::string, std::string, int>>{{"stage", "or4", 0}, {"boss", "or5", 1}}) {
        SCOPED_TRACE(form);
        if (form == "stage")
            openStory(1);
        else
            openBoss(1);
        EXPECT_EQ(text(control(form, "tb1")), "Ada");
        auto* frame = dynamic_cast<UIAniBox*>(control(form, avatar));
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->getEditorLook(), look);
        // Only sprites are counted, since the frame may have other children. Exactly one means
        // that the picture was added once.
        int pictures = 0;
        for (const eng::Node* child : frame->getChildren())
            if (dynamic_cast<const eng::Sprite*>(child)) {
                ++pictures;
                EXPECT_EQ(child->getTag(), eng::Node::INVALID_TAG);
            }
        EXPECT_EQ(pictures, 1);
    }
}

TEST_F(LevelMaps, HeaderAndButtons) {
    gameData()->normalStarCount = 17;
    openStory(1);
    EXPECT_EQ(text(control("stage", "tb6")), "17/810");
    EXPECT_EQ(text(control("stage", "tb2")), "VIP 0");
    EXPECT_TRUE(waitForEvent("Levelinterface_show"));
    tapIn("stage", "bt2");
    EXPECT_TRUE(isOpen("store"));
    EXPECT_EQ(gameData()->storeTab, 1);
    closeAll();

    // Set while the story map is still running, because leaving that map is what clears it.
    // Opening the boss map next triggers this.
    gameData()->setPropType(1, true);
    openBoss(1);
    EXPECT_FALSE(gameData()->getPropType(1)) << "the story map set the chosen props back as it went";
    tapIn("boss", "bt1");
    EXPECT_TRUE(isOpen("store"));
    EXPECT_EQ(gameData()->storeTab, 0);
    closeAll();
    tapIn("boss", "bt3");
    // The button is checked by the state it requests from the manager.
    EXPECT_EQ(SingletonT<zelmo::NewGameStateManager>::getInstance()->requestedState,
              zelmo::NewGameStateManager::GameState::MainMenu);
}

}  // namespace
