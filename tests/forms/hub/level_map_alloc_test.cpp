// A moved event of the story map that recycles nothing allocates nothing: the handler, the
// slow layers and the sign are only placed again. Counted by the replaced global operator new,
// on this thread only (the fixture's analytics server and HTTP workers allocate beside it).
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/support/CountingNew.h"
#include "forms/hub/MapItems.h"
#include "forms/hub/level_map_fixture.h"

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
