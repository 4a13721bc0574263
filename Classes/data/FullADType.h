#pragma once
// Purpose of a full-screen ad shown in place of a rewarded video; decides the "FullAD_" event
// fired when the ad closes.

enum class FullADType : int {
    UnlockPlane = 0,
    DailyTask = 1,
    NormalWin = 2,
    NormalLose = 3,
    Lottery = 4,
    ShopAd = 5,
    Revive = 6,
    Extra = 7,
    Fire3 = 8,
    UsePlane7 = 9,
    UsePlane8 = 10,
    MainReward = 11,
    SignIn = 12,
    None = 13,
};
