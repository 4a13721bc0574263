#pragma once
// Position in the 30-day sign-in calendar: the days signed in the current cycle and whether
// today is signed. Both are copies of GameData fields, which alone save them.
#include "zelmoCore/SingletonT.h"

class SignInManager {
public:
    static constexpr int kCycleDays = 30;

    // Copies the two fields from GameData, so it must be first used after GameData::load.
    SignInManager();

    // The new-day step: a finished cycle starts again at 0; today is not signed yet.
    void initToday();
    // Signs today: the next day of the cycle is taken.
    void signInToday();

    int signInIndex = 0;  // days signed in this cycle; the next day to sign
    bool signedToday = false;
};
