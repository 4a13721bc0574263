#pragma once
// One emitter definition of the emitter file: a gun, a hit box or a one-off effect. Read once
// at start-up by BulletManager and read-only afterwards.
#include <cstdint>
#include <string>
#include <vector>

namespace zelmo {

class DataInputStreamEx;

// What an emitter makes.
enum class BulletKind : int {
    Normal = 0,  // and every value not listed
    Missile = 1,
    Laser = 4,
    AtPlane = 5,
    AimNearest = 7,
    LateLock = 8,
    SlowOnHit = 9,
    Laser2 = 10,
    BurstOffScreen = 11,
};

// Bits of BulletEmitterM::flags; other bits carry no meaning.
enum EmitterFlag : int {
    LaunchAlongBullet = 0x2,
    AimOncePerWave = 0x4,
    Additive = 0x40,
    FacePlayer = 0x100,
    Piercing = 0x200,
    Shootable = 0x400,
    ShootableWhileAlive = 0x800,
};

// A range text "A" or "A+N": base A, and a spread of N either side drawn again at every use.
// Parsed once at load so that firing does not parse text.
struct RangeText {
    RangeText() = default;
    explicit RangeText(std::string text);

    // The base value A.
    int middle() const { return middle_; }
    // x unchanged without a '+'; else x - N + r with r drawn uniformly from [0, 2N).
    float apply(float x) const;

    std::string text;

private:
    int middle_ = 0;
    int spread_ = 0;
    bool hasSpread_ = false;
};

class BulletEmitterM {
public:
    // Reads the record's fields from the stream, which stands just after the record's name.
    // False when the stream ran out inside the record.
    bool initWithBin(DataInputStreamEx& in);

    // The range-text operations on raw text.
    static int getRandomMiddle(const std::string& text);
    static float getRandomValue(float x, const std::string& text);

    bool hasFlag(int flag) const { return (flags & flag) == flag; }

    int index = 0;  // position in the file
    std::string name;
    std::string aniName;  // empty when aniId is -1
    int aniId = -1;
    int firstDelay = 0;
    int life = 0;
    std::vector<int> dieEffects;
    int flags = 0;  // sign-extended from 16 bits
    BulletKind bulletKind = BulletKind::Normal;
    std::string bulletImage;  // with "bullets/" in front unless already inside or empty
    std::vector<int> projectileEffects;
    int attack = 0;
    int launchAngle = 0;  // unsigned 16 bits
    int launchDistance = 0;
    RangeText bulletCount;
    RangeText angle;
    RangeText spread;
    int waveCount = 0;
    RangeText waveInterval;
    RangeText shotsPerWave;
    RangeText shotInterval;
    int imageInfoIndex = 0;
    RangeText bulletLife;
    RangeText bulletSpeed;
    float targetSpeed = 0.f;  // units per frame
    int pausePlane = 0;
    int accelInterval = 0;
    float acceleration = 0.f;  // units per frame
    float scaleX = 1.f;
    float scaleY = 1.f;
    uint32_t color = 0xFFFFFFFFu;  // 0xAARRGGBB; all ones: no tint
    std::vector<int> motionEffects;  // numbers 0-7, ascending
    std::string dieSound;
    int shootAniId = -1;
    int emitAniId = -1;
    // Empty pieces dropped: sound file, number of plays, gap between plays in frames.
    std::vector<std::string> emitSound;

    static constexpr const char* kImagePrefix = "bullets/";
};

BulletKind bulletKindFromCode(int code);

}  // namespace zelmo
