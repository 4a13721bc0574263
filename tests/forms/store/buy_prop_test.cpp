// The prop purchase "firepower": each prop's packs for their currency and price, the prop chosen
// alone for the next battle, "propShow" and "dailybox", a balance short by one, a layout without
// price labels, and two taps in one tick.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/ECOManager.h"
#include "data/GameData.h"
#include "data/RewardType.h"
#include "data/RunDataManager.h"
#include "forms/store/FormBuyProp.h"
#include "forms/support/HangarFixture.h"
#include "zelmoCore/SingletonT.h"

namespace {

using zelmo::FormBuyProp;

// Each test sets a balance, opens "firepower" for one prop through open(), taps a pack's button
// and reads back the prop count, the balance and the follow-up pop-up. The prop reaches the form
// through gameData()->buyPropIndex, so that is written before the form opens. Buttons "bt2" to
// "bt4" sell 1, 3 or 5 props for coins, and "bt5" to "bt7" sell the same counts for jewels.
// Balances are chosen so that one wrong charge shows in the remainder.
class BuyProp : public formstest::HangarTest {
protected:
    void SetUp() override {
        HangarTest::SetUp();
        // Registered for every test here, so that "propShow" is recorded in fired.
        listen("propShow");
    }
    FormBuyProp* open(int prop) {
        gameData()->buyPropIndex = prop;
        ui->popUpFormByName("firepower");
        step();
        return popUp<FormBuyProp>("firepower");
    }
    std::vector<bool> chosen() {
        std::vector<bool> flags;
        for (int q = 0; q < 3; ++q) flags.push_back(gameData()->getPropType(q));
        return flags;
    }
    // Reads a layout from the content directory as text, for tests that load their own layouts
    // beside real ones. A file that cannot be opened gives an empty string.
    static std::string source(const std::string& layout) {
        std::ifstream in(std::string(MORDAVEL_CONTENT_DIR) + "/UI/" + layout + ".json");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(BuyProp, EachPackIsPaidInItsPropsCurrencyAndChoosesThatPropAlone) {
    struct Case {
        int prop;
        const char* button;
        // True when the pack is paid in coins, false when it is paid in jewels.
        bool coins;
        int price, count;
        const char* event;
        std::vector<std::string> labels;  // the shown currency's three prices
    };
    const Case cases[] = {
        {0, "bt2", true, 1000, 1, "PowerUP3_1", {"1000", "2500", "4000"}},
        {0, "bt4", true, 4000, 5, "PowerUP3_5", {"1000", "2500", "4000"}},
        {1, "bt6", false, 5, 3, "PowerUP5_3", {"2", "5", "8"}},
        {2, "bt5", false, 5, 1, "PowerUP10_1", {"5", "14", "20"}},
        {2, "bt7", false, 20, 5, "PowerUP10_5", {"5", "14", "20"}},
    };
    int times = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The pack's currency gets its price plus 7 and the other one gets 0, so a correct charge
        // leaves exactly 7: 1007 coins less 1000, for example.
        setCoins(c.coins ? c.price + 7 : 0);
        setJewels(c.coins ? 0 : c.price + 7);
        // Prop 0 is chosen beforehand, so buying prop 1 or 2 has to clear that choice as well as
        // set its own.
        gameData()->setPropType(0, true);
        // This older record must not turn up later: "dailybox" is expected to list the bought pack
        // alone.
        gameData()->setRewardTypeAndNum(static_cast<int>(RewardType::Medal), 3);  // recorded earlier
        // Props 0 and 2 are each bought twice across the rounds, so counts are compared with the
        // value before the purchase.
        const int before = gameData()->getPropCount(c.prop);
        open(c.prop);
        const char* shownButtons[] = {"bt2", "bt3", "bt4", "bt5", "bt6", "bt7"};
        // The first three names are the coin buttons. They are shown for a coin prop and hidden
        // for a jewel prop, and the last three the other way round.
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(shown("firepower", shownButtons[k]), (k < 3) == c.coins) << shownButtons[k];
        const char* labels[] = {c.coins ? "tb6" : "tb10", c.coins ? "tb7" : "tb11", c.coins ? "tb8" : "tb12"};
        for (int k = 0; k < 3; ++k) EXPECT_EQ(text("firepower", labels[k]), c.labels[static_cast<size_t>(k)]);
        // Cleared after opening, so only what the purchase fires is counted.
        fired.clear();
        tapIn("firepower", c.button);
        EXPECT_EQ(gameData()->getPropCount(c.prop), before + c.count);
        EXPECT_EQ(c.coins ? eco()->coins : eco()->jewels, 7);
        std::vector<bool> expected(3, false);
        expected[static_cast<size_t>(c.prop)] = true;
        EXPECT_EQ(chosen(), expected);
        EXPECT_EQ(firedCount("propShow"), 1);
        EXPECT_FALSE(isOpen("firepower"));
        EXPECT_TRUE(isOpen("dailybox"));
        EXPECT_EQ(listedAmounts("dailybox", "or8", "tb3"), std::vector<std::string>{std::to_string(c.count)});
        // The goods code of a prop is its index plus 4, so prop 2 shows the picture of code 6.
        EXPECT_EQ(listedPictures("dailybox", "or8", "or5"),
                  std::vector<AnimationID>{SingletonT<zelmo::RunDataManager>::getInstance()
                                               ->getTable<zelmo::RDGoodsIDData>()
                                               ->getGoodImage(c.prop + 4)});
        EXPECT_TRUE(waitForEvent(c.event, 1)) << c.event;
        ++times;
        for (const std::string& name : openPopUps()) ui->removePopUpFormByName(name);
        step();
    }
    EXPECT_EQ(times, 5);
}

TEST_F(BuyProp, OneCoinShortOpensTheTipAndExactlyEnoughBuys) {
    setCoins(999);
    open(0);
    tapIn("firepower", "bt2");
    EXPECT_TRUE(isOpen("poptips3"));
    EXPECT_EQ(gameData()->tipId, 0);
    EXPECT_TRUE(isOpen("firepower"));
    EXPECT_EQ(gameData()->getPropCount(0), 0);
    EXPECT_EQ(eco()->coins, 999);
    ui->removePopUpFormByName("poptips3");
    // The form stays open and the balance is raised under it, so the price check must use the
    // balance at the time of the tap.
    setCoins(1000);
    step();
    tapIn("firepower", "bt2");
    EXPECT_EQ(gameData()->getPropCount(0), 1);
    EXPECT_EQ(eco()->coins, 0);
}

TEST_F(BuyProp, AJewelPackShortOfJewelsOpensTheJewelTip) {
    // The middle pack of prop 2 costs 14 jewels, twice what is there. The jewel tip is number 1,
    // the coin tip number 0.
    setJewels(7);
    open(2);
    tapIn("firepower", "bt6");
    EXPECT_EQ(gameData()->tipId, 1);
    EXPECT_EQ(eco()->jewels, 7);
}

TEST_F(BuyProp, TwoTapsInOneTickBuyOnce) {
    setCoins(10000);
    open(0);
    UIBase* buy = control("firepower", "bt3");
    tapControl(buy);
    // Both taps land before any step. One purchase costs 2500 and leaves 7500 with 3 props; a
    // second would leave 5000 with 6.
    tapControl(buy);
    step(2);
    EXPECT_EQ(gameData()->getPropCount(0), 3);
    EXPECT_EQ(eco()->coins, 7500);
}

TEST_F(BuyProp, ALayoutWithoutPriceLabelsStillChargesThePacksPrice) {
    // Only the six buttons are defined, so the price cannot come from a label. The real "dailybox"
    // and "poptips3" are loaded too, as a purchase leads to one or the other.
    loadLayouts({R"({"name":"firepower","elements":[
        {"name":"bt2","kind":1,"x":200,"y":900,"w":200,"h":100},{"name":"bt3","kind":1,"x":540,"y":900,"w":200,"h":100},
        {"name":"bt4","kind":1,"x":880,"y":900,"w":200,"h":100},{"name":"bt5","kind":1,"x":200,"y":700,"w":200,"h":100},
        {"name":"bt6","kind":1,"x":540,"y":700,"w":200,"h":100},{"name":"bt7","kind":1,"x":880,"y":700,"w":200,"h":100}]})",
                 source("dailybox"), source("poptips3")});
    // Pack "bt7" of prop 1 costs 8 jewels, which leaves 2 of the 10.
    setJewels(10);
    open(1);
    tapIn("firepower", "bt7");
    EXPECT_EQ(gameData()->getPropCount(1), 5);
    EXPECT_EQ(eco()->jewels, 2);
}

TEST_F(BuyProp, APropOutsideTheThreeOffersNothing) {
    setCoins(10000);
    // Valid props are 0 to 2. The coins would cover any pack, so it is the index that prevents the
    // sale.
    open(3);
    tapIn("firepower", "bt2");
    EXPECT_EQ(eco()->coins, 10000);
    EXPECT_EQ(gameData()->getPropCount(3), 0);
}

}  // namespace
