// The hangar's hint "upgradeH", opened by the hangar's "bt21": its box button closes the hint
// and the hangar, calls the hub's preview hook and opens "box" with the box tab first from then
// on; its store button opens the store's item page over the hangar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GameData.h"
#include "forms/hangar/FormUpgrade.h"
#include "forms/store/FormShop.h"
#include "forms/support/HangarFixture.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ui/UICheckBox.h"

namespace {

class HangarHint : public formstest::HangarTest {
protected:
    void SetUp() override {
        HangarTest::SetUp();
        gameData()->changeMainMenuCallback = [this] { ++hubCalls; };
        openHangar(zelmo::FormUpgrade::kPlaneTab);
        step(14);
        tapIn("upgrade", "bt21");
        ASSERT_TRUE(isOpen("upgradeH"));
    }
    void TearDown() override {
        gameData()->changeMainMenuCallback = nullptr;
        HangarTest::TearDown();
    }

    int hubCalls = 0;
};

TEST_F(HangarHint, TheBoxButtonLeavesTheBoxPopUpAloneAndTheBoxTabFirst) {
    ASSERT_TRUE(gameData()->lotteryTab);
    tapIn("upgradeH", "bt1");
    EXPECT_EQ(openPopUps(), std::vector<std::string>{"box"});
    EXPECT_EQ(hubCalls, 1);
    EXPECT_FALSE(gameData()->lotteryTab);
    step(2);

    ui->popUpFormByName("lunpan");
    step();
    auto* boxTab = dynamic_cast<UICheckBox*>(control("lunpan", "bt5"));
    ASSERT_NE(boxTab, nullptr);
    EXPECT_TRUE(boxTab->isChecked());
}

TEST_F(HangarHint, TheStoreButtonOpensTheItemPageOverTheHangar) {
    gameData()->storeTab = 0;
    tapIn("upgradeH", "bt2");
    EXPECT_EQ(openPopUps(), (std::vector<std::string>{"upgrade", "store"}));
    EXPECT_EQ(gameData()->storeTab, 2);
    auto* store = popUp<zelmo::FormShop>("store");
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->getPage(2)->isVisible());
    EXPECT_EQ(hubCalls, 0);
}

}  // namespace
