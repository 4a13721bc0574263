#pragma once
// The framework's audio player over the engine's audio engine: effects and one music track,
// each kind with its own volume and on/off switch. Both start on, at volume 0.3. The sound
// list ("Scene/music.bin") gives the known sound files a gain that scales their volume.
#include <map>
#include <string>
#include <string_view>

#include "zelmoCore/SingletonT.h"

struct SoundListEntry {
    float gain = 1.f;
    bool music = false;
    bool operator==(const SoundListEntry&) const = default;
};

// The sound list; also what the writer in tools/ takes.
struct SoundListFile {
    std::map<std::string, SoundListEntry> sounds;  // file -> entry
    bool operator==(const SoundListFile&) const = default;

    static bool parse(std::string_view text, SoundListFile& out, std::string& why);
};

class SoundPlayer {
public:
    static SoundPlayer* getInstance() { return SingletonT<SoundPlayer>::getInstance(); }

    bool initWithFile(const std::string& path);
    bool loadFromText(std::string_view text, const std::string& source);
    const SoundListFile& getSoundList() const { return list_; }

    // Starts an effect at the effect volume x factor x the file's gain while effects are on;
    // answers the engine's play id, or -1 when nothing started.
    int playSound(const std::string& file, bool loop = false, float volumeFactor = 1.f,
                  const void* profile = nullptr);
    void stopSound(int id);
    void stopAllSounds();
    // Stops the current track and starts `file` at the music volume x factor (silent while
    // music is off). Without `force`, the track already playing is left as it is.
    void playMusic(const std::string& file, bool loop = true, float volumeFactor = 1.f,
                   const void* profile = nullptr, bool force = false);
    void setMusicStop();
    // Silences and pauses the current track while music is on.
    void setMusicPause();
    void setMusicResume();

    // Each stores its volume (0..1) only while its kind is on; the music volume applies to the
    // current track at once, the effect volume to later effects.
    void setMusicVolume(float volume);
    void setSoundVolume(float volume);
    float getMusicVolume() const { return musicVolume_; }
    float getSoundVolume() const { return soundVolume_; }

    void setMusicCanPlay(bool on);
    void setSoundCanPlay(bool on);
    bool getMusicCanPlay() const { return musicOn_; }
    bool getSoundCanPlay() const { return soundOn_; }

    void preloadMusic(const std::string& file);
    void preloadSound(const std::string& file);

    const std::string& getCurrentMusic() const { return musicFile_; }
    int getCurrentMusicId() const { return musicId_; }

private:
    float gainOf(const std::string& file) const;

    SoundListFile list_;
    float musicVolume_ = 0.3f;
    float soundVolume_ = 0.3f;
    bool musicOn_ = true;
    bool soundOn_ = true;
    std::string musicFile_;
    int musicId_ = -1;
    float musicFactor_ = 1.f;
};
