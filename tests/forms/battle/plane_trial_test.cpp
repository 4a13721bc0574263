// The plane trial offer "shiyong": the plane it offers, and the free run its accept starts from
// the story level panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/support/LevelPanelFixture.h"
#include "zelmoCore/AniPlayer.h"

namespace {

using formstest::LevelPanelTest;

// The planes unlocked before the offer opens, and the one it must then show.
struct OfferCase {
    std::vector<int> owned;
    int plane;
};

class PlaneTrialOffer : public LevelPanelTest, public ::testing::WithParamInterface<OfferCase> {};

// The offer takes the lowest plane still locked, so owning 9 alone still gives 8. With all three
// owned it falls back to 8.
TEST_P(PlaneTrialOffer, OffersTheFirstLockedPlaneOfEightToTen) {
    for (int plane : GetParam().owned) gameData()->setPlaneUnclock(plane);
    ASSERT_NE(ui->popUpFormByName("shiyong"), nullptr);
    UIBase* holder = control("shiyong", "or4");
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->getChildrenCount(), 1u);
    auto* picture = dynamic_cast<AniPlayer*>(holder->getChildren().front());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getFileName(), "NewUI2");
    // The action id is the plane plus 43, so planes 8, 9 and 10 play actions 51, 52 and 53.
    EXPECT_EQ(picture->getCurrentPlayer()->getActionID(), GetParam().plane + 43);
}

INSTANTIATE_TEST_SUITE_P(Owned, PlaneTrialOffer,
                         ::testing::Values(OfferCase{{}, 8}, OfferCase{{9}, 8}, OfferCase{{8}, 9},
                                           OfferCase{{8, 9}, 10}, OfferCase{{8, 10}, 9},
                                           OfferCase{{8, 9, 10}, 8}));

class PlaneTrial : public LevelPanelTest {};

TEST_F(PlaneTrial, AcceptingFliesTheOfferedPlaneFreeWithTheChosenPropsAndNoReport) {
    GameData* data = gameData();
    // Four counted failures are what makes the panel's start button open the offer.
    for (int i = 0; i < 4; ++i) data->setNormalFailCount();
    // With plane 8 owned, the offer moves on to 9.
    data->setPlaneUnclock(8);
    data->setPropCount(1, 2);
    // Passes are stored at the plane number less 3, so index 6 belongs to plane 9.
    data->addPlaneShipCount(6, 1);  // a pass of plane 9, which the trial must not spend
    ASSERT_NO_FATAL_FAILURE(openStory(4));
    tapIn("prepare", "bt11");
    // Deaths are stored from 0, so index 3 is level 4, the one opened above.
    data->normalLevelDeaths[3] = 2;
    data->curTempScore = 300;
    tapIn("prepare", "bt8");
    ASSERT_TRUE(isOpen("shiyong"));
    // The offer uses up the counter when it opens, even before it is accepted.
    EXPECT_EQ(data->normalFailCount, -1);

    UIBase* accept = control("shiyong", "bt2");
    tapControl(accept);
    // A second tap on the same button must not start another battle, spend another prop or send
    // another click event, which the counts below check.
    tapControl(accept);
    step(2);
    EXPECT_EQ(battleScenes, 1);
    EXPECT_EQ(data->battlePlane, 9);
    EXPECT_EQ(data->offerPlane, 9);
    EXPECT_TRUE(data->planeTrial);
    EXPECT_TRUE(data->trialPlayed);
    EXPECT_TRUE(data->freshStart);
    EXPECT_EQ(data->normalLevelDeaths[3], 0);
    EXPECT_EQ(data->curTempScore, 0);
    EXPECT_EQ(data->getPropCount(1), 1) << "the chosen prop is spent once";
    EXPECT_EQ(data->planeshipcount[6], 1) << "the trial costs no pass";
    // The plane the player had chosen stays as it was. The trial travels in battlePlane and
    // offerPlane.
    EXPECT_EQ(data->keypalneIndex, 0);
    ASSERT_TRUE(waitForEvent("Level_free_click"));
    // Waiting for the first click is not enough. The queue is settled as well, so that a second
    // one would have arrived before the count.
    ASSERT_NO_FATAL_FAILURE(settleAnalytics());
    int clicks = 0;
    for (const std::string& event : analyticsEvents()) clicks += event == "Level_free_click";
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(levelReports("StartLevelVer").empty()) << "a trial run reports no level start";
}

}  // namespace
