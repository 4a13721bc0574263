#pragma once
// The game's named sounds and music tracks, played through the framework's SoundPlayer.
#include "zelmoCore/SingletonT.h"

class SoundManager {
public:
    enum class SoundEffect : int {
        LevelUp = 0,
        PowerUp = 1,
        MaxPower = 2,
        ChangeFlyShip = 3,
        Warning = 4,
        Duang = 5,
        Gem = 6,
        BuyPlane = 7,
        Recycle = 8,
        Compose = 9,
        OpenBox = 10,
        DropGold = 11,
        TakeOff = 12,
        SpeedX2 = 13,
    };
    enum class MusicKind : int {
        Title = 0,
        GameUI = 1,
        GameIn1 = 2,
        GameIn2 = 3,
        Endless = 4,
        Boss1 = 5,
        Boss2 = 6,
        SpeedBackground = 7,
    };

    static constexpr int kEffectCount = 14;
    static constexpr int kMusicCount = 8;

    static SoundManager* getInstance() { return SingletonT<SoundManager>::getInstance(); }

    // Plays the effect once; values outside the table do nothing.
    void playSound(SoundEffect effect);
    // Starts the track looping from its beginning, even when it is already playing; values
    // outside the table do nothing (with a log line).
    void playMusic(MusicKind kind);
    void setMusicStop();
    void setMusicPause();
    // 0.0 to 1.0.
    void setMusicVolume(float volume);
    void setSoundVolume(float volume);

    // The file of an effect or track; null outside the tables.
    static const char* effectFile(SoundEffect effect);
    static const char* musicFile(MusicKind kind);
};
