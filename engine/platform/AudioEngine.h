#pragma once
// Audio without a sound device: it keeps what is playing, paused or stopped, with file, loop
// and volume, so the game's sound code runs headless and tests can see what it asked for.
// A sound plays until it is stopped (there is no decoder, so nothing ends by itself) unless a
// test finishes it with `finish`, or, one-shot, it is the oldest of more than 32 one-shot sounds:
// that one ends as if it had played out.
#include <functional>
#include <string>
#include <vector>

namespace eng {

class AudioEngine {
public:
    static constexpr int INVALID_AUDIO_ID = -1;
    enum class AudioState { ERROR = -1, INITIALIZING, PLAYING, PAUSED };

    struct Sound {
        int id = INVALID_AUDIO_ID;
        std::string file;
        bool loop = false;
        float volume = 1.f;
        bool paused = false;
    };

    // Starts a sound; INVALID_AUDIO_ID (with a log line, once per file) when the file is not
    // found through the file utilities. Volume is clamped to [0, 1].
    static int play2d(const std::string& filePath, bool loop = false, float volume = 1.f);
    static void stop(int audioID);
    static void stopAll();
    static void pause(int audioID);
    static void resume(int audioID);
    static void pauseAll();
    static void resumeAll();
    static void setVolume(int audioID, float volume);
    static float getVolume(int audioID);
    static void setLoop(int audioID, bool loop);
    static bool isLoop(int audioID);
    static AudioState getState(int audioID);
    static std::string getFileName(int audioID);
    // Called when the sound ends by itself (not when it is stopped).
    static void setFinishCallback(int audioID, std::function<void(int, const std::string&)> cb);
    static bool preload(const std::string& filePath);
    static void uncache(const std::string& filePath);
    static void uncacheAll();
    // Stops everything and forgets all state.
    static void end();

    // What is sounding or paused, in start order.
    static std::vector<Sound> getSounds();
    // Ends a sound as if its file had played out: its finish callback runs (a looping sound
    // ends too). For tests.
    static void finish(int audioID);
};

}  // namespace eng
