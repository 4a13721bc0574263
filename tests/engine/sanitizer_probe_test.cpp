// The sanitizer build makes every kind of undefined behaviour fatal, the float and enum checks
// included: each probe below must stop the process there. Other builds skip the probes.
#include <gtest/gtest.h>

#include <cstring>

namespace {

enum Plain { kFirst, kSecond, kThird };

int castToInt(float value) {
    volatile float v = value;
    return static_cast<int>(v);
}
int divide(float a, float b) {
    volatile float x = a, y = b;
    volatile float q = x / y;
    return q > 0.f ? 1 : 0;
}
int loadEnum(int raw) {
    Plain e;
    std::memcpy(&e, &raw, sizeof e);
    volatile Plain* p = &e;
    return static_cast<int>(*p);
}
int loadBool(unsigned char raw) {
    bool b;
    std::memcpy(&b, &raw, sizeof b);
    volatile bool* p = &b;
    return *p ? 1 : 0;
}
int addInts(int a, int b) {
    volatile int x = a, y = b;
    return x + y;
}

TEST(SanitizerProbeDeathTest, EveryUndefinedBehaviourStopsTheProcess) {
#ifndef MORDAVEL_SANITIZED
    GTEST_SKIP() << "not a sanitizer build";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Within range, nothing happens.
    EXPECT_EQ(castToInt(1.5e9f), 1500000000);
    EXPECT_EQ(loadEnum(2), 2);
    EXPECT_EQ(loadBool(1), 1);
    EXPECT_DEATH(castToInt(1e10f), "runtime error");
    EXPECT_DEATH(castToInt(-3e9f), "runtime error");
    EXPECT_DEATH(divide(1.f, 0.f), "runtime error");
    EXPECT_DEATH(loadEnum(7), "runtime error");
    EXPECT_DEATH(loadBool(2), "runtime error");
    EXPECT_DEATH(addInts(2147483647, 1), "runtime error");
#endif
}

}  // namespace
