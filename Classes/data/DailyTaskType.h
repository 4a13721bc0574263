#pragma once
// The 19 daily tasks. A code indexes one daily counter of GameData, one bit of the claimed set and
// one row of the daily-task table.

enum class DailyTaskType : int {
    Login = 0,
    WatchAds,
    SubscribeDiamond,
    PlayNormal,
    PlayHard,
    PlayEpic,
    BeatBoss,
    PlayEndless,
    PlayArena,
    PlayChallenge,
    UpgradePlane,
    UpgradeWingman,
    PlayLottery,
    OpenBox,
    BuyCoin,
    CostDiamond,
    BuyDiamond,
    CostCoin,
    CompleteOnlineGift,
};

constexpr int kDailyTaskTypeCount = 19;
