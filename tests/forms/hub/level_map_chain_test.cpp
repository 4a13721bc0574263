// The segment chain of both level maps on the sample segments: which four segments a progress
// builds and how they and their items are numbered, the scroll handler driven by positions set
// in code and by real drags, the recycling of segments, backgrounds and effect frames, the end
// sign, the tall screen's margins, and segment files that are missing or incomplete.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "forms/hub/level_map_fixture.h"
#include "shell/StartupConfig.h"
#include "tools/lib/TileMapWriter.h"

namespace {

using zelmo::ChainBossItem;
using zelmo::ChainLevelItem;
using zelmo::ChainLineItem;
using zelmo::MapChainNumbers;
using zelmo::MapSegmentChain;

// Log lines at every level while alive.
class Lines {
public:
    // The sink captures this, so the object has to stay in place while it is installed. The old
    // level and sink are kept for the destructor to put back.
    Lines() : level_(eng::logLevel()) {
        eng::setLogLevel(eng::LogLevel::Debug);
        previous_ = eng::setLogSink([this](eng::LogLevel level, std::string_view line) {
            // The line arrives as a view, so its text is copied into a string that outlasts the
            // call.
            lines.emplace_back(line);
            levels.push_back(level);
        });
    }
    // Without this the logger would go on calling a sink that writes into a destroyed object.
    ~Lines() {
        eng::setLogSink(previous_);
        eng::setLogLevel(level_);
    }
    // Counts lines that contain the text, not occurrences: a line holding it twice adds 1.
    int count(const std::string& part) const {
        int n = 0;
        for (const std::string& line : lines) n += line.find(part) != std::string::npos;
        return n;
    }
    std::vector<std::string> lines;
    // Filled together with lines, so the same index in both belongs to the same message.
    std::vector<eng::LogLevel> levels;

private:
    eng::LogLevel level_;
    eng::LogSink previous_;
};

class MapChain : public maptest::LevelMapTest {
protected:
    MapSegmentChain& story(int top) { return openStory(top)->chain(); }
    MapSegmentChain& boss(int top) { return openBoss(top)->chain(); }

    // Each map lies at 1920 x its segment, holds its file, and its items carry the segment's
    // numbers: levels and paths n x c + k, boss pictures factor x c + k.
    static void expectNumbered(const MapSegmentChain& chain, int n, int firstFile, int bossFactor) {
        // For the story (n 6, first file 1) segment 5 lies at y 9600, uses file 5 % 4 + 1 = 2, and
        // its level with tag 3 is 6 x 5 + 3 = 33. For the boss map (n 4, first file 5, factor 4)
        // segment 2 uses file 7, and the boss with k = 3 is number 11.
        for (const eng::TMXTiledMap* map : chain.getSegmentMaps()) {
            const int c = map->getTag();
            SCOPED_TRACE("segment " + std::to_string(c));
            EXPECT_FLOAT_EQ(map->getPositionY(), 1920.f * static_cast<float>(c));
            EXPECT_EQ(map->getFileName(), "background/" + std::to_string(c % 4 + firstFile) + ".tmx");
            int levels = 0, lines = 0, bosses = 0;
            for (const eng::Node* child : map->getChildren()) {
                const int k = child->getTag();
                if (auto* level = dynamic_cast<const ChainLevelItem*>(child)) {
                    ++levels;
                    EXPECT_EQ(level->levelId, n * c + k);
                } else if (auto* line = dynamic_cast<const ChainLineItem*>(child)) {
                    ++lines;
                    EXPECT_EQ(line->lineIndex, n * c + k - MapSegmentChain::kLineTagBase);
                } else if (auto* boss = dynamic_cast<const ChainBossItem*>(child)) {
                    ++bosses;
                    EXPECT_EQ(boss->bossIndex, bossFactor * c + k - MapSegmentChain::kBossTagBase);
                }
            }
            EXPECT_EQ(levels, n);
            EXPECT_EQ(lines, n);
            // n also tells the maps apart: a story segment holds one boss picture, a boss segment
            // four.
            EXPECT_EQ(bosses, n == 6 ? 1 : 4);
        }
    }
    // A frame's tag is its row in the effect table, so the list shows which rows are on the layer
    // at the moment.
    static std::vector<int> frameRows(const MapSegmentChain& chain) {
        std::vector<int> rows;
        for (const eng::Node* frame : chain.getEffectFrames()) rows.push_back(frame->getTag());
        return rows;
    }
    static std::vector<float> backgroundYs(const MapSegmentChain& chain) {
        std::vector<float> ys;
        for (const eng::Node* picture : chain.getStageBackgrounds()) ys.push_back(picture->getPositionY());
        return ys;
    }
};

// The expected first segment agrees with progress / n - 1 in whole numbers, held within the ends.
// Story 12 gives 12 / 6 - 1 = 1 and 129 gives 20; 200 would give 32 and stays at 20. Boss 7 gives
// 0, 8 gives 1 and 21 gives 4.
TEST_F(MapChain, ProgressPicksTheFourSegmentsAndTheirNumbers) {
    const struct {
        bool story;
        int progress;
        int first;
    } cases[] = {{true, 1, 0},  {true, 11, 0}, {true, 12, 1}, {true, 129, 20}, {true, 200, 20},
                 {false, 1, 0}, {false, 7, 0}, {false, 8, 1}, {false, 21, 4},  {false, 22, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE((c.story ? "story " : "boss ") + std::to_string(c.progress));
        // The chain as built, before any scroll position moves it.
        auto* area = new UIBase();
        area->init();
        area->autorelease();
        area->setContentSize(eng::Size(1080, 1920));
        scene->addChild(area);
        // Both progress fields are set for every row, so the items of either map find the same
        // progress as the chain is given.
        gameData()->normalTopLevel = c.progress;
        gameData()->findbossindex = c.progress;
        MapSegmentChain chain(
            c.story ? MapChainNumbers::kStory : MapChainNumbers::kBoss,
            c.story ? zelmo::FormTiledMap::chainItems() : zelmo::FormBossTiledMap::chainItems());
        chain.initTileMap(area, c.progress);
        EXPECT_EQ(segmentTags(chain), (std::vector<int>{c.first, c.first + 1, c.first + 2, c.first + 3}));
        // The last y starts at the bottom of the first segment: story 129 starts at segment 20, so
        // at -38400.
        EXPECT_FLOAT_EQ(chain.getLastInnerY(), -1920.f * static_cast<float>(c.first));
        if (c.story)
            expectNumbered(chain, 6, 1, 1);
        else
            expectNumbered(chain, 4, 5, 4);
        area->removeFromParent();
    }
}

TEST_F(MapChain, TheFirstPositionCentresTheProgressLevelWithinTheEnds) {
    // Level 1 lies low: 540 - m + 200 is above 0, which the handler brings back to 0.
    MapSegmentChain& low = story(1);
    EXPECT_FLOAT_EQ(innerY(low), 0.f);
    EXPECT_FLOAT_EQ(low.getLastInnerY(), 0.f);
    // Level 12 lies higher in the chain: the position puts it 200 above the middle.
    MapSegmentChain& mid = story(12);
    const float m = mid.levelRect(12).getMidY();
    // Only above 740 is 540 - m + 200 negative. With a lower level the position would be brought
    // back to 0 and the next check would not test the formula.
    EXPECT_GT(m, 740.f);
    // With m at 1000, for example, the position would be -260.
    EXPECT_FLOAT_EQ(innerY(mid), 540.f - m + 200.f);
    EXPECT_FLOAT_EQ(mid.getLastInnerY(), innerY(mid));
    // Past the end of the story chain it stops at the lowest y.
    EXPECT_FLOAT_EQ(innerY(story(129)), -38730.f);
}

TEST_F(MapChain, TheScrollHandlerHoldsTheEnds) {
    const struct {
        const char* what;
        bool story;
        float x, y;
        float wantY;     // the position it ends at
        float wantLast;  // lastInnerY afterwards
    } cases[] = {
        {"x > 0 is put back to 0", true, 50, -500, -500, -500},
        {"x > 0 with y > 0: both in one fix", true, 50, 300, 0, 0},
        {"y > 0 is put back to 0", true, 0, 300, 0, 0},
        {"story: below the lowest y stops there", true, 0, -39000, -38730, -38730},
        {"boss: below the lowest y stops there but goes on with the y reported", false, 0, -9000, -8730,
         -9000},
        {"boss: y > 0", false, 0, 10, 0, 0},
    };
    // Each row opens its map anew, so no position or last y carries over from the row before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MapSegmentChain& chain = c.story ? story(1) : boss(1);
        // x and y are set in one call, so a row with both out of range has to be corrected in both
        // directions by the same event.
        moveTo(chain, c.x, c.y);
        EXPECT_FLOAT_EQ(chain.getScrollView()->getInnerContainerPosition().x, 0.f);
        EXPECT_FLOAT_EQ(innerY(chain), c.wantY);
        // Checked apart from the position because they differ at the lower end of the boss map:
        // the container stops at -8730 while the last y keeps the reported -9000.
        EXPECT_FLOAT_EQ(chain.getLastInnerY(), c.wantLast);
    }
}

TEST_F(MapChain, OneDownwardStepRecyclesAtMostOneOfEach) {
    MapSegmentChain& chain = story(1);
    const std::vector<float> backgrounds = backgroundYs(chain);
    // Far up the chain in one step: segment 0 leaves for the top, once.
    moveTo(chain, 0, -20000);
    EXPECT_EQ(segmentTags(chain), (std::vector<int>{1, 2, 3, 4}));
    // The moved map must be renumbered, not just lifted: as segment 4 its levels become 25 to 30
    // where they were 1 to 6.
    expectNumbered(chain, 6, 1, 1);
    // Segment 4 is the map that held segment 0: same file.
    EXPECT_EQ(chain.getSegmentMaps().back()->getFileName(), "background/1.tmx");
    // The effect frames follow the same limit: row 0 leaves and row 2 comes in, though the
    // distance covered would be enough for more.
    EXPECT_EQ(frameRows(chain), (std::vector<int>{1, 2}));
    // The two layers scroll slower than the map, at 0.4 and 0.2 of its y: here -8000 and -4000.
    EXPECT_FLOAT_EQ(chain.getEffectLayer()->getPositionY(), 0.4f * -20000.f);
    EXPECT_FLOAT_EQ(chain.getBackgroundLayer()->getPositionY(), 0.2f * -20000.f);
    EXPECT_NE(backgroundYs(chain), backgrounds);
    EXPECT_FLOAT_EQ(chain.getStageBackgrounds().back()->getPositionY(), 2 * 1920.f)
        << "the low one moved on top";
    // The map z-orders follow the chain.
    int z = 1;
    for (const eng::Node* map : chain.getSegmentMaps()) EXPECT_EQ(map->getLocalZOrder(), z++);
}

TEST_F(MapChain, WithSegment0LowestNothingMovesDown) {
    MapSegmentChain& chain = story(1);
    // Called directly, without a scroll, to reach the guard itself: below segment 0 there is no
    // segment to bring down.
    chain.topTobottomTmxMap();
    EXPECT_EQ(segmentTags(chain), (std::vector<int>{0, 1, 2, 3}));
    // Up the chain and back: the highest map comes down again, until segment 0 is lowest.
    moveTo(chain, 0, -3000);
    EXPECT_EQ(segmentTags(chain), (std::vector<int>{1, 2, 3, 4}));
    // Small steps, since one step moves at most one segment and the check for segments runs only
    // below -600. The values are whole numbers, which a float holds exactly, so the loop does
    // reach 0.
    for (float y = -2900; y <= 0; y += 100) moveTo(chain, 0, y);
    EXPECT_EQ(segmentTags(chain), (std::vector<int>{0, 1, 2, 3}));
    expectNumbered(chain, 6, 1, 1);
    // The guard must hold for a window that has travelled as well, not only for one fresh from the
    // build.
    chain.topTobottomTmxMap();
    EXPECT_EQ(segmentTags(chain), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(MapChain, UpwardStepsMoveBackgroundsEverywhereButSegmentsOnlyBelow600) {
    MapSegmentChain& chain = story(1);
    // Created after the map is open, so lines written while it was built are not counted.
    Lines log;
    moveTo(chain, 0, -500);
    // The first move goes down to -500 and this one comes back up. Only the upward step is meant
    // to write "====2", and "====3" marks its segment check.
    moveTo(chain, 0, -400);
    EXPECT_EQ(log.count("====2"), 1);
    EXPECT_EQ(log.count("====3"), 0) << "no segment check at y >= -600";
    EXPECT_NEAR(chain.getBackgroundLayer()->getPositionY(), 0.2f * -400.f, 1e-3);
    EXPECT_FLOAT_EQ(chain.getEffectLayer()->getPositionY(), 0.4f * -400.f);
    moveTo(chain, 0, -900);
    moveTo(chain, 0, -800);
    // The count runs from the start of the test, so 1 means that only the step from -900 to -800,
    // below the limit, made the check.
    EXPECT_EQ(log.count("====3"), 1);
    EXPECT_NEAR(chain.getBackgroundLayer()->getPositionY(), 0.2f * -800.f, 1e-3);
    // Those lines are debug lines: nothing above debug level for a scroll.
    for (size_t i = 0; i < log.lines.size(); ++i)
        EXPECT_EQ(log.levels[i], eng::LogLevel::Debug) << log.lines[i];
}

TEST_F(MapChain, NoMovementOnlySetsTheLastYAndPlacesTheSign) {
    // Progress 1: the sign's level 126 is not read yet, so no sign.
    MapSegmentChain& low = story(1);
    moveTo(low, 0, -700);
    // The same y a second time is the event without movement.
    moveTo(low, 0, -700);
    EXPECT_EQ(low.getComingSign(), nullptr);
    EXPECT_EQ(segmentTags(low), (std::vector<int>{0, 1, 2, 3}));

    MapSegmentChain& high = story(129);
    const std::vector<int> tags = segmentTags(high);
    // Setting the position to its own value still runs the handler, which is what places the sign.
    high.getScrollView()->setInnerContainerPosition(high.getScrollView()->getInnerContainerPosition());
    EXPECT_EQ(segmentTags(high), tags);
    ASSERT_NE(high.getComingSign(), nullptr);
    // Level 126 is the last of segment 20 (6 x 20 + 6), and story 129 starts with that segment, so
    // its rectangle is known at once.
    const float m = high.levelRect(126).getMidY();
    EXPECT_EQ(high.getComingSign()->getPosition(), eng::Vec2(540, m + 350));
    // The anchor is the middle of the lower edge, so the y above is where the sign's bottom
    // stands: 350 over the middle of level 126, and 400 over boss 21 on the other map.
    EXPECT_EQ(high.getComingSign()->getAnchorPoint(), eng::Vec2(0.5f, 0));
    EXPECT_EQ(high.getComingSign()->getLocalZOrder(), MapSegmentChain::kSignZ);
    EXPECT_EQ(high.getComingSign()->getParent(), high.getMapContainer());

    MapSegmentChain& bosses = boss(21);
    moveTo(bosses, 0, innerY(bosses));
    ASSERT_NE(bosses.getComingSign(), nullptr);
    EXPECT_FLOAT_EQ(bosses.getComingSign()->getPositionY(), bosses.levelRect(21).getMidY() + 400);
    // Once shown it is placed again, not made again.
    eng::Sprite* sign = bosses.getComingSign();
    moveTo(bosses, 0, innerY(bosses) + 50);
    // The pointer is compared, so a sign removed and created again in the same place would not
    // pass unless it got the same address.
    EXPECT_EQ(bosses.getComingSign(), sign);
    int signs = 0;
    for (const eng::Node* child : bosses.getMapContainer()->getChildren()) signs += child == sign;
    EXPECT_EQ(signs, 1);
}

TEST_F(MapChain, ADragOverTheWholeStoryChainAndBackLeavesTheWindowAsBuilt) {
    MapSegmentChain& chain = story(1);
    // Kept from the untouched chain, to be compared after the round trip.
    const std::vector<float> frameYs = {chain.getEffectFrames()[0]->getPositionY(),
                                        chain.getEffectFrames()[1]->getPositionY()};
    // Up: the finger pulls the content down, 1500 a drag in 15 moves.
    while (innerY(chain) > -38730.f) {
        // Each drag pulls from 1700 to 200 in 15 moves of 100. The steps have to be small, because
        // a single event recycles at most one segment.
        drag(900, 1700, 200, 15);
        ASSERT_EQ(chain.getSegmentMaps().size(), 4u);
    }
    EXPECT_FLOAT_EQ(innerY(chain), -38730.f);
    const std::vector<int> top = segmentTags(chain);
    // The four segments stay consecutive however many were recycled on the way.
    EXPECT_EQ(top.back(), top.front() + 3);
    EXPECT_GE(top.back(), 21) << "the top segments came into view";
    expectNumbered(chain, 6, 1, 1);
    // The map was opened at progress 1, where the sign does not exist yet. It is made once the
    // window has reached segment 20 with level 126.
    EXPECT_NE(chain.getComingSign(), nullptr);
    // And back down to the bottom.
    while (innerY(chain) < 0.f) drag(900, 200, 1700, 15);
    EXPECT_FLOAT_EQ(innerY(chain), 0.f);
    EXPECT_EQ(segmentTags(chain), (std::vector<int>{0, 1, 2, 3}));
    expectNumbered(chain, 6, 1, 1);

    // Four segments of six give 24 numbers. A set drops duplicates, so 24 entries between 1 and 24
    // mean that no level is missing or doubled.
    std::set<int> levels, lines;
    for (const eng::Node* map : chain.getSegmentMaps())
        for (const eng::Node* child : map->getChildren()) {
            if (auto* level = dynamic_cast<const ChainLevelItem*>(child)) levels.insert(level->levelId);
            if (auto* line = dynamic_cast<const ChainLineItem*>(child)) lines.insert(line->lineIndex);
        }
    EXPECT_EQ(levels.size(), 24u);
    EXPECT_EQ(*levels.begin(), 1);
    EXPECT_EQ(*levels.rbegin(), 24);
    EXPECT_EQ(lines.size(), 24u);
    ASSERT_EQ(chain.getStageBackgrounds().size(), 2u);
    ASSERT_EQ(chain.getEffectFrames().size(), 2u);
    EXPECT_EQ(frameRows(chain), (std::vector<int>{0, 1}));
    // The frames have been moved up and down many times, so equal positions show that no error has
    // added up.
    EXPECT_FLOAT_EQ(chain.getEffectFrames()[0]->getPositionY(), frameYs[0]);
    EXPECT_FLOAT_EQ(chain.getEffectFrames()[1]->getPositionY(), frameYs[1]);
    EXPECT_NEAR(chain.getBackgroundLayer()->getPositionY(), 0.f, 0.5f);
    for (const eng::Node* frame : chain.getEffectFrames())
        EXPECT_NE(frame->getChildByTag(MapSegmentChain::kFrameAnimationTag), nullptr)
            << "rows 0 and 1 have animations";
}

TEST_F(MapChain, TheTallScreenWidensTheViewAndShiftsTheFrames) {
    view->setFrameSize(1080.f, 2160.f);
    // With the width fixed at 1080 the visible height follows the screen's shape and becomes 2160.
    // This has to be in place before a map is opened, since the view takes its height from it.
    view->setDesignResolutionSize(1080.f, 1920.f, eng::ResolutionPolicy::FIXED_WIDTH);
    SingletonT<StartupConfig>::getInstance()->setResolutionType(StartupConfig::Tall);
    ASSERT_FLOAT_EQ(eng::Director::getInstance()->getWinSize().height, 2160.f);

    MapSegmentChain& chain = story(1);
    EXPECT_FLOAT_EQ(chain.getScrollView()->getContentSize().height, 2160.f);
    EXPECT_FLOAT_EQ(chain.lowestInnerY(), -38450.f);
    // The 240 extra units are shared between top and bottom, so the frames start 120 lower than on
    // the 1920 screen.
    EXPECT_FLOAT_EQ(chain.getEffectFrames()[0]->getPositionY(), -120.f);
    EXPECT_FLOAT_EQ(chain.getEffectFrames()[1]->getPositionY(), 1920.f - 120.f);
    // The low frame goes on top once its top is 125 below the screen (margin 120 + 5).
    const eng::TMXTiledMap* low = chain.getEffectFrames()[0];
    // Works out the scroll y at which the low frame's top, its world y plus 1920, reaches -125.
    // The layer moves 0.4 for each unit of scroll, hence the division: from a world y of -120 it
    // is -(1800 + 125) / 0.4 = -4812.5.
    const float edge = -(low->convertToWorldSpace(eng::Vec2(0, 0)).y + 1920.f + 125.f) / 0.4f;
    moveTo(chain, 0, edge + 10);
    EXPECT_EQ(frameRows(chain), (std::vector<int>{0, 1}));
    // Ten units either side of the edge are only 4 on the layer, so the two checks pin the limit
    // closely.
    moveTo(chain, 0, edge - 10);
    EXPECT_EQ(frameRows(chain), (std::vector<int>{1, 2}));
    EXPECT_FLOAT_EQ(innerY(story(129)), -38450.f);
    EXPECT_FLOAT_EQ(boss(1).lowestInnerY(), -8490.f);
    // The configuration is a singleton and outlives this test, so later ones would otherwise still
    // see the tall type.
    SingletonT<StartupConfig>::getInstance()->setResolutionType(StartupConfig::Standard);
}

TEST_F(MapChain, MissingOrIncompleteSegmentFilesReadAsEmpty) {
    // A folder searched before the packaged data with a broken file 2 and a file 3 without
    // paths whose levels lack their looks.
    const std::string dir = std::string(::testing::TempDir()) + "maps_" + std::to_string(::getpid()) + "/";
    // The process id in the folder's name keeps test processes running side by side from sharing
    // these files.
    std::filesystem::create_directories(dir + "background");
    {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before anything reads it.
        std::ofstream(dir + "background/2.tmx") << "<map";
        tools::TmxMap partial = tools::levelSegment(6, 1);
        partial.groups.erase(partial.groups.begin() + 1);
        // Each level keeps only its first number, so the looks that follow it are absent and must
        // read as 0.
        for (tools::TmxObject& o : partial.groups[0].objects) o.ints.resize(1);
        std::ofstream(dir + "background/3.tmx") << tools::writeTmx(partial);
    }
    eng::FileUtils* files = eng::FileUtils::getInstance();
    const std::vector<std::string> paths = files->getSearchPaths();
    // Files 2 and 3 are found here first, while files 1 and 4 still come from the normal paths
    // behind it.
    std::vector<std::string> first = {dir};
    first.insert(first.end(), paths.begin(), paths.end());
    files->setSearchPaths(first);
    // A segment file parsed by an earlier test could otherwise be served from the cache and the
    // prepared ones never be read.
    eng::TMXTiledMap::purgeCachedData();

    // Installed before the map opens, unlike in the scroll test, because the lines of interest are
    // written during loading.
    Lines log;
    MapSegmentChain& chain = story(1);
    // Segments 0 to 3 use files 1 to 4, all read by now, so the paths can be put back and the
    // folder deleted before the checks.
    files->setSearchPaths(paths);
    std::filesystem::remove_all(dir);
    // Fatal on failure, since the lines below index the second and third segment.
    ASSERT_EQ(segmentTags(chain), (std::vector<int>{0, 1, 2, 3}));
    const eng::TMXTiledMap* broken = chain.getSegmentMaps()[1];
    // The broken file still gives a map of full height without items, so the segments above it
    // keep their places.
    EXPECT_FLOAT_EQ(broken->getContentSize().height, 1920.f);
    EXPECT_EQ(broken->getChildrenCount(), 0u);
    EXPECT_FLOAT_EQ(chain.getSegmentMaps()[2]->getPositionY(), 3840.f) << "the chain keeps its arithmetic";
    EXPECT_EQ(log.count("background/2.tmx"), 1) << "one line for the broken file";
    EXPECT_EQ(log.count("background/3.tmx"), 1) << "one line for the file lacking parts";
    const eng::TMXTiledMap* partial = chain.getSegmentMaps()[2];
    int levels = 0, lines = 0;
    for (const eng::Node* child : partial->getChildren()) {
        if (auto* level = dynamic_cast<const ChainLevelItem*>(child)) {
            ++levels;
            EXPECT_EQ(level->closedAnime, 0);
        }
        lines += dynamic_cast<const ChainLineItem*>(child) != nullptr;
    }
    EXPECT_EQ(levels, 6);
    EXPECT_EQ(lines, 0);
    // Level numbers go on after the empty segment: segment 2 holds 13 to 18.
    EXPECT_NE(findItem<ChainLevelItem>(chain, 13), nullptr);
    // Level 7 would be the first of segment 1 (6 x 1 + 1), the one with the broken file.
    EXPECT_EQ(findItem<ChainLevelItem>(chain, 7), nullptr);
}

}  // namespace
