// A moved event of the story map that recycles nothing allocates nothing: the handler, the
// slow layers and the sign are only placed again. Counted by the replaced global operator new,
// on this thread only (the fixture's analytics server and HTTP workers allocate beside it).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/RunDataManager.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/support/CountingNew.h"
#include "forms/hub/MapItems.h"
#include "forms/hub/level_map_fixture.h"
#include "zelmoCore/SingletonT.h"

namespace {

using LevelMapAlloc = maptest::LevelMapTest;

TEST_F(LevelMapAlloc, AnEventThatRecyclesNothingAllocatesNothing) {
    eng::setLogLevel(eng::LogLevel::Warn);
    zelmo::MapSegmentChain& chain = openStory(129)->chain();
    ASSERT_NE(chain.getComingSign(), nullptr) << "the sign is placed on every event";
    const float y = innerY(chain);
    // Warm: both directions once.
    moveTo(chain, 0, y + 40);
    moveTo(chain, 0, y + 20);
    const std::vector<int> tags = segmentTags(chain);
    const long before = counting_new::threadAllocations;
    for (int i = 0; i < 50; ++i) {
        moveTo(chain, 0, y + 40);
        moveTo(chain, 0, y + 20);
    }
    EXPECT_EQ(counting_new::threadAllocations - before, 0);
    EXPECT_EQ(segmentTags(chain), tags);
}

// A recycled segment refills its level items: the level's number text and the button's tap
// are set again without allocating.
TEST_F(LevelMapAlloc, RefillingALevelItemAllocatesNothing) {
    eng::setLogLevel(eng::LogLevel::Warn);
    zelmo::MapSegmentChain& chain = openStory(20)->chain();
    auto* item = findItem<zelmo::LevelItem>(chain, 20);
    ASSERT_NE(item, nullptr);
    item->fillBlockInfo();
    const long before = counting_new::threadAllocations;
    for (int i = 0; i < 20; ++i) item->fillBlockInfo();
    EXPECT_EQ(counting_new::threadAllocations - before, 0);
}

}  // namespace

namespace {

using zelmo::MapSegmentChain;

// What a player shows and how it plays, as a test compares two.
struct PlayerState {
    int action, frame, playState, playType;
    bool over, visible;
    float width, height;
    size_t pieces;
    bool operator==(const PlayerState&) const = default;
};
PlayerState stateOf(AniPlayer* p) {
    const BaseAniPlayer* b = p->getCurrentPlayer();
    return {b->getActionID(),
            b->getCurrentFrame(),
            b->getPlayState(),
            b->getPlayType(),
            b->isPlayOver(),
            p->isVisible(),
            p->getContentSize().width,
            p->getContentSize().height,
            p->getPieceSprites().size()};
}

// A kept player, played on, changed and put away, restarts as the player a new one of its
// picture is, and plays on as it does: looped, played once, from a later frame.
TEST_F(LevelMapAlloc, ARestartedKeptPlayerIsANewOne) {
    eng::setLogLevel(eng::LogLevel::Warn);
    const AnimationID row0 =
        SingletonT<zelmo::RunDataManager>::getInstance()->getTable<zelmo::RDTiledMapIDData>()->getAnimation(
            0);
    eng::Scheduler* clock = eng::Director::getInstance()->getScheduler();
    eng::Node* scene = eng::Director::getInstance()->getRunningScene();
    ASSERT_NE(scene, nullptr);
    for (const AnimationID& picture :
         {row0, AnimationID(row0.fileId, row0.animId, 2), AnimationID(row0.fileId, row0.animId, 0, false),
          AnimationID(row0.fileId, row0.animId, 1, true, 1, 2)}) {
        SCOPED_TRACE(std::to_string(picture.frame) + (picture.loop ? " loop " : " once ") +
                     std::to_string(picture.playState));
        AniPlayer* kept = AniPlayer::create(picture);
        ASSERT_NE(kept, nullptr);
        scene->addChild(kept);
        const AniClipFile* file = kept->getCurrentPlayer()->getFile();
        ASSERT_GT(file->animations.at(picture.animId).frames, 2) << "the sample picture has frames to count";
        int other = picture.animId;
        for (const auto& [id, clip] : file->animations)
            if (id != picture.animId) other = id;
        for (int i = 0; i < 37; ++i) kept->update(1.f / 60.f);
        int overs = 0;
        kept->setPlayOverFunction([&overs] { ++overs; });
        kept->setActionID(other, true, 1);
        kept->setPlayState(picture.loop ? BaseAniPlayer::Once : BaseAniPlayer::Loop, false);
        kept->rest();
        EXPECT_FALSE(kept->isVisible());
        EXPECT_TRUE(clock->isTargetPaused(kept));
        kept->onExit();
        kept->onEnter();
        EXPECT_TRUE(clock->isTargetPaused(kept)) << "a kept player does not count when it enters";

        kept->restart();
        AniPlayer* fresh = AniPlayer::create(picture);
        ASSERT_NE(fresh, nullptr);
        scene->addChild(fresh);
        EXPECT_FALSE(clock->isTargetPaused(kept));
        EXPECT_FALSE(clock->isTargetPaused(fresh));
        EXPECT_FALSE(kept->isResting());
        EXPECT_EQ(kept->getPicture(), picture);
        for (int step = 0; step < 240; ++step) {
            ASSERT_EQ(stateOf(kept), stateOf(fresh)) << "after " << step << " updates";
            kept->update(1.f / 60.f);
            fresh->update(1.f / 60.f);
        }
        EXPECT_EQ(overs, 0) << "the play-over function went with the old play";
        kept->removeFromParent();
        fresh->removeFromParent();
    }
}

// The recycling moves of a whole drag up a map and back allocate nothing once one pass has
// kept a player of every picture its frames and boss items show; each shows its row's picture.
TEST_F(LevelMapAlloc, AWholeDragAllocatesNothingAfterOneWarmPass) {
    eng::setLogLevel(eng::LogLevel::Warn);
    auto* data = SingletonT<zelmo::RunDataManager>::getInstance();
    for (const bool story : {true, false}) {
        SCOPED_TRACE(story ? "stage" : "boss");
        MapSegmentChain& chain = story ? openStory(1)->chain() : openBoss(1)->chain();
        // The moves of drags of 1500 in 15 moves, up to the top and back; allocations of the
        // moves only (a touch's beginning and end are not a drag's steady state).
        long moveAllocs = 0;
        auto drag = [&](float y0, float y1) {
            const float height = view->getFrameSize().height;
            view->handleTouchBegin(0, 900, height - y0);
            for (int i = 1; i <= 15; ++i) {
                const long at = counting_new::threadAllocations;
                view->handleTouchMove(0, 900, height - (y0 + (y1 - y0) * static_cast<float>(i) / 15.f));
                moveAllocs += counting_new::threadAllocations - at;
            }
            view->handleTouchEnd(0, 900, height - y1);
        };
        auto pass = [&] {
            while (innerY(chain) > chain.lowestInnerY()) drag(1700, 200);
            while (innerY(chain) < 0.f) drag(200, 1700);
        };
        pass();
        moveAllocs = 0;
        for (int i = 0; i < 3; ++i) pass();
        EXPECT_EQ(moveAllocs, 0);

        // Shown: the row's picture, counting; kept: hidden, one a picture.
        auto expectPictures = [](eng::Node* owner, int tag, const AnimationID& picture) {
            auto* shown = dynamic_cast<AniPlayer*>(owner->getChildByTag(tag));
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->getPicture(), picture);
            EXPECT_TRUE(shown->isVisible());
            std::vector<AnimationID> kept;
            for (eng::Node* child : owner->getChildren()) {
                if (child->getTag() != zelmo::kKeptPictureTag) continue;
                auto* player = dynamic_cast<AniPlayer*>(child);
                ASSERT_NE(player, nullptr);
                EXPECT_TRUE(player->isResting());
                EXPECT_FALSE(player->isVisible());
                EXPECT_FALSE(player->getPicture() == picture);
                EXPECT_EQ(std::count(kept.begin(), kept.end(), player->getPicture()), 0);
                kept.push_back(player->getPicture());
            }
        };
        for (eng::TMXTiledMap* frame : chain.getEffectFrames())
            expectPictures(frame, MapSegmentChain::kFrameAnimationTag,
                           data->getTable<zelmo::RDTiledMapIDData>()->getAnimation(frame->getTag()));
        int bosses = 0;
        for (eng::Node* map : chain.getSegmentMaps())
            for (eng::Node* child : map->getChildren()) {
                auto* boss = dynamic_cast<zelmo::ChainBossItem*>(child);
                if (!boss || boss->bossIndex > zelmo::kBossLevelCap) continue;
                ++bosses;
                auto* shown = dynamic_cast<AniPlayer*>(boss->getChildByTag(zelmo::kBossPictureTag));
                ASSERT_NE(shown, nullptr);
                expectPictures(boss, zelmo::kBossPictureTag, shown->getPicture());
            }
        EXPECT_GT(bosses, 0);
    }
}

}  // namespace
