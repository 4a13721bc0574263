/*
 * Plays, pauses, stops and finishes sounds through the static AudioEngine interface and checks the
 * ids, states, order and callbacks that result. The fixture gives each test a temporary folder
 * with three tiny files as the sole search path, and an engine that has been ended. Nothing here
 * waits for real playback: a sound ends when a test calls finish() or stop(), or when newer
 * one-shots push it out. The later tests fix the limit of 32 one-shots and the absence of
 * allocations in a steady stream.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "support/CountingNew.h"
#include "support/SvcTestUtil.h"

namespace {

using eng::AudioEngine;
using State = AudioEngine::AudioState;

class AudioTest : public ::testing::Test {
protected:
    // The FileUtils instance is dropped before the new search path is set, so no path or cached
    // lookup from an earlier test can answer for a file of this one.
    void SetUp() override {
        eng::FileUtils::destroyInstance();
        eng::FileUtils::getInstance()->setSearchPaths({dir.path()});
        ::mkdir(dir.file("sounds").c_str(), 0755);
        for (const char* f : {"sounds/title.mp3", "sounds/boss1.mp3", "sounds/hit.ogg"})
            svctest::writeFile(dir.file(f), "x");
        // The engine's state is static and outlives a test object, so it is ended here as well as
        // in TearDown(); the sound counts below rely on starting from none.
        AudioEngine::end();
    }
    void TearDown() override {
        AudioEngine::end();
        eng::FileUtils::destroyInstance();
    }
    // As a member, the folder exists before SetUp() runs and is destroyed after TearDown(), so the
    // engine has ended by the time its files go.
    svctest::TempDir dir;
};

TEST_F(AudioTest, KeepsWhatPlaysWithLoopAndVolume) {
    const int music = AudioEngine::play2d("sounds/title.mp3", true, 0.3f);
    const int hit = AudioEngine::play2d("sounds/hit.ogg", false, 2.f);
    ASSERT_NE(music, AudioEngine::INVALID_AUDIO_ID);
    ASSERT_NE(hit, music);
    // Sounds are listed in the order they were started, which is why index 0 is the music.
    const auto sounds = AudioEngine::getSounds();
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0].file, "sounds/title.mp3");
    EXPECT_TRUE(sounds[0].loop);
    EXPECT_FLOAT_EQ(sounds[0].volume, 0.3f);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(hit), 1.f);  // clamped
    AudioEngine::setVolume(music, 0.5f);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(music), 0.5f);
    EXPECT_EQ(AudioEngine::getState(music), State::PLAYING);

    AudioEngine::stop(hit);
    // ERROR is what getState() reports for an id that no longer belongs to a sound; a stopped
    // sound has no state of its own.
    EXPECT_EQ(AudioEngine::getState(hit), State::ERROR);
    EXPECT_EQ(AudioEngine::getSounds().size(), 1u);
    AudioEngine::stop(hit);  // twice is harmless
    AudioEngine::stop(12345);
}

TEST_F(AudioTest, PauseAllAndResumeAllAsTheAppLeavesAndReturns) {
    const int music = AudioEngine::play2d("sounds/boss1.mp3", true, 1.f);
    const int effect = AudioEngine::play2d("sounds/hit.ogg");
    // The effect is paused on its own before pauseAll(), yet resumeAll() sets it playing too: an
    // individual pause is not remembered across the pair.
    AudioEngine::pause(effect);
    AudioEngine::pauseAll();
    EXPECT_EQ(AudioEngine::getState(music), State::PAUSED);
    EXPECT_EQ(AudioEngine::getState(effect), State::PAUSED);
    AudioEngine::resumeAll();
    EXPECT_EQ(AudioEngine::getState(music), State::PLAYING);
    EXPECT_EQ(AudioEngine::getState(effect), State::PLAYING);
    AudioEngine::pause(music);
    AudioEngine::resume(music);
    EXPECT_EQ(AudioEngine::getState(music), State::PLAYING);
    AudioEngine::stopAll();
    EXPECT_TRUE(AudioEngine::getSounds().empty());
}

TEST_F(AudioTest, AMissingFileDoesNotPlayAndLogsOnce) {
    svctest::LogCapture log;
    EXPECT_EQ(AudioEngine::play2d("sounds/none.mp3"), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_TRUE(log.contains("sounds/none.mp3"));
    // The first failure has named the file. Clearing the capture lets the next check show that a
    // second attempt fails just the same but stays quiet.
    log.clear();
    EXPECT_EQ(AudioEngine::play2d("sounds/none.mp3"), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_FALSE(log.contains("sounds/none.mp3"));
    EXPECT_FALSE(AudioEngine::preload("sounds/none.mp3"));
    EXPECT_EQ(AudioEngine::play2d(""), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_TRUE(AudioEngine::getSounds().empty());
}

TEST_F(AudioTest, AFinishedSoundRunsItsCallbackWhichMayStartAnother) {
    const int first = AudioEngine::play2d("sounds/hit.ogg");
    int next = AudioEngine::INVALID_AUDIO_ID;
    std::vector<std::string> finished;
    AudioEngine::setFinishCallback(first, [&](int id, const std::string& file) {
        finished.push_back(file);
        EXPECT_EQ(id, first);
        next = AudioEngine::play2d("sounds/title.mp3", true);
    });
    // The callback runs inside finish(), so the engine has to cope with a new sound being started
    // while it is still ending the old one.
    AudioEngine::finish(first);
    EXPECT_EQ(finished, std::vector<std::string>{"sounds/hit.ogg"});
    EXPECT_EQ(AudioEngine::getState(first), State::ERROR);
    EXPECT_EQ(AudioEngine::getFileName(next), "sounds/title.mp3");
    // A stopped sound does not report finishing.
    AudioEngine::setFinishCallback(next, [&](int, const std::string&) { finished.push_back("stopped"); });
    AudioEngine::stop(next);
    EXPECT_EQ(finished.size(), 1u);
}

// The limit counts one-shots and leaves the loop out. Forty shots against 32 places end shots[0]
// to shots[7]; the boss sound then ends shots[8]. What remains is the music, shots[9] to shots[39]
// (31 sounds) and the boss sound: 33 in all.
TEST_F(AudioTest, PastThirtyTwoOneShotsTheOldestEndsAndLoopsStay) {
    const int music = AudioEngine::play2d("sounds/title.mp3", true);
    std::vector<int> shots, finished;
    for (int k = 0; k < 40; ++k) {
        shots.push_back(AudioEngine::play2d("sounds/hit.ogg"));
        // The callback is attached right after each play, so it is in place before any later shot
        // can push this one out.
        AudioEngine::setFinishCallback(shots.back(),
                                       [&finished](int id, const std::string&) { finished.push_back(id); });
    }
    EXPECT_EQ(finished, std::vector<int>(shots.begin(), shots.begin() + 8))
        << "the 33rd to 40th end the first eight";
    AudioEngine::play2d("sounds/boss1.mp3");
    EXPECT_EQ(finished.back(), shots[8]);
    const auto sounds = AudioEngine::getSounds();
    ASSERT_EQ(sounds.size(), 33u);
    EXPECT_EQ(sounds.front().id, music);
    EXPECT_EQ(sounds[1].id, shots[9]);
    EXPECT_EQ(sounds.back().file, "sounds/boss1.mp3");
    // Taking a sound out of the middle must leave the ids of its neighbours valid, hence the check
    // on shots[21].
    AudioEngine::stop(shots[20]);
    EXPECT_EQ(AudioEngine::getState(shots[20]), State::ERROR);
    EXPECT_EQ(AudioEngine::getState(shots[21]), State::PLAYING);
    EXPECT_EQ(AudioEngine::getSounds().size(), 32u);
}

// A battle's sounds take slots made with the engine: past the first lookup of each file, a
// steady stream of one-shots (and their paths, longer than a string's own buffer) allocates
// nothing.
TEST_F(AudioTest, OneShotsAfterTheFirstPlayOfTheirFilesTakeNoMemory) {
    const std::string longer = "sounds/a_rather_long_name_for_the_death_of_an_enemy_ship.ogg";
    svctest::writeFile(dir.file(longer), "x");
    // Both names are kept as string objects, because building a long one from a literal inside the
    // loop could itself allocate and spoil the count.
    const std::string hit = "sounds/hit.ogg";
    AudioEngine::play2d("sounds/title.mp3", true);
    AudioEngine::play2d(longer);
    AudioEngine::play2d(hit);
    const long before = counting_new::threadAllocations;
    // With 200 plays the limit of 32 is passed many times, so the count covers ending old sounds
    // as well as starting new ones. Multiples of 3 play the short name, the others the long one.
    for (int k = 0; k < 200; ++k) AudioEngine::play2d(k % 3 ? longer : hit);
    EXPECT_EQ(counting_new::threadAllocations - before, 0);
    EXPECT_EQ(AudioEngine::getSounds().size(), 33u);
}

}  // namespace
