#include "data/SignInManager.h"

#include <gtest/gtest.h>

#include "econ_fixture.h"

namespace {

using namespace econtest;

class SignInManagerTest : public EconTest {
protected:
    // Signs in until the cycle index reaches `index`, then restarts so the manager copies it.
    void signedDays(int index) {
        for (int i = 0; i < index; ++i) signIn()->signInToday();
        restart();
    }
};

TEST_F(SignInManagerTest, SigningInSavesBothFields) {
    EXPECT_EQ(signIn()->signInIndex, 0);
    EXPECT_FALSE(signIn()->signedToday);
    signIn()->signInToday();
    EXPECT_EQ(signIn()->signInIndex, 1);
    EXPECT_TRUE(signIn()->signedToday);
    EXPECT_EQ(gameData()->signinindex, 1);
    EXPECT_TRUE(gameData()->hassignintoday);
    EXPECT_EQ(store()->getIntegerForKey("signinindex", -1), 1);
    EXPECT_TRUE(store()->getBoolForKey("hassignintoday", false));

    restart();
    EXPECT_EQ(signIn()->signInIndex, 1);
    EXPECT_TRUE(signIn()->signedToday);
}

TEST_F(SignInManagerTest, NewDayStep) {
    struct Case {
        int indexBefore;
        bool signBefore;  // sign in once more before the new day
        int indexAfter;
    };
    const Case cases[] = {
        {29, true, 0},    // the 30th sign-in ends the cycle; the next day starts a new one
        {12, false, 12},  // a day without signing keeps the place
        {30, false, 0},  {0, false, 0}, {5, true, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("index " + std::to_string(c.indexBefore));
        wipe();
        signedDays(c.indexBefore);
        if (c.signBefore) signIn()->signInToday();
        signIn()->initToday();
        EXPECT_EQ(signIn()->signInIndex, c.indexAfter);
        EXPECT_FALSE(signIn()->signedToday);
        EXPECT_EQ(store()->getIntegerForKey("signinindex", 0), c.indexAfter);
        EXPECT_FALSE(store()->getBoolForKey("hassignintoday", true));
    }
}

TEST_F(SignInManagerTest, TwoNewDaysInARowLeaveTheIndex) {
    signedDays(7);
    signIn()->initToday();
    signIn()->initToday();
    EXPECT_EQ(signIn()->signInIndex, 7);
    EXPECT_FALSE(signIn()->signedToday);
}

}  // namespace
