// The title screen: the resource list loaded one entry per frame with its progress, the short
// progress run after a language change, the start button leading to state 4, the ad-closed
// and purchase handlers it installs (which outlive it), and the spend tracking.
#include <fstream>
#include <string>
#include <vector>

#include "engine/renderer/TextureCache.h"
#include "engine/scene/Scene.h"
#include "shell/BillGrant.h"
#include "shell/FormLogo.h"
#include "shell/FrameLoader.h"
#include "shell/NewGameStateManager.h"
#include "shell/ResourceManager.h"
#include "svc_fixture.h"
#include "tools/lib/UILayoutWriter.h"
#include "zelmoCore/ui/UIInputControls.h"

namespace {

using zelmo::FormLogo;
using GS = zelmo::NewGameStateManager::GameState;

using shelltest::pngHeader;

class Title : public svc::ServicesTest {
protected:
    void SetUp() override {
        svc::ServicesTest::SetUp();
        // The process id keeps test processes that run at the same time from sharing, and
        // deleting, one directory.
        images_ = std::filesystem::temp_directory_path() / ("svc_images_" + std::to_string(::getpid()));
        std::filesystem::create_directories(images_);
        for (int i = 0; i < 3; ++i) {
            std::ofstream(images_ / ("title" + std::to_string(i) + ".png"), std::ios::binary)
                << pngHeader(8, 8);
        }
        // Lets the lists name the pictures without a directory, as in "title0.png".
        eng::FileUtils::getInstance()->addSearchPath(images_.string());
        ui = SingletonT<UIManager>::getInstance();
        // A fatal assertion inside a helper returns from that helper alone; this wrapper makes
        // SetUp stop as well.
        ASSERT_NO_FATAL_FAILURE(shelltest::openForms(scene));
        // The manager is a singleton and loading a list appends to it, so entries left by an
        // earlier test would be loaded here too.
        resources()->clear();
        // The hub itself is not what is tested here: a plain scene stands in for it.
        states()->creators[GS::MainMenu] = [this] {
            ++hubsMade;
            auto* hub = eng::Scene::create();
            hub->setName("hub");
            return hub;
        };
    }
    void TearDown() override {
        // The granter may be a lambda that captures the fixture, and it is held outside it. It has
        // to go before the fixture does, or a later payment would call into a destroyed object.
        zelmo::BillGrant::install(nullptr);
        svc::ServicesTest::TearDown();
        std::filesystem::remove_all(images_);
    }

    ResourceManager* resources() { return ResourceManager::getInstance(); }
    zelmo::NewGameStateManager* states() { return SingletonT<zelmo::NewGameStateManager>::getInstance(); }
    // Counts the whole cache, so the tests compare it with a value taken before the form opens.
    size_t textures() { return eng::Director::getInstance()->getTextureCache()->getTextureCount(); }

    // For n = 2 the text is {"png":["title0.png","title1.png"]}. SetUp writes three pictures, so n
    // above 3 would name files that do not exist.
    void listPngs(int n) {
        std::string list = "{\"png\":[";
        for (int i = 0; i < n; ++i)
            list += std::string(i ? "," : "") + "\"title" + std::to_string(i) + ".png\"";
        ASSERT_TRUE(resources()->loadResourceConfigText(list + "]}", "test"));
    }

    FormLogo* openTitle() {
        ui->runWithFormByName("title", 0);
        return ui->getFormByName<FormLogo>("title");
    }
    UIBase* control(FormLogo* form, const char* name) { return form->findChildByName(name); }
    UIProgressBar* bar(FormLogo* form) { return form->findChildByName<UIProgressBar>("", "or2"); }
    // The label, the bar and the button's touch state must change together: while loading the bar
    // is shown and the button refuses touches, afterwards the label replaces the bar. Each call
    // checks that the three agree, so use it only on a form that has all of them.
    bool ready(FormLogo* form) {
        const bool label = control(form, "tb3")->isVisible();
        EXPECT_EQ(!label, bar(form)->isVisible());
        EXPECT_EQ(label, control(form, "bt3")->isEnableUserTouch());
        return label;
    }
    void tapStart(FormLogo* form) { shelltest::tapControl(view, control(form, "bt3")); }

    UIManager* ui = nullptr;
    int hubsMade = 0;

private:
    std::filesystem::path images_;
};

TEST_F(Title, ThreeEntriesLoadOnePerFrameWithTheirProgress) {
    listPngs(3);
    const size_t before = textures();
    FormLogo* form = openTitle();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(ready(form));
    EXPECT_EQ(textures(), before);

    // The bar shows the share finished before the entry of this frame: index / 3, so 0, 33.3 and
    // 66.7. It does not reach 100 here, because the third entry also completes the load and the
    // label takes the bar's place in that same frame.
    const float percents[] = {0.f, 100.f / 3.f, 200.f / 3.f};
    for (int frame = 0; frame < 3; ++frame) {
        step();
        EXPECT_EQ(textures(), before + static_cast<size_t>(frame) + 1) << frame;
        EXPECT_NEAR(bar(form)->getPercent(), percents[frame], 1e-3) << frame;
        EXPECT_EQ(ready(form), frame == 2) << frame;
    }
}

TEST_F(Title, ASingleEntryLoadsAndCompletesInOneFrame) {
    listPngs(1);
    FormLogo* form = openTitle();
    EXPECT_FALSE(ready(form));
    step();
    // The single entry has index 0, and 0 / 1 gives 0 percent although loading is complete.
    EXPECT_FLOAT_EQ(bar(form)->getPercent(), 0.f);
    EXPECT_TRUE(ready(form));
}

TEST_F(Title, AnEmptyOrDamagedListMakesTheButtonUsableAtOnce) {
    // An empty object, text that does not parse, an array at the top, and lists of the wrong type
    // or with entries that are not strings. None may leave an entry behind, and the button must be
    // ready without a single tick.
    for (const char* text : {"{}", "not json", "[1,2]", "{\"png\":5,\"music\":[3,null]}"}) {
        resources()->clear();
        resources()->loadResourceConfigText(text, "test");
        EXPECT_EQ(resources()->getResourceCount(), 0u) << text;
        FormLogo* form = openTitle();
        EXPECT_TRUE(ready(form)) << text;
    }
}

TEST_F(Title, AfterALanguageChangeTheBarRunsToAHundredWithoutLoading) {
    listPngs(3);
    gameData()->languageChanged = true;
    const size_t before = textures();
    FormLogo* form = openTitle();
    // Opening the form uses up the flag, so the next opening loads the list normally.
    EXPECT_FALSE(gameData()->languageChanged);
    EXPECT_FALSE(ready(form));
    // A 0.03 s timer fires at most once a 1/60 s frame, so a step takes two frames here.
    step(60);
    // 60 frames at two per step make about 30 steps of one percent each; the range leaves room for
    // timer rounding.
    EXPECT_GT(bar(form)->getPercent(), 25.f);
    EXPECT_LT(bar(form)->getPercent(), 40.f);
    EXPECT_FALSE(ready(form));
    // 210 frames in all would be about 105 steps, enough to show that the run stops at 100.
    step(150);
    EXPECT_FLOAT_EQ(bar(form)->getPercent(), 100.f);
    EXPECT_EQ(form->getStepCount(), 100);
    EXPECT_TRUE(ready(form));
    step(30);
    EXPECT_EQ(form->getStepCount(), 100);
    EXPECT_EQ(textures(), before);
}

TEST_F(Title, StartButtonLeadsToTheHub) {
    FormLogo* form = openTitle();
    // SetUp cleared the list, so there is nothing to load and the button works at once.
    ASSERT_TRUE(ready(form));
    tapStart(form);
    EXPECT_EQ(hubsMade, 0);  // posted to the next tick
    step(2);
    EXPECT_EQ(hubsMade, 1);
    EXPECT_EQ(states()->requestedState, GS::MainMenu);
    ASSERT_NE(eng::Director::getInstance()->getRunningScene(), nullptr);
    EXPECT_EQ(eng::Director::getInstance()->getRunningScene()->getName(), "hub");
}

TEST_F(Title, StartButtonIsHeldWhileLoading) {
    listPngs(3);
    FormLogo* form = openTitle();
    tapStart(form);
    // Two of the three entries are loaded by now, so the button is still held; the early tap must
    // not have been stored or acted on.
    step(2);
    EXPECT_EQ(hubsMade, 0);
}

TEST_F(Title, ResourceListKeepsKindsInLoaderOrder) {
    // Entries come out by ascending kind number, not in the order of the text: "skeleton" stands
    // first here but has kind 10 and comes last. Within a kind the order of the list is kept,
    // later texts add at the end, and the unknown key "other" is ignored.
    ASSERT_TRUE(resources()->loadResourceConfigText(
        R"({"skeleton":["s1"],"png":["p1","p2"],"music":["m1"],"jpg":["j1"],"plist":["f1"],"other":["x"]})",
        "test"));
    ASSERT_TRUE(resources()->loadResourceConfigText(R"({"png":["p3"]})", "again"));  // appends
    auto* loader = new FrameLoader();
    resources()->initFrameLoader(loader);
    std::vector<std::pair<std::string, int>> got;
    for (const auto& e : loader->getEntries()) got.emplace_back(e.path, e.kind);
    const std::vector<std::pair<std::string, int>> want = {{"f1", 1}, {"m1", 4}, {"p1", 7}, {"p2", 7},
                                                           {"p3", 7}, {"j1", 8}, {"s1", 10}};
    EXPECT_EQ(got, want);
    EXPECT_EQ(resources()->getResources("png"), (std::vector<std::string>{"p1", "p2", "p3"}));
    loader->load();
    // One entry is loaded per frame, with one frame to spare.
    step(static_cast<int>(want.size()) + 1);
    EXPECT_EQ(resources()->getResourceCount(), want.size());
}

TEST_F(Title, PackagedListNamesFilesThatExist) {
    ASSERT_TRUE(resources()->loadResourceConfig("resourceConfig.json"));
    EXPECT_GT(resources()->getResourceCount(), 0u);
    for (int kind : {FrameLoader::kParticle, FrameLoader::kMusic, FrameLoader::kPng, FrameLoader::kJpg})
        for (const auto& path : resources()->getList(kind))
            EXPECT_TRUE(eng::FileUtils::getInstance()->isFileExist(path)) << path;
    // Skeleton entries are bare names rather than paths, so the directory and extension are added
    // for the check.
    for (const auto& name : resources()->getList(FrameLoader::kSkeleton))
        EXPECT_TRUE(eng::FileUtils::getInstance()->isFileExist("EFFECT/" + name + ".json")) << name;
}

TEST_F(Title, WithoutLabelOrBarNothingLoadsAndTheButtonStaysUsable) {
    // A title layout with the start button only.
    tools::LayoutFiles files;
    std::string error;
    ASSERT_TRUE(tools::buildLayoutFiles({R"({"name":"title","width":1080,"height":1920,"elements":[
        {"name":"bt3","kind":1,"x":540,"y":500,"w":240,"h":110}]})"},
                                        {"NewUI2"}, files, error))
        << error;
    // Replaces the layout data from SetUp, so the title opened below is built without "tb3" and
    // "or2".
    ASSERT_TRUE(ui->initUIDataWithText(files.form));
    ASSERT_TRUE(ui->initUIControlDataWithText(files.control));
    listPngs(3);
    // Covers both ways of running the bar, the real load and the run after a language change;
    // neither may start without the controls it reports to.
    for (bool languageChanged : {false, true}) {
        gameData()->languageChanged = languageChanged;
        const size_t before = textures();
        FormLogo* form = openTitle();
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(control(form, "bt3")->isEnableUserTouch());
        step(10);
        EXPECT_EQ(textures(), before);
        EXPECT_EQ(form->getStepCount(), 0);
    }
    tapStart(ui->getFormByName<FormLogo>("title"));
    step(2);
    EXPECT_EQ(hubsMade, 1);
}

// --- the handlers it installs ----------------------------------------------------------------

class TitleHandlers : public Title {
protected:
    void SetUp() override {
        Title::SetUp();
        // Stands in for the real granter: it records the bill, adds one reward of type 1 and
        // returns the price that goes into the spend total. Because it uses type 1, rewards of
        // type 5 set by the tests can be recognised as older ones.
        zelmo::BillGrant::install([this](int bill) {
            granted.push_back(bill);
            gameData()->setRewardTypeAndNum(1, bill);
            return price;
        });
    }
    std::vector<int> granted;
    // Two purchases make 19.98, just below the 20 limit, and a third makes 29.97.
    float price = 9.99f;
};

TEST_F(TitleHandlers, PurchaseHandlerOutlivesTheTitleForm) {
    openTitle();
    ui->runWithFormByName("Mainmenu", 0);  // the title form is gone
    step(2);
    // A reward left from before the purchase; it must be cleared before the new goods are added.
    gameData()->setRewardTypeAndNum(5, 100);
    // The arguments here are the bill and then the result, where 0 means paid.
    // `FormLogo::onPaymentResult` takes them the other way round.
    PlatformBridge::nativePaymentResult(4, 0);
    step();
    EXPECT_EQ(granted, std::vector<int>{4});
    // The pop-up lists this purchase's goods only.
    EXPECT_EQ(gameData()->pendingRewards.size(), 1u);
    EXPECT_EQ(gameData()->pendingRewards.count(5), 0u);
}

TEST_F(TitleHandlers, PaymentsBeforeTheHandlerAreKeptUntilItIsInstalled) {
    PlatformBridge::nativePaymentResult(3, 0);
    PlatformBridge::nativePaymentResult(7, 0);
    // With no handler installed the results go into the pending list on this tick instead of being
    // dropped.
    step();
    EXPECT_TRUE(granted.empty());
    openTitle();
    EXPECT_TRUE(granted.empty());  // handled on the next tick, like any result
    step();
    // Granted in the order in which they arrived.
    EXPECT_EQ(granted, (std::vector<int>{3, 7}));
    EXPECT_TRUE(ZelmoSDK::pendingPaymentResults_.empty());
    // Building the title again (after a language change) does not grant them twice.
    openTitle();
    step();
    EXPECT_EQ(granted.size(), 2u);
}

TEST_F(TitleHandlers, FailedPaymentsGrantNothing) {
    openTitle();
    gameData()->setRewardTypeAndNum(5, 100);
    // Any result other than 0 counts as failed, negative values included.
    for (int result : {1, -1, 2}) PlatformBridge::nativePaymentResult(4, result);
    step(3);
    EXPECT_TRUE(granted.empty());
    // A failed payment returns before the pending rewards are cleared, so goods still waiting to
    // be shown are kept.
    EXPECT_EQ(gameData()->pendingRewards.count(5), 1u);
    EXPECT_TRUE(gameData()->isFirstPay);
    EXPECT_FLOAT_EQ(gameData()->userPay_count, 0.f);
}

TEST_F(TitleHandlers, UnknownBillsGrantNothingButAreTracked) {
    openTitle();
    // Makes the bridge report this method as available, so that calls to it are recorded.
    bridgeRec->present("trackEvent");
    gameData()->setRewardTypeAndNum(5, 100);
    // Result first, then the bill. Both ids lie outside the known bills, so the granter is not
    // called, yet the older rewards are still cleared.
    for (int bill : {0, 29}) FormLogo::onPaymentResult(0, bill);
    EXPECT_TRUE(granted.empty());
    EXPECT_TRUE(gameData()->pendingRewards.empty());
    step();
    // The first of the two calls ends the first-purchase state, so the second sends no event; with
    // nothing granted, the total stays at 0.
    EXPECT_EQ(bridgeRec->count("trackEvent"), 1);  // the first-purchase event, once
    EXPECT_FLOAT_EQ(gameData()->userPay_count, 0.f);
}

TEST_F(TitleHandlers, FirstPurchaseEventFollowsTheTopLevel) {
    struct Case {
        int top;
        const char* event;  // null: none
    };
    // The values sit on the edges of the ranges: 10 is the last level for "Pay1" and 11 the first
    // for "Pay2", 78 is still "Pay7" and 79 starts "Pay8", which has no upper end here. Levels of
    // 0 and below have no event.
    const Case cases[] = {{0, nullptr}, {-3, nullptr}, {1, "Pay1"},  {10, "Pay1"}, {11, "Pay2"},
                          {15, "Pay2"}, {30, "Pay3"},  {31, "Pay4"}, {50, "Pay5"}, {60, "Pay6"},
                          {61, "Pay7"}, {78, "Pay7"},  {79, "Pay8"}, {128, "Pay8"}};
    for (const auto& c : cases) {
        const char* got = FormLogo::firstPayEventOf(c.top);
        if (c.event)
            EXPECT_STREQ(got, c.event) << c.top;
        else
            EXPECT_EQ(got, nullptr) << c.top;
    }

    openTitle();
    bridgeRec->present("trackEvent");
    gameData()->normalTopLevel = 15;
    PlatformBridge::nativePaymentResult(4, 0);
    // This tick handles the payment, which in turn posts the tracking for the next one.
    step();
    EXPECT_EQ(bridgeRec->count("trackEvent"), 0);  // tracking waits a tick more
    step();
    EXPECT_EQ(bridgeRec->calls, std::vector<std::string>{"trackEvent(Pay2,default,default)"});
    EXPECT_FALSE(gameData()->isFirstPay);
    PlatformBridge::nativePaymentResult(4, 0);
    step(2);
    EXPECT_EQ(bridgeRec->count("trackEvent"), 1);  // a later purchase sends no "Pay" event
}

TEST_F(TitleHandlers, TwentyDollarEventIsSentOnceTheTotalReachesTwenty) {
    openTitle();
    bridgeRec->present("trackEvent");
    // Keeps the first-purchase event out of the recorded calls, so that only the total can cause
    // one.
    gameData()->setIsFirstPay(false);
    for (int i = 0; i < 2; ++i) PlatformBridge::nativePaymentResult(4, 0);
    step(3);
    EXPECT_NEAR(gameData()->userPay_count, 19.98f, 1e-4);
    EXPECT_EQ(bridgeRec->count("trackEvent"), 0);
    PlatformBridge::nativePaymentResult(4, 0);
    step(2);
    EXPECT_EQ(bridgeRec->calls, std::vector<std::string>{"trackEvent(pay_20usd,default,default)"});
    EXPECT_TRUE(gameData()->userPayDot);
    const float total = gameData()->userPay_count;
    PlatformBridge::nativePaymentResult(4, 0);
    step(2);
    EXPECT_EQ(bridgeRec->count("trackEvent"), 1);
    // Once the flag is set the total is frozen at about 29.97, so it is not a record of everything
    // spent.
    EXPECT_FLOAT_EQ(gameData()->userPay_count, total);  // no longer added up
}

TEST_F(TitleHandlers, TwentyDollarFlagIsSetWithoutTheBridgeMethod) {
    openTitle();
    gameData()->setIsFirstPay(false);
    // A single purchase above 20 is enough to cross the limit. `present` is not called in this
    // test, so the flag has to be set although no event can be sent.
    price = 25.f;
    FormLogo::onPaymentResult(0, 5);
    step();
    EXPECT_TRUE(gameData()->userPayDot);
}

TEST_F(TitleHandlers, AdClosedListenerIsInstalledOnTheNextTick) {
    listen("FullAD_usePlane7");
    openTitle();
    // The listener is posted rather than set while the form is being built, so an ad closed before
    // the next tick does not reach it.
    EXPECT_FALSE(static_cast<bool>(ZelmoSDK::adclosedCallback_));
    step();
    ASSERT_TRUE(static_cast<bool>(ZelmoSDK::adclosedCallback_));
    gameData()->fullAdType = static_cast<int>(FullADType::UsePlane7);
    PlatformBridge::nativeAdEvent(0, "opened");  // only kind 1 is a close
    step(2);
    EXPECT_TRUE(fired.empty());
    PlatformBridge::nativeAdEvent(1, "");
    step(2);
    EXPECT_EQ(fired, std::vector<std::string>{"FullAD_usePlane7"});
    // The type of the ad decides which event is fired; with none set a close is ignored, and the
    // count stays at 1.
    gameData()->fullAdType = static_cast<int>(FullADType::None);
    PlatformBridge::nativeAdEvent(1, "");
    step(2);
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(TitleHandlers, DayAndWeekAreSavedAsDayColonWeekday) {
    // Day and weekday depend on the local offset: at 22:13 UTC an offset of two hours would
    // already give the 15th and a Wednesday.
    eng::Clock::setUtcOffset(0);
    eng::Clock::setNow(1'700'000'000);  // Tuesday 14 November 2023, 22:13 UTC
    FormLogo::saveDayAndWeek();
    EXPECT_EQ(gameData()->buyWeekDayWeek, "14:2");
    // Exactly midnight, the first second of the new day. Weekdays count from Sunday as 0, not from
    // Monday.
    eng::Clock::setNow(1'699'747'200);  // Sunday 12 November 2023, 00:00 UTC
    FormLogo::saveDayAndWeek();
    EXPECT_EQ(gameData()->buyWeekDayWeek, "12:0");
}

TEST_F(TitleHandlers, WithoutAGranterAPaidBillIsLoggedAndTrackedAtZero) {
    // Takes away the granter that the fixture's SetUp installed, so a known bill finds nobody to
    // name its price and adds 0 to the total.
    zelmo::BillGrant::install(nullptr);
    openTitle();
    gameData()->setIsFirstPay(false);
    FormLogo::onPaymentResult(0, 3);
    step();
    EXPECT_FLOAT_EQ(gameData()->userPay_count, 0.f);
}

}  // namespace
