// The hub "Mainmenu" on the sample content, driven through real taps and frames: mode entries
// behind their star locks, the seven-day and plane-pack buttons, the player header with the
// social login, what construction and destruction leave behind, and the preview's drawing
// targets the bullet code uses.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "data/ECOManager.h"
#include "data/GameData.h"
#include "data/RewardType.h"
#include "data/WingmanManager.h"
#include "engine/director/Director.h"
#include "engine/platform/Clock.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/SpriteBatchNode.h"
#include "forms/hub/FormMainMenu.h"
#include "forms/hub/HubEvents.h"
#include "forms/support/GameFormsFixture.h"
#include "shell/ADs.h"
#include "shell/NewGameStateManager.h"
#include "shell/ScreenSupport.h"
#include "shell/support/shell_fixture.h"
#include "weapons/AttackManager.h"
#include "weapons/BulletEmitter.h"
#include "weapons/BulletManager.h"
#include "weapons/BulletStage.h"
#include "zelmoCore/PlatformBridge.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ZelmoSDK.h"
#include "zelmoCore/ui/UIAniBox.h"
#include "zelmoCore/ui/UILabel.h"

namespace {

using zelmo::FormMainMenu;
using GS = zelmo::NewGameStateManager::GameState;

constexpr const char* kPicture = "https://pictures.example/me.png";

// Fixture for the hub tests. SetUp and restart both end in quietHub, so a hub opened afterwards
// shows no tutorial or daily pop-up that would upset the exact openPopUps lists compared below.
class Hub : public formstest::GameFormsTest {
protected:
    void SetUp() override {
        formstest::GameFormsTest::SetUp();
        quietHub();
    }
    // No tutorial and none of the day's pop-ups open over the hub.
    void quietHub() {
        GameData* data = gameData();
        data->isSkipTeach = true;
        data->setIsSevenDaySignToday(true);
        data->setHasSignInToday();
    }
    // Hides the base fixture's restart, so a test that starts the game again gets the quiet flags
    // set again before it opens the hub.
    void restart() {
        formstest::GameFormsTest::restart();
        quietHub();
    }
    // Each call runs a new main form, which lets a loop set the game data first and then see what
    // a freshly built hub makes of it. A null hub is recorded as a failure but still returned, so
    // callers that use the pointer depend on the form opening.
    FormMainMenu* openHub() {
        FormMainMenu* hub = runMain<FormMainMenu>("Mainmenu");
        EXPECT_NE(hub, nullptr);
        step();
        return hub;
    }
    UIBase* hubControl(const std::string& name) { return control("Mainmenu", name); }
    // A control that is absent or is no label yields "<missing>", so the comparison fails with a
    // readable text instead of a null access.
    std::string label(const std::string& name) {
        auto* shown = dynamic_cast<UILabelBase*>(hubControl(name));
        return shown ? shown->getString() : "<missing>";
    }
    // Null when "or9" is absent or of another type; pictures() uses the result without a check.
    UIAniBox* avatar() { return dynamic_cast<UIAniBox*>(hubControl("or9")); }
    // Counts the tagged children rather than looking one up by tag, because a lookup would not
    // reveal a second picture stacked on the first.
    int pictures() {
        int n = 0;
        for (eng::Node* child : avatar()->getChildren())
            n += child->getTag() == zelmo::PlayerHeader::kPictureTag;
        return n;
    }
    // Only prepares the platform side's answers. The header shows them once something makes the
    // hub ask: its construction, a kHeader refresh or a login result. The name and picture are
    // pasted into the JSON unescaped, so they must hold no quotes or backslashes.
    void logIn(const std::string& name, const std::string& picture = "") {
        bridge->answerBool("isLogin", true);
        bridge->answerMe("{\"id\":\"7\",\"name\":\"" + name + "\",\"picture\":{\"data\":{\"url\":\"" +
                         picture + "\"}}}");
    }
    // Registers a 64 by 32 image in the texture cache under the picture's URL, so the header can
    // find it by that key without a download. The uneven size lets the test tell the two scale
    // factors apart.
    void cachePicture() {
        const std::string png = shelltest::pngHeader(64, 32);
        eng::Director::getInstance()->getTextureCache()->addImage(
            reinterpret_cast<const unsigned char*>(png.data()), png.size(), kPicture);
    }
    // Delivers a result the way the platform side does and runs two frames before the test looks.
    // The hub answers kind 1, the login; the tests use kind 2 as one it must ignore.
    void socialResult(int kind, bool success) {
        PlatformBridge::nativeSnsResult(kind, success, 0);
        step(2);
    }
    // The state that was asked for, which is not yet the running scene: the switch takes a further
    // frame.
    GS requested() { return SingletonT<zelmo::NewGameStateManager>::getInstance()->requestedState; }
};

// ---- Mode entries -----------------------------------------------------------------------

struct ModeCase {
    const char* button;
    int stars;
    // False for a row one star below the lock. Such a row ends at the tip check, so its mode and
    // board are not read.
    bool opens;
    int mode;           // battleMode once open
    const char* board;  // pop-up once open, or null for the boss map
};

// Each lock is tried one star below and exactly at its value: 18 for bt4, 21 for bt2 and 33 for
// bt3. Reaching the number is enough to open the entry.
TEST_F(Hub, ModeEntriesOpenAtTheirStarLockAndOtherwiseNameTheMissingStars) {
    const ModeCase cases[] = {
        {"bt4", 17, false, 0, nullptr},    {"bt4", 18, true, 1, nullptr},  {"bt2", 20, false, 0, "challenge"},
        {"bt2", 21, true, 3, "challenge"}, {"bt3", 32, false, 0, "arena"}, {"bt3", 33, true, 4, "arena"},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " with " + std::to_string(c.stars) + " stars");
        gameData()->normalStarCount = c.stars;
        // The previous row may have left a mode, a tip and a requested state behind; clearing them
        // makes the checks below speak for this tap alone.
        gameData()->battleMode = 0;
        gameData()->tipId = 0;
        SingletonT<zelmo::NewGameStateManager>::getInstance()->requestedState = GS::None;
        openHub();
        tapControl(hubControl(c.button));
        // The tap's work waits for the next tick.
        EXPECT_TRUE(openPopUps().empty());
        step();
        if (!c.opens) {
            EXPECT_EQ(openPopUps(), std::vector<std::string>{"poptips1"});
            EXPECT_EQ(gameData()->tipId, 25);
            auto* text = dynamic_cast<UIRichTextSimple*>(control("poptips1", "tb3"));
            ASSERT_NE(text, nullptr);
            // The expected text is built for one missing star, which fits every closed row: 18 -
            // 17, 21 - 20 and 33 - 32 are all 1.
            EXPECT_EQ(text->getString(), zelmo::screens::formattedTipText(25, 1));
            // The comparison above uses the same formatting helper on both sides, so it would pass
            // even if the number were dropped. This looks for the digit itself.
            EXPECT_NE(text->getString().find('1'), std::string::npos);
            EXPECT_EQ(gameData()->battleMode, 0);
            EXPECT_EQ(requested(), GS::None);
            // The next row expects no open pop-up right after its tap, so this one has to be gone
            // by then.
            ui->removePopUpFormByName("poptips1");
            step();
            continue;
        }
        EXPECT_EQ(gameData()->battleMode, c.mode);
        if (c.board) {
            EXPECT_EQ(openPopUps(), std::vector<std::string>{c.board});
            ui->removePopUpFormByName(c.board);
            step();
        } else {
            // The tick that handles the tap only records the request; the boss map scene runs
            // after one more step.
            EXPECT_EQ(requested(), GS::BossMap);
            step();
            EXPECT_EQ(eng::Director::getInstance()->getRunningScene()->getName(), "BossMapScene");
            // Back on a scene of our own for the next case.
            scene = eng::Scene::create();
            eng::Director::getInstance()->replaceScene(scene);
            // The replacement scene gets a frame to take over before the UI system is set up on
            // it.
            step();
            ui->initUISystem(scene);
        }
    }
}

TEST_F(Hub, StoryEntryAsksForTheStoryMapAndEndlessAsksToConfirm) {
    // Starts at a mode other than the story's, so the 0 expected after bt6 must have been written
    // by that tap.
    gameData()->battleMode = 4;
    openHub();
    tapIn("Mainmenu", "bt1");
    EXPECT_EQ(openPopUps(), std::vector<std::string>{"poptips3"});
    EXPECT_EQ(gameData()->tipId, 49);
    ui->removePopUpFormByName("poptips3");
    step();

    tapIn("Mainmenu", "bt6");
    EXPECT_EQ(gameData()->battleMode, 0);
    EXPECT_EQ(requested(), GS::Map);
}

// The rows sit exactly on the locks 18, 21 and 33. At 18 stars the boss icon is already gone while
// the other two remain, so an icon hides at the same count that opens its entry.
TEST_F(Hub, LockIconsShowWhileTheStarsAreBelowEachLock) {
    const struct {
        int stars;
        bool boss, challenge, arena;
    } cases[] = {
        {0, true, true, true}, {18, false, true, true}, {21, false, false, true}, {33, false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stars);
        gameData()->normalStarCount = c.stars;
        openHub();
        EXPECT_EQ(hubControl("or28")->isVisible(), c.boss);
        EXPECT_EQ(hubControl("or27")->isVisible(), c.challenge);
        EXPECT_EQ(hubControl("or26")->isVisible(), c.arena);
    }
}

// ---- Seven-day gift and plane pack --------------------------------------------------------

TEST_F(Hub, SevenDayButtonByPlayerKindPlaneFiveAndDay) {
    struct Case {
        bool oldUser, planeFive;
        int day;
        // `shown` is the button's visibility; `signs` is the value of sevenDaySign after the hub
        // opened, having been set to false before.
        bool shown, signs;
    };
    // The rows give this rule. On day 7 the button is hidden, and sevenDaySign is set except for
    // an old user without plane five. Before day 7 the button shows, with one exception: an old
    // user who owns plane five sees none on day 0, and the sign is set there too.
    const Case cases[] = {
        {false, false, 0, true, false}, {false, false, 6, true, false}, {false, false, 7, false, true},
        {false, true, 7, false, true},  {true, false, 0, true, false},  {true, false, 6, true, false},
        {true, false, 7, false, false}, {true, true, 0, false, true},   {true, true, 1, true, false},
        {true, true, 6, true, false},   {true, true, 7, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "old " << c.oldUser << " plane5 " << c.planeFive << " day " << c.day);
        GameData* data = gameData();
        data->isOldUser = c.oldUser;
        data->planeunclockstatus.set(5, c.planeFive);
        data->sevenDay = c.day;
        data->sevenDaySign = false;
        openHub();
        EXPECT_EQ(hubControl("bt25")->isVisible(), c.shown);
        EXPECT_EQ(data->sevenDaySign, c.signs);
    }
}

// The tap does two things at different times: the red dot's flag falls during the release, while
// the pop-up opens in the next tick. The checks before and after step() keep the two apart.
TEST_F(Hub, SevenDayReleaseClearsTheDotAtOnceAndOpensTheGiftOfThePlayerKind) {
    for (const bool oldUser : {true, false}) {
        SCOPED_TRACE(oldUser);
        GameData* data = gameData();
        data->isOldUser = oldUser;
        // Plane five locked on day 2 is a state in which the button shows for both kinds of
        // player, so the same setup serves both passes.
        data->planeunclockstatus.reset(5);
        data->sevenDay = 2;
        data->sevenDaySign = true;
        data->showSevenDayRed = true;
        openHub();
        tapControl(hubControl("bt25"));
        EXPECT_FALSE(data->showSevenDayRed);
        EXPECT_TRUE(openPopUps().empty());
        step();
        EXPECT_EQ(openPopUps(), std::vector<std::string>{oldUser ? "qiri" : "qiri1"});
        ui->removePopUpFormByName(oldUser ? "qiri" : "qiri1");
        step();
    }
}

// The offer goes through the pack in order: with only 9 owned it is 8, with 8 and 9 owned it is
// 10. When all four are owned nothing is left to pick and it falls back to 8.
TEST_F(Hub, PlanePackOffersTheFirstLockedPackPlane) {
    const struct {
        bool p8, p9, p10, p11;
        int offered;
    } cases[] = {{false, true, false, false, 8}, {true, true, false, false, 10}, {true, true, true, true, 8}};
    for (const auto& c : cases) {
        GameData* data = gameData();
        data->planeunclockstatus.set(8, c.p8).set(9, c.p9).set(10, c.p10).set(11, c.p11);
        // No plane has this number, so an offer left by the previous row cannot satisfy the check.
        data->offerPlane = -1;
        openHub();
        // The hub hides the pack once planes 8-10 are owned; the offer's rule still holds.
        hubControl("bt24")->setVisible(true);
        tapIn("Mainmenu", "bt24");
        EXPECT_EQ(data->offerPlane, c.offered);
        EXPECT_TRUE(isOpen("bao"));
        ui->removePopUpFormByName("bao");
        step();
    }
}

TEST_F(Hub, HangarEntriesOpenTheHangarOnTheirPage) {
    // Button and expected page. Pages 0 and 2 are each reached from two buttons.
    const std::pair<const char*, int> entries[] = {
        {"bt7", 1}, {"bt8", 0}, {"bt19", 0}, {"bt9", 2}, {"bt20", 2}};
    openHub();
    for (const auto& [button, page] : entries) {
        SCOPED_TRACE(button);
        // Not a page in the table, so the tap itself has to write the expected one, even where two
        // neighbouring rows share a page.
        wingmen()->hangarPage = -1;
        tapIn("Mainmenu", button);
        EXPECT_EQ(wingmen()->hangarPage, page);
        EXPECT_EQ(openPopUps(), std::vector<std::string>{"upgrade"});
        ui->removePopUpFormByName("upgrade");
        step();
    }
    // bt13 leads to tip 42 instead of the hangar; the right-slot refresh tested below swaps it for
    // bt9.
    tapIn("Mainmenu", "bt13");
    EXPECT_EQ(gameData()->tipId, 42);
    EXPECT_EQ(openPopUps(), std::vector<std::string>{"poptips3"});
}

TEST_F(Hub, StoreButtonsOpenTheStoreOnTheJewelAndCoinPages) {
    openHub();
    for (const auto& [button, page] : {std::pair{"bt10", 0}, std::pair{"bt11", 1}}) {
        // Neither button leads to tab 2, so a tap that leaves the tab alone fails on both.
        gameData()->storeTab = 2;
        tapIn("Mainmenu", button);
        EXPECT_EQ(gameData()->storeTab, page);
        EXPECT_EQ(openPopUps(), std::vector<std::string>{"store"});
        ui->removePopUpFormByName("store");
        step();
    }
}

TEST_F(Hub, BoughtRightSlotShowsAtTheNextTick) {
    openHub();
    // Hidden by hand, so its return after the tick can only come from the refresh. The refresh
    // call merely queues the work, which is why bt13 is still visible right after it.
    hubControl("bt9")->setVisible(false);
    ui->callUIRefreshFunctionsWithName(zelmo::hub_events::kRightSlot);
    EXPECT_TRUE(hubControl("bt13")->isVisible());
    step();
    EXPECT_FALSE(hubControl("bt13")->isVisible());
    EXPECT_TRUE(hubControl("bt9")->isVisible());
}

// ---- Player header ------------------------------------------------------------------------

TEST_F(Hub, ProfileNamesAreCutToSixteenBytesWithoutSplittingACharacter) {
    // The limit counts bytes, not characters: 16 letters stay whole and a seventeenth is dropped.
    const struct {
        std::string name, shown;
    } cases[] = {
        {"abcdefghijklmnop", "abcdefghijklmnop"},
        {"abcdefghijklmnopq", "abcdefghijklmnop"},
        // "é" takes bytes 16 and 17: it goes whole.
        {"abcdefghijklmno\xc3\xa9z", "abcdefghijklmno"},
    };
    for (const auto& c : cases) {
        // The answers must be in place before the hub opens, since the header is filled while it
        // is being built.
        logIn(c.name);
        openHub();
        EXPECT_EQ(label("tb3"), c.shown);
        EXPECT_FALSE(hubControl("bt26")->isVisible());
    }
}

TEST_F(Hub, ACachedPictureIsShownOnceAndLoggingOutRestoresTheLocalHeader) {
    gameData()->myName = "Pilot";
    // Marks the first-login reward as already paid, which is why the hint stays hidden even after
    // the logout at the end.
    gameData()->isFirstFBLogIn = false;
    cachePicture();
    logIn("Ann", kPicture);
    openHub();
    // Opening the hub has already filled the header once. This second fill would leave two
    // pictures if the first were not replaced or kept.
    ui->callUIRefreshFunctionsWithName(zelmo::hub_events::kHeader);
    step();
    EXPECT_EQ(pictures(), 1);
    EXPECT_EQ(avatar()->getEditorLook(), 1);
    EXPECT_EQ(label("tb3"), "Ann");
    auto* picture = avatar()->getChildByTag(zelmo::PlayerHeader::kPictureTag);
    // The picture is stretched to 160 by 160 on each axis separately: 64 pixels wide gives 2.5, 32
    // high gives 5.
    EXPECT_FLOAT_EQ(picture->getScaleX(), 160.f / 64.f);
    EXPECT_FLOAT_EQ(picture->getScaleY(), 160.f / 32.f);

    bridge->answerBool("isLogin", false);
    ui->callUIRefreshFunctionsWithName(zelmo::hub_events::kHeader);
    step(2);
    EXPECT_TRUE(hubControl("bt26")->isVisible());
    EXPECT_EQ(avatar()->getEditorLook(), 0);
    EXPECT_EQ(label("tb3"), "Pilot");
    EXPECT_EQ(pictures(), 0);
    // The first-login hint went with the reward.
    EXPECT_FALSE(hubControl("or33")->isVisible());
    EXPECT_FALSE(hubControl("tb28")->isVisible());
}

TEST_F(Hub, AProfileWithoutPictureAsksForNone) {
    logIn("Ann");
    openHub();
    // Several frames pass so that a picture added late would still be counted.
    step(3);
    EXPECT_EQ(pictures(), 0);
    EXPECT_EQ(avatar()->getEditorLook(), 0);
}

TEST_F(Hub, LoginButtonStampsTheAdClockAndAsksThePlatformSide) {
    openHub();
    // Both fields are cleared first, so only the tap can bring about the values checked below.
    ADs::getInstance()->lastAdTime = 0;
    ADs::getInstance()->adPending = false;
    tapIn("Mainmenu", "bt26");
    EXPECT_EQ(bridge->count("login"), 1);
    EXPECT_GT(ADs::getInstance()->lastAdTime, 0);
    EXPECT_TRUE(ADs::getInstance()->adPending);
}

TEST_F(Hub, TheFirstLoginPaysTwentyJewelsOnceAcrossARestart) {
    const int jewels = eco()->jewels;
    // A coin reward already waiting in the list must neither appear in the login's pop-up nor stay
    // behind after it.
    gameData()->setRewardTypeAndNum(static_cast<int>(RewardType::Coin), 300);
    openHub();
    logIn("Ann");
    socialResult(1, true);
    EXPECT_EQ(eco()->jewels, jewels + 20);
    EXPECT_EQ(openPopUps(), std::vector<std::string>{"dailybox"});
    // Only those jewels are listed, and the pop-up emptied the list.
    EXPECT_EQ(listedAmounts("dailybox", "or8", "tb3"), std::vector<std::string>{"20"});
    EXPECT_TRUE(gameData()->pendingRewards.empty());
    EXPECT_FALSE(gameData()->isFirstFBLogIn);
    EXPECT_TRUE(waitForEvent("FbLoginSuccess"));

    // The restarted game has to know from its saved data that the reward was paid. The second
    // login then gets tip 48 and no jewels.
    restart();
    EXPECT_EQ(eco()->jewels, jewels + 20);
    openHub();
    logIn("Ann");
    socialResult(1, true);
    EXPECT_EQ(eco()->jewels, jewels + 20);
    EXPECT_EQ(openPopUps(), std::vector<std::string>{"poptips1"});
    EXPECT_EQ(gameData()->tipId, 48);
}

TEST_F(Hub, AFailedLoginShowsTipElevenAndOtherKindsAreIgnored) {
    openHub();
    socialResult(2, true);
    EXPECT_TRUE(openPopUps().empty());
    socialResult(1, false);
    EXPECT_EQ(openPopUps(), std::vector<std::string>{"poptips1"});
    EXPECT_EQ(gameData()->tipId, 11);
    EXPECT_TRUE(waitForEvent("FbLoginFail"));
    // A failure does not use up the first login, so the twenty jewels can still be earned later.
    EXPECT_TRUE(gameData()->isFirstFBLogIn);
}

TEST_F(Hub, CountsChangedElsewhereShowAtTheNextTick) {
    openHub();
    EXPECT_EQ(label("tb6"), std::to_string(eco()->coins));
    // Changes the balances without any refresh event; the hub has to notice the new numbers by
    // itself in its tick.
    eco()->plusCoin(120);
    eco()->plusJewel(3);
    step();
    EXPECT_EQ(label("tb6"), std::to_string(eco()->coins));
    EXPECT_EQ(label("tb5"), std::to_string(eco()->jewels));
}

// ---- Construction and destruction ---------------------------------------------------------

TEST_F(Hub, ConstructionRestartsTheOnlineClockAndStampsTheSuperGift) {
    GameData* data = gameData();
    // With the reset pending, construction must replace the old start of 5 by the current time and
    // clear the flag.
    data->onlineClockResetPending = true;
    data->onlineClockStart = 5;
    data->superGiftTime = 0;
    data->onlineClockStarted = false;
    FormMainMenu* hub = runMain<FormMainMenu>("Mainmenu");
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(FormMainMenu::getMainForm(), hub);
    EXPECT_EQ(data->onlineClockStart, kNow);
    EXPECT_FALSE(data->onlineClockResetPending);
    EXPECT_EQ(data->superGiftTime, kNow);
    EXPECT_TRUE(data->onlineClockStarted);
    EXPECT_TRUE(static_cast<bool>(data->changeMainMenuCallback));
    EXPECT_TRUE(waitForEvent("Maininterface_show"));

    // A stamp already there stays.
    data->setSuperGiftTime(kNow - 100);
    // Time moves on, so a second hub that stamped again would write kNow + 50. The online clock
    // keeps its start because the first hub already cleared the pending flag.
    eng::Clock::advance(50);
    runMain<FormMainMenu>("Mainmenu");
    EXPECT_EQ(data->superGiftTime, kNow - 100);
    EXPECT_EQ(data->onlineClockStart, kNow);
    EXPECT_TRUE(waitForEvent("Maininterface_show", 2));
}

// The login callback is a single slot shared with the settings screen. The hub must empty it when
// it goes, but only while its own handler is there; a handler installed since then has to survive.
TEST_F(Hub, DestructionForgetsTheHubAndItsLoginHandlerButNotTheSettingsOne) {
    for (const bool settingsSwapped : {false, true}) {
        SCOPED_TRACE(settingsSwapped);
        openHub();
        ASSERT_TRUE(ZelmoSDK::snsCallback_);
        int settingsCalls = 0;
        if (settingsSwapped)
            ZelmoSDK::installSnsCallback([&settingsCalls](int, bool, int) { ++settingsCalls; });
        // Another main form takes the hub's place.
        ui->runWithFormByName("poptips1", 0);
        step(2);
        EXPECT_EQ(FormMainMenu::getMainForm(), nullptr);
        EXPECT_FALSE(static_cast<bool>(gameData()->changeMainMenuCallback));
        EXPECT_EQ(static_cast<bool>(ZelmoSDK::snsCallback_), settingsSwapped);
        if (settingsSwapped) {
            // A filled slot alone does not say whose handler it holds; the call shows that it is
            // the swapped one.
            ZelmoSDK::snsCallback_(1, true, 0);
            EXPECT_EQ(settingsCalls, 1);
        }
    }
}

TEST_F(Hub, TheSettingsScreenHandsTheLoginSlotBack) {
    openHub();
    ui->popUpFormByName("xinxi");
    step();
    ui->removePopUpFormByName("xinxi");
    step(3);
    // Tip 11 is the hub's answer to a failed login, so seeing it shows that the hub's handler is
    // back in the slot after the settings screen closed.
    socialResult(1, false);
    EXPECT_EQ(gameData()->tipId, 11);
    EXPECT_TRUE(isOpen("poptips1"));
}

// ---- Preview drawing targets ---------------------------------------------------------------

TEST_F(Hub, BulletBatchNodesAreKeptPerZAndBlendWhateverTheImage) {
    FormMainMenu* hub = openHub();
    eng::SpriteBatchNode* plain = hub->getBulletBatchNode("bullets/a.png", 3, false);
    ASSERT_NE(plain, nullptr);
    // A different image with the same z and blend gives back the same node; the blend or the z
    // alone is enough to get another one.
    EXPECT_EQ(hub->getBulletBatchNode("bullets/b.png", 3, false), plain);
    eng::SpriteBatchNode* additive = hub->getBulletBatchNode("bullets/a.png", 3, true);
    ASSERT_NE(additive, nullptr);
    EXPECT_NE(additive, plain);
    EXPECT_EQ(additive->getBlendFunc(), eng::BlendFunc::ADDITIVE);
    EXPECT_NE(plain->getBlendFunc(), eng::BlendFunc::ADDITIVE);
    EXPECT_EQ(plain->getParent(), hub->getPreviewContainer());
    EXPECT_EQ(plain->getLocalZOrder(), 3);
    EXPECT_NE(hub->getBulletBatchNode("x", 4, false), plain);
}

TEST_F(Hub, EffectEmittersGoIntoThePreviewAndTakePartInNoHitTest) {
    FormMainMenu* hub = openHub();
    EXPECT_EQ(zelmo::BulletStage::preview(), hub);
    auto* bullets = SingletonT<zelmo::BulletManager>::getInstance();
    // addEmitterEffect takes an index into the loaded definitions, so they have to be there first.
    ASSERT_TRUE(bullets->initWithBin("Scene/bulletParticals.bin", "Scene/bulletGroups.bin"));
    ASSERT_GT(bullets->getEmitterCount(), 1);
    auto* hits = SingletonT<zelmo::AttackManager>::getInstance();
    // Without the preview plane, a target of its own, and what it left in the registry.
    hub->removePreviews();
    hits->reset();
    const size_t before = hub->getPreviewContainer()->getChildrenCount();
    // Only this first call adds an emitter, although its index is negative. An index past the end
    // and INT_MIN, which cannot be negated without overflow, must add nothing, so three calls
    // leave one new child.
    hub->addEmitterEffect(-1, eng::Vec2(10, 20), true, 5, 30, 7, 40, 1.5f);
    hub->addEmitterEffect(bullets->getEmitterCount() + 5, eng::Vec2(1, 2), false, 6, 0, 8, 50, 1.f);
    hub->addEmitterEffect(INT_MIN, eng::Vec2(1, 2), false, 6, 0, 8, 50, 1.f);
    // Stops the test if the count is off, since the next line takes the last child for the new
    // emitter.
    ASSERT_EQ(hub->getPreviewContainer()->getChildrenCount(), before + 1);
    eng::Node* effect = hub->getPreviewContainer()->getChildren().back();
    EXPECT_NE(dynamic_cast<zelmo::BulletEmitter*>(effect), nullptr);
    EXPECT_EQ(effect->getLocalZOrder(), 5);
    EXPECT_FLOAT_EQ(effect->getScaleX(), 1.5f);
    EXPECT_EQ(effect->getPosition(), eng::Vec2(10, 20));
    EXPECT_TRUE(hits->isEmpty());
    // The emitter reads its definition every frame: it goes before the definitions do.
    effect->removeFromParent();
}

}  // namespace
