// What the forms, the tutorials, the level scripts, the animations and the design tables count
// as a missed lookup, by name, on the sample content; and that a lookup that finds its content
// counts nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/LevelScript.h"
#include "data/DataInputStreamEx.h"
#include "data/RunDataManager.h"
#include "engine/base/LookupMisses.h"
#include "forms/support/GameFormsFixture.h"
#include "zelmoCore/AniPlayer.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ui/TeachManager.h"

namespace {

using eng::LookupMisses;

class Lookups : public formstest::GameFormsTest {
protected:
    void SetUp() override {
        GameFormsTest::SetUp();
        LookupMisses::clear();
    }
    void TearDown() override {
        LookupMisses::clear();
        GameFormsTest::TearDown();
    }
    // "kind name" of each counted miss, in the order of the first miss.
    static std::vector<std::string> missed() {
        std::vector<std::string> out;
        for (const LookupMisses::Miss& m : LookupMisses::misses())
            out.push_back(std::string(LookupMisses::kindName(m.kind)) + " " + m.name);
        return out;
    }
};

TEST_F(Lookups, EachLayerNamesWhatItDidNotFind) {
    UIBase* box = ui->popUpFormByName("box");
    ASSERT_NE(box, nullptr);
    step();
    EXPECT_EQ(missed(), std::vector<std::string>{}) << "the sample box has every control it looks up";

    ASSERT_NE(box->findChildByName("bt4"), nullptr);
    EXPECT_EQ(box->findChildByName("nope"), nullptr);
    EXPECT_EQ(box->findChildByName("battle", "or4"), nullptr);  // another form's control
    EXPECT_EQ(ui->createUIControlByName("lunpan_1_1", "nope", true), nullptr);
    EXPECT_EQ(ui->popUpFormByName("no-such-layout"), nullptr);

    TeachManager::getInstance()->runTeachByIndex(6);   // in the data, without steps
    TeachManager::getInstance()->runTeachByIndex(99);  // past the data
    ASSERT_NE(AniPlayer::create(30, 99, 0, true, 0, 0), nullptr);
    EXPECT_EQ(AniPlayer::create("no-such-clip", 1, 0, true, 0, 0), nullptr);

    zelmo::Script script;
    zelmo::DataInputStreamEx scripts("Scene/script.bin");
    EXPECT_TRUE(zelmo::loadLevelScript(scripts, 62, script, "Scene/script.bin"));
    EXPECT_FALSE(zelmo::loadLevelScript(scripts, 63, script, "Scene/script.bin"));

    auto* bosses = SingletonT<zelmo::RunDataManager>::getInstance()->getTable<zelmo::RDBosssData>();
    EXPECT_EQ(bosses->getNeedPassLevel(21), 24);
    EXPECT_EQ(bosses->getNeedPassLevel(22), 0);
    bosses->getNeedPassLevel(22);  // the default row is kept: one miss

    const std::vector<std::string> expected = {
        "control box/nope",
        "control battle/or4",
        "control lunpan_1_1/nope",
        "control no-such-layout",
        "tutorial 6",
        "tutorial 99",
        "image 30/99",
        "script 63",
        "row 2/22",
    };
    std::vector<std::string> got = missed();
    // The clip file's path depends on the data folder: checked apart.
    ASSERT_EQ(got.size(), expected.size() + 1) << ::testing::PrintToString(got);
    EXPECT_NE(got[7].find("no-such-clip"), std::string::npos) << got[7];
    got.erase(got.begin() + 7);
    EXPECT_EQ(got, expected);
}

}  // namespace
