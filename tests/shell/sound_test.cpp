// The sound front end: effect and music tables with their bounds, restarting a track, volumes
// passed on as fractions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "app/GameProcess.h"
#include "shell/SoundManager.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/SoundPlayer.h"

namespace {

using Effect = SoundManager::SoundEffect;
using Music = SoundManager::MusicKind;

// Runs each test in a game process of its own and judges the sound manager by what the audio
// engine then holds: the file, loop flag, volume, pause state and id of each sound.
class Sound : public ::testing::Test {
protected:
    void SetUp() override {
        zelmo::GameProcessSettings process;
        process.searchPaths = {MORDAVEL_DATA_DIR};
        zelmo::startGameProcess(process);
    }
    void TearDown() override { zelmo::shutDownGameProcess(); }
    SoundManager* sound() { return SoundManager::getInstance(); }
    // Returns a list by value, so a copy kept in a test does not follow later calls and has to be
    // fetched again after each change.
    std::vector<eng::AudioEngine::Sound> sounds() { return eng::AudioEngine::getSounds(); }
};

TEST_F(Sound, EveryEffectPlaysItsFileOnceAndOutOfRangeDoesNothing) {
    // Listed in the order of the enum's values, because the loop uses the same number as effect
    // and as index. A new effect needs its file at the matching place.
    const std::vector<std::string> files = {
        "sounds/levelup.mp3",  "sounds/powerup.mp3",    "sounds/maxpower.mp3", "sounds/changeflyship.mp3",
        "sounds/warning3.mp3", "sounds/duangduang.mp3", "sounds/baoshi1.mp3",  "sounds/maifeiji.mp3",
        "sounds/huishou.mp3",  "sounds/hecheng.mp3",    "sounds/kaixiang.mp3", "sounds/diaogold.mp3",
        "sounds/takeoff.mp3",  "sounds/sudux2.mp3",
    };
    for (int i = 0; i < SoundManager::kEffectCount; ++i) {
        // Clears the sound of the previous round, so a size of exactly 1 proves that this call
        // started one sound.
        eng::AudioEngine::end();
        sound()->playSound(static_cast<Effect>(i));
        const auto s = sounds();
        ASSERT_EQ(s.size(), 1u) << i;
        EXPECT_EQ(s[0].file, files[static_cast<size_t>(i)]);
        EXPECT_FALSE(s[0].loop);
    }
    eng::AudioEngine::end();
    // The 14 effects are numbered 0 to 13, so 14 and -1 are the nearest values outside on either
    // side.
    for (int bad : {14, 15, 1000, -1, -14}) sound()->playSound(static_cast<Effect>(bad));
    EXPECT_TRUE(sounds().empty());
}

TEST_F(Sound, MusicLoopsAndRestartsWhenAskedAgain) {
    sound()->playMusic(Music::Boss2);
    auto s = sounds();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].file, "sounds/boss2.mp3");
    EXPECT_TRUE(s[0].loop);
    const int first = s[0].id;

    sound()->playMusic(Music::Boss2);
    s = sounds();
    // Still one sound: the earlier play was ended, not joined by a second.
    ASSERT_EQ(s.size(), 1u);
    EXPECT_NE(s[0].id, first);  // a new play from the start, not the old one left running

    sound()->playMusic(Music::Title);
    s = sounds();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].file, "sounds/title.mp3");

    // Outside the table nothing changes.
    sound()->playMusic(static_cast<Music>(8));
    sound()->playMusic(static_cast<Music>(-1));
    // Neither bad value, 8 just past the table nor -1 just before it, may stop the title track or
    // start another.
    ASSERT_EQ(sounds().size(), 1u);
    EXPECT_EQ(sounds()[0].file, "sounds/title.mp3");

    // A paused track stays in the engine's list with its flag set, while a stopped one leaves it,
    // so the pause is checked first.
    sound()->setMusicPause();
    EXPECT_TRUE(sounds()[0].paused);
    sound()->setMusicStop();
    EXPECT_TRUE(sounds().empty());
}

TEST_F(Sound, VolumesAreFractionsAndStartAtThePlayersDefault) {
    SoundPlayer* player = SoundPlayer::getInstance();
    // Read before any volume is set, so this is the starting value.
    EXPECT_FLOAT_EQ(player->getMusicVolume(), 0.3f);
    sound()->playMusic(Music::GameUI);
    sound()->setMusicVolume(0.f);
    EXPECT_FLOAT_EQ(player->getMusicVolume(), 0.f);
    // The change reaches the track that is already playing, not just the stored setting.
    EXPECT_FLOAT_EQ(sounds()[0].volume, 0.f);
    sound()->setSoundVolume(0.5f);
    EXPECT_FLOAT_EQ(player->getSoundVolume(), 0.5f);
}

TEST_F(Sound, FileNamesAreBoundedLookups) {
    EXPECT_STREQ(SoundManager::effectFile(Effect::Warning), "sounds/warning3.mp3");
    EXPECT_STREQ(SoundManager::musicFile(Music::SpeedBackground), "sounds/sudu2beijing.mp3");
    // The lookups answer null outside the tables, at the same bounds where playing does nothing.
    EXPECT_EQ(SoundManager::effectFile(static_cast<Effect>(14)), nullptr);
    EXPECT_EQ(SoundManager::musicFile(static_cast<Music>(8)), nullptr);
    EXPECT_EQ(SoundManager::musicFile(static_cast<Music>(-3)), nullptr);
}

}  // namespace
