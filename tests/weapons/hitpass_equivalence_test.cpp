// The cheap reject skips only pairs the narrow phase cannot touch: seeded random scenes give the
// same hit log (attacker, target, contact point, order) with the reject on and off. The scenes
// mix rotations, scales, shootable bullets, near boxes and targets that die in the middle of
// the pass, and run several passes.
#include <gtest/gtest.h>

#include "support/HitScene.h"
#include "support/WeaponsFixture.h"

namespace {

using hitscene::HitLog;
using weapontest::the;

class HitPassEquivalence : public weapontest::WeaponsTest {
protected:
    HitLog run(unsigned seed, int bullets, int hulls, bool reject) {
        HitLog log;
        auto* registry = the<zelmo::AttackManager>();
        registry->reset();
        registry->setCheapReject(reject);
        {
            hitscene::Scene hits(seed, bullets, hulls, scene, &log);
            for (int i = 0; i < 3; ++i) registry->update(0.f);
        }
        registry->reset();
        return log;
    }
};

TEST_F(HitPassEquivalence, SeededScenesGiveTheSameHitsWithAndWithoutTheReject) {
    struct Size {
        int bullets;
        int hulls;
    };
    const Size sizes[] = {{1, 1}, {40, 3}, {300, 10}, {800, 30}, {1500, 30}, {1500, 70}};
    size_t total = 0;
    for (unsigned seed = 1; seed <= 4; ++seed) {
        for (const Size& size : sizes) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", " << size.bullets << " bullets, " << size.hulls
                                            << " targets");
            const HitLog fast = run(seed, size.bullets, size.hulls, true);
            const HitLog plain = run(seed, size.bullets, size.hulls, false);
            ASSERT_EQ(fast.size(), plain.size());
            for (size_t i = 0; i < fast.size(); ++i) ASSERT_EQ(fast[i], plain[i]) << "hit " << i;
            total += fast.size();
        }
    }
    EXPECT_GT(total, 500u);  // the scenes do hit
}

}  // namespace
