// The audio player: initial volumes, switches, the music track rules and the list's gains.
#include <gtest/gtest.h>

#include "engine/platform/AudioEngine.h"
#include "support/FwTestSupport.h"
#include "tools/lib/CoreFormatWriters.h"
#include "zelmoCore/SoundPlayer.h"

namespace {

// Gives each test a stopped audio engine, four stub sound files and a sound list on disk.
// GoogleTest builds a new fixture per test, so each gets its own player; the engine is shared by
// the whole process and has to be ended by hand before and after.
class SoundPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::AudioEngine::end();
        for (const char* f : {"sounds/a.mp3", "sounds/b.mp3", "sounds/m.mp3", "sounds/n.mp3"})
            data.write(f, "ID3");
        SoundListFile list;
        // Only b.mp3 is listed, with gain 0.5; a.mp3 stays out of the list to show the volume of
        // an unlisted file.
        list.sounds = {{"sounds/b.mp3", {0.5f, false}}};
        data.write("Scene/music.bin", writers::soundList(list));
    }
    void TearDown() override { eng::AudioEngine::end(); }

    static float volumeOf(int id) { return eng::AudioEngine::getVolume(id); }

    // Declared before the player, so the search path is already set when the player is built and
    // the folder outlives it.
    fwtest::TempData data{"sound"};
    SoundPlayer player;
};

TEST_F(SoundPlayerTest, StartsOnAtPointThreeAndAppliesGains) {
    ASSERT_TRUE(player.initWithFile("Scene/music.bin"));
    EXPECT_TRUE(player.getMusicCanPlay());
    EXPECT_TRUE(player.getSoundCanPlay());
    EXPECT_FLOAT_EQ(player.getMusicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(player.getSoundVolume(), 0.3f);
    // Not in the list and no volume given, so the base volume 0.3 comes through unchanged.
    EXPECT_FLOAT_EQ(volumeOf(player.playSound("sounds/a.mp3")), 0.3f);
    EXPECT_FLOAT_EQ(volumeOf(player.playSound("sounds/b.mp3", false, 2.f)), 0.3f);  // 0.3 x 2 x 0.5
}

TEST_F(SoundPlayerTest, SwitchesGateVolumesAndEffects) {
    player.setSoundCanPlay(false);
    // With the switch off no sound starts, and -1 takes the place of an id.
    EXPECT_EQ(player.playSound("sounds/a.mp3"), -1);
    player.setSoundVolume(0.9f);  // ignored while off
    player.setSoundCanPlay(true);
    EXPECT_FLOAT_EQ(player.getSoundVolume(), 0.3f);
    player.setSoundVolume(0.5f);
    EXPECT_FLOAT_EQ(player.getSoundVolume(), 0.5f);

    player.playMusic("sounds/m.mp3");
    const int id = player.getCurrentMusicId();
    player.setMusicVolume(0.f);
    EXPECT_FLOAT_EQ(volumeOf(id), 0.f);
    player.setMusicCanPlay(false);
    player.setMusicVolume(0.8f);  // ignored while off
    // Switching back on keeps the 0 set before, not the start value 0.3 or the ignored 0.8.
    player.setMusicCanPlay(true);
    EXPECT_FLOAT_EQ(player.getMusicVolume(), 0.f);
}

TEST_F(SoundPlayerTest, MusicRestartsOnlyWhenForcedOrChanged) {
    player.playMusic("sounds/m.mp3", true, 1.f, nullptr, false);
    const int first = player.getCurrentMusicId();
    player.playMusic("sounds/m.mp3", true, 1.f, nullptr, false);
    EXPECT_EQ(player.getCurrentMusicId(), first);
    player.playMusic("sounds/m.mp3", true, 1.f, nullptr, true);
    // Forcing starts the same file again under a new id.
    EXPECT_NE(player.getCurrentMusicId(), first);
    player.playMusic("sounds/n.mp3");
    EXPECT_EQ(player.getCurrentMusic(), "sounds/n.mp3");
    EXPECT_EQ(eng::AudioEngine::getSounds().size(), 1u);  // one track at a time

    player.setMusicPause();
    EXPECT_EQ(eng::AudioEngine::getState(player.getCurrentMusicId()), eng::AudioEngine::AudioState::PAUSED);
    player.setMusicStop();
    EXPECT_TRUE(eng::AudioEngine::getSounds().empty());
    EXPECT_EQ(player.getCurrentMusic(), "");
}

}  // namespace
