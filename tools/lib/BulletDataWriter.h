#pragma once
// Writes the two bullet data files, "Scene/bulletParticals.bin" (emitters) and
// "Scene/bulletGroups.bin" (groups), field by field as the game reads them, from records built
// in code or from the readable sources content/bullets/*.json.
//
// Records hold the file's own values (texts as text, 16-bit fields as ints), so tests can also
// write what the design tool never would. Reserved fields are written as 0.
#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct BulletEmitterRecord {
    std::string name;
    std::string aniName;
    int aniId = -1;
    int firstDelay = 1;
    int life = 1;
    std::string dieEffects;  // list text of emitter indices
    int flags = 0;           // 16 bits
    int bulletKind = 0;
    std::string bulletImage;
    std::string projectileEffects;  // list text
    int attack = 0;
    int launchAngle = 0;  // 0-65535
    int launchDistance = 0;
    std::string bulletCount = "1";  // range texts
    std::string angle = "0";
    std::string spread = "0";
    int waveCount = -1;
    std::string waveInterval = "10";
    std::string shotsPerWave = "1";
    std::string shotInterval = "0";
    int imageInfoIndex = 0;
    std::string bulletLife = "0";
    std::string bulletSpeed = "100";
    int targetSpeed = 0;  // tenths
    int pausePlane = 0;
    int accelInterval = 0;
    int acceleration = 0;  // tenths
    std::string scaleX = "1";
    std::string scaleY = "1";
    std::uint32_t color = 0xFFFFFFFFu;
    int motionEffects = 0;  // bit set
    std::string dieSound;
    int shootAniId = -1;
    int emitAniId = -1;
    std::string emitSound;  // list text
};

struct BulletConditionRecord {
    int prop = -1;  // -1: absent
    int compare = 0;
    std::string value = "0";
};

struct BulletRuleRecord {
    BulletConditionRecord conditions[2];
    int prop = 0;
    int mode = 0;
    std::string target = "0";
    int duration = 0;
    int easing = 0;
};

struct BulletScriptGroupRecord {
    std::vector<BulletRuleRecord> rules;
};

struct BulletEntryRecord {
    std::string emitter;
    int x = 0;
    int y = 0;
    std::string movable = "true";
    std::string startInactive = "false";
    std::string isMain = "false";
    std::vector<BulletScriptGroupRecord> scripts;
};

struct BulletGroupRecord {
    std::string name;
    std::vector<BulletScriptGroupRecord> scripts;
    std::vector<BulletEntryRecord> entries;
    std::string dieEffects;
    std::string dieSound;
};

struct BulletDataSource {
    std::vector<BulletEmitterRecord> emitters;
    std::vector<BulletGroupRecord> groups;
};

// One record each, appended to `out`; the emitter record starts with its name.
void writeEmitterRecord(std::vector<std::uint8_t>& out, const BulletEmitterRecord& record);
void writeScriptGroups(std::vector<std::uint8_t>& out, const std::vector<BulletScriptGroupRecord>& groups);
void writeGroupRecord(std::vector<std::uint8_t>& out, const BulletGroupRecord& record);

// Whole files: a 16-bit record count, then the records.
std::vector<std::uint8_t> writeEmitterFile(const std::vector<BulletEmitterRecord>& emitters);
std::vector<std::uint8_t> writeGroupFile(const std::vector<BulletGroupRecord>& groups);

// Adds the emitters and groups of one JSON source (see docs/FORMATS.md). False with a reason
// when the source is malformed.
bool addBulletJson(const std::string& json, BulletDataSource& into, std::string& error);

}  // namespace tools
