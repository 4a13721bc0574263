// Purchases from request to grant, through the platform side's real result entry: what each
// bill grants, opens, notifies and fires, and that only results answering an outstanding
// request of this app grant anything, once, also across a restart.
#include "forms/store/Purchases.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/ECOManager.h"
#include "data/GameData.h"
#include "data/WingmanManager.h"
#include "engine/director/Director.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"
#include "forms/support/GameFormsFixture.h"
#include "shell/FormLogo.h"
#include "zelmoCore/PlatformBridge.h"
#include "zelmoCore/ZelmoSDK.h"

namespace {

using zelmo::Purchases;

// What a grant changes.
struct Held {
    // Both held() and the table of cases fill this struct by position, so a new or moved field
    // must be matched in both.
    int jewels, coins, epic, chips, bombs, fire10, planes, left, right, superGift, halloween;
    bool subscribed;
};

// Records what a grant sets off besides the goods: the named events, and the bills passed to the
// store and upgrade listeners. A test can then check which slot was called and how often, not only
// what the player gained.
class PurchasesTest : public formstest::GameFormsTest {
protected:
    void SetUp() override {
        GameFormsTest::SetUp();
        answerPayments();
        for (const char* event :
             {"refreshMainRedPoint", "refreshMainBuyShip", "updateMainGift", "refreshMainHalloweenGift"})
            listen(event);
        gameData()->storePayListener = [this](int bill) { storeCalls.push_back(bill); };
        gameData()->upgradePayListener = [this](int bill) { upgradeCalls.push_back(bill); };
        resetSpend();
    }
    // Unlocks are taken as counts of set bits, so a new one shows as a difference of 1, while
    // unlocking something already owned shows as 0.
    Held held() {
        GameData* d = gameData();
        return {eco()->jewels,
                eco()->coins,
                d->epicboxcount,
                wingmen()->chipCounts[0],
                d->propbombcount,
                d->prop_Fire10Count,
                static_cast<int>(d->planeunclockstatus.count()),
                static_cast<int>(wingmen()->leftUnlocked.count()),
                static_cast<int>(wingmen()->rightUnlocked.count()),
                static_cast<int>(d->superGift.count()),
                static_cast<int>(d->halloweenGift.count()),
                d->isSubscribe};
    }
    // With the running sum back at 0, userPay_count after one purchase equals the amount counted
    // for that bill alone.
    void resetSpend() {
        gameData()->setIsFirstPay(false);
        gameData()->userPay_count = 0.f;
        gameData()->userPayDot = false;
    }
    // Goes in where the platform reports a payment, so the installed handler does the work. Code 0
    // is a paid bill; the frames after it give pop-ups time to open.
    void result(int bill, int code) {
        PlatformBridge::nativePaymentResult(bill, code);
        step(3);
    }
    void closeAll() {
        while (ui->isPopUpFormExit()) ui->removePopUpForm();
        step();
        // The records are emptied after the frame above, so that events fired by the closing
        // itself do not count in the next round.
        fired.clear();
        storeCalls.clear();
        upgradeCalls.clear();
    }
    std::vector<int> storeCalls, upgradeCalls;
};

TEST_F(PurchasesTest, EachBillGrantsItsGoods) {
    struct Case {
        int bill;
        const char* popUp;  // null: none
        char slot;          // 's' store, 'u' upgrade, 0 none
        const char* event;  // null: none
        // The amount added to the spending total. It can be 0 for a bill that does grant
        // something, as for bill 28.
        float tag;
        // Differences from the state before, except the last field: subscribed is the state
        // expected afterwards.
        Held delta;
    };
    // jewels, coins, epic, chips, bombs, fire10, planes, left, right, super, halloween, subscribed
    const std::vector<Case> cases = {
        {1, "vip_get", 's', nullptr, 1.99f, {20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, true}},
        {3, "dailybox", 'u', "refreshMainRedPoint", 4.99f, {120, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, false}},
        {4, "dailybox", 'u', "refreshMainRedPoint", 9.99f, {270, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, false}},
        {5, "dailybox", 'u', "refreshMainRedPoint", 19.99f, {540, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, false}},
        {6, "dailybox", 'u', "refreshMainRedPoint", 49.99f, {1290, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, false}},
        {7, "dailybox", 'u', "refreshMainRedPoint", 99.99f, {2520, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, false}},
        {8, "dailybox", 's', nullptr, 4.99f, {0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, false}},
        {9, "dailybox", 'u', "refreshMainRedPoint", 0.99f, {0, 0, 0, 2000, 0, 0, 0, 0, 0, 0, 0, false}},
        {10, "dailybox", 'u', "refreshMainRedPoint", 4.99f, {0, 0, 0, 12000, 0, 0, 0, 0, 0, 0, 0, false}},
        {11, "dailybox", 'u', "refreshMainRedPoint", 9.99f, {0, 0, 0, 25000, 0, 0, 0, 0, 0, 0, 0, false}},
        {12, "dailybox", 'u', nullptr, 0.99f, {0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, false}},
        {13, "dailybox", 'u', nullptr, 4.99f, {0, 0, 0, 0, 30, 0, 0, 0, 0, 0, 0, false}},
        {14, nullptr, 0, nullptr, 0.f, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, false}},
        {15, nullptr, 0, nullptr, 0.f, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, false}},
        {16, nullptr, 0, nullptr, 0.f, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, false}},
        {17, "DB_AD", 'u', "refreshMainBuyShip", 9.99f, {9, 30000, 1, 0, 3, 0, 1, 0, 0, 0, 0, false}},
        {18, "DB_AD", 'u', "refreshMainBuyShip", 24.99f, {10, 150000, 2, 0, 5, 0, 1, 0, 0, 0, 0, false}},
        {19, "DB_AD", 'u', "refreshMainBuyShip", 29.99f, {15, 200000, 5, 0, 5, 0, 1, 0, 0, 0, 0, false}},
        {20, "DB_AD", 'u', nullptr, 49.99f, {0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, false}},
        {21, "DB_AD", 'u', nullptr, 7.99f, {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, false}},
        {22, "DB_AD", 'u', nullptr, 9.99f, {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, false}},
        {23, "dailybox", 's', "updateMainGift", 0.99f, {30, 2000, 1, 1000, 0, 0, 0, 0, 0, 1, 0, false}},
        {24, "dailybox", 's', "updateMainGift", 4.99f, {150, 15000, 5, 5000, 0, 0, 0, 0, 0, 1, 0, false}},
        {25,
         "dailybox",
         's',
         "refreshMainHalloweenGift",
         1.99f,
         {80, 4000, 0, 3000, 5, 0, 0, 0, 0, 0, 1, false}},
        {26,
         "dailybox",
         's',
         "refreshMainHalloweenGift",
         4.99f,
         {200, 30000, 0, 20000, 10, 0, 0, 0, 0, 0, 1, false}},
        {27,
         "dailybox",
         's',
         "refreshMainHalloweenGift",
         9.99f,
         {300, 100000, 0, 25000, 30, 0, 0, 0, 0, 0, 1, false}},
        {28, "DB_AD", 'u', nullptr, 0.f, {0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, false}},
        {2, "vip_get", 's', nullptr, 19.99f, {20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, true}},
    };
    // The page picks the side a wingman is unlocked on. With page 1, bills 21 and 22 both count
    // under right in the table.
    wingmen()->hangarPage = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bill);
        // The subscribed flag is compared as a state, so one left over from bill 1 would fail the
        // case of bill 3.
        gameData()->setIsSubscribe(false);
        resetSpend();
        // An entry left from an earlier reward. A grant has to start a new list and drop it, while
        // a result that grants nothing must leave it alone.
        gameData()->setRewardTypeAndNum(40, 1);
        const Held before = held();
        // Bills 14 to 16 are refused here, yet their result is sent all the same and must change
        // nothing.
        EXPECT_EQ(Purchases::request(c.bill), c.popUp != nullptr);
        result(c.bill, 0);
        const Held after = held();
        const Held& d = c.delta;
        EXPECT_EQ(after.jewels - before.jewels, d.jewels);
        EXPECT_EQ(after.coins - before.coins, d.coins);
        EXPECT_EQ(after.epic - before.epic, d.epic);
        EXPECT_EQ(after.chips - before.chips, d.chips);
        EXPECT_EQ(after.bombs - before.bombs, d.bombs);
        EXPECT_EQ(after.planes - before.planes, d.planes);
        EXPECT_EQ(after.left - before.left, d.left);
        EXPECT_EQ(after.right - before.right, d.right);
        EXPECT_EQ(after.superGift - before.superGift, d.superGift);
        EXPECT_EQ(after.halloween - before.halloween, d.halloween);
        EXPECT_EQ(after.subscribed, d.subscribed);
        // The whole list is compared, so a second pop-up fails the case as surely as a missing
        // one.
        EXPECT_EQ(openPopUps(), c.popUp ? std::vector<std::string>{c.popUp} : std::vector<std::string>{});
        EXPECT_EQ(storeCalls, c.slot == 's' ? std::vector<int>{c.bill} : std::vector<int>{});
        EXPECT_EQ(upgradeCalls, c.slot == 'u' ? std::vector<int>{c.bill} : std::vector<int>{});
        // Currency changes fire the red-dot event too, so only the named event is checked for it.
        for (const char* event : {"refreshMainBuyShip", "updateMainGift", "refreshMainHalloweenGift"})
            EXPECT_EQ(firedCount(event), c.event && std::string(c.event) == event ? 1 : 0) << event;
        // A case without an event compares 1 with 1 and passes; otherwise the named event must
        // have fired exactly once.
        EXPECT_EQ(c.event ? firedCount(c.event) : 1, 1);
        EXPECT_FLOAT_EQ(gameData()->userPay_count, c.tag);
        // A result that closed nothing left the list as it was.
        EXPECT_EQ(gameData()->pendingRewards.count(40), c.popUp ? 0u : 1u);
        EXPECT_TRUE(Purchases::outstanding().empty());
        // The next case compares whole lists of pop-ups and listener calls, so nothing of this one
        // may remain.
        closeAll();
    }
}

TEST_F(PurchasesTest, AResultWithoutARequestChangesNothing) {
    // The last two numbers lie just outside the bills 1 to 28; the others are real bills of
    // different kinds that nobody requested.
    for (const int bill : {1, 4, 8, 10, 12, 17, 20, 21, 23, 25, 0, 29}) {
        SCOPED_TRACE(bill);
        gameData()->setRewardTypeAndNum(40, 1);
        const Held before = held();
        result(bill, 0);
        const Held after = held();
        EXPECT_EQ(after.jewels, before.jewels);
        EXPECT_EQ(after.coins, before.coins);
        EXPECT_EQ(after.planes, before.planes);
        EXPECT_TRUE(openPopUps().empty());
        // The old entry is still there, so no grant has even begun a new reward list.
        EXPECT_EQ(gameData()->pendingRewards.count(40), 1u);
        EXPECT_FLOAT_EQ(gameData()->userPay_count, 0.f);
        EXPECT_TRUE(storeCalls.empty() && upgradeCalls.empty());
    }
    EXPECT_FALSE(Purchases::request(0));
    EXPECT_FALSE(Purchases::request(29));
    EXPECT_EQ(bridge->count("pay"), 0);
}

TEST_F(PurchasesTest, AResultClosesItsRequestWhateverItSays) {
    const int jewels = eco()->jewels;
    ASSERT_TRUE(Purchases::request(3));
    result(3, 0);
    result(3, 0);  // the same result again
    EXPECT_EQ(eco()->jewels, jewels + 120);
    closeAll();

    ASSERT_TRUE(Purchases::request(3));
    // A cancellation uses up the request just as a success does, which is why the late success
    // below finds nothing to answer.
    result(3, 1);  // cancelled
    result(3, 0);  // a success after it answers nothing
    EXPECT_EQ(eco()->jewels, jewels + 120);
    EXPECT_TRUE(openPopUps().empty());

    ASSERT_TRUE(Purchases::request(9));
    ASSERT_TRUE(Purchases::request(9));
    const int chips = wingmen()->chipCounts[0];
    // Two requests for the same bill are kept as two. Of the three results, the first two grant
    // 2000 chips each and the third finds no request, which makes 4000.
    for (int i = 0; i < 3; ++i) result(9, 0);
    EXPECT_EQ(wingmen()->chipCounts[0], chips + 4000);
}

TEST_F(PurchasesTest, AWingmanUnlocksOnTheSideItWasBoughtOn) {
    wingmen()->hangarPage = 0;
    ASSERT_TRUE(Purchases::request(21));
    // The page changes between request and result. The unlock must follow the page saved with the
    // request, not the one showing when the payment arrives.
    wingmen()->hangarPage = 1;
    result(21, 0);
    EXPECT_TRUE(wingmen()->leftUnlocked.test(6));
    EXPECT_FALSE(wingmen()->rightUnlocked.test(6));
    closeAll();

    // Page 2 stands for the right side too, as page 1 does in the table of bills.
    wingmen()->hangarPage = 2;
    ASSERT_TRUE(Purchases::request(21));
    wingmen()->hangarPage = 0;
    result(21, 0);
    EXPECT_TRUE(wingmen()->rightUnlocked.test(6));
}

TEST_F(PurchasesTest, SubscriptionsAsTheyAreKept) {
    const int jewels = eco()->jewels;
    gameData()->setTodayTime("2026-12-28");
    // Both requests are made before the first result, so the second result does answer an
    // outstanding request. Only the running subscription stops it from granting, not a missing
    // request.
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(Purchases::request(1));
    result(1, 0);
    EXPECT_EQ(eco()->jewels, jewels + 20);
    EXPECT_EQ(gameData()->getSubscribeTime().back(), "2026-12-28");
    closeAll();
    result(1, 0);  // the second request, while subscribed: nothing
    EXPECT_EQ(eco()->jewels, jewels + 20);
    EXPECT_TRUE(openPopUps().empty());
    // Only the first of the two results counts as spending: 1.99 once, not 3.98.
    EXPECT_NEAR(gameData()->userPay_count, 1.99f, 1e-4);

    // The other subscription is still granted while the first one runs. Its 20 jewels bring the
    // gain to 40, and each bill has set its own bit in subscribeType.
    ASSERT_TRUE(Purchases::request(2));
    result(2, 0);
    EXPECT_EQ(eco()->jewels, jewels + 40);
    EXPECT_TRUE(gameData()->subscribeType.test(0));
    EXPECT_TRUE(gameData()->subscribeType.test(1));
    EXPECT_EQ(openPopUps(), std::vector<std::string>{"vip_get"});
}

TEST_F(PurchasesTest, APlanePackGrantsItsGoodsAgainForAnOwnedPlane) {
    // The plane is owned beforehand, so the pack has no new one to give, but its goods must still
    // arrive in full.
    gameData()->setPlaneUnclock(8);
    const int coins = eco()->coins;
    // The final check lists "DB_AD" alone, so this form must be gone once the grant is through.
    ui->popUpFormByName("bao");
    ASSERT_TRUE(Purchases::request(17));
    result(17, 0);
    EXPECT_EQ(eco()->coins, coins + 30000);
    EXPECT_TRUE(gameData()->planeunclockstatus.test(8));
    EXPECT_EQ(openPopUps(), std::vector<std::string>{"DB_AD"});
    EXPECT_EQ(gameData()->extraRewardMultiple, 4);
    EXPECT_TRUE(gameData()->extraRewardFromPlane);
}

TEST_F(PurchasesTest, TheRequestIsSavedBeforeThePlatformSideIsAsked) {
    struct StoreReadingBridge : RecordingBridge {
        std::string seen;
        bool pay(int billId) override {
            // Reads the saved text at the very moment payment is asked for. A request written only
            // after the call would be missing from it.
            seen = eng::UserDefault::getInstance()->getStringForKey(Purchases::kRequestsKey);
            return RecordingBridge::pay(billId);
        }
    };
    auto reading = std::make_shared<StoreReadingBridge>();
    // Marks the call as available; the bridge installed further down lacks this, and there the
    // request is refused.
    reading->present("pay");
    PlatformBridge::install(reading);
    wingmen()->hangarPage = 2;
    ASSERT_TRUE(Purchases::request(10));
    ASSERT_TRUE(Purchases::request(22));
    // The text as the second call saw it. Entries are separated by commas, and a wingman bill
    // carries its page after a colon; bill 10 has none, although page 2 was showing.
    EXPECT_EQ(reading->seen, "10,22:2");

    // A platform side that cannot pay leaves no request.
    auto without = std::make_shared<RecordingBridge>();
    PlatformBridge::install(without);
    EXPECT_FALSE(Purchases::request(3));
    // The refused bill 3 is gone and the two earlier requests are untouched. A page of -1 means
    // that none was saved with the bill.
    EXPECT_EQ(Purchases::outstanding(), (std::vector<Purchases::Request>{{10, -1}, {22, 2}}));
}

TEST_F(PurchasesTest, APurchasePaidBeforeARestartIsGrantedOnceAfterIt) {
    ASSERT_TRUE(Purchases::request(10));
    restart();
    Purchases::install();
    // With no callback set, the results below have nobody to take them and must be kept until the
    // title form runs.
    ZelmoSDK::paymentCallback_ = nullptr;
    // The result comes before the title form installed the handler.
    PlatformBridge::nativePaymentResult(10, 0);
    // The same payment is reported twice, but only one request is outstanding, so the chips may
    // rise by 12000 once.
    PlatformBridge::nativePaymentResult(10, 0);
    step();
    // Read after the results came in: had they been granted already, the difference below would be
    // 0 instead of 12000.
    const int chips = wingmen()->chipCounts[0];
    ui->runWithFormByName("title", 0);
    step(3);
    EXPECT_EQ(wingmen()->chipCounts[0], chips + 12000);
    EXPECT_TRUE(Purchases::outstanding().empty());
}

TEST_F(PurchasesTest, AStoreThatCannotCommitAsksNoPayment) {
    bridge->calls.clear();
    // The request has to be on disk before money is asked for, so a failing commit must stop it
    // before the bridge is called.
    eng::UserDefault::setCommitsFailForTesting(true);
    const int jewels = eco()->jewels;
    EXPECT_FALSE(Purchases::request(3));
    // The switch is static, so it is turned back at once, before a failed check could end the test
    // and leave it on for others.
    eng::UserDefault::setCommitsFailForTesting(false);
    EXPECT_EQ(bridge->count("pay"), 0) << "no money is taken for a request a restart would not know";
    EXPECT_TRUE(Purchases::outstanding().empty());
    // A result the platform side sends all the same answers no request.
    result(3, 0);
    EXPECT_EQ(eco()->jewels, jewels);
    EXPECT_FALSE(isOpen("dailybox"));

    // Once the store can commit again (a new start), the purchase goes through.
    restart();
    answerPayments();
    ASSERT_TRUE(Purchases::request(3));
    EXPECT_EQ(bridge->count("pay"), 1);
    // The saved text holds the new request alone; nothing of the failed attempt was written along
    // with it.
    EXPECT_EQ(savedStore()[Purchases::kRequestsKey], "3");
}

TEST_F(PurchasesTest, AGrantBeforeAnyFormSystemShowsItsPopUpOnceFormsAreUp) {
    ASSERT_TRUE(Purchases::request(4));
    // A scene without forms, as at start-up before the title screen has taken over.
    eng::Director::getInstance()->replaceScene(eng::Scene::create());
    // The swap of scenes needs frames to take effect; the check below makes sure the form system
    // is really gone before the result comes.
    step(2);
    ASSERT_FALSE(ui->isUISystemInstalled());
    const int jewels = eco()->jewels;
    result(4, 0);
    EXPECT_EQ(eco()->jewels, jewels + 270) << "granted at once";
    // The request is closed although its pop-up has not been shown, so the waiting pop-up cannot
    // lead to a second grant.
    EXPECT_TRUE(Purchases::outstanding().empty());

    // Assigned to the fixture's own member, so later steps work on the new scene and not on the
    // one replaced above.
    scene = eng::Scene::create();
    ASSERT_NE(ui->createFormSystem(scene), nullptr);
    eng::Director::getInstance()->replaceScene(scene);
    step(3);
    ASSERT_TRUE(ui->isUISystemInstalled());
    EXPECT_EQ(openPopUps(), std::vector<std::string>{"dailybox"});
    // The amount must survive the wait: the box lists the 270 jewels granted while there were no
    // forms.
    EXPECT_EQ(listedAmounts("dailybox", "or8", "tb3"), std::vector<std::string>{"270"});
    // More frames, to catch a waiting pop-up that would open again on a later tick.
    step(3);
    EXPECT_EQ(openPopUps(), std::vector<std::string>{"dailybox"}) << "opened once";
}

TEST_F(PurchasesTest, DamagedLedgerEntriesAreDropped) {
    // Only "3" and "22:2" are kept. Dropped are the empty entry, the text "x", page 7 for bill 21,
    // bill 15 that cannot be requested, the unknown bill 99, and "4:" with a colon but no page. A
    // bad entry does not spoil those after it.
    eng::UserDefault::getInstance()->setStringForKey(Purchases::kRequestsKey, "3,,x,21:7,15,99,22:2,4:");
    EXPECT_EQ(Purchases::outstanding(), (std::vector<Purchases::Request>{{3, -1}, {22, 2}}));
}

}  // namespace
