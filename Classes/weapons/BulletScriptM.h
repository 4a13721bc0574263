#pragma once
// Bullet-script records of the group file: a script group is a list of rules, each testing up
// to two numbered properties of its holder and then setting or easing another one.
#include <cstdint>
#include <vector>

namespace zelmo {

class DataInputStreamEx;

enum class BulletScriptCompare : uint8_t {
    Greater = 0,
    Equal = 1,
    Less = 2,
    // any other value: the condition fails
};

enum class BulletScriptMode : int8_t {
    SetTo = 0,
    AddBy = 1,
    SubtractBy = 2,
    // any other value: ease to the target, as SetTo without the screen adjustment
};

enum class PropEasingKind : uint8_t {
    Linear = 0,  // and every value not listed
    Immediate = 1,
    EaseInOut = 2,
};

class BulletScriptM {
public:
    struct Condition {
        int prop = 0;
        BulletScriptCompare compare = BulletScriptCompare::Greater;
        float value = 0.f;
    };

    // Reads one rule at the stream's position. False when the stream ran out inside it.
    bool initWithBin(DataInputStreamEx& in);

    // Present conditions in file order; an absent first one lets the second move up.
    Condition conditions[2];
    int conditionCount = 0;
    int prop = 0;
    BulletScriptMode mode = BulletScriptMode::SetTo;
    float target = 0.f;
    int duration = 0;
    PropEasingKind easing = PropEasingKind::Linear;
};

class BulletScriptGroupM {
public:
    // Reads one script group; a negative rule count reads no rules. False when the stream ran
    // out inside it.
    bool initWithBin(DataInputStreamEx& in);

    std::vector<BulletScriptM> scripts;
};

// Reads a count (int16) and that many script groups; a count below 1 reads none.
bool readScriptGroups(DataInputStreamEx& in, std::vector<BulletScriptGroupM>& out);

}  // namespace zelmo
