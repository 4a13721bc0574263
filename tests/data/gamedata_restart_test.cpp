// A first start reads every default; a restart reads back everything that was set.
#include <bitset>
#include <string>
#include <vector>

#include "engine/platform/Clock.h"
#include "gamedata_fixture.h"

namespace {

using gdtest::GameDataTest;

// loaded() reads a store without any key, so each value checked here is the fallback that load()
// supplies. A changed fallback alters what new players start with, and also what existing players
// get for a key they never saved.
TEST_F(GameDataTest, FirstStartReadsEveryDefault) {
    auto* gd = loaded();
    // Progress.
    EXPECT_EQ(gd->normalTopLevel, 1);
    EXPECT_EQ(gd->findbossindex, 1);
    EXPECT_EQ(gd->normalStarCount, 0);
    EXPECT_EQ(gd->endlessBestScore, 0);
    EXPECT_TRUE(gd->propteachlevel.none());
    EXPECT_FALSE(gd->isSkipTeach);
    // The accessors take level numbers from 1, with the difficulty from 0 to 2.
    for (int l = 1; l <= GameData::kNormalLevelCount; ++l) {
        EXPECT_FALSE(gd->isUnluckTwoLevelMode(l, 1));
        for (int d = 0; d < 3; ++d) EXPECT_EQ(gd->getLevelBestScore(l, d) + gd->getLevelKillPercent(l, d), 0);
    }
    // Boss numbers start at 1 but the array starts at 0, hence b - 1.
    for (int b = 1; b <= GameData::kBossLevelCount; ++b) EXPECT_TRUE(gd->passbossmode[b - 1].none());
    EXPECT_EQ(gd->normalFailCount + gd->popFire3Count + gd->popPlaneCount, 0);
    // Planes: 0, 1 and 2 owned, level limit 7, 30 videos for the video plane.
    EXPECT_EQ(gd->planeunclockstatus, std::bitset<14>(0b111));
    EXPECT_EQ(gd->planelevellimit, 7);
    EXPECT_EQ(gd->keypalneIndex, 0);
    EXPECT_EQ(gd->watchVideoCount, 30);
    for (int n = 0; n < GameData::kPlaneCount; ++n) EXPECT_EQ(gd->planepowerlevel[n], 0);
    for (int i = 0; i < GameData::kPassCount; ++i) EXPECT_EQ(gd->planeshipcount[i], 0);
    for (int p = 0; p < 4; ++p) EXPECT_EQ(gd->getPropCount(p), 0);
    EXPECT_EQ(gd->debriscount + gd->normalboxcount + gd->epicboxcount + gd->medalCount, 0);
    EXPECT_EQ(gd->normalboxtime, 0);
    EXPECT_TRUE(gd->popupUnluckPlane.none());
    EXPECT_FALSE(gd->isBuyRight);
    // Daily.
    for (int c = 0; c < GameData::kDailyCounterCount; ++c) EXPECT_EQ(gd->getDailyNumManager(c), 0);
    EXPECT_TRUE(gd->dailytaskcomplete.none());
    EXPECT_TRUE(gd->accdailytaskreward.none());
    EXPECT_EQ(gd->dailyExp + gd->accbeatenemycount + gd->accUseBombCount + gd->accChangePlaneCount, 0);
    for (int k = 0; k < GameData::kAchievementKindCount; ++k) {
        EXPECT_EQ(gd->getAchievementLevel(k), 0);
        EXPECT_FALSE(gd->getAchievementComplete(k));
    }
    EXPECT_EQ(gd->signinindex + gd->signInCount + gd->sevenDay, 0);
    EXPECT_FALSE(gd->hassignintoday);
    // This flag, like the free spin, the first payment and the old user flag below, starts as
    // true. Its missing key must therefore not be read as false.
    EXPECT_TRUE(gd->showSevenDayRed);
    EXPECT_FALSE(gd->lotterywatchvideo);
    EXPECT_TRUE(gd->lotteryfreespin);
    EXPECT_FALSE(gd->isusefreelottery);
    EXPECT_EQ(gd->onlineGiftIndex + gd->onlineGiftTime + gd->saveOnlineTime + gd->mainRewardCount, 0);
    // VIP, shop, settings.
    EXPECT_EQ(gd->vipGrade + gd->vipPiontCount, 0);
    EXPECT_TRUE(gd->vipOnceReward.none());
    EXPECT_TRUE(gd->freeVipProgress.none());
    EXPECT_FALSE(gd->isSubscribe);
    EXPECT_TRUE(gd->subscribeType.none());
    EXPECT_EQ(gd->subscribeTime, "");
    EXPECT_EQ(gd->shopWatchAdCount, 0);
    EXPECT_TRUE(gd->shopPuechasable);
    // The fallback is one space, not an empty text, so a test for emptiness would not recognise
    // the unset state.
    EXPECT_EQ(gd->buyWeekDayWeek, " ");
    EXPECT_TRUE(gd->superGift.none());
    EXPECT_TRUE(gd->halloweenGift.none());
    EXPECT_TRUE(gd->isFirstPay);
    EXPECT_EQ(gd->userPay_count, 0.0f);
    EXPECT_EQ(gd->musicswitchVolume, 50);
    EXPECT_EQ(gd->soundswitchVolume, 50);
    EXPECT_FALSE(gd->TouchCoincide);
    EXPECT_EQ(gd->myName, GameData::kUnsetName);
    EXPECT_EQ(std::string(GameData::kUnsetName).size(), 4u);
    EXPECT_EQ(gd->languageType, "unknown");
    EXPECT_TRUE(gd->isFirstFBLogIn);
    EXPECT_TRUE(gd->isOldUser);
    EXPECT_TRUE(gd->isOneChange);
    EXPECT_FALSE(gd->isPopRate);
    // Arena.
    EXPECT_EQ(gd->arenaTicket + gd->arenaExtraTicket + gd->challengeTicket + gd->challengeExtraTicket, 0);
    EXPECT_EQ(gd->arenaRank + gd->challengeRank, 0);
    EXPECT_FALSE(gd->getArenaRankReward || gd->getChallengeRankReward || gd->isPostArena ||
                 gd->isPostChallenge);
    // Hand-over fields start where the screens expect them.
    EXPECT_EQ(gd->storeTab, 2);
    // Plane indexes start at 0, so the start value -1 matches no plane.
    EXPECT_EQ(gd->unlockTipPlane, -1);
    EXPECT_EQ(gd->fullAdType, static_cast<int>(FullADType::None));
    EXPECT_TRUE(gd->lotteryTab);
    EXPECT_TRUE(gd->extraRewardFromPlane);
    EXPECT_TRUE(gd->showCommunityRed);
    EXPECT_EQ(gd->winScreenCount, 1);
    EXPECT_EQ(gd->loseScreenCount, 1);
}

TEST_F(GameDataTest, RestartReadsBackEveryArea) {
    // The current time no longer fits a signed 32-bit number, so the stamps saved below become
    // negative text. They are given as offsets from now, which lets the checks after the restart
    // expect exact ages.
    eng::Clock::setNow(2147483647LL + 100);  // times past the 32-bit wrap must survive too
    const int64_t now = eng::Clock::now();
    {
        // The inner block ends the life of this pointer before the restart, which destroys the
        // object it points to.
        auto* gd = loaded();
        gd->setCurTopLevel(12);
        // Level 11 is stored at index 10; difficulties 0 and 2 set bits 0 and 2, which reads 101.
        gd->setIsPassLevelMode(11, 0);
        gd->setIsPassLevelMode(11, 2);
        gd->setLevelBestScore(5, 1, 900);
        gd->setLevelKillPercent(128, 2, 100);
        gd->setFindBossIndex(3);
        gd->setIsPassBossMode(2, 1);
        gd->setBossBestScore(2, 1, 4321);
        gd->setEndlessBestScore(555);
        // 78 and 3 are marked while 2 is later expected to be unset, which would expose an index
        // that is off by one.
        gd->setIsLevelTeached(78);
        gd->setIsLevelTeached(3);
        gd->resetNormalFailCount(false);
        gd->setPopFire3Count();

        // Planes 0, 1 and 2 are owned from the start, so plane 5 turns 000111 into 100111. The
        // next two calls take no amount: power goes from 0 to 1 and the level limit from 7 to 8.
        gd->setPlaneUnclock(5);
        gd->setPowerLevel(5);
        gd->setLevelLimit();
        gd->setCurPlaneIndex(5);
        gd->addPlaneShipCount(0, 2);
        // Slots 0 to 3 receive the different amounts 1, 2, 3 and 4, so a call that fills the wrong
        // slot shows up after the restart.
        gd->setPropCount(0, 1);
        gd->addFire5Count(2);
        gd->addFire10Count(3);
        gd->addBombCount(4);
        gd->setTitanDebrisCount(1);
        gd->setNormalBoxCount(2);
        gd->setEpicBoxCount(3);
        gd->setNormalBoxTime(now - 60);
        gd->addMadelCount(9);
        // The value is taken off the remaining videos: 30 - 4 = 26.
        gd->setWatchVideoCount(4);
        gd->setIsPopUnluckTip(13);
        gd->setIsBuyRight(true);

        gd->setDailyNumManager(0, 1);
        gd->setDailyNumManager(17, 250);
        gd->setDailyTaskComplete(4);
        gd->setAccDailyTaskReward(2);
        gd->setDailyTaskExp(20);
        // These eight calls take no argument and each raises its own counter by one.
        gd->setAccBeatEnemyCount();
        gd->setAccPlayLuckyCount();
        gd->setAccOpenBoxCount();
        gd->setAccUsePower3Count();
        gd->setAccUsePower5Count();
        gd->setAccUsePower10Count();
        gd->setAccUseBombCount();
        gd->setAccChangePlaneCount();
        // Kind 1 has two grades in the fixture's table, so completing one moves it to level 1 with
        // another grade still to go.
        gd->setAchievementComplete(1);
        gd->setSignInIndex();
        gd->setHasSignInToday();
        gd->setSignInCount();
        gd->setSevenDayCount();
        gd->setIsSevenDaySignToday(true);
        gd->setShowSevenDayRed(false);
        gd->setCurOnlineIndex();
        gd->setOnlineTime(300);
        // Both the needed time and the start must be set before the exit is saved, because the
        // remainder comes from the two: 300 - 100 = 200 seconds.
        gd->setStartOnlineCountTime(now - 100);
        gd->saveExitGameOnlineTime();
        gd->setHasBeenWatchVideo(true);
        gd->setFreeSpin(false);
        gd->setTodayIsFirstLotter(true);
        gd->setLotteryTime(now - 10);
        gd->setMianRewardCount();
        gd->setMianRewardTime(now - 20);

        gd->setVipPiontCount(250);
        gd->setIsGetVipOnceReward(1);
        gd->setIsGetVipDailyReward(true);
        gd->setFreeVipProgress(23);
        gd->setIsSubscribe(true);
        gd->setSubscribeType(0);
        gd->setIsGetSubcribeReward(true);
        // The second call appends to the saved text instead of replacing it. Split at the commas
        // it gives an empty piece, then a and b.
        gd->setSubscribeTime("a");
        gd->setSubscribeTime("b");
        gd->setTodayTime("20261226");
        gd->setIsPopSubscribeUI(true);
        // The count is 0 on a new store, so the reset has to come first to fill it; after one use
        // 4 are left.
        gd->resetShopWatchADCount();
        gd->setShopWatchADCount();
        gd->setShopStartWatchADTime(now - 30);
        gd->setIsPurchasable(false);
        gd->setDayAndWeek("26:6");
        gd->setSuperGift(1);
        gd->setSuperGiftTime(now - 40);
        gd->setSuperGiftShowTime(now - 50);
        gd->setHalloweenGift(0);
        gd->setIsFirstPay(false);
        // Payments accumulate: 1.5 + 2.25 = 3.75.
        gd->setUserPayCount(1.5f);
        gd->setUserPayCount(2.25f);
        gd->setUserPayDot(true);
        gd->setMusic(20);
        gd->setSound(30);
        gd->setIsCoincide(true);
        gd->setMyName("Guest#1234");
        gd->setLanguageType("jp");
        gd->setIsPopRate(true);
        gd->setIsFirsetFBLogIn(false);
        gd->setIsOldUser(false);
        gd->setIsOneChange(false);
        gd->setOnceUpLimitTip(true);
        gd->setUserGameTime(3600);
        gd->setHalfHourDot(true);

        // The reset fills 3 normal and 5 extra tickets, and the setters then add a signed change.
        // Arena ends with 3 - 1 = 2 and 5, challenge with 3 and 5 - 2 = 3.
        gd->resetArenaTicketCount();
        gd->setArenaTicketCount(-1);
        gd->resetChallengeTicketCount();
        gd->setChallengeExtraTicketCount(-2);
        gd->setArenaTotalScore(1000);
        gd->setChallengeTotalHurt(2000);
        gd->setIsPostArena(true);
        gd->setIsPostChallenge(true);
        gd->setArenaRank(15);
        gd->setChallengeRank(102);
        gd->setArenaRankReward(true);
        gd->setChallengeRankReward(true);
        // Skill 3 is one of the two that the fixture's table gives plane 1. The call takes no
        // level and raises it from 0 to 1.
        gd->setSpecialSkillLevel(1, 3);
    }

    // The singletons are destroyed and load() runs on new ones, so from here on a field is right
    // only if its setter saved it and load() reads the same key.
    auto* gd = restart();
    EXPECT_EQ(gd->normalTopLevel, 12);
    EXPECT_EQ(gd->ispassmode[10], std::bitset<3>("101"));
    EXPECT_EQ(gd->getLevelBestScore(5, 1), 900);
    // The neighbouring level must still be 0, which shows that the score went to its own key.
    EXPECT_EQ(gd->getLevelBestScore(6, 1), 0);
    // What comes back is not the percentage: 100 percent is kept as 3, the same number by which
    // the star total below has grown.
    EXPECT_EQ(gd->getLevelKillPercent(128, 2), 3);
    EXPECT_EQ(gd->normalStarCount, 3);
    EXPECT_EQ(gd->findbossindex, 3);
    EXPECT_TRUE(gd->passbossmode[1].test(1));
    EXPECT_EQ(gd->getBossBestScore(2, 1), 4321);
    EXPECT_EQ(gd->endlessBestScore, 555);
    EXPECT_TRUE(gd->getIsLevelTeached(78));
    EXPECT_TRUE(gd->getIsLevelTeached(3));
    EXPECT_FALSE(gd->getIsLevelTeached(2));
    // Passing false leaves -1 rather than 0, so code that reads this counter must expect a
    // negative value.
    EXPECT_EQ(gd->normalFailCount, -1);
    EXPECT_EQ(gd->popFire3Count, 1);

    EXPECT_EQ(gd->planeunclockstatus, std::bitset<14>(0b100111));
    EXPECT_EQ(gd->planepowerlevel[5], 1);
    EXPECT_EQ(gd->planelevellimit, 8);
    EXPECT_EQ(gd->keypalneIndex, 5);
    EXPECT_EQ(gd->planeshipcount[0], 2);
    EXPECT_EQ(gd->getPropCount(0), 1);
    EXPECT_EQ(gd->getPropCount(1), 2);
    EXPECT_EQ(gd->getPropCount(2), 3);
    EXPECT_EQ(gd->getPropCount(3), 4);
    EXPECT_EQ(gd->debriscount, 1);
    EXPECT_EQ(gd->normalboxcount, 2);
    EXPECT_EQ(gd->epicboxcount, 3);
    // The result counts the seconds since the saved stamp, 60 here, and not the seconds still to
    // wait.
    EXPECT_EQ(gd->getNormalBoxRemianTime(), 60);
    EXPECT_EQ(gd->medalCount, 9);
    EXPECT_EQ(gd->watchVideoCount, 26);
    EXPECT_TRUE(gd->popupUnluckPlane.test(13));
    EXPECT_TRUE(gd->isBuyRight);

    EXPECT_EQ(gd->getDailyNumManager(0), 1);
    EXPECT_EQ(gd->getDailyNumManager(17), 250);
    EXPECT_TRUE(gd->isDailyTaskComplete(4));
    EXPECT_TRUE(gd->isGetAccDailyTaskReward(2));
    EXPECT_EQ(gd->dailyExp, 20);
    for (int c :
         {gd->accbeatenemycount, gd->accplayluckycount, gd->accOpenBoxCount, gd->accUsePower3Count,
          gd->accUsePower5Count, gd->accUsePower10Count, gd->accUseBombCount, gd->accChangePlaneCount})
        EXPECT_EQ(c, 1);
    // The achievement level is read back on its own, as the completion was reported by kind and
    // not by level.
    EXPECT_EQ(gd->getAchievementLevel(1), 1);
    EXPECT_EQ(gd->signinindex, 1);
    EXPECT_TRUE(gd->hassignintoday);
    EXPECT_EQ(gd->signInCount, 1);
    EXPECT_EQ(gd->sevenDay, 1);
    EXPECT_TRUE(gd->sevenDaySign);
    EXPECT_FALSE(gd->showSevenDayRed);
    EXPECT_EQ(gd->onlineGiftIndex, 1);
    EXPECT_EQ(gd->onlineGiftTime, 300);
    EXPECT_EQ(gd->saveOnlineTime, 200);
    EXPECT_TRUE(gd->lotterywatchvideo);
    EXPECT_FALSE(gd->lotteryfreespin);
    EXPECT_TRUE(gd->isusefreelottery);
    EXPECT_EQ(gd->getLotteyTime(), 10);
    EXPECT_EQ(gd->mainRewardCount, 1);
    // The stamp was saved past the wrap and reads back negative, so a plain subtraction would be
    // 2^32 too large; elapsed32 gives the true 20 seconds.
    EXPECT_EQ(saved::elapsed32(now, gd->mainRewardTime), 20);

    EXPECT_EQ(gd->vipPiontCount, 250);
    // Grade g needs 100 * g points in the fixture's table, so 250 points reach grade 2 and fall
    // short of the 300 for grade 3.
    EXPECT_EQ(gd->vipGrade, 2);
    EXPECT_TRUE(gd->vipOnceReward.test(1));
    EXPECT_TRUE(gd->vipDailyReward);
    EXPECT_TRUE(gd->freeVipProgress.test(23));
    EXPECT_TRUE(gd->isSubscribe);
    EXPECT_TRUE(gd->subscribeType.test(0));
    EXPECT_TRUE(gd->isGetSubcribeReward);
    EXPECT_EQ(gd->getSubscribeTime(), (std::vector<std::string>{"", "a", "b"}));
    EXPECT_EQ(gd->todayTime, "20261226");
    EXPECT_TRUE(gd->isPopSubcribeUI);
    EXPECT_EQ(gd->shopWatchAdCount, 4);
    // As with the box timer, this is the time passed since the stamp, so it grows while the player
    // waits.
    EXPECT_EQ(gd->getShopWatchADRemianTime(), 30);
    EXPECT_FALSE(gd->shopPuechasable);
    EXPECT_EQ(gd->buyWeekDayWeek, "26:6");
    EXPECT_TRUE(gd->superGift.test(1));
    EXPECT_EQ(saved::elapsed32(now, gd->superGiftTime), 40);
    EXPECT_EQ(saved::elapsed32(now, gd->superGiftShowNeedDay), 50);
    EXPECT_TRUE(gd->halloweenGift.test(0));
    EXPECT_FALSE(gd->isFirstPay);
    EXPECT_FLOAT_EQ(gd->userPay_count, 3.75f);
    EXPECT_TRUE(gd->userPayDot);
    EXPECT_EQ(gd->musicswitchVolume, 20);
    EXPECT_EQ(gd->soundswitchVolume, 30);
    EXPECT_TRUE(gd->TouchCoincide);
    EXPECT_EQ(gd->myName, "Guest#1234");
    EXPECT_EQ(gd->languageType, "jp");
    EXPECT_TRUE(gd->isPopRate);
    EXPECT_FALSE(gd->isFirstFBLogIn);
    EXPECT_FALSE(gd->isOldUser);
    EXPECT_FALSE(gd->isOneChange);
    EXPECT_TRUE(gd->onceUpLimitTip);
    EXPECT_EQ(gd->userGameTime, 3600);
    EXPECT_TRUE(gd->halfHourDot);

    // The four ticket counts are stored apart, so a change to the normal arena tickets leaves the
    // extra ones at 5.
    EXPECT_EQ(gd->arenaTicket, 2);
    EXPECT_EQ(gd->arenaExtraTicket, 5);
    EXPECT_EQ(gd->challengeTicket, 3);
    EXPECT_EQ(gd->challengeExtraTicket, 3);
    EXPECT_EQ(gd->arenaTotalScore, 1000);
    EXPECT_EQ(gd->challengeTotalHurt, 2000);
    EXPECT_TRUE(gd->isPostArena && gd->isPostChallenge);
    EXPECT_EQ(gd->arenaRank, 15);
    EXPECT_EQ(gd->challengeRank, 102);
    EXPECT_TRUE(gd->getArenaRankReward && gd->getChallengeRankReward);
    EXPECT_EQ(gd->getSpecialSkillLevel(1, 3), 1);
}

}  // namespace
