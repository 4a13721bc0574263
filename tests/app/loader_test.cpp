// The loader: one step per frame in order, then the title; the language choice, the guest
// name, the one-time wingman migration and the game-server set-up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <regex>
#include <string>

#include "shell/app_fixture.h"
#include "battle/HeroParticles.h"
#include "battle/ParticleLinker.h"
#include "effects/ExtendParticleDataManager.h"
#include "data/GameData.h"
#include "data/WingmanManager.h"
#include "effects/ActionCreater.h"
#include "engine/renderer/SpriteFrameCache.h"
#include "engine/scene/TransitionFade.h"
#include "common/GameManager.h"
#include "shell/NewGameStateManager.h"
#include "shell/PreloadScene.h"
#include "shell/ResourceManager.h"
#include "weapons/AttackManager.h"
#include "weapons/BulletPoolManager.h"
#include "weapons/MissilePoolManager.h"
#include "weapons/ShapeManager.h"
#include "zelmoCore/ActionDataManager.h"
#include "zelmoCore/EditorDataManager.h"
#include "zelmoCore/MultiLanguageManager.h"
#include "zelmoCore/SceneCommonDataManager.h"
#include "zelmoCore/ServerFunction.h"
#include "zelmoCore/SoundPlayer.h"
#include "zelmoCore/ui/TeachManager.h"
#include "zelmoCore/ui/UIManager.h"

namespace {

using apptest::AppTest;
using zelmo::PreloadScene;

// Shorthand for the singleton's getInstance(). Checks that ask whether an object has been made at
// all use hasInstance() instead.
template <typename T>
T* the() {
    return SingletonT<T>::getInstance();
}

// What each step leaves behind that was not there before it.
struct StepMark {
    // The step that makes the mark true. Several marks may share a step when it sets up several
    // things.
    int step;
    const char* what;
    // Polled after every frame, so it must give false before its step and stay true from then on.
    std::function<bool()> done;
};

// Each step() plays one frame. The first frame only raises the counter to 1, so frame n runs step
// n - 1, and the fourteenth frame runs step 13, which changes the scene.
TEST_F(AppTest, ThirteenStepsRunOnePerFrameInOrderThenTheTitleReplacesTheLoader) {
    makeView(1080, 1920);
    launch();
    auto* loader = dynamic_cast<PreloadScene*>(running());
    ASSERT_NE(loader, nullptr);
    loader->retain();  // read its counter after it has been replaced
    EXPECT_EQ(loader->getStep(), 0);

    // Step 9 has no mark because it leaves nothing behind, and step 13 has none because its
    // result, the title scene, is checked after the loop.
    const StepMark marks[] = {
        {1, "design tables", [] { return the<EditorDataManager>()->getDataCountByType(0) > 0; }},
        {1, "scene list", [] { return SceneCommonDataManager::getInstance()->getSceneCount() > 0; }},
        {1, "effect library",
         [] {
             // The && stops here while the library does not exist, so the lookup after it is
             // reached only once there is an instance.
             return SingletonT<ExtendParticleDataManager>::hasInstance() &&
                    the<ExtendParticleDataManager>()->getGroupData("explosion1") != nullptr;
         }},
        {2, "shapes", [] { return the<zelmo::ShapeManager>()->getShapeCount() == 4; }},
        {2, "hero particles", [] { return zelmo::HeroParticles::getEffectCount() == 3; }},
        {3, "layouts", [] { return the<UIManager>()->hasLayout("title"); }},
        {4, "texts", [] { return !MultiLanguageManager::getInstance()->getTags().empty(); }},
        {4, "tutorial step kinds",
         [] {
             return TeachManager::getInstance()->getTeachSourceTypeCallBack(0) != nullptr &&
                    TeachManager::getInstance()->getTeachSourceTypeCallBack(8) != nullptr;
         }},
        {5, "battle clock", [] { return the<zelmo::GameManager>()->getScheduler() != nullptr; }},
        {5, "collision registry", [] { return SingletonT<zelmo::AttackManager>::hasInstance(); }},
        {6, "bullet sheet",
         [] { return eng::SpriteFrameCache::getInstance()->findSpriteFrame("bullet_round.png") != nullptr; }},
        {7, "action builder", [] { return SingletonT<ActionCreater>::hasInstance(); }},
        {7, "data actions build",
         [] {
             // The early false keeps getInstance() from being called before step 7 has run.
             if (!SingletonT<ActionDataManager>::hasInstance()) return false;
             ActionDataManager* actions = ActionDataManager::getInstance();
             // Types count from 0, so kTypeCount - 1 is the last one. Finding its creator shows
             // that registration reached the end of the range, and building action 0 shows that
             // the creators work with the loaded data.
             return actions->hasCreator(ActionCreater::kTypeCount - 1) && actions->getGameActionBy(0) != nullptr;
         }},
        {8, "music volume", [] { return the<SoundPlayer>()->getMusicVolume() == 0.5f; }},
        {10, "language", [] { return the<GameData>()->languageType == "EN"; }},
        {11, "bullet pool", [] { return the<zelmo::BulletPoolManager>()->getFreeCount() == 300; }},
        {11, "missile pool", [] { return the<zelmo::MissilePoolManager>()->getFreeCount() == 50; }},
        {12, "server client", [] { return the<ServerFunction>()->configured; }},
    };

    for (int frame = 1; frame <= 13; ++frame) {
        step();
        EXPECT_EQ(loader->getStep(), frame);
        // After frame 11, for example, ran is 10: the language must be set, while the pools of
        // step 11 must still be unfilled.
        const int ran = frame - 1;  // the first update runs no step
        // The comparison works both ways, so a step that runs too early fails the test just like
        // one that runs too late. A new mark must therefore be false until its own step.
        for (const StepMark& m : marks)
            EXPECT_EQ(m.done(), m.step <= ran) << m.what << " after frame " << frame;
        EXPECT_EQ(running(), loader);
    }
    step();  // step 13: the title replaces the loader at once, without a fade
    // Read from the replaced loader, which is still alive through the retain() above. The counter
    // moves on in the last step too.
    EXPECT_EQ(loader->getStep(), 14);
    ASSERT_NE(running(), nullptr);
    EXPECT_EQ(running()->getName(), "CoverScene");
    // A fade would make the running scene a TransitionFade wrapped around the title, so a null
    // cast shows a direct change.
    EXPECT_EQ(dynamic_cast<eng::TransitionFade*>(running()), nullptr);
    EXPECT_NE(the<UIManager>()->getMainFormHolder("title", 0), nullptr);
    // Balances the retain() above; the loader must not be touched after this.
    loader->release();
}

// Runs step 11 alone, so the battle clock that step 5 provides in a full start has to be set up by
// hand first.
TEST_F(AppTest, BulletsAndMissilesAreMadeOnTheBattleClock) {
    the<zelmo::GameManager>()->init();
    PreloadScene::runStep(11);
    auto* pool = the<zelmo::BulletPoolManager>();
    zelmo::Bullet* bullet = pool->getBullet();
    ASSERT_NE(bullet, nullptr);
    // Compares pointers: the bullet must share the manager's own scheduler, not merely have one of
    // its own.
    EXPECT_EQ(bullet->getScheduler(), the<zelmo::GameManager>()->getScheduler());
    EXPECT_EQ(bullet->getActionManager(), the<zelmo::GameManager>()->getActionManager());
    EXPECT_EQ(pool->getFreeCount(), 299u);
    pool->recoverBullet(bullet);
    pool->recoverBullet(bullet);  // a second return is ignored
    // Had the second return been counted, this would be 301, with the same bullet in the pool
    // twice.
    EXPECT_EQ(pool->getFreeCount(), 300u);
    EXPECT_EQ(the<zelmo::MissilePoolManager>()->getMissile()->getScheduler(),
              the<zelmo::GameManager>()->getScheduler());
}

struct LanguageCase {
    // The tag held in GameData before the step; "unknown" stands for no choice yet and sends the
    // step to the locale.
    const char* saved;
    // Given with either separator, as in ja-JP and zh_CN, since both forms must be understood.
    const char* locale;
    const char* tag;
};

class LanguageTest : public AppTest, public ::testing::WithParamInterface<LanguageCase> {};

// Runs step 10 alone for each case, then compares the active tag, the tag in GameData and the tag
// in the store.
TEST_P(LanguageTest, SavedTagElseTheSystemLanguage) {
    const LanguageCase c = GetParam();
    mordavelNativeStart(nullptr);
    eng::Application::setSystemLocale(c.locale);
    // The texts normally arrive in step 4, so they are loaded by hand before a language can be
    // chosen.
    ASSERT_TRUE(MultiLanguageManager::getInstance()->initWithFile("i18n/i18n.bin"));
    GameData* data = the<GameData>();
    // Sets the field without writing to the store, so a value found there later must come from the
    // step.
    data->languageType = c.saved;

    PreloadScene::runStep(10);
    EXPECT_EQ(MultiLanguageManager::getInstance()->getCurrentTag(), c.tag);
    EXPECT_EQ(data->languageType, c.tag);
    // Only a tag chosen here is saved.
    const std::string stored = eng::UserDefault::getInstance()->getStringForKey("languageType", "none");
    // The comparison binds before the ?:, so "unknown" with ja-JP expects "jp" in the store, while
    // a saved "Tcn" expects "none", the default given to the lookup.
    EXPECT_EQ(stored, std::string(c.saved) == "unknown" ? c.tag : "none");
}

// French has no tag of its own and falls back to EN. The last case pairs a saved Tcn with a
// Japanese locale to show that the saved tag wins.
INSTANTIATE_TEST_SUITE_P(Tags, LanguageTest,
                         ::testing::Values(LanguageCase{"unknown", "ja-JP", "jp"},
                                           LanguageCase{"unknown", "zh_CN", "Scn"},
                                           LanguageCase{"unknown", "fr_FR", "EN"},
                                           LanguageCase{"unknown", "en-US", "EN"},
                                           LanguageCase{"Tcn", "ja-JP", "Tcn"}));

TEST_F(AppTest, FirstStartNamesTheGuestMarksANewPlayerAndConnectsTheServer) {
    // The answers must be in place before step 12 runs, because the step asks for them while it
    // sets up the server.
    bridge->answerConfig(1, std::string("app-7781"));
    bridge->answerConfig(11, std::string("user-5519"));
    GameData* data = the<GameData>();
    data->load();
    // The guest name is given only while the name is unset; a player who has one keeps it, as the
    // migration test shows.
    ASSERT_EQ(data->myName, GameData::kUnsetName);

    PreloadScene::runStep(12);
    // regex_match has to cover the whole string, so Guest#0042 passes and Guest#12345 does not.
    EXPECT_TRUE(std::regex_match(data->myName, std::regex("Guest#[0-9]{4}"))) << data->myName;
    EXPECT_EQ(eng::UserDefault::getInstance()->getStringForKey("myName", ""), data->myName);
    EXPECT_FALSE(data->isOldUser);
    EXPECT_TRUE(data->isOneChange);  // new players are never migrated

    const ServerFunction* server = the<ServerFunction>();
    EXPECT_TRUE(server->configured);
    EXPECT_EQ(server->userId, "user-5519");
    // The server gets the name made in this same step, so naming the guest has to come before the
    // server set-up.
    EXPECT_EQ(server->playerName, data->myName);
    EXPECT_EQ(server->gameNumber, 1037);
    EXPECT_EQ(server->version, "1.0");
    EXPECT_EQ(server->languageId, 4);
    EXPECT_TRUE(server->autoRegister);
    // The ids are asked for but never logged.
    EXPECT_EQ(bridge->count("getConfig"), 2);
    EXPECT_FALSE(logged("user-5519"));
    EXPECT_FALSE(logged("app-7781"));
    // Finding this line shows that the log was being recorded, so the two checks above do not pass
    // merely because the log is empty.
    EXPECT_TRUE(logged("====22======"));
}

// The fallback is the two-character text {}, not an empty string.
TEST_F(AppTest, WithoutGetConfigTheUserIdIsAnEmptyObject) {
    PlatformBridge::install(std::make_shared<RecordingBridge>());  // every method absent
    PreloadScene::runStep(12);
    EXPECT_EQ(the<ServerFunction>()->userId, "{}");
}

// Repeated calls give a number below 1000 that lacks its leading zeros more chances to show up.
TEST_F(AppTest, GuestNamesAreFourDigits) {
    for (int i = 0; i < 50; ++i)
        EXPECT_TRUE(std::regex_match(PreloadScene::makeGuestName(), std::regex("Guest#[0-9]{4}")));
}

// Plays three starts on one store: the first leaves the old data, the second migrates it and the
// third must leave the result alone.
TEST_F(AppTest, AnEarlierPlayerIsMigratedOnceAndNeverAgain) {
    {
        // What an earlier version left: a name, left wingmen 1 and 3 levelled and unlocked.
        the<GameData>()->setMyName("Ace");
        WingmanManager* w = the<WingmanManager>();
        w->load();
        // Wingman 1 is raised twice and wingman 3 once, so the levels differ and a copy into the
        // wrong slot would show.
        w->setWingmanLevelLimit(1);
        w->setWingmanLevelLimit(1);
        w->setWingmanLevelLimit(3);
        w->setWingmanUnclock(1);
        w->setWingmanUnclock(3);
        step();
    }
    // Stands in for a new start: the store is opened again and both objects read their state back
    // from it.
    auto restart = [this] {
        openStore();
        the<GameData>()->load();
        the<WingmanManager>()->load();
    };

    restart();
    ASSERT_TRUE(the<GameData>()->isOldUser);
    // For an earlier player, true means that the copy is still to be done; step 12 turns it to
    // false.
    ASSERT_TRUE(the<GameData>()->isOneChange);
    // A copy by value, since the step changes the manager itself and a pointer would compare the
    // new state with itself.
    const WingmanManager before = *the<WingmanManager>();
    PreloadScene::runStep(12);
    const WingmanManager* w = the<WingmanManager>();
    EXPECT_EQ(the<GameData>()->myName, "Ace");
    EXPECT_FALSE(the<GameData>()->isOneChange);
    EXPECT_EQ(w->rightLevels, before.leftLevels);
    EXPECT_EQ(w->rightUnlocked, before.leftUnlocked);
    // Guards against a pass in which both unlock sets are empty.
    EXPECT_TRUE(w->rightUnlocked.test(3));

    // The next start finds the migration done: a later left level is not copied.
    restart();
    // Makes left and right differ at wingman 5, so a second migration would overwrite the right
    // level and be noticed.
    the<WingmanManager>()->setWingmanLevelLimit(5);
    PreloadScene::runStep(12);
    EXPECT_EQ(the<WingmanManager>()->rightLevels[5], before.leftLevels[5]);
    // Shows that the left level really changed; without that, the check above would prove nothing.
    EXPECT_NE(the<WingmanManager>()->rightLevels[5], the<WingmanManager>()->leftLevels[5]);
}

TEST_F(AppTest, StepsOutsideTheTableDoNothing) {
    // 9 lies within the range of steps but has no work, and 14 is where the counter stands after
    // the title has opened.
    for (int step : {-1, 0, 9, 14, 99}) PreloadScene::runStep(step);
    // hasInstance() asks without fetching the object, so the check does not disturb what it
    // measures.
    EXPECT_FALSE(SingletonT<zelmo::NewGameStateManager>::hasInstance());
    EXPECT_FALSE(SingletonT<GameData>::hasInstance());
}

}  // namespace

namespace {

// The cases change the variables within one process and expect new results, so the settings must
// be read at each call and not remembered from the first.
TEST(ServerSettings, GameNumberAndBaseAddressComeFromTheEnvironmentWhenSound) {
    struct Case {
        // Null leaves the variable unset, which is a different case from an empty string, though
        // both must give the default.
        const char* number;
        const char* url;
        int wantNumber;
        std::string wantUrl;
    };
    // The second case is the one that is accepted. The others cover a number that is too short,
    // one with a trailing letter, an ftp address, an address without a scheme, and empty values.
    const Case cases[] = {
        {nullptr, nullptr, ServerFunction::kDefaultGameNumber, ServerFunction::kDefaultBaseAddress},
        {"4242", "https://games.example.org/v2/", 4242, "https://games.example.org/v2/"},
        {"12", "ftp://games.example.org/", ServerFunction::kDefaultGameNumber,
         ServerFunction::kDefaultBaseAddress},
        {"4242x", "games.example.org", ServerFunction::kDefaultGameNumber,
         ServerFunction::kDefaultBaseAddress},
        {"", "", ServerFunction::kDefaultGameNumber, ServerFunction::kDefaultBaseAddress},
    };
    for (const Case& c : cases) {
        // The final 1 lets setenv replace a value that is already there. Both variables are
        // removed at the end of the pass, so no case inherits a setting from the one before.
        if (c.number) ::setenv("MORDAVEL_GAME_NUMBER", c.number, 1);
        if (c.url) ::setenv("MORDAVEL_SERVER_URL", c.url, 1);
        EXPECT_EQ(ServerFunction::settingGameNumber(), c.wantNumber) << (c.number ? c.number : "(unset)");
        EXPECT_EQ(ServerFunction::settingBaseAddress(), c.wantUrl) << (c.url ? c.url : "(unset)");
        ::unsetenv("MORDAVEL_GAME_NUMBER");
        ::unsetenv("MORDAVEL_SERVER_URL");
    }
}

}  // namespace
