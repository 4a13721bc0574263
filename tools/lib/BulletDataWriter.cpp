/*
 * Turns JSON sources into bullet records, and bullet records into the big-endian bytes of the two
 * data files. addBulletJson parses a source and hands each element to readEmitter or readGroup,
 * which fill a record through Fields and translate names to enum numbers with the tables below.
 * The write functions append the fields of a record one after another, without tags, so the order
 * of the calls is the file format. The two halves share only the record structs, so records built
 * in code can be written without any JSON. Reading stops at the first bad element with a reason in
 * `error`; writing does no range checks.
 */
#include "tools/lib/BulletDataWriter.h"

#include <rapidjson/document.h>

#include <cmath>
#include <cstdio>
#include <utility>

#include "tools/lib/BigEndian.h"
#include "tools/lib/JsonFields.h"
#include "weapons/BulletEmitterM.h"
#include "weapons/BulletScriptM.h"
#include "weapons/ScriptProps.h"

namespace tools {

// Serves both a group's own scripts and those of each entry. An empty list still writes its count,
// two zero bytes, because the reader finds the next field by position only.
void writeScriptGroups(std::vector<std::uint8_t>& out, const std::vector<BulletScriptGroupRecord>& groups) {
    BigEndian w{out};
    w.i16(static_cast<int>(groups.size()));
    for (const BulletScriptGroupRecord& g : groups) {
        // Two reserved numbers ahead of the rule count; they hold the place of fields the record
        // does not have.
        w.i16(0);
        w.i16(0);
        w.i16(static_cast<int>(g.rules.size()));
        for (const BulletRuleRecord& r : g.rules) {
            // Both condition slots are written, used or not, so a rule has a fixed number of
            // fields. An absent one is the prop -1 (FF FF), compare 0 and the text "0" (00 01 30),
            // seven bytes in all.
            for (const BulletConditionRecord& c : r.conditions) {
                w.i16(c.prop);
                w.i16(c.compare);
                w.utf(c.value);
            }
            // Reserved number between the conditions and the rule's own prop; another one closes
            // the rule.
            w.i16(0);
            w.i16(r.prop);
            w.i16(r.mode);
            w.utf(r.target);
            w.i16(r.duration);
            w.i16(r.easing);
            w.i16(0);
        }
    }
}

// Texts vary in length, so nothing in a record sits at a fixed offset: leaving out, adding or
// swapping one call shifts all that follows. The widths matter as much as the order; life, color
// and motionEffects take four bytes, the other numbers two.
void writeEmitterRecord(std::vector<std::uint8_t>& out, const BulletEmitterRecord& e) {
    BigEndian w{out};
    w.utf(e.name);
    w.utf(e.aniName);
    w.i16(e.aniId);
    w.i16(e.firstDelay);
    w.i32(e.life);
    w.utf(e.dieEffects);
    w.i16(e.flags);
    w.i16(e.bulletKind);
    w.utf(e.bulletImage);
    w.utf(e.projectileEffects);
    w.i16(e.attack);
    // Angles run to 65535, beyond a signed 16-bit number. i16 keeps the low 16 bits, so 40000 is
    // stored as 9C 40 and has to be read back as unsigned.
    w.i16(e.launchAngle);
    w.i16(e.launchDistance);
    w.utf(e.bulletCount);
    w.utf(e.angle);
    w.utf(e.spread);
    w.i16(e.waveCount);
    w.utf(e.waveInterval);
    w.utf(e.shotsPerWave);
    w.utf(e.shotInterval);
    w.i16(e.imageInfoIndex);
    w.utf(e.bulletLife);
    w.utf(e.bulletSpeed);
    // Already in tenths, as is the acceleration below: 25 stands for 2.5.
    w.i16(e.targetSpeed);
    w.i16(e.pausePlane);
    w.i16(e.accelInterval);
    w.i16(e.acceleration);
    w.utf(e.scaleX);
    w.utf(e.scaleY);
    w.u32(e.color);
    w.i32(e.motionEffects);
    w.utf(e.dieSound);
    w.i16(e.shootAniId);
    // Reserved number between the two animation ids.
    w.i16(0);
    w.i16(e.emitAniId);
    w.utf(e.emitSound);
}

// The entries sit in the middle of the record, so dieEffects and dieSound can be reached only
// after reading each entry with its scripts.
void writeGroupRecord(std::vector<std::uint8_t>& out, const BulletGroupRecord& g) {
    BigEndian w{out};
    w.utf(g.name);
    writeScriptGroups(out, g.scripts);
    w.i16(static_cast<int>(g.entries.size()));
    for (const BulletEntryRecord& e : g.entries) {
        w.utf(e.emitter);
        w.i16(e.x);
        w.i16(e.y);
        // The three switches are stored as texts, not as bytes: "true" takes six bytes, two for
        // the length and four for the letters.
        w.utf(e.movable);
        w.utf(e.startInactive);
        w.utf(e.isMain);
        writeScriptGroups(out, e.scripts);
    }
    w.utf(g.dieEffects);
    w.utf(g.dieSound);
}

// The count is 16 bits wide and comes first; an empty list gives a file of just two zero bytes.
std::vector<std::uint8_t> writeEmitterFile(const std::vector<BulletEmitterRecord>& emitters) {
    return countedFile(emitters, writeEmitterRecord);
}

std::vector<std::uint8_t> writeGroupFile(const std::vector<BulletGroupRecord>& groups) {
    return countedFile(groups, writeGroupRecord);
}

// ---------------------------------------------------------------------------------------------
// JSON sources

namespace {

// Makes one row of a name table. The explicit cast also accepts scoped enums, which do not turn
// into int by themselves.
template <typename E>
std::pair<const char*, int> named(const char* name, E value) {
    return {name, static_cast<int>(value)};
}

// Like the other tables, built on the first call and kept for the whole run, so the returned
// reference stays valid.
const Names& flagNames() {
    using zelmo::EmitterFlag;
    static const Names names{{"LaunchAlongBullet", EmitterFlag::LaunchAlongBullet},
                             {"AimOncePerWave", EmitterFlag::AimOncePerWave},
                             {"Additive", EmitterFlag::Additive},
                             {"FacePlayer", EmitterFlag::FacePlayer},
                             {"Piercing", EmitterFlag::Piercing},
                             {"Shootable", EmitterFlag::Shootable},
                             {"ShootableWhileAlive", EmitterFlag::ShootableWhileAlive}};
    return names;
}

const Names& kindNames() {
    using zelmo::BulletKind;
    static const Names names{named("Normal", BulletKind::Normal),         named("Missile", BulletKind::Missile),
                             named("Laser", BulletKind::Laser),           named("AtPlane", BulletKind::AtPlane),
                             named("AimNearest", BulletKind::AimNearest), named("LateLock", BulletKind::LateLock),
                             named("SlowOnHit", BulletKind::SlowOnHit),   named("Laser2", BulletKind::Laser2),
                             named("BurstOffScreen", BulletKind::BurstOffScreen)};
    return names;
}

// The motion effects run on each new bullet, by bit number.
const Names& motionNames() {
    static const Names names{{"Blink", 0},  {"Spin", 1},    {"Pulse", 2},   {"ShrinkIn", 3},
                             {"GrowIn", 4}, {"WidenIn", 5}, {"FadeOut", 6}, {"SpinFast", 7}};
    return names;
}

const Names& compareNames() {
    using zelmo::BulletScriptCompare;
    static const Names names{named("Greater", BulletScriptCompare::Greater), named("Equal", BulletScriptCompare::Equal),
                             named("Less", BulletScriptCompare::Less)};
    return names;
}

const Names& modeNames() {
    using zelmo::BulletScriptMode;
    static const Names names{named("SetTo", BulletScriptMode::SetTo), named("AddBy", BulletScriptMode::AddBy),
                             named("SubtractBy", BulletScriptMode::SubtractBy)};
    return names;
}

const Names& easingNames() {
    using zelmo::PropEasingKind;
    static const Names names{named("Linear", PropEasingKind::Linear), named("Immediate", PropEasingKind::Immediate),
                             named("EaseInOut", PropEasingKind::EaseInOut)};
    return names;
}

// For the scripts of a group's entries. Some names, such as "PosX" and "ScriptTick", are also in
// groupPropNames, but each table takes its numbers from its own enum, so the two must not be
// exchanged.
const Names& emitterPropNames() {
    using P = zelmo::EmitterProp;
    static const Names names{
        named("ScriptTick", P::ScriptTick),       named("PosX", P::PosX),
        named("PosY", P::PosY),                   named("LifeOrHp", P::LifeOrHp),
        named("LaunchDistance", P::LaunchDistance), named("LaunchAngle", P::LaunchAngle),
        named("BulletsPerShot", P::BulletsPerShot), named("Angle", P::Angle),
        named("Spread", P::Spread),               named("WaveCount", P::WaveCount),
        named("WaveInterval", P::WaveInterval),   named("ShotsPerWave", P::ShotsPerWave),
        named("ShotInterval", P::ShotInterval),   named("Reserved13", P::Reserved13),
        named("BulletLife", P::BulletLife),       named("BulletSpeed", P::BulletSpeed),
        named("Reserved16", P::Reserved16),       named("PausePlane", P::PausePlane),
        named("BulletScaleX", P::BulletScaleX),   named("BulletScaleY", P::BulletScaleY),
        named("BulletRed", P::BulletRed),         named("BulletGreen", P::BulletGreen),
        named("BulletBlue", P::BulletBlue),       named("BulletOpacity", P::BulletOpacity),
        named("Animation", P::Animation),         named("GroupVarA", P::GroupVarA),
        named("HpPerMille", P::HpPerMille),       named("GroupVarB", P::GroupVarB)};
    return names;
}

// For the scripts of the group itself.
const Names& groupPropNames() {
    using P = zelmo::GroupProp;
    static const Names names{named("ScriptTick", P::ScriptTick),
                             named("PosX", P::PosX),
                             named("PosY", P::PosY),
                             named("Rotation", P::Rotation),
                             named("Speed", P::Speed),
                             named("ActivateEmitter", P::ActivateEmitter),
                             named("DeactivateEmitter", P::DeactivateEmitter),
                             named("VarA", P::VarA),
                             named("Position", P::Position),
                             named("VarB", P::VarB)};
    return names;
}

// A missing color is no error and leaves `out` as it was, which for a new record is FFFFFFFF. A
// value that is not a text becomes an empty string and so fails the length check.
bool readColor(Fields& f, std::uint32_t& out) {
    const rapidjson::Value* v = f.find("color");
    if (!v) return true;
    std::string hex = v->IsString() ? v->GetString() : "";
    if (!hex.empty() && hex[0] == '#') hex.erase(0, 1);
    // Checked before the conversion because stoul would accept signs, spaces and a "0x" prefix:
    // "0x123456" has eight characters but is refused for its x. Eight hex digits are at most
    // FFFFFFFF, so the result fits 32 bits and stoul cannot throw.
    if (hex.size() != 8 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return f.fail("\"color\" must be 8 hex digits AARRGGBB");
    out = static_cast<std::uint32_t>(std::stoul(hex, nullptr, 16));
    return true;
}

// Fills one record that already holds the defaults. The single reads are not checked one by one;
// f.ok() gives the verdict at the end.
bool readEmitter(const rapidjson::Value& src, BulletEmitterRecord& e, std::string& error) {
    // Null when the source is not an object. This has to be known before HasMember, which
    // RapidJSON allows only on objects.
    const rapidjson::Value* nameValue = src.IsObject() ? &src : nullptr;
    if (!nameValue || !src.HasMember("name") || !src["name"].IsString()) {
        error = "an emitter needs a \"name\" text";
        return false;
    }
    // The name goes into the prefix of the messages, which is why it is checked before the Fields
    // object exists.
    Fields f(src, std::string("emitter \"") + src["name"].GetString() + "\"", error);
    f.text("name", e.name);
    f.text("aniName", e.aniName);
    f.integer("aniId", e.aniId);
    f.integer("firstDelay", e.firstDelay);
    // Written with four bytes, hence the full 32-bit range.
    f.integer("life", e.life, INT32_MIN, INT32_MAX);
    f.text("dieEffects", e.dieEffects);
    f.nameSet("flags", flagNames(), false, e.flags);
    f.name("bulletKind", kindNames(), e.bulletKind);
    f.text("bulletImage", e.bulletImage);
    f.text("projectileEffects", e.projectileEffects);
    f.integer("attack", e.attack);
    // The range of an unsigned 16-bit number, matching the two bytes it is written to.
    f.integer("launchAngle", e.launchAngle, 0, 65535);
    f.integer("launchDistance", e.launchDistance);
    f.text("bulletCount", e.bulletCount);
    f.text("angle", e.angle);
    f.text("spread", e.spread);
    f.integer("waveCount", e.waveCount);
    f.text("waveInterval", e.waveInterval);
    f.text("shotsPerWave", e.shotsPerWave);
    f.text("shotInterval", e.shotInterval);
    f.integer("imageInfoIndex", e.imageInfoIndex);
    f.text("bulletLife", e.bulletLife);
    f.text("bulletSpeed", e.bulletSpeed);
    f.tenths("targetSpeed", e.targetSpeed);
    f.integer("pausePlane", e.pausePlane);
    f.integer("accelInterval", e.accelInterval);
    f.tenths("acceleration", e.acceleration);
    // A number in the source but a text in the record, since the file stores the scales as texts.
    f.number("scaleX", e.scaleX);
    f.number("scaleY", e.scaleY);
    readColor(f, e.color);
    // motionNames holds bit numbers, not ready masks, hence true here and false for the flags.
    // "Blink" and "Spin" are bits 0 and 1, together 3.
    f.nameSet("motionEffects", motionNames(), true, e.motionEffects);
    f.text("dieSound", e.dieSound);
    f.integer("shootAniId", e.shootAniId);
    f.integer("emitAniId", e.emitAniId);
    f.text("emitSound", e.emitSound);
    return f.ok();
}

// Appends the script groups of `src` to `out`. A null `src` means the source has no scripts, which
// is valid. `props` decides which prop names are known, and `where` starts each message. After a
// failure `out` keeps what was read so far.
bool readScripts(const rapidjson::Value* src, const Names& props, const std::string& where,
                 std::vector<BulletScriptGroupRecord>& out, std::string& error) {
    if (!src) return true;
    if (!src->IsArray()) {
        error = where + ": \"scripts\" must be a list of script groups";
        return false;
    }
    for (const auto& groupSrc : src->GetArray()) {
        const rapidjson::Value* rules =
            groupSrc.IsObject() && groupSrc.HasMember("rules") ? &groupSrc["rules"] : nullptr;
        if (!rules || !rules->IsArray()) {
            error = where + ": a script group needs a \"rules\" list";
            return false;
        }
        // The reference stays good for this pass of the loop, because `out` grows again only at
        // the next group; the same holds for `rule` within its list.
        BulletScriptGroupRecord& group = out.emplace_back();
        for (const auto& ruleSrc : rules->GetArray()) {
            if (!ruleSrc.IsObject()) {
                error = where + ": a rule must be an object";
                return false;
            }
            BulletRuleRecord& rule = group.rules.emplace_back();
            Fields f(ruleSrc, where + ", rule " + std::to_string(group.rules.size() - 1), error);
            if (const rapidjson::Value* conds = f.find("if")) {
                // The record has room for exactly two conditions; this check keeps c++ below
                // within the array.
                if (!conds->IsArray() || conds->Size() > 2) return f.fail("\"if\" must list at most two conditions");
                int c = 0;
                for (const auto& condSrc : conds->GetArray()) {
                    if (!condSrc.IsObject()) return f.fail("a condition must be an object");
                    Fields cf(condSrc, where + ", condition", error);
                    BulletConditionRecord& cond = rule.conditions[c++];
                    // The default -1 marks an absent condition, so a listed one has to lose it
                    // before its fields are read.
                    cond.prop = 0;
                    cf.name("prop", props, cond.prop);
                    cf.name("compare", compareNames(), cond.compare);
                    cf.number("value", cond.value);
                    // The condition has its own Fields object, so its result is checked here,
                    // apart from that of the rule.
                    if (!cf.ok()) return false;
                }
            }
            f.name("prop", props, rule.prop);
            f.name("mode", modeNames(), rule.mode);
            f.number("target", rule.target);
            f.integer("duration", rule.duration);
            f.name("easing", easingNames(), rule.easing);
            if (!f.ok()) return false;
        }
    }
    return true;
}

// Reads the group's own fields and scripts, then its entries. Emitters are kept as the names given
// in the source; they are not looked up here.
bool readGroup(const rapidjson::Value& src, BulletGroupRecord& g, std::string& error) {
    if (!src.IsObject()) {
        error = "a group must be an object";
        return false;
    }
    Fields f(src, "group", error);
    f.text("name", g.name);
    const std::string where = "group \"" + g.name + "\"";
    f.text("dieEffects", g.dieEffects);
    f.text("dieSound", g.dieSound);
    // The plain fields are checked first, so the scripts are not read once one of them has failed.
    if (!f.ok() || !readScripts(f.find("scripts"), groupPropNames(), where, g.scripts, error)) return false;
    const rapidjson::Value* entries = f.find("entries");
    // The list must be there but may be empty; the group is then written with an entry count of 0.
    if (!entries || !entries->IsArray()) return f.fail("needs an \"entries\" list");
    for (const auto& entrySrc : entries->GetArray()) {
        if (!entrySrc.IsObject()) return f.fail("an entry must be an object");
        BulletEntryRecord& entry = g.entries.emplace_back();
        Fields ef(entrySrc, where + ", entry " + std::to_string(g.entries.size() - 1), error);
        ef.text("emitter", entry.emitter);
        ef.integer("x", entry.x);
        ef.integer("y", entry.y);
        ef.flag("movable", entry.movable);
        ef.flag("startInactive", entry.startInactive);
        ef.flag("main", entry.isMain);
        // Entry scripts use the emitter props, unlike the group's scripts above. Their messages
        // name only the group, not the entry.
        if (!ef.ok() || !readScripts(ef.find("scripts"), emitterPropNames(), where, entry.scripts, error))
            return false;
    }
    return true;
}

}  // namespace

// Adds to what `into` already holds, so several sources can be gathered in one by repeated calls.
// On false, `into` keeps the records read before the fault and the partly filled one, so it is not
// restored to its earlier state.
bool addBulletJson(const std::string& json, BulletDataSource& into, std::string& error) {
    rapidjson::Document doc;
    if (!parseJson(json, doc, error)) return false;
    if (!doc.IsObject()) {
        error = "the source must be an object with \"emitters\" and \"groups\"";
        return false;
    }
    // Both lists are optional, but their types are checked before either is read: a "groups" that
    // is no list fails before any emitter is added.
    for (const char* key : {"emitters", "groups"}) {
        if (doc.HasMember(key) && !doc[key].IsArray()) {
            error = std::string("\"") + key + "\" must be a list";
            return false;
        }
    }
    if (doc.HasMember("emitters"))
        for (const auto& src : doc["emitters"].GetArray())
            if (!readEmitter(src, into.emitters.emplace_back(), error)) return false;
    if (doc.HasMember("groups"))
        for (const auto& src : doc["groups"].GetArray())
            if (!readGroup(src, into.groups.emplace_back(), error)) return false;
    return true;
}

}  // namespace tools
