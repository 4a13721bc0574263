// The settings and profile pop-up "xinxi": the social-login result kinds, the hand-back of the
// result slot to the hub, the profile name and picture, logout, volumes, touch follow, the
// community page and the collection of planes and wingmen.
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/RewardType.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "forms/rewards/FormGetReward.h"
#include "screens_fixture.h"
#include "shell/ADs.h"
#include "shell/FBRole.h"
#include "shell/FormPersonalSetUp.h"
#include "zelmoCore/SoundPlayer.h"
#include "zelmoCore/ui/UIAniBox.h"
#include "zelmoCore/ui/UICheckBox.h"
#include "zelmoCore/ui/UIInputControls.h"
#include "zelmoCore/ui/UILabel.h"
#include "zelmoCore/ui/UIListView.h"

namespace {

using screens_test::ScreensTest;
using zelmo::FormPersonalSetUp;

// Fixture for the pop-up "xinxi". Tests put game data and bridge answers in place, call open(),
// then read controls by name. The reward list and the hub's results are collected in members, so a
// test can compare what each receiver got.
class Settings : public ScreensTest {
protected:
    // The base set-up comes first, since the lines after it use the bridge and the ui. Login and
    // logout are marked present for every test here; whether somebody is logged in is answered
    // test by test.
    void SetUp() override {
        ScreensTest::SetUp();
        bridge->present("login");
        bridge->present("logout");
        // What the reward pop-up finds in the list when it is built.
        ui->registUICustomControlCreateFunc("dailybox", "dailybox",
                                            [this](CustomControlCreateFuncParameters&& p) {
                                                // Copied before the form is built, so nothing the
                                                // form does to the pending list can change what the
                                                // test compares.
                                                listedRewards = gameData()->pendingRewards;
                                                zelmo::FormGetReward::create(std::move(p));
                                            });
    }

    FormPersonalSetUp* open() {
        ui->popUpFormByName("xinxi");
        step();
        return form<FormPersonalSetUp>("xinxi");
    }
    // Looks the pop-up up again on each call, so the same name works after the screen was closed
    // and reopened. It gives null while the pop-up is closed.
    UIBase* control(const std::string& name) {
        UIBase* holder = ui->findPopUpFormByName("xinxi");
        return holder ? holder->findChildByName(name) : nullptr;
    }
    // The name must belong to a label in an open pop-up, because the cast result is used at once.
    std::string label(const std::string& name) {
        return dynamic_cast<UILabelBase*>(control(name))->getString();
    }
    UIAniBox* avatar() { return dynamic_cast<UIAniBox*>(control("or4")); }
    // Sends a result in through the platform side's entry point, so it reaches whoever holds the
    // slot at that moment. The steps let the screen react before the caller checks anything.
    void socialResult(int kind, bool success) {
        PlatformBridge::nativeSnsResult(kind, success, 0);
        step(3);
    }
    // A fake hub: it holds the slot first and takes it back on "refreshMainFbCallBack".
    void installHub() {
        // The same function is put in the slot now and again by the refresh function, which keeps
        // its own copy. It writes into this fixture, so it must not be called after the test
        // object is gone.
        auto hub = [this](int kind, bool success, int) { hubResults.emplace_back(kind, success); };
        ZelmoSDK::snsCallback_ = hub;
        hubOwner_ = eng::createAutoreleased<UIBase>();
        scene->addChild(hubOwner_);
        ui->registerUIRefreshFunctionWithName("refreshMainFbCallBack", hubOwner_,
                                              [hub] { ZelmoSDK::snsCallback_ = hub; });
    }
    // Tests that reopen the screen go through here, so the old form is gone before the next open()
    // looks the name up.
    void closeSettings() {
        ui->removePopUpFormByName("xinxi");
        step(3);
    }

    // Reward type to amount, as the list stood when the reward pop-up was created.
    std::unordered_map<int, int> listedRewards;
    // Kind and success of each result that reached the hub, in order of arrival; the third
    // callback argument is dropped.
    std::vector<std::pair<int, bool>> hubResults;

private:
    // Added to the scene as a child; this pointer stays null in tests that do not call
    // installHub().
    UIBase* hubOwner_ = nullptr;
};

// Each row opens the screen, sends one result and checks jewels, debris, buttons, pop-ups, the
// refresh call and analytics. Game data is shared between rows, so what a row depends on is set
// again at the top of the loop.
TEST_F(Settings, SocialLoginResultsByKind) {
    const int jewel = static_cast<int>(RewardType::Jewel);
    const int coin = static_cast<int>(RewardType::Coin);
    // A null popUp means that no form but the settings screen may be open afterwards. A tip of 0
    // means the tip id is not checked, as for the reward pop-up.
    struct Case {
        const char* name;
        int kind;
        bool success;
        bool first;
        int jewels;         // jewels added
        const char* popUp;  // what opens
        int tip;            // tip id of a notice
        const char* event;  // analytics event, or null
        bool loggedInLook;  // login button hidden, logout shown
        int debris;         // titan debris added
    } cases[] = {
        {"first login", 1, true, true, 20, "dailybox", 0, "FbLoginSuccess", true, 0},
        {"later login", 1, true, false, 0, "poptips1", 48, "FbLoginSuccess", true, 0},
        {"failed login", 1, false, true, 0, "poptips1", 11, "FbLoginFail", false, 0},
        {"kind 2 success", 2, true, true, 0, nullptr, 0, nullptr, false, 1},
        {"kind 2 failure", 2, false, true, 0, nullptr, 0, nullptr, false, 0},
        {"other kind", 5, true, true, 0, nullptr, 0, nullptr, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gameData()->isFirstFBLogIn = c.first;
        gameData()->tipId = 0;
        // An old reward of 100 coins is planted so that the first login can be seen to replace the
        // list, not add to it.
        gameData()->pendingRewards = {{coin, 100}};
        listedRewards.clear();
        fired.clear();
        listen("refreshMainFB");
        eco()->jewels = 5;
        // Debris is compared with its value before the result, because it is not reset between
        // rows: the successful kind 2 row adds 1 and the rows after it start from there.
        const int debris = gameData()->debriscount;
        const size_t eventsBefore = analyticsEvents().size();
        open();

        socialResult(c.kind, c.success);
        // The first login row ends at 5 + 20 = 25 jewels; the other rows stay at 5.
        EXPECT_EQ(eco()->jewels, 5 + c.jewels);
        EXPECT_EQ(gameData()->debriscount, debris + c.debris);
        EXPECT_EQ(control("bt10")->isVisible(), !c.loggedInLook);
        EXPECT_EQ(control("bt12")->isVisible(), c.loggedInLook);
        if (c.popUp) {
            EXPECT_TRUE(isOpen(c.popUp));
            if (c.tip) {
                EXPECT_EQ(gameData()->tipId, c.tip);
            }
        } else {
            // The one form left is the settings screen itself, so the result opened nothing.
            EXPECT_EQ(ui->getPopUpForms().size(), 1u);
        }
        if (c.jewels) {
            // Earlier pending rewards are gone: the pop-up lists the 20 jewels only.
            EXPECT_EQ(listedRewards, (std::unordered_map<int, int>{{jewel, 20}}));
            EXPECT_FALSE(gameData()->isFirstFBLogIn);
            // The default passed is the opposite of the expected value, so a key that was not
            // saved fails the check.
            EXPECT_FALSE(eng::UserDefault::getInstance()->getBoolForKey("isFirstFBLogIn", true));
            EXPECT_FALSE(control("tb17")->isVisible());
            EXPECT_FALSE(control("or42")->isVisible());
        } else {
            // A failed login leaves the flag set, so the first-login reward is still to come. A
            // later login starts with it cleared and it stays so.
            EXPECT_EQ(gameData()->isFirstFBLogIn, c.first);
        }
        EXPECT_EQ(firedCount("refreshMainFB"), c.kind == 1 && c.success ? 1 : 0);
        if (c.event) {
            EXPECT_TRUE(waitForEvent(c.event));
        } else {
            // Absence cannot be waited for, so ten steps give a stray event time to turn up before
            // the counts are compared.
            step(10);
            EXPECT_EQ(analyticsEvents().size(), eventsBefore);
        }
        while (ui->isPopUpFormExit()) ui->removePopUpForm();
        step(3);
    }
}

// The hub takes the slot before the screen opens, so the test follows it from hub to screen and
// back. A kind 2 success shows who holds it: one debris is added and the hub records nothing.
TEST_F(Settings, TheScreenHoldsTheResultSlotWhileOpenAndHandsItBackToTheHub) {
    installHub();
    open();
    socialResult(2, true);
    EXPECT_TRUE(hubResults.empty());
    EXPECT_EQ(gameData()->debriscount, 1);

    closeSettings();
    // Stops the test here if nobody holds the slot, since the next result would have no receiver.
    ASSERT_TRUE(ZelmoSDK::snsCallback_);
    // A failed login is a telling choice: the open screen answers it with a notice, so a closed
    // screen that still listened would show one.
    socialResult(1, false);
    EXPECT_EQ(hubResults, (std::vector<std::pair<int, bool>>{{1, false}}));
    // The closed screen showed no notice for it.
    EXPECT_FALSE(isOpen("poptips1"));
}

TEST_F(Settings, LoginAsksThePlatformSideAndStampsTheAdClock) {
    open();
    // Zeroed after opening, so a value above 0 can come only from what follows, the tap on the
    // login button.
    ADs::getInstance()->lastAdTime = 0;
    tapIn("xinxi", "bt10", 2);
    EXPECT_EQ(bridge->count("login"), 1);
    EXPECT_GT(ADs::getInstance()->lastAdTime, 0);
}

TEST_F(Settings, TheHeaderShowsTheSavedStateWhenLoggedOut) {
    gameData()->myName = "Guest#1234";
    gameData()->normalStarCount = 57;
    // Both passes are logged out and show the same header; only the reward note and its picture
    // depend on the flag.
    for (bool first : {true, false}) {
        SCOPED_TRACE(first);
        gameData()->isFirstFBLogIn = first;
        open();
        EXPECT_EQ(label("tb8"), "Guest#1234");
        EXPECT_EQ(label("tb2"), "57");
        EXPECT_EQ(label("tb3"), "0");
        EXPECT_EQ(label("tb4"), "0%");
        EXPECT_TRUE(control("bt10")->isVisible());
        EXPECT_FALSE(control("bt12")->isVisible());
        // The reward note keeps its layout look only while the first login is still to come.
        EXPECT_EQ(control("tb17")->isVisible(), first);
        EXPECT_EQ(control("or42")->isVisible(), first);
        closeSettings();
    }
}

// The limit counts bytes, not letters. Seventeen letters lose the last one. Fifteen letters and a
// two-byte character also make 17 bytes, but a cut at 16 would split that character, so 15 letters
// remain. An empty name gives an empty label.
TEST_F(Settings, ALoggedInProfileNameIsCutToSixteenBytesAtACharacterBoundary) {
    const struct {
        const char* name;
        const char* shown;
    } cases[] = {
        {"abcdefghijklmnop", "abcdefghijklmnop"},
        {"abcdefghijklmnopq", "abcdefghijklmnop"},
        {"abcdefghijklmno\xc3\xa9", "abcdefghijklmno"},
        {"", ""},
    };
    bridge->answerBool("isLogin", true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The name is pasted into the JSON unescaped, so a new case must not contain quotes or
        // backslashes.
        bridge->answerMe(std::string("{\"name\":\"") + c.name + "\",\"id\":\"7\"}");
        open();
        EXPECT_EQ(label("tb8"), c.shown);
        EXPECT_FALSE(control("bt10")->isVisible());
        EXPECT_TRUE(control("bt12")->isVisible());
        EXPECT_FALSE(control("tb17")->isVisible());
        closeSettings();
    }
}

TEST_F(Settings, ACachedPictureFillsTheAvatarAndLogoutTakesItAway) {
    const std::string url = "https://pictures.example/me.png";
    // The sides differ on purpose: width and height need separate scale factors, so swapped axes
    // or a single factor would show up.
    auto* texture = eng::Texture2D::create(90, 45);
    // Cached under the picture's address before the screen opens, so the avatar is filled without
    // a download.
    eng::Director::getInstance()->getTextureCache()->addTexture(texture, url);
    bridge->answerBool("isLogin", true);
    bridge->answerMe("{\"name\":\"Pilot\",\"picture\":{\"data\":{\"url\":\"" + url + "\"}}}");
    gameData()->myName = "Guest#1";
    listen("refreshMainFB");
    open();

    eng::Node* picture = avatar()->getChildByTag(FormPersonalSetUp::kPictureTag);
    ASSERT_NE(picture, nullptr) << "FBRole picture address: "
                                << FBRole(bridge->me().value().value()).pictureUrl;
    // Look 1 goes with a picture in place, look 0 with the default avatar.
    EXPECT_EQ(avatar()->getEditorLook(), 1);
    EXPECT_FLOAT_EQ(picture->getScaleX(), avatar()->getContentSize().width / 90.f);
    EXPECT_FLOAT_EQ(picture->getScaleY(), avatar()->getContentSize().height / 45.f);
    EXPECT_EQ(label("tb8"), "Pilot");

    tapIn("xinxi", "bt12", 3);
    EXPECT_EQ(bridge->count("logout"), 1);
    EXPECT_EQ(avatar()->getChildByTag(FormPersonalSetUp::kPictureTag), nullptr);
    EXPECT_EQ(avatar()->getEditorLook(), 0);
    // With the profile gone, the label falls back to the name kept in the game data.
    EXPECT_EQ(label("tb8"), "Guest#1");
    EXPECT_TRUE(control("bt10")->isVisible());
    EXPECT_FALSE(control("bt12")->isVisible());
    // Listening began before the screen opened, so a count of 1 also shows that opening it while
    // logged in fired nothing.
    EXPECT_EQ(firedCount("refreshMainFB"), 1);
    EXPECT_TRUE(waitForEvent("FbLoginOut"));
}

TEST_F(Settings, APictureIsFetchedOverHttpAndKeptUnderAHashOfItsAddress) {
    const std::string url = server->base() + "/pic.png";
    bridge->answerBool("isLogin", true);
    bridge->answerMe("{\"name\":\"Pilot\",\"picture\":{\"data\":{\"url\":\"" + url + "\"}}}");
    open();
    // The download ends some steps later, so the test keeps stepping until the picture node
    // appears instead of checking at once.
    ASSERT_TRUE(
        stepUntil([&] { return avatar()->getChildByTag(FormPersonalSetUp::kPictureTag) != nullptr; }));
    EXPECT_EQ(avatar()->getEditorLook(), 1);
    EXPECT_EQ(server->gets(), 1);

    // One file, named by 16 hex digits, inside the pictures folder of the writable folder.
    std::vector<std::string> kept;
    // Searches the whole writable folder, not just the pictures folder, so a file kept in the
    // wrong place is found and fails the parent check below.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder()))
        if (entry.is_regular_file() && entry.path().extension() == ".img")
            kept.push_back(entry.path().string());
    ASSERT_EQ(kept.size(), 1u);
    const std::filesystem::path file(kept[0]);
    EXPECT_EQ(file.parent_path(), folder() / "pictures");
    EXPECT_EQ(file.stem().string().size(), 16u);
    // No position found means that each character is a lowercase hex digit.
    EXPECT_EQ(file.stem().string().find_first_not_of("0123456789abcdef"), std::string::npos);

    // The next run finds it on disk and asks the server nothing.
    closeSettings();
    // The copy in memory has to go, or the reopened screen would take the picture from there and
    // the file on disk would go untested.
    eng::Director::getInstance()->getTextureCache()->removeTextureForKey(url);
    open();
    ASSERT_TRUE(
        stepUntil([&] { return avatar()->getChildByTag(FormPersonalSetUp::kPictureTag) != nullptr; }));
    EXPECT_EQ(server->gets(), 1);
}

TEST_F(Settings, OnlyHttpPicturesAreFetchedAndABadOneLeavesTheDefaultAvatar) {
    bridge->answerBool("isLogin", true);
    for (const std::string& url : {std::string("file:///etc/hostname"), std::string("ftp://example/a.png"),
                                   server->base() + "/junk.png", server->base() + "/missing.png"}) {
        SCOPED_TRACE(url);
        bridge->answerMe("{\"name\":\"Pilot\",\"picture\":{\"data\":{\"url\":\"" + url + "\"}}}");
        open();
        // There is no event to wait for when nothing should happen, so each address gets 30 steps
        // with 5 ms pauses, at least 150 ms, for a wrong picture to appear.
        for (int i = 0; i < 30; ++i) {
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_EQ(avatar()->getChildByTag(FormPersonalSetUp::kPictureTag), nullptr);
        EXPECT_EQ(avatar()->getEditorLook(), 0);
        closeSettings();
    }
    // The count runs over all four addresses: the file and ftp ones add nothing, the junk and the
    // missing picture one request each.
    EXPECT_EQ(server->gets(), 2);
    // Either no folder or an empty one will do. Existence is tested first because is_empty throws
    // on a path that does not exist.
    EXPECT_FALSE(std::filesystem::exists(folder() / "pictures") &&
                 !std::filesystem::is_empty(folder() / "pictures"));
}

TEST_F(Settings, APictureThatArrivesAfterTheScreenClosedIsDropped) {
    bridge->answerBool("isLogin", true);
    bridge->answerMe("{\"name\":\"Pilot\",\"picture\":{\"data\":{\"url\":\"" + server->base() +
                     "/pic.png\"}}}");
    open();
    closeSettings();
    // Waits until the server has been asked, then steps on, so that an answer arriving late meets
    // a screen that is already closed.
    ASSERT_TRUE(stepUntil([&] { return server->gets() == 1; }));
    step(20);
    EXPECT_FALSE(isOpen("xinxi"));
}

TEST_F(Settings, TheSlidersSetAndSaveTheVolumes) {
    gameData()->musicswitchVolume = 80;
    gameData()->soundswitchVolume = 10;
    open();
    auto* music = dynamic_cast<UISlider*>(control("or32"));
    auto* sound = dynamic_cast<UISlider*>(control("or33"));
    ASSERT_NE(music, nullptr);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(music->getPercent(), 80);
    EXPECT_EQ(sound->getPercent(), 10);

    // Touches down and up at one point, a fraction of the way along the slider. With a left edge
    // of 100 and a width of 200, 0.35 gives x = 170. The y value is subtracted from 1920 because
    // the view counts it from the opposite edge to the world rectangle.
    const auto drag = [this](UISlider* slider, float at) {
        const eng::Rect r = slider->getTouchRectInWorldTransform();
        const float x = r.getMinX() + at * r.size.width;
        view->handleTouchBegin(0, x, 1920.f - r.getMidY());
        view->handleTouchEnd(0, x, 1920.f - r.getMidY());
    };
    drag(music, 0.35f);
    EXPECT_EQ(gameData()->musicswitchVolume, 35);
    EXPECT_EQ(eng::UserDefault::getInstance()->getIntegerForKey("musicswitch", 0), 35);
    // The slider and the saved value are in percent, the player's volume is a fraction: 35 becomes
    // 0.35.
    EXPECT_FLOAT_EQ(SoundPlayer::getInstance()->getMusicVolume(), 0.35f);
    drag(sound, 0.6f);
    EXPECT_EQ(gameData()->soundswitchVolume, 60);
    EXPECT_EQ(eng::UserDefault::getInstance()->getIntegerForKey("soundswitch", 0), 60);
    EXPECT_FLOAT_EQ(SoundPlayer::getInstance()->getSoundVolume(), 0.6f);
}

TEST_F(Settings, TheTouchFollowBoxesShowAndSaveTheMode) {
    gameData()->TouchCoincide = true;
    open();
    auto* on = dynamic_cast<UICheckBox*>(control("bt8"));
    auto* off = dynamic_cast<UICheckBox*>(control("bt9"));
    EXPECT_TRUE(on->isChecked());
    EXPECT_FALSE(off->isChecked());
    tapIn("xinxi", "bt9", 2);
    EXPECT_FALSE(gameData()->TouchCoincide);
    // The default is again the opposite of what is expected, here and after the second tap, so an
    // unsaved mode is noticed.
    EXPECT_FALSE(eng::UserDefault::getInstance()->getBoolForKey("TouchCoincide", true));
    tapIn("xinxi", "bt8", 2);
    EXPECT_TRUE(gameData()->TouchCoincide);
    EXPECT_TRUE(eng::UserDefault::getInstance()->getBoolForKey("TouchCoincide", false));
}

// The application whose open-address call the community button uses.
class QuietApp : public eng::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

TEST_F(Settings, TheCommunityButtonOpensThePageAndClearsItsRedPointForTheRun) {
    // Has to exist before the tap and outlive it, as the button's open call goes through the
    // application.
    QuietApp app;
    gameData()->showCommunityRed = true;
    listen("refreshMainRedPoint");
    open();
    EXPECT_TRUE(control("or45")->isVisible());
    tapIn("xinxi", "bt6", 3);
    EXPECT_FALSE(control("or45")->isVisible());
    EXPECT_FALSE(gameData()->showCommunityRed);
    EXPECT_EQ(firedCount("refreshMainRedPoint"), 1);
    EXPECT_EQ(eng::Application::getOpenedURLs(),
              std::vector<std::string>{FormPersonalSetUp::communityPageAddress});
    EXPECT_TRUE(waitForEvent("FB_community_click"));

    closeSettings();
    // The cleared flag lives in the game data, so a newly built screen in the same run keeps the
    // red point hidden.
    open();
    EXPECT_FALSE(control("or45")->isVisible());
}

TEST_F(Settings, TheCollectionShowsOwnedPlanesAndWingmenWithTheirLevels) {
    gameData()->planeunclockstatus = 0b1000000000101;  // planes 0, 2 and 12
    gameData()->planepowerlevel[2] = 9;
    // Bit 1 stands for wingman 1, whose level is set on the next line.
    wingmen()->leftUnlocked = 0b10;
    wingmen()->leftLevels[1] = 4;
    FormPersonalSetUp* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getPlaneDisplayOrder().size(), 14u);

    // Reads the list anew on each call, since the tabs change what it shows. The list holds one
    // item, a flow panel, and the cells are inside that panel.
    auto cells = [this] {
        auto* list = dynamic_cast<UIListView*>(control("tb18"));
        EXPECT_NE(list, nullptr);
        EXPECT_EQ(list->getItems().size(), 1u);
        auto* panel = dynamic_cast<UIFlowLayoutPanel*>(list->getItems().front());
        EXPECT_NE(panel, nullptr);
        std::vector<UIAniBox*> out;
        for (UIBase* item : panel->getItems()) out.push_back(dynamic_cast<UIAniBox*>(item));
        return out;
    };
    auto levelOf = [](UIAniBox* cell) { return cell->findChildByName<UILabelBase>("", "tb15")->getString(); };

    auto planes = cells();
    ASSERT_EQ(planes.size(), 14u);
    int owned = 0;
    // Each comparison adds 0 or 1, so the sum is the number of cells with the owned look.
    for (UIAniBox* cell : planes) owned += cell->getEditorLook() == 1;
    EXPECT_EQ(owned, 3);
    // The sample table shows plane rows in their own order, with real ids equal to the rows.
    EXPECT_EQ(planes[2]->getEditorLook(), 1);
    EXPECT_EQ(levelOf(planes[2]), "9/25");
    // Plane 12 is owned but was given no level, so it shows 0; being owned and having a level are
    // separate.
    EXPECT_EQ(levelOf(planes[12]), "0/25");
    EXPECT_EQ(planes[1]->getEditorLook(), 0);

    tapIn("xinxi", "bt2", 3);
    auto men = cells();
    ASSERT_EQ(men.size(), 8u);
    EXPECT_EQ(men[1]->getEditorLook(), 1);
    EXPECT_EQ(levelOf(men[1]), "+4");
    EXPECT_EQ(men[0]->getEditorLook(), 0);

    tapIn("xinxi", "bt1", 3);
    EXPECT_EQ(cells().size(), 14u);
}

}  // namespace
