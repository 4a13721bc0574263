// The rank reward table "jiangli" on the sample content: one row per rank section in table
// order, each paying amount x multiplier (a multiplier of 0 pays the amount).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GameData.h"
#include "forms/support/GameFormsFixture.h"
#include "zelmoCore/ui/UILabel.h"
#include "zelmoCore/ui/UIListView.h"

namespace {

class RankRewards : public formstest::GameFormsTest {};

TEST_F(RankRewards, EveryRankSectionWithItsCoinsAndJewels) {
    ASSERT_NE(ui->popUpFormByName("jiangli"), nullptr);
    step();
    auto* list = dynamic_cast<UIListView*>(control("jiangli", "tb4"));
    ASSERT_NE(list, nullptr);
    struct Row {
        const char *section, *coins, *jewels;
    };
    // The sample table: coins first, jewels second; the top three double their coins.
    const Row want[] = {{"1", "20000", "100"},    {"2", "18000", "90"},    {"3", "16000", "80"},
                        {"4-10", "7000", "70"},   {"11-20", "6000", "60"}, {"21-30", "5000", "50"},
                        {"31-40", "4000", "40"},  {"41-60", "3000", "30"}, {"61-80", "2000", "20"},
                        {"81-100", "1000", "10"}, {">100", "500", "5"}};
    const std::vector<UIBase*>& rows = list->getItems();
    ASSERT_EQ(rows.size(), std::size(want));
    for (size_t i = 0; i < rows.size(); ++i) {
        auto label = [&](const char* name) {
            auto* l = dynamic_cast<UILabelBase*>(rows[i]->findChildByName(name));
            return l ? l->getString() : std::string("(none)");
        };
        EXPECT_EQ(label("tb1"), want[i].section) << i;
        EXPECT_EQ(label("tb2"), want[i].coins) << i;
        EXPECT_EQ(label("tb6"), want[i].jewels) << i;
    }
}

TEST_F(RankRewards, AZeroMultiplierPaysTheAmount) {
    replaceRankRewardRows({{0, {{8000, 0}, {10, 3}}}, {1, {{500, 1}}}});
    ASSERT_NE(ui->popUpFormByName("jiangli"), nullptr);
    step();
    auto* list = dynamic_cast<UIListView*>(control("jiangli", "tb4"));
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->getItems().size(), 2u);
    auto label = [&](size_t row, const char* name) {
        auto* l = dynamic_cast<UILabelBase*>(list->getItems()[row]->findChildByName(name));
        return l ? l->getString() : std::string("(none)");
    };
    EXPECT_EQ(label(0, "tb2"), "8000");
    EXPECT_EQ(label(0, "tb6"), "30");
    // A row with one link shows its coins and nothing for the jewels it lacks.
    EXPECT_EQ(label(1, "tb2"), "500");
    EXPECT_EQ(label(1, "tb6"), "");

    EXPECT_EQ(GameData::rankRewardPaid(8000, 0), 8000);
    EXPECT_EQ(GameData::rankRewardPaid(10, 3), 30);
    EXPECT_EQ(GameData::rankRewardPaid(2000000000, 2), 2147483647) << "held to the int range";
}

}  // namespace
