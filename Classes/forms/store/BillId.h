#pragma once
// The purchase ids: passed to the platform side's pay and back with the payment result.
namespace zelmo {

enum class BillId : int {
    SubscribeType0 = 1,
    SubscribeType1 = 2,
    Jewels120 = 3,
    Jewels270 = 4,
    Jewels540 = 5,
    Jewels1290 = 6,
    Jewels2520 = 7,
    WeeklyPack = 8,
    Chips2000 = 9,
    Chips12000 = 10,
    Chips25000 = 11,
    Bombs5 = 12,
    Bombs30 = 13,
    Chips35000 = 14,
    Bombs100 = 15,
    PowerUp10x100 = 16,
    PlanePack8 = 17,
    PlanePack9 = 18,
    PlanePack10 = 19,
    Plane11 = 20,
    Wingman6 = 21,
    Wingman7 = 22,
    SuperGiftSmall = 23,
    SuperGiftBig = 24,
    HalloweenGift1 = 25,
    HalloweenGift2 = 26,
    HalloweenGift3 = 27,
    Plane13 = 28,
};

}  // namespace zelmo
