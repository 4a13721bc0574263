/*
 * Plays effects and a single music track through the audio engine, setting each volume as kind
 * volume x caller's factor x the file's gain. The gains come from a JSON sound list, and files not
 * listed play at gain 1. The music's play id, file name and factor are remembered, so that later
 * volume, switch and resume calls can work out the track's volume afresh. Effects are not tracked
 * here, so their volume is fixed when they start.
 */
#include "zelmoCore/SoundPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/AudioEngine.h"
#include "zelmoCore/JsonData.h"

namespace {
constexpr const char* kWho = "SoundPlayer";

// Maps NaN and infinities to silence, since std::clamp would let a NaN through to the engine.
float clampVolume(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f;
}
}  // namespace

bool SoundListFile::parse(std::string_view text, SoundListFile& out, std::string& why) {
    using namespace zelmo_json;
    return readInto(text, out, why, [](const Value& doc, SoundListFile& list, Problem& problem) {
        const auto* items = getArray(doc, "sounds", problem);
        if (!items) return;
        for (const auto& s : items->GetArray()) {
            std::string file = getString(s, "file", problem);
            SoundListEntry entry;
            entry.gain = getFloat(s, "gain", problem, false, 1.f);
            entry.music = getBool(s, "music", problem, false, false);
            if (problem.any()) return;
            // The range test is written as a negation so that a NaN gain, for which both
            // comparisons are false, is refused too.
            if (file.empty() || !(entry.gain >= 0.f && entry.gain <= 1.f)) {
                problem.set("sound \"" + file + "\" needs a file and a gain of 0..1");
                return;
            }
            // emplace leaves an existing entry alone and reports false, which is how a duplicate
            // is noticed.
            if (!list.sounds.emplace(std::move(file), entry).second) {
                problem.set("a sound file is listed twice");
                return;
            }
        }
    });
}

bool SoundPlayer::initWithFile(const std::string& path) {
    // Cleared before reading, so a failed read leaves no gains from an earlier list behind.
    list_ = {};
    const auto text = zelmo_json::readFileOrLog(kWho, path);
    return text && loadFromText(*text, path);
}

bool SoundPlayer::loadFromText(std::string_view text, const std::string& source) {
    list_ = {};
    return zelmo_json::parseOrLog(kWho, source, text, list_, &SoundListFile::parse);
}

float SoundPlayer::gainOf(const std::string& file) const {
    auto it = list_.sounds.find(file);
    return it == list_.sounds.end() ? 1.f : it->second.gain;
}

int SoundPlayer::playSound(const std::string& file, bool loop, float volumeFactor, const void* /*profile*/) {
    if (!soundOn_ || file.empty()) return -1;
    // With the starting volume 0.3, factor 1 and a gain of 0.5 the effect plays at 0.15.
    return eng::AudioEngine::play2d(file, loop, clampVolume(soundVolume_ * volumeFactor * gainOf(file)));
}

void SoundPlayer::stopSound(int id) {
    // The music's id is refused here; only the music methods may stop the track, as they also
    // reset its remembered state.
    if (id != eng::AudioEngine::INVALID_AUDIO_ID && id != musicId_) eng::AudioEngine::stop(id);
}

void SoundPlayer::stopAllSounds() {
    for (const auto& s : eng::AudioEngine::getSounds())
        if (s.id != musicId_) eng::AudioEngine::stop(s.id);
}

void SoundPlayer::playMusic(const std::string& file, bool loop, float volumeFactor, const void* /*profile*/,
                            bool force) {
    // A paused or muted track counts as playing too, and its old factor stays. Only a track in the
    // ERROR state is started again without `force`.
    if (!force && file == musicFile_ && musicId_ != eng::AudioEngine::INVALID_AUDIO_ID &&
        eng::AudioEngine::getState(musicId_) != eng::AudioEngine::AudioState::ERROR)
        return;
    // Comes before the empty-name check, so playMusic("") just ends the current track.
    setMusicStop();
    if (file.empty()) return;
    musicFile_ = file;
    musicFactor_ = volumeFactor;
    // While music is off the track still starts, silent, so switching music on brings it back.
    const float volume = musicOn_ ? clampVolume(musicVolume_ * musicFactor_ * gainOf(file)) : 0.f;
    musicId_ = eng::AudioEngine::play2d(file, loop, volume);
}

void SoundPlayer::setMusicStop() {
    if (musicId_ != eng::AudioEngine::INVALID_AUDIO_ID) eng::AudioEngine::stop(musicId_);
    musicId_ = eng::AudioEngine::INVALID_AUDIO_ID;
    musicFile_.clear();
}

void SoundPlayer::setMusicPause() {
    if (!musicOn_ || musicId_ == eng::AudioEngine::INVALID_AUDIO_ID) return;
    eng::AudioEngine::setVolume(musicId_, 0.f);
    eng::AudioEngine::pause(musicId_);
}

void SoundPlayer::setMusicResume() {
    if (!musicOn_ || musicId_ == eng::AudioEngine::INVALID_AUDIO_ID) return;
    // Pausing set the volume to 0, so it is worked out again before the track goes on.
    eng::AudioEngine::setVolume(musicId_, clampVolume(musicVolume_ * musicFactor_ * gainOf(musicFile_)));
    eng::AudioEngine::resume(musicId_);
}

void SoundPlayer::setMusicVolume(float volume) {
    // A volume given while music is off is dropped, not saved for later.
    if (!musicOn_) return;
    musicVolume_ = clampVolume(volume);
    if (musicId_ != eng::AudioEngine::INVALID_AUDIO_ID)
        eng::AudioEngine::setVolume(musicId_, clampVolume(musicVolume_ * musicFactor_ * gainOf(musicFile_)));
}

void SoundPlayer::setSoundVolume(float volume) {
    if (soundOn_) soundVolume_ = clampVolume(volume);
}

void SoundPlayer::setMusicCanPlay(bool on) {
    musicOn_ = on;
    // Switching off only mutes: the track keeps its id and musicVolume_ is untouched, so switching
    // on can restore the same level.
    if (musicId_ != eng::AudioEngine::INVALID_AUDIO_ID)
        eng::AudioEngine::setVolume(musicId_,
                                    on ? clampVolume(musicVolume_ * musicFactor_ * gainOf(musicFile_)) : 0.f);
}

void SoundPlayer::setSoundCanPlay(bool on) {
    // Gates later playSound calls only; effects already started play on.
    soundOn_ = on;
}

void SoundPlayer::preloadMusic(const std::string& file) {
    eng::AudioEngine::preload(file);
}
void SoundPlayer::preloadSound(const std::string& file) {
    eng::AudioEngine::preload(file);
}
