// During the 1.0 s fade into a scene whose forms were built in its initialisation, the scene
// still on screen keeps the form system: pop-ups opened then land on it and go with it, refresh
// events reach the forms of both scenes in the order they registered, and the incoming scene's
// forms are served from the frame it takes over.
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "forms/support/FormsFixture.h"

namespace {

const char* kHome = R"({"name":"home","width":1080,"height":1920,"elements":[]})";
const char* kNext = R"({"name":"next","width":1080,"height":1920,"elements":[]})";
const char* kDialog = R"({"name":"dlg","width":400,"height":300,"elements":[]})";

eng::Node* sceneOf(eng::Node* node) {
    while (node && node->getParent()) node = node->getParent();
    return node;
}

class FadeForms : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        loadLayouts({kHome, kNext, kDialog});
        home = ui->runWithFormByName("home", 0);
        ASSERT_NE(home, nullptr);

        // What a game scene does in its initialisation, at request time.
        incoming = eng::Scene::create();
        UIFormSystem* forms = ui->createFormSystem(incoming);
        ASSERT_NE(forms, nullptr);
        next = ui->runWithFormByName(forms, "next", 0);
        ASSERT_NE(next, nullptr);
        eng::Director::getInstance()->replaceScene(eng::TransitionFade::create(1.0f, incoming));
    }

    void stepToHandOver() {
        for (int i = 0; i < 120 && eng::Director::getInstance()->getRunningScene() != incoming; ++i) step();
        ASSERT_EQ(eng::Director::getInstance()->getRunningScene(), incoming);
    }

    UIBase* home = nullptr;
    UIBase* next = nullptr;
    eng::Scene* incoming = nullptr;
};

TEST_F(FadeForms, ThePopUpOfTheFadeLandsOnTheSceneOnScreenAndGoesWithIt) {
    EXPECT_EQ(ui->getMainFormHolder("home"), home) << "building the next scene's form changed nothing";
    EXPECT_EQ(ui->getMainFormHolder("next"), nullptr);
    step(30);  // half way: both scenes update
    ASSERT_NE(eng::Director::getInstance()->getRunningScene(), incoming);

    UIBase* dialog = ui->popUpFormByName("dlg");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(sceneOf(dialog), scene);
    EXPECT_EQ(ui->getUIRoot()->getParent(), scene);
    EXPECT_TRUE(ui->isPopUpFormExit("dlg"));
    dialog->retain();

    ASSERT_NO_FATAL_FAILURE(stepToHandOver());
    EXPECT_EQ(ui->getUIRoot()->getParent(), incoming);
    EXPECT_FALSE(ui->isPopUpFormExit()) << "the incoming scene starts with no pop-up";
    EXPECT_EQ(ui->getMainFormHolder("next"), next);
    EXPECT_EQ(ui->getMainFormHolder("home"), nullptr);
    EXPECT_FALSE(dialog->isRunning()) << "the pop-up left with its scene";
    dialog->release();

    UIBase* after = ui->popUpFormByName("dlg");
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(sceneOf(after), incoming);
}

TEST_F(FadeForms, ARefreshEventOfTheFadeReachesBothScenesInRegistrationOrder) {
    std::vector<std::string> calls;
    step(10);
    ui->registerUIRefreshFunctionWithName("updateCoinUI", next, [&] { calls.push_back("next"); });
    ui->registerUIRefreshFunctionWithName("updateCoinUI", home, [&] { calls.push_back("home"); });
    ui->callUIRefreshFunctionsWithName("updateCoinUI", true);
    step();
    EXPECT_EQ(calls, (std::vector<std::string>{"next", "home"}));

    ASSERT_NO_FATAL_FAILURE(stepToHandOver());
    calls.clear();
    ui->callUIRefreshFunctionsWithName("updateCoinUI", true);
    step();
    EXPECT_EQ(calls, std::vector<std::string>{"next"}) << "the old scene's forms dropped theirs as it left";
}

TEST_F(FadeForms, TheSingleTouchGuardCountsOncePerFrameThroughTheFade) {
    ui->setSingleTouchGuard(100);
    step(20);
    EXPECT_EQ(ui->getSingleTouchGuard(), 80);
    ASSERT_NO_FATAL_FAILURE(stepToHandOver());
    const int atHandOver = ui->getSingleTouchGuard();
    step(5);
    EXPECT_EQ(ui->getSingleTouchGuard(), atHandOver - 5);
}

}  // namespace
