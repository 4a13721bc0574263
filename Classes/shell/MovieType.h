#pragma once
// Purpose of a rewarded video; decides the "RewardAD_" refresh event fired when it pays out.
// Values 0-11 and 13 are never requested but keep their numbers.

enum class MovieType : int {
    CoinAD = 0,
    DoubleCoinAD = 1,
    JewelAD = 2,
    Resurgence = 3,
    Gift = 4,
    WingmanCoin = 5,
    WingmanSpeed = 6,
    ZhuanqShop = 7,
    KingBox = 8,
    CoinRain = 9,
    OnlineDouble = 10,
    WinLottery = 11,
    UnPlane = 12,
    PerDayTask = 13,
    NormalWin = 14,
    NormalLose = 15,
    Lottery = 16,
    ShopAd = 17,
    Revive = 18,
    Extra = 19,
    Fire3 = 20,
    UsePlane7 = 21,
    UsePlane8 = 22,
    MainRewardAd = 23,
    SignInAd = 24,
};
