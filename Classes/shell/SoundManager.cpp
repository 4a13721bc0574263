/*
 * Maps the game's effect and music identifiers to sound files and passes playback, stop, pause and
 * volume on to SoundPlayer. The two file tables are indexed by the enum values, and the lookup
 * functions check the range before the play functions use a name. No playback state is kept here.
 */
#include "shell/SoundManager.h"

#include "engine/base/Log.h"
#include "zelmoCore/SoundPlayer.h"

namespace {

// Position is the effect's numeric value, so a new effect needs its file at the matching index;
// reordering rows changes which sound plays.
constexpr const char* kEffectFiles[SoundManager::kEffectCount] = {
    "sounds/levelup.mp3",  "sounds/powerup.mp3",    "sounds/maxpower.mp3", "sounds/changeflyship.mp3",
    "sounds/warning3.mp3", "sounds/duangduang.mp3", "sounds/baoshi1.mp3",  "sounds/maifeiji.mp3",
    "sounds/huishou.mp3",  "sounds/hecheng.mp3",    "sounds/kaixiang.mp3", "sounds/diaogold.mp3",
    "sounds/takeoff.mp3",  "sounds/sudux2.mp3",
};

constexpr const char* kMusicFiles[SoundManager::kMusicCount] = {
    "sounds/title.mp3",    "sounds/gameui1.mp3", "sounds/gamein1.mp3", "sounds/gamein2.mp3",
    "sounds/endless1.mp3", "sounds/boss1.mp3",   "sounds/boss2.mp3",   "sounds/sudu2beijing.mp3",
};

}  // namespace

// A value outside the table gives null, which playSound takes as nothing to play.
const char* SoundManager::effectFile(SoundEffect effect) {
    const int i = static_cast<int>(effect);
    return i >= 0 && i < kEffectCount ? kEffectFiles[i] : nullptr;
}

const char* SoundManager::musicFile(MusicKind kind) {
    const int i = static_cast<int>(kind);
    return i >= 0 && i < kMusicCount ? kMusicFiles[i] : nullptr;
}

void SoundManager::playSound(SoundEffect effect) {
    if (const char* file = effectFile(effect))
        SoundPlayer::getInstance()->playSound(file, false, 1.f, nullptr);
}

// Unlike an effect, a track without a file is logged, and whatever was playing is left alone.
void SoundManager::playMusic(MusicKind kind) {
    const char* file = musicFile(kind);
    if (!file) {
        ENG_LOGW("no music track %d", static_cast<int>(kind));
        return;
    }
    // Forced, so asking for the current track starts it again from the beginning.
    SoundPlayer::getInstance()->playMusic(file, true, 1.f, nullptr, true);
}

void SoundManager::setMusicStop() {
    SoundPlayer::getInstance()->setMusicStop();
}

void SoundManager::setMusicPause() {
    SoundPlayer::getInstance()->setMusicPause();
}

// The settings sliders pass a fraction here, 0.5 for 50 percent.
void SoundManager::setMusicVolume(float volume) {
    SoundPlayer::getInstance()->setMusicVolume(volume);
}

void SoundManager::setSoundVolume(float volume) {
    SoundPlayer::getInstance()->setSoundVolume(volume);
}
