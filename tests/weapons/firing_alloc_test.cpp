// A warm emitter firing waves of pooled bullets allocates nothing per shot or wave.
#include "engine/support/CountingNew.h"

#include <gtest/gtest.h>

#include "weapons/support/EmitterKit.h"

namespace {

using weapontest::EmitterTest;
using weapontest::the;

TEST_F(EmitterTest, SteadyFiringAllocatesNothing) {
    zelmo::BulletEmitterM d = weapontest::stillGun();
    d.bulletCount = zelmo::RangeText("3");
    d.spread = zelmo::RangeText("20");
    d.shotsPerWave = zelmo::RangeText("2");
    d.shotInterval = zelmo::RangeText("2+1");
    d.waveInterval = zelmo::RangeText("4+2");
    d.bulletLife = zelmo::RangeText("12");
    the<zelmo::BulletPoolManager>()->preCreate(64);
    zelmo::BulletEmitter* e = lone(d);
    // Warm up: the batch node, the pool's lists and the schedulers' arrays reach their size.
    frames(240);
    const long before = counting_new::allocations.load();
    frames(240);
    EXPECT_EQ(counting_new::allocations.load() - before, 0);
    EXPECT_GT(e->getWavesDone(), 40);
}

}  // namespace
