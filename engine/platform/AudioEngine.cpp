#include "engine/platform/AudioEngine.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace eng {

namespace {

struct Entry {
    AudioEngine::Sound sound;
    std::function<void(int, const std::string&)> onFinish;
};

struct State {
    std::mutex mutex;
    // Ordered by id, which is start order.
    std::map<int, Entry> sounds;
    std::unordered_set<std::string> preloaded;
    std::unordered_set<std::string> reportedMissing;
    int nextId = 0;
};

State& state() {
    static State s;
    return s;
}

float clampVolume(float v) { return v != v ? 0.f : std::clamp(v, 0.f, 1.f); }

bool fileFound(State& s, const std::string& file) {
    if (!file.empty() && FileUtils::getInstance()->isFileExist(file)) return true;
    if (s.reportedMissing.insert(file).second) ENG_LOGW("AudioEngine: no sound file \"%s\"", file.c_str());
    return false;
}

}  // namespace

int AudioEngine::play2d(const std::string& filePath, bool loop, float volume) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!fileFound(s, filePath)) return INVALID_AUDIO_ID;
    const int id = s.nextId++;
    Entry& e = s.sounds[id];
    e.sound.id = id;
    e.sound.file = filePath;
    e.sound.loop = loop;
    e.sound.volume = clampVolume(volume);
    return id;
}

void AudioEngine::stop(int audioID) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.sounds.erase(audioID);
}

void AudioEngine::stopAll() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.sounds.clear();
}

void AudioEngine::pause(int audioID) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (auto it = s.sounds.find(audioID); it != s.sounds.end()) it->second.sound.paused = true;
}

void AudioEngine::resume(int audioID) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (auto it = s.sounds.find(audioID); it != s.sounds.end()) it->second.sound.paused = false;
}

void AudioEngine::pauseAll() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    for (auto& [id, e] : s.sounds) e.sound.paused = true;
}

void AudioEngine::resumeAll() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    for (auto& [id, e] : s.sounds) e.sound.paused = false;
}

void AudioEngine::setVolume(int audioID, float volume) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (auto it = s.sounds.find(audioID); it != s.sounds.end()) it->second.sound.volume = clampVolume(volume);
}

float AudioEngine::getVolume(int audioID) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto it = s.sounds.find(audioID);
    return it == s.sounds.end() ? 0.f : it->second.sound.volume;
}

void AudioEngine::setLoop(int audioID, bool loop) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (auto it = s.sounds.find(audioID); it != s.sounds.end()) it->second.sound.loop = loop;
}

bool AudioEngine::isLoop(int audioID) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto it = s.sounds.find(audioID);
    return it != s.sounds.end() && it->second.sound.loop;
}

AudioEngine::AudioState AudioEngine::getState(int audioID) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto it = s.sounds.find(audioID);
    if (it == s.sounds.end()) return AudioState::ERROR;
    return it->second.sound.paused ? AudioState::PAUSED : AudioState::PLAYING;
}

std::string AudioEngine::getFileName(int audioID) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto it = s.sounds.find(audioID);
    return it == s.sounds.end() ? std::string() : it->second.sound.file;
}

void AudioEngine::setFinishCallback(int audioID, std::function<void(int, const std::string&)> cb) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (auto it = s.sounds.find(audioID); it != s.sounds.end()) it->second.onFinish = std::move(cb);
}

bool AudioEngine::preload(const std::string& filePath) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!fileFound(s, filePath)) return false;
    s.preloaded.insert(filePath);
    return true;
}

void AudioEngine::uncache(const std::string& filePath) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.preloaded.erase(filePath);
    for (auto it = s.sounds.begin(); it != s.sounds.end();)
        it = it->second.sound.file == filePath ? s.sounds.erase(it) : std::next(it);
}

void AudioEngine::uncacheAll() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.preloaded.clear();
    s.sounds.clear();
}

void AudioEngine::end() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.sounds.clear();
    s.preloaded.clear();
    s.reportedMissing.clear();
}

std::vector<AudioEngine::Sound> AudioEngine::getSounds() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    std::vector<Sound> out;
    out.reserve(s.sounds.size());
    for (const auto& [id, e] : s.sounds) out.push_back(e.sound);
    return out;
}

void AudioEngine::finish(int audioID) {
    State& s = state();
    std::function<void(int, const std::string&)> cb;
    std::string file;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        auto it = s.sounds.find(audioID);
        if (it == s.sounds.end()) return;
        cb = std::move(it->second.onFinish);
        file = it->second.sound.file;
        s.sounds.erase(it);
    }
    // Outside the lock: the callback may start the next sound.
    if (cb) cb(audioID, file);
}

}  // namespace eng
