/*
 * Reads one emitter definition from the binary stream and handles its range texts, numbers written
 * as a base with an optional random spread. initWithBin takes the fields in stream order and
 * parses range texts into RangeText as they arrive, so that a later apply only has to draw a
 * number. The static functions do the same work on raw text, parsing at each call.
 */
#include "weapons/BulletEmitterM.h"

#include <algorithm>
#include <climits>

#include "data/DataInputStreamEx.h"
#include "data/ZelmoTools.h"
#include "weapons/BulletDataText.h"

namespace zelmo {

namespace {

struct RangeParts {
    int middle = 0;
    int spread = 0;
    // Kept apart from spread, because "5+0" has a plus sign and still goes through a draw, while
    // "5" does not.
    bool hasSpread = false;
};

// Splits at the first plus sign: "10+3" gives middle 10 and spread 3, while "10" gives middle 10
// and no spread.
RangeParts parseRange(const std::string& text) {
    RangeParts parts;
    const size_t plus = text.find('+');
    if (plus == std::string::npos) {
        parts.middle = bulletdata::toInteger(text);
        return parts;
    }
    parts.middle = bulletdata::toInteger(text.substr(0, plus));
    parts.spread = bulletdata::toInteger(text.substr(plus + 1));
    parts.hasSpread = true;
    return parts;
}

float spreadOf(float x, int spread) {
    // 2N is drawn in 64 bits so a huge spread cannot overflow.
    const int64_t width = std::clamp<int64_t>(2 * static_cast<int64_t>(spread), INT_MIN, INT_MAX);
    const int r = Tools::nextValue(static_cast<int>(width));
    // With x 10 and spread 3, r runs from 0 to 5 and the result from 7 to 12, so the upper end 13
    // is never reached.
    return x - static_cast<float>(spread) + static_cast<float>(r);
}

}  // namespace

RangeText::RangeText(std::string t) : text(std::move(t)) {
    // Parses the member, since the parameter has already been moved from.
    const RangeParts parts = parseRange(text);
    middle_ = parts.middle;
    spread_ = parts.spread;
    hasSpread_ = parts.hasSpread;
}

// Spreads the x it is given, not the stored base: "10+3" applied to 50 gives 47 to 52.
float RangeText::apply(float x) const { return hasSpread_ ? spreadOf(x, spread_) : x; }

int BulletEmitterM::getRandomMiddle(const std::string& text) { return parseRange(text).middle; }

float BulletEmitterM::getRandomValue(float x, const std::string& text) {
    const RangeParts parts = parseRange(text);
    return parts.hasSpread ? spreadOf(x, parts.spread) : x;
}

// Maps codes one by one instead of casting, so gaps such as 2, 3 or 6 become Normal rather than an
// unnamed enum value.
BulletKind bulletKindFromCode(int code) {
    switch (code) {
        case 1: return BulletKind::Missile;
        case 4: return BulletKind::Laser;
        case 5: return BulletKind::AtPlane;
        case 7: return BulletKind::AimNearest;
        case 8: return BulletKind::LateLock;
        case 9: return BulletKind::SlowOnHit;
        case 10: return BulletKind::Laser2;
        case 11: return BulletKind::BurstOffScreen;
        default: return BulletKind::Normal;
    }
}

// Each read advances the stream, so the order and width of the reads are the record format; moving
// or dropping one shifts every field after it.
bool BulletEmitterM::initWithBin(DataInputStreamEx& in) {
    aniName = in.readUTF();
    aniId = in.readShort();
    // The name has to be read even when the id then discards it.
    if (aniId == -1) aniName.clear();
    firstDelay = in.readShort();
    life = in.readInt();
    dieEffects = bulletdata::toIntList(in.readUTF());
    flags = in.readShort();
    bulletKind = bulletKindFromCode(in.readShort());
    bulletImage = in.readUTF();
    // The prefix is looked for anywhere in the path, not only at its start.
    if (!bulletImage.empty() && bulletImage.find(kImagePrefix) == std::string::npos)
        bulletImage.insert(0, kImagePrefix);
    projectileEffects = bulletdata::toIntList(in.readUTF());
    attack = in.readShort();
    // The cast drops the sign: a stored -1 becomes 65535.
    launchAngle = static_cast<uint16_t>(in.readShort());
    launchDistance = in.readShort();
    bulletCount = RangeText(in.readUTF());
    angle = RangeText(in.readUTF());
    spread = RangeText(in.readUTF());
    waveCount = in.readShort();
    waveInterval = RangeText(in.readUTF());
    shotsPerWave = RangeText(in.readUTF());
    shotInterval = RangeText(in.readUTF());
    imageInfoIndex = in.readShort();
    bulletLife = RangeText(in.readUTF());
    bulletSpeed = RangeText(in.readUTF());
    // Stored in tenths: 25 means 2.5. Acceleration below is treated alike.
    targetSpeed = static_cast<float>(in.readShort()) / 10.f;
    pausePlane = in.readShort();
    accelInterval = in.readShort();
    acceleration = static_cast<float>(in.readShort()) / 10.f;
    scaleX = bulletdata::toNumber(in.readUTF());
    scaleY = bulletdata::toNumber(in.readUTF());
    color = static_cast<uint32_t>(in.readInt());
    const int motion = in.readInt();
    // Turns the low eight bits into a list of bit numbers, so 5 gives 0 and 2. Higher bits are
    // ignored, and clearing first keeps a repeated read from appending.
    motionEffects.clear();
    for (int bit = 0; bit < 8; ++bit)
        if (motion & (1 << bit)) motionEffects.push_back(bit);
    dieSound = in.readUTF();
    shootAniId = in.readShort();
    // Read and dropped to keep the stream in step for emitAniId.
    in.readShort();
    emitAniId = in.readShort();
    emitSound.clear();
    for (std::string& piece : bulletdata::splitList(in.readUTF()))
        if (!piece.empty()) emitSound.push_back(std::move(piece));
    // Checked once at the end, so on false the fields may be only partly meaningful.
    return !in.hasOverrun();
}

}  // namespace zelmo
