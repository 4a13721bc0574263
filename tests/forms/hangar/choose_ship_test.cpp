// The plane choice "selectship": the planes by show position in rows of four, the plane of the
// next battle marked, and what confirming an owned plane, a locked one with passes and a locked
// one without does, heard by the level panels through "showPlaneShip".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GameData.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/UserDefault.h"
#include "forms/hangar/FormChooseShip.h"
#include "forms/support/HangarFixture.h"
#include "zelmoCore/ui/UIAniBox.h"
#include "zelmoCore/ui/UILabel.h"
#include "zelmoCore/ui/UIListView.h"

namespace {

using zelmo::FormChooseShip;

class ChooseShip : public formstest::HangarTest {
protected:
    void SetUp() override {
        HangarTest::SetUp();
        listener_ = eng::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            FormChooseShip::kChosenEvent, [this](eng::EventCustom*) { ++announced; });
    }
    void TearDown() override {
        eng::Director::getInstance()->getEventDispatcher()->removeEventListener(listener_);
        HangarTest::TearDown();
    }
    FormChooseShip* open() {
        ui->popUpFormByName("selectship");
        step();
        return popUp<FormChooseShip>("selectship");
    }
    int look(FormChooseShip* form, int position) const {
        auto* box = dynamic_cast<UIAniBox*>(form->getItems()[static_cast<size_t>(position)]);
        return box ? box->getEditorLook() : -1;
    }

    int announced = 0;

private:
    eng::EventListener* listener_ = nullptr;
};

TEST_F(ChooseShip, FourteenPlanesInRowsOfFourWithTheNextBattlesPlaneMarked) {
    // Plane 6 shows at position 7.
    gameData()->battlePlane = 6;
    gameData()->addPlaneShipCount(6 - 3, 2);
    FormChooseShip* form = open();
    ASSERT_NE(form, nullptr);
    auto* list = dynamic_cast<UIListView*>(control("selectship", "tb2"));
    ASSERT_EQ(list->getItems().size(), 4u);
    std::vector<size_t> perRow;
    for (UIBase* row : list->getItems())
        perRow.push_back(dynamic_cast<UIFlowLayoutPanel*>(row)->getItems().size());
    EXPECT_EQ(perRow, (std::vector<size_t>{4, 4, 4, 2}));
    EXPECT_EQ(form->getSelection(), 7);
    EXPECT_EQ(look(form, 7), 1);
    EXPECT_EQ(look(form, 6), 0);
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(form->getItems()[static_cast<size_t>(i)]->findChildByName("or5")->isVisible(), i == 7) << i;
    // Locked planes show their passes, owned ones not.
    EXPECT_EQ(dynamic_cast<UILabelBase*>(form->getItems()[7]->findChildByName("tb5"))->getString(), "2");
    EXPECT_TRUE(form->getItems()[7]->findChildByName("or4")->isVisible());
    EXPECT_TRUE(form->getItems()[0]->findChildByName("or6")->isVisible());

    // Confirmed untouched, it stays the plane of the next battle.
    tapIn("selectship", "bt2");
    EXPECT_EQ(gameData()->battlePlane, 6);
    EXPECT_EQ(announced, 1);
    EXPECT_FALSE(isOpen("selectship"));
}

TEST_F(ChooseShip, ConfirmingOwnedLockedWithPassesAndLockedWithout) {
    struct Case {
        const char* what;
        int position;  // plane = position here but for 6 and 7
        int passes;
        int battlePlane, keptPlane;
        bool tip, closed;
    };
    const Case cases[] = {
        {"owned", 2, 0, 2, 2, false, true},
        {"locked with a pass", 6, 1, 7, 0, false, true},
        {"locked without", 7, 0, 0, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gameData()->battlePlane = 0;
        gameData()->setCurPlaneIndex(0);
        const int plane = c.position == 6 ? 7 : c.position == 7 ? 6 : c.position;
        if (c.passes > 0) gameData()->addPlaneShipCount(plane - 3, c.passes);
        announced = 0;
        FormChooseShip* form = open();
        tapControl(form->getItems()[static_cast<size_t>(c.position)]);
        step(2);
        EXPECT_EQ(form->getSelection(), c.position);
        EXPECT_EQ(look(form, 0), c.position == 0 ? 1 : 0);
        tapIn("selectship", "bt2");
        EXPECT_EQ(gameData()->battlePlane, c.battlePlane);
        EXPECT_EQ(gameData()->keypalneIndex, c.keptPlane);
        EXPECT_EQ(eng::UserDefault::getInstance()->getIntegerForKey("keypalneIndex", -1), c.keptPlane);
        EXPECT_EQ(isOpen("poptips1"), c.tip);
        if (c.tip) {
            EXPECT_EQ(gameData()->tipId, 28);
        }
        EXPECT_EQ(isOpen("selectship"), !c.closed);
        EXPECT_EQ(announced, c.closed ? 1 : 0);
        for (const std::string& name : openPopUps()) ui->removePopUpFormByName(name);
        step();
    }
    // The back button only announces.
    open();
    announced = 0;
    tapIn("selectship", "bt3");
    EXPECT_EQ(announced, 1);
}

}  // namespace
