// A moved event of the story map that recycles nothing allocates nothing: the handler, the
// slow layers and the sign are only placed again. Counted by the replaced global operator new.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/support/CountingNew.h"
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
    const long before = counting_new::allocations.load();
    for (int i = 0; i < 50; ++i) {
        moveTo(chain, 0, y + 40);
        moveTo(chain, 0, y + 20);
    }
    EXPECT_EQ(counting_new::allocations.load() - before, 0);
    EXPECT_EQ(segmentTags(chain), tags);
}

}  // namespace
