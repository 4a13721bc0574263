#include "engine/platform/AudioEngine.h"

#include <algorithm>
#include <mutex>
#include <unordered_set>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace eng {

namespace {

struct Entry {
    AudioEngine::Sound sound;
    std::function<void(int, const std::string&)> onFinish;
};

// Without a decoder nothing ends by itself; a device mixes a few dozen voices at most, so
// past this many one-shot sounds the oldest ends as if it had played out, and a battle's
// shots do not pile up.
constexpr size_t kMaxOneShots = 32;
// Slots made when the engine first plays, each with room for a sound's path, so a battle's
// sounds take their slots without allocating (more come only with many loops at once).
constexpr size_t kSlotsReady = kMaxOneShots + 16;
constexpr size_t kPathRoom = 96;

struct State {
    std::mutex mutex;
    // The first `live` slots are the sounds, in id order, which is start order; the slots
    // after them keep their room for the next sounds.
    std::vector<Entry> slots;
    size_t live = 0;
    std::unordered_set<std::string> preloaded;
    // Hashes of the missing files already logged: a first miss in a battle takes no memory.
    std::vector<size_t> reportedMissing;
    int nextId = 0;

    State() {
        reportedMissing.reserve(64);
        slots.resize(kSlotsReady);
        for (Entry& e : slots) e.sound.file.reserve(kPathRoom);
    }

    Entry* begin() { return slots.data(); }
    Entry* end() { return slots.data() + live; }
    Entry* find(int id) {
        Entry* it =
            std::lower_bound(begin(), end(), id, [](const Entry& e, int v) { return e.sound.id < v; });
        return it != end() && it->sound.id == id ? it : nullptr;
    }
    Entry& add() {
        if (live == slots.size()) slots.emplace_back();
        return slots[live++];
    }
    // Moves the entry past the live ones, order kept.
    void erase(Entry* e) {
        std::rotate(e, e + 1, end());
        --live;
        Entry& gone = slots[live];
        gone.onFinish = nullptr;
        gone.sound.paused = false;
    }
    void clear() {
        while (live) erase(begin());
    }
};

State& state() {
    static State s;
    return s;
}

float clampVolume(float v) {
    return v != v ? 0.f : std::clamp(v, 0.f, 1.f);
}

bool fileFound(State& s, const std::string& file) {
    if (!file.empty() && FileUtils::getInstance()->isFileExist(file)) return true;
    const size_t hash = std::hash<std::string>{}(file);
    if (std::find(s.reportedMissing.begin(), s.reportedMissing.end(), hash) != s.reportedMissing.end())
        return false;
    s.reportedMissing.push_back(hash);
    ENG_LOGW("AudioEngine: no sound file \"%s\"", file.c_str());
    return false;
}

// Ends a sound as if its file had played out: out of the list, then its callback, outside the
// lock (it may start the next sound).
void finishSound(State& s, std::unique_lock<std::mutex>& lock, Entry* e) {
    std::function<void(int, const std::string&)> cb = std::move(e->onFinish);
    const int id = e->sound.id;
    std::string file = cb ? e->sound.file : std::string();
    s.erase(e);
    lock.unlock();
    if (cb) cb(id, file);
}

}  // namespace

int AudioEngine::play2d(const std::string& filePath, bool loop, float volume) {
    State& s = state();
    std::unique_lock<std::mutex> lock(s.mutex);
    if (!fileFound(s, filePath)) return INVALID_AUDIO_ID;
    const int id = s.nextId++;
    Entry& e = s.add();
    e.sound.id = id;
    e.sound.file = filePath;
    e.sound.loop = loop;
    e.sound.volume = clampVolume(volume);
    e.sound.paused = false;
    if (!loop) {
        Entry* oldest = nullptr;
        size_t oneShots = 0;
        for (Entry& o : s) {
            if (o.sound.loop) continue;
            if (!oldest) oldest = &o;
            ++oneShots;
        }
        if (oneShots > kMaxOneShots) finishSound(s, lock, oldest);
    }
    return id;
}

void AudioEngine::stop(int audioID) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (Entry* e = s.find(audioID)) s.erase(e);
}

void AudioEngine::stopAll() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.clear();
}

void AudioEngine::pause(int audioID) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (Entry* e = s.find(audioID)) e->sound.paused = true;
}

void AudioEngine::resume(int audioID) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (Entry* e = s.find(audioID)) e->sound.paused = false;
}

void AudioEngine::pauseAll() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    for (Entry& e : s) e.sound.paused = true;
}

void AudioEngine::resumeAll() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    for (Entry& e : s) e.sound.paused = false;
}

void AudioEngine::setVolume(int audioID, float volume) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (Entry* e = s.find(audioID)) e->sound.volume = clampVolume(volume);
}

float AudioEngine::getVolume(int audioID) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    const Entry* e = s.find(audioID);
    return e ? e->sound.volume : 0.f;
}

void AudioEngine::setLoop(int audioID, bool loop) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (Entry* e = s.find(audioID)) e->sound.loop = loop;
}

bool AudioEngine::isLoop(int audioID) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    const Entry* e = s.find(audioID);
    return e && e->sound.loop;
}

AudioEngine::AudioState AudioEngine::getState(int audioID) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    const Entry* e = s.find(audioID);
    if (!e) return AudioState::ERROR;
    return e->sound.paused ? AudioState::PAUSED : AudioState::PLAYING;
}

std::string AudioEngine::getFileName(int audioID) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    const Entry* e = s.find(audioID);
    return e ? e->sound.file : std::string();
}

void AudioEngine::setFinishCallback(int audioID, std::function<void(int, const std::string&)> cb) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (Entry* e = s.find(audioID)) e->onFinish = std::move(cb);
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
    for (size_t k = 0; k < s.live;) {
        if (s.slots[k].sound.file == filePath)
            s.erase(&s.slots[k]);
        else
            ++k;
    }
}

void AudioEngine::uncacheAll() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.preloaded.clear();
    s.clear();
}

void AudioEngine::end() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.clear();
    s.preloaded.clear();
    s.reportedMissing.clear();
}

std::vector<AudioEngine::Sound> AudioEngine::getSounds() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    std::vector<Sound> out;
    out.reserve(s.live);
    for (const Entry& e : s) out.push_back(e.sound);
    return out;
}

void AudioEngine::finish(int audioID) {
    State& s = state();
    std::unique_lock<std::mutex> lock(s.mutex);
    if (Entry* e = s.find(audioID)) finishSound(s, lock, e);
}

}  // namespace eng
