// The language pop-up: the saved language's box is ticked, the last box ticked is the choice,
// and confirming another language switches the texts, saves the tag and restarts the title
// scene, whose bar then fills on its short timer instead of preloading the resources.
#include <string>

#include "screens_fixture.h"
#include "shell/FormLanguageChoose.h"
#include "shell/FormLogo.h"
#include "shell/NewGameStateManager.h"
#include "zelmoCore/ui/UICheckBox.h"
#include "zelmoCore/ui/UIInputControls.h"

namespace {

using screens_test::ScreensTest;

class Language : public ScreensTest {
protected:
    zelmo::FormLanguageChoose* open(const std::string& saved) {
        gameData()->languageType = saved;
        ui->popUpFormByName("language");
        step();
        return form<zelmo::FormLanguageChoose>("language");
    }
    UICheckBox* box(const std::string& name) {
        UIBase* holder = ui->findPopUpFormByName("language");
        return holder ? holder->findChildByName<UICheckBox>("", name) : nullptr;
    }
    eng::Scene* running() { return eng::Director::getInstance()->getRunningScene(); }
};

TEST_F(Language, TheSavedLanguagesBoxIsTicked) {
    const struct {
        const char* tag;
        const char* box;
    } cases[] = {{"EN", "bt3"}, {"Scn", "bt4"}, {"Tcn", "bt5"}, {"jp", "bt6"}, {"unknown", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        zelmo::FormLanguageChoose* dialog = open(c.tag);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getChosenTag(), c.tag);
        for (const char* name : {"bt3", "bt4", "bt5", "bt6"}) {
            ASSERT_NE(box(name), nullptr);
            EXPECT_EQ(box(name)->isChecked(), c.box && std::string(c.box) == name) << name;
        }
        ui->removePopUpForm();
        step(2);
    }
}

TEST_F(Language, ConfirmingTheSavedLanguageDoesNothing) {
    MultiLanguageManager::getInstance()->changeLanguageByTag("Tcn");
    open("Tcn");
    eng::Scene* before = running();
    tapIn("language", "bt2", 3);
    EXPECT_TRUE(isOpen("language"));
    EXPECT_EQ(running(), before);
    EXPECT_FALSE(gameData()->languageChanged);
    EXPECT_EQ(eng::UserDefault::getInstance()->getStringForKey("languageType", "none"), "none");
}

TEST_F(Language, UntickingABoxKeepsItsLanguageChosen) {
    zelmo::FormLanguageChoose* dialog = open("EN");
    box("bt4")->setChecked(true);
    step();
    box("bt4")->setChecked(false);
    step();
    EXPECT_EQ(dialog->getChosenTag(), "Scn");
}

TEST_F(Language, ChoosingJapaneseSwitchesTheTextsSavesTheTagAndReloadsTheTitleWithoutThePreload) {
    open("EN");
    tapIn("language", "bt6", 2);
    EXPECT_TRUE(box("bt6")->isChecked());
    EXPECT_FALSE(box("bt3")->isChecked());

    tapIn("language", "bt2", 1);
    EXPECT_EQ(MultiLanguageManager::getInstance()->getCurrentTag(), "jp");
    EXPECT_EQ(gameData()->languageType, "jp");
    EXPECT_EQ(eng::UserDefault::getInstance()->getStringForKey("languageType", ""), "jp");
    EXPECT_EQ(SingletonT<zelmo::NewGameStateManager>::getInstance()->requestedState,
              zelmo::NewGameStateManager::GameState::Cover);
    // No fade: the title scene runs at once, and the language pop-up went with the old scene.
    ASSERT_NE(running(), nullptr);
    EXPECT_EQ(running()->getName(), "CoverScene");
    EXPECT_FALSE(isOpen("language"));
    // The title form took the flag: it fills its bar on the short timer instead of loading.
    EXPECT_FALSE(gameData()->languageChanged);

    auto* title = ui->getFormByName<zelmo::FormLogo>("title");
    ASSERT_NE(title, nullptr);
    auto* bar = title->findChildByName<UIProgressBar>("", "or2");
    UIBase* ready = title->findChildByName("tb3");
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(ready, nullptr);
    // One step each 0.03 s, 100 steps: about 3 s. The preload of the short sample list would
    // be done within a few frames.
    step(60);
    EXPECT_FALSE(ready->isVisible());
    EXPECT_GT(bar->getPercent(), 20.f);
    EXPECT_LT(bar->getPercent(), 50.f);
    step(150);
    EXPECT_TRUE(ready->isVisible());
}

TEST_F(Language, ALanguageThatCannotBeLoadedIsNotSaved) {
    zelmo::FormLanguageChoose* dialog = open("EN");
    // The text index lists only these four; drop it so that no switch can succeed.
    MultiLanguageManager::getInstance()->clear();
    box("bt5")->setChecked(true);
    step();
    ASSERT_EQ(dialog->getChosenTag(), "Tcn");
    eng::Scene* before = running();
    tapIn("language", "bt2", 2);
    EXPECT_EQ(gameData()->languageType, "EN");
    EXPECT_FALSE(gameData()->languageChanged);
    EXPECT_EQ(running(), before);
}

}  // namespace
