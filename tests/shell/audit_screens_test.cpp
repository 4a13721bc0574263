// The shell's pop-ups as the packaged layouts build them: each can be left without acting.
#include <string>

#include "screens_fixture.h"
#include "shell/FormLanguageChoose.h"
#include "zelmoCore/ui/UICheckBox.h"

namespace {

using screens_test::ScreensTest;

class AuditScreens : public ScreensTest {};

TEST_F(AuditScreens, TheLanguagePopUpCanBeClosedWithoutChangingTheLanguage) {
    gameData()->languageType = "EN";
    ASSERT_TRUE(MultiLanguageManager::getInstance()->changeLanguageByTag("EN"));
    ui->popUpFormByName("language");
    step();
    ASSERT_TRUE(isOpen("language"));
    eng::Scene* before = eng::Director::getInstance()->getRunningScene();

    // A box ticked and then left: the choice is dropped with the pop-up.
    auto* japanese = ui->findPopUpFormByName("language")->findChildByName<UICheckBox>("", "bt6");
    ASSERT_NE(japanese, nullptr);
    japanese->setChecked(true);
    step();
    tapIn("language", "bt7", 3);

    EXPECT_FALSE(isOpen("language"));
    EXPECT_EQ(eng::Director::getInstance()->getRunningScene(), before);
    EXPECT_EQ(gameData()->languageType, "EN");
    EXPECT_FALSE(gameData()->languageChanged);
    EXPECT_EQ(MultiLanguageManager::getInstance()->getCurrentTag(), "EN");
}

}  // namespace
