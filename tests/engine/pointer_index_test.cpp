#include <gtest/gtest.h>

#include <vector>

#include "engine/base/PointerIndex.h"

namespace {

// An owner that empties entries instead of removing them (as the scheduler does for targets
// that may come back): new keys never make the table grow past what the live ones need.
TEST(PointerIndex, IdleEntriesReadAsTheirValueAndMakeWayBeforeTheTableGrows) {
    eng::PointerIndex<int> index;
    std::vector<int> keys(4000);
    const auto idle = [](const int& v) { return v == 0; };
    for (int round = 0; round < 100; ++round) {
        // Forty live keys a round, all emptied at its end; every round uses new addresses.
        for (int i = 0; i < 40; ++i) index.at(&keys[round * 40 + i], idle) = i + 1;
        for (int i = 0; i < 40; ++i) ASSERT_EQ(*index.find(&keys[round * 40 + i]), i + 1);
        if (round > 0) {
            const int* back = index.find(&keys[round * 40 - 1]);
            EXPECT_TRUE(!back || *back == 0) << "an emptied entry stays empty or is gone";
        }
        for (int i = 0; i < 40; ++i) *index.find(&keys[round * 40 + i]) = 0;
        // 64 places at first: without dropping the emptied ones it would hold 4,000 keys.
        ASSERT_LE(index.size(), 80u);
    }
    // A key that comes back finds its emptied entry; erase still removes for good.
    int* again = &index.at(&keys[3999], idle);
    EXPECT_EQ(*again, 0);
    *again = 7;
    EXPECT_EQ(*index.find(&keys[3999]), 7);
    EXPECT_TRUE(index.erase(&keys[3999]));
    EXPECT_EQ(index.find(&keys[3999]), nullptr);
}

}  // namespace
