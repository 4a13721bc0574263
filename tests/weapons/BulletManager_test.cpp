/*
 * Encodes emitter and group records with the tools' writers, loads the bytes into a BulletManager
 * and compares what the store holds with what was written. Most tests build their files in memory;
 * two go through initWithBin, one with temporary files and one with the game's own data. Emitters
 * have to be loaded before groups, because a group names its emitters by text and the names are
 * resolved while the groups load. The search paths of the FileUtils singleton are shared by the
 * whole process, so the tests that change them set them back to empty.
 */
#include "weapons/BulletManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "data/DataInputStreamEx.h"
#include "engine/platform/FileUtils.h"
#include "tools/lib/BigEndian.h"
#include "tools/lib/BulletDataWriter.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using tools::BulletEmitterRecord;
using tools::BulletEntryRecord;
using tools::BulletGroupRecord;
using zelmo::BulletManager;

// Reads from an exact-size copy, so ASan sees any read past the data.
bool loadEmitters(BulletManager& store, const Bytes& bytes) {
    std::vector<char> copy(bytes.begin(), bytes.end());
    zelmo::DataInputStreamEx in(copy.data(), static_cast<int>(copy.size()));
    return store.loadEmitters(in);
}

// Entry names are looked up among the emitters the store already holds, so loadEmitters has to run
// first on the same store.
bool loadGroups(BulletManager& store, const Bytes& bytes) {
    std::vector<char> copy(bytes.begin(), bytes.end());
    zelmo::DataInputStreamEx in(copy.data(), static_cast<int>(copy.size()));
    return store.loadGroups(in);
}

BulletEmitterRecord emitter(const std::string& name) {
    BulletEmitterRecord e;
    e.name = name;
    return e;
}

// The main flag is text in the file, not a number, so it is spelled out here. The default gives a
// sub-emitter; a loadable group needs exactly one entry with isMain set.
BulletEntryRecord entry(const std::string& name, bool isMain = false) {
    BulletEntryRecord e;
    e.emitter = name;
    e.isMain = isMain ? "true" : "false";
    return e;
}

// The same name serves for all groups made here, as the tests reach groups by position.
BulletGroupRecord group(std::vector<BulletEntryRecord> entries) {
    BulletGroupRecord g;
    g.name = "g";
    g.entries = std::move(entries);
    return g;
}

// One emitter, read back.
zelmo::BulletEmitterM readOne(const BulletEmitterRecord& record) {
    BulletManager store;
    EXPECT_TRUE(loadEmitters(store, tools::writeEmitterFile({record})));
    EXPECT_EQ(store.getEmitterCount(), 1);
    // Returns a copy, because the store and the emitters in it end with this function. If the load
    // failed, a default emitter comes back, so the caller's checks can fail one by one instead of
    // reading through null.
    return store.getEmitterM(0) ? *store.getEmitterM(0) : zelmo::BulletEmitterM();
}

// Each case changes a plain record, sends it through the file format and checks the decoded
// emitter, so a case shows one rule of the reader.
TEST(BulletData, FieldRulesOfTheEmitterFile) {
    // write alters the record before it is encoded; check sees the emitter after decoding.
    struct Case {
        const char* what;
        std::function<void(BulletEmitterRecord&)> write;
        std::function<void(const zelmo::BulletEmitterM&)> check;
    };
    // In a number list an empty middle piece counts as 0 and a trailing ';' adds nothing, so
    // "3;;7;" gives 3, 0, 7. The emit sound list drops the empty piece instead. Motion bits 0x185
    // are bits 0, 2, 7 and 8, and bit 8 yields no entry. The image prefix is looked for anywhere
    // in the text, which is why "fx/bullets/a" stays as it is.
    const Case cases[] = {
        {"image without the prefix gets it", [](auto& r) { r.bulletImage = "shot01"; },
         [](auto& e) { EXPECT_EQ(e.bulletImage, "bullets/shot01"); }},
        {"image with the prefix", [](auto& r) { r.bulletImage = "bullets/shot01"; },
         [](auto& e) { EXPECT_EQ(e.bulletImage, "bullets/shot01"); }},
        {"image with the prefix inside", [](auto& r) { r.bulletImage = "fx/bullets/a"; },
         [](auto& e) { EXPECT_EQ(e.bulletImage, "fx/bullets/a"); }},
        {"empty image", [](auto& r) { r.bulletImage = ""; }, [](auto& e) { EXPECT_EQ(e.bulletImage, ""); }},
        {"list text with an empty middle and a trailing ';'", [](auto& r) { r.dieEffects = "3;;7;"; },
         [](auto& e) { EXPECT_EQ(e.dieEffects, (std::vector<int>{3, 0, 7})); }},
        {"empty list text", [](auto& r) { r.projectileEffects = ""; },
         [](auto& e) { EXPECT_TRUE(e.projectileEffects.empty()); }},
        {"emit sound drops empty pieces", [](auto& r) { r.emitSound = "sounds/v.mp3;;3"; },
         [](auto& e) { EXPECT_EQ(e.emitSound, (std::vector<std::string>{"sounds/v.mp3", "3"})); }},
        {"motion bits 0x85 and bit 8", [](auto& r) { r.motionEffects = 0x185; },
         [](auto& e) { EXPECT_EQ(e.motionEffects, (std::vector<int>{0, 2, 7})); }},
        {"aniId -1 empties aniName",
         [](auto& r) {
             // The name is filled in on purpose: an empty one after loading then comes from the id
             // of -1 and not from the record.
             r.aniName = "boss";
             r.aniId = -1;
         },
         [](auto& e) { EXPECT_EQ(e.aniName, ""); }},
        {"aniId 0 keeps aniName",
         [](auto& r) {
             // Zero is a usable id, so a test for "greater than zero" in the reader would wrongly
             // lose the name.
             r.aniName = "boss";
             r.aniId = 0;
         },
         [](auto& e) { EXPECT_EQ(e.aniName, "boss"); }},
        {"flags are sign-extended", [](auto& r) { r.flags = 0x8440; },
         [](auto& e) {
             // 0x8440 is 33856 without a sign and -31680 as a signed 16-bit number. Widening keeps
             // the sixteen stored bits, so hasFlag still finds the flags among them.
             EXPECT_EQ(e.flags, static_cast<int>(static_cast<int16_t>(0x8440)));
             EXPECT_TRUE(e.hasFlag(zelmo::EmitterFlag::Additive));
             EXPECT_TRUE(e.hasFlag(zelmo::EmitterFlag::Shootable));
             EXPECT_FALSE(e.hasFlag(zelmo::EmitterFlag::Piercing));
         }},
        {"launch angle is unsigned", [](auto& r) { r.launchAngle = 65535; },
         [](auto& e) { EXPECT_EQ(e.launchAngle, 65535); }},
        {"speeds are tenths",
         [](auto& r) {
             // The file holds whole tenths with a sign: 15 becomes 1.5 and -5 becomes -0.5.
             r.targetSpeed = 15;
             r.acceleration = -5;
         },
         [](auto& e) {
             EXPECT_FLOAT_EQ(e.targetSpeed, 1.5f);
             EXPECT_FLOAT_EQ(e.acceleration, -0.5f);
         }},
        {"kinds not listed are normal", [](auto& r) { r.bulletKind = 3; },
         [](auto& e) { EXPECT_EQ(e.bulletKind, zelmo::BulletKind::Normal); }},
        {"listed kind", [](auto& r) { r.bulletKind = 11; },
         [](auto& e) { EXPECT_EQ(e.bulletKind, zelmo::BulletKind::BurstOffScreen); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new record for each case keeps one case's changes out of the next.
        BulletEmitterRecord r = emitter("e");
        c.write(r);
        c.check(readOne(r));
    }
}

// In a text such as "30+5" the first number is the middle and the second the spread. Without a
// spread the value passed in comes back unchanged.
TEST(BulletData, RangeTexts) {
    using M = zelmo::BulletEmitterM;
    EXPECT_EQ(M::getRandomMiddle("30+5"), 30);
    EXPECT_EQ(M::getRandomMiddle("30"), 30);
    EXPECT_EQ(M::getRandomMiddle(""), 0);
    // A fixed seed makes draws from std::rand repeat from run to run, so the demand below that all
    // ten values turn up does not depend on luck.
    std::srand(7);
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
        const float v = M::getRandomValue(30.f, "30+5");
        // The draw is a whole number even though it is returned as a float.
        EXPECT_EQ(v, static_cast<float>(static_cast<int>(v)));
        seen.insert(static_cast<int>(v));
    }
    // The lower end is included and the upper is not: 30 - 5 = 25 up to 30 + 5 - 1 = 34, which
    // makes ten values.
    EXPECT_EQ(*seen.begin(), 25);
    EXPECT_EQ(*seen.rbegin(), 34);
    EXPECT_EQ(seen.size(), 10u);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(M::getRandomValue(30.f, "30"), 30.f);
        // Empty text has no spread either, so the fraction of the value passed in survives.
        EXPECT_EQ(M::getRandomValue(12.5f, ""), 12.5f);
    }
    // The parsed form used by emitters follows the same rule.
    const zelmo::RangeText range("30+5");
    EXPECT_EQ(range.middle(), 30);
    for (int i = 0; i < 100; ++i) {
        const float v = range.apply(30.f);
        EXPECT_GE(v, 25.f);
        EXPECT_LE(v, 34.f);
    }
    // The 30 in the text plays no part without a '+': the 4 passed in comes back.
    EXPECT_EQ(zelmo::RangeText("30").apply(4.f), 4.f);
}

// Writes one emitter with its fields set and reads it back, then does the same for a group.
// Neighbouring fields hold different values, so two that were read in the wrong order would show.
TEST(BulletData, EveryFieldRoundTrips) {
    BulletEmitterRecord r;
    r.name = "gun";
    r.aniName = "boss1";
    r.aniId = 2;
    r.firstDelay = 7;
    r.life = -250;
    r.dieEffects = "1;2";
    r.flags = 0x0146;
    r.bulletKind = 8;
    r.bulletImage = "bullets/long";
    r.projectileEffects = "3;10002";
    r.attack = 33;
    r.launchAngle = 300;
    r.launchDistance = -12;
    r.bulletCount = "3+1";
    r.angle = "90+10";
    r.spread = "45";
    r.waveCount = 4;
    r.waveInterval = "60+6";
    r.shotsPerWave = "2";
    r.shotInterval = "5";
    r.imageInfoIndex = 9;
    r.bulletLife = "120";
    r.bulletSpeed = "80+20";
    // Stored in tenths, so the emitter ends up with 4.2; the acceleration of 3 below becomes 0.3
    // in the same way.
    r.targetSpeed = 42;
    r.pausePlane = 1;
    r.accelInterval = -1;
    r.acceleration = 3;
    r.scaleX = "1.5";
    r.scaleY = "0.25";
    r.color = 0x80FF2010;
    // 0x42 has bits 1 and 6 set, which the reader turns into the list 1, 6.
    r.motionEffects = 0x42;
    r.dieSound = "sounds/boom.mp3";
    r.shootAniId = 4;
    r.emitAniId = 5;
    r.emitSound = "sounds/v.mp3;2;10";

    const zelmo::BulletEmitterM e = readOne(r);
    // The index is the record's position in the file, not a stored field.
    EXPECT_EQ(e.index, 0);
    EXPECT_EQ(e.name, "gun");
    EXPECT_EQ(e.aniName, "boss1");
    EXPECT_EQ(e.aniId, 2);
    EXPECT_EQ(e.firstDelay, 7);
    EXPECT_EQ(e.life, -250);
    EXPECT_EQ(e.dieEffects, (std::vector<int>{1, 2}));
    EXPECT_EQ(e.flags, 0x0146);
    EXPECT_EQ(e.bulletKind, zelmo::BulletKind::LateLock);
    EXPECT_EQ(e.bulletImage, "bullets/long");
    EXPECT_EQ(e.projectileEffects, (std::vector<int>{3, 10002}));
    EXPECT_EQ(e.attack, 33);
    EXPECT_EQ(e.launchAngle, 300);
    EXPECT_EQ(e.launchDistance, -12);
    EXPECT_EQ(e.bulletCount.text, "3+1");
    EXPECT_EQ(e.bulletCount.middle(), 3);
    EXPECT_EQ(e.angle.text, "90+10");
    EXPECT_EQ(e.spread.text, "45");
    EXPECT_EQ(e.waveCount, 4);
    EXPECT_EQ(e.waveInterval.text, "60+6");
    EXPECT_EQ(e.shotsPerWave.text, "2");
    EXPECT_EQ(e.shotInterval.text, "5");
    EXPECT_EQ(e.imageInfoIndex, 9);
    EXPECT_EQ(e.bulletLife.text, "120");
    EXPECT_EQ(e.bulletSpeed.text, "80+20");
    EXPECT_FLOAT_EQ(e.targetSpeed, 4.2f);
    EXPECT_EQ(e.pausePlane, 1);
    EXPECT_EQ(e.accelInterval, -1);
    EXPECT_FLOAT_EQ(e.acceleration, 0.3f);
    EXPECT_FLOAT_EQ(e.scaleX, 1.5f);
    EXPECT_FLOAT_EQ(e.scaleY, 0.25f);
    EXPECT_EQ(e.color, 0x80FF2010u);
    EXPECT_EQ(e.motionEffects, (std::vector<int>{1, 6}));
    EXPECT_EQ(e.dieSound, "sounds/boom.mp3");
    EXPECT_EQ(e.shootAniId, 4);
    EXPECT_EQ(e.emitAniId, 5);
    EXPECT_EQ(e.emitSound, (std::vector<std::string>{"sounds/v.mp3", "2", "10"}));

    // The group side: offsets, flags, z, scripts, die effects and sound.
    BulletManager store;
    // "body" gets index 0 and "gun" index 1, so the group checks can tell a name lookup from a use
    // of the entry's own position.
    ASSERT_TRUE(loadEmitters(store, tools::writeEmitterFile({emitter("body"), emitter("gun")})));
    // The main entry sits in the middle. It is taken out of the list, so file entries 0 and 2
    // become sub-emitters 0 and 1.
    BulletGroupRecord g = group({entry("gun"), entry("body", true), entry("gun")});
    g.entries[0].x = -20;
    g.entries[0].y = 35;
    g.entries[0].movable = "false";
    g.entries[0].startInactive = "true";
    g.entries[2].movable = "True";  // only the exact text counts
    g.dieEffects = "0;1";
    g.dieSound = "sounds/die.mp3";
    tools::BulletRuleRecord rule;
    // A condition is a property, a comparison code and a value as text. The codes used in these
    // tests are 0 for Greater, 1 for Equal and 2 for Less.
    rule.conditions[0] = {0, 1, "61"};
    rule.conditions[1] = {7, 0, "-2.5"};
    rule.prop = 7;
    rule.mode = 0xFF;  // low byte as a signed byte: -1
    rule.target = "45.5";
    rule.duration = 30;
    rule.easing = 2;
    g.scripts.push_back({{rule}});
    // One script group with two rules, unlike two groups of one rule: the checks below expect one
    // group holding two scripts.
    g.entries[1].scripts.push_back({{rule, rule}});
    ASSERT_TRUE(loadGroups(store, tools::writeGroupFile({g})));
    const zelmo::BulletEmitterGroupM* m = store.getGroupM(0);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->index, 0);
    EXPECT_EQ(m->mainEmitter.emitter, store.findEmitterM("body"));
    // An entry's z is its position minus the entry count minus 1. With three entries the positions
    // 0, 1, 2 give -4, -3, -2, so the main one at position 1 has -3 and later entries lie higher.
    // The position is the one in the file, before the main entry is taken out.
    EXPECT_EQ(m->mainEmitter.z, 1 - 3 - 1);
    ASSERT_EQ(m->subEmitters.size(), 2u);
    // Compared by address: the group points at the emitter inside the store and has no copy, so
    // the pointer is good only as long as the store keeps that emitter.
    EXPECT_EQ(m->subEmitters[0].emitter, store.getEmitterM(1));
    EXPECT_EQ(m->subEmitters[0].offset, eng::Vec2(-20.f, 35.f));
    EXPECT_EQ(m->subEmitters[0].z, -4);
    EXPECT_FALSE(m->subEmitters[0].movable);
    EXPECT_TRUE(m->subEmitters[0].startInactive);
    EXPECT_EQ(m->subEmitters[1].z, -2);
    EXPECT_FALSE(m->subEmitters[1].movable);
    EXPECT_EQ(m->dieEffects, (std::vector<int>{0, 1}));
    EXPECT_EQ(m->dieSound, "sounds/die.mp3");
    ASSERT_EQ(m->scriptGroups.size(), 1u);
    ASSERT_EQ(m->mainEmitter.scriptGroups.size(), 1u);
    EXPECT_EQ(m->mainEmitter.scriptGroups[0].scripts.size(), 2u);
    const zelmo::BulletScriptM& s = m->scriptGroups[0].scripts.at(0);
    // Both conditions have a property of 0 or more, so both count. Property 0 is a real one; -1
    // marks an unused condition.
    EXPECT_EQ(s.conditionCount, 2);
    EXPECT_EQ(s.conditions[0].prop, 0);
    EXPECT_EQ(s.conditions[0].compare, zelmo::BulletScriptCompare::Equal);
    EXPECT_EQ(s.conditions[0].value, 61.f);
    EXPECT_EQ(s.conditions[1].prop, 7);
    EXPECT_EQ(s.conditions[1].compare, zelmo::BulletScriptCompare::Greater);
    EXPECT_EQ(s.conditions[1].value, -2.5f);
    EXPECT_EQ(s.prop, 7);
    EXPECT_EQ(static_cast<int>(s.mode), -1);
    EXPECT_EQ(s.target, 45.5f);
    EXPECT_EQ(s.duration, 30);
    EXPECT_EQ(s.easing, zelmo::PropEasingKind::EaseInOut);
}

// Covers lookups by name and by index, duplicate names, and how unused conditions are left out of
// a rule.
TEST(BulletData, NamesGroupsAndConditions) {
    BulletManager store;
    BulletEmitterRecord second = emitter("twin");
    second.attack = 2;
    BulletEmitterRecord first = emitter("twin");
    first.attack = 1;
    // The two records named "twin" stand at 0 and 2 with another between them. A lookup by name
    // gives the earlier one, while the later stays reachable by its index.
    ASSERT_TRUE(loadEmitters(store, tools::writeEmitterFile({first, emitter("solo"), second})));
    ASSERT_EQ(store.getEmitterCount(), 3);
    EXPECT_EQ(store.findEmitterM("twin")->attack, 1);
    EXPECT_EQ(store.getEmitterM(0)->attack, 1);
    EXPECT_EQ(store.getEmitterM(2)->attack, 2);
    EXPECT_EQ(store.getEmitterM(2)->index, 2);
    // An unknown name and an index on either side of the range give null, so callers have to test
    // the result.
    EXPECT_EQ(store.findEmitterM("nobody"), nullptr);
    EXPECT_EQ(store.getEmitterM(-1), nullptr);
    EXPECT_EQ(store.getEmitterM(3), nullptr);

    BulletGroupRecord single = group({entry("solo", true)});
    tools::BulletRuleRecord rule;
    // The first condition is unused (-1) and is skipped. The second moves up into slot 0, so the
    // count is 1 and the used conditions lie together from the front.
    rule.conditions[0] = {-1, 2, "9"};
    rule.conditions[1] = {4, 2, "3"};
    single.entries[0].scripts.push_back({{rule}});
    // A rule left at its defaults has no conditions, yet it is kept as a script with a count of 0.
    tools::BulletRuleRecord none;
    single.entries[0].scripts.push_back({{none}});
    ASSERT_TRUE(loadGroups(store, tools::writeGroupFile({single})));
    const zelmo::BulletEmitterGroupM* g = store.getGroupM(0);
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->subEmitters.empty());
    EXPECT_EQ(g->mainEmitter.emitter, store.findEmitterM("solo"));
    const zelmo::BulletScriptM& s = g->mainEmitter.scriptGroups.at(0).scripts.at(0);
    EXPECT_EQ(s.conditionCount, 1);
    EXPECT_EQ(s.conditions[0].prop, 4);
    EXPECT_EQ(s.conditions[0].compare, zelmo::BulletScriptCompare::Less);
    EXPECT_EQ(g->mainEmitter.scriptGroups.at(1).scripts.at(0).conditionCount, 0);
    EXPECT_EQ(store.getGroupM(1), nullptr);
    EXPECT_EQ(store.getGroupM(-1), nullptr);
}

// A bad group leaves a null at its own index and does not shift those after it, since other data
// refers to groups by number. Negative counts are read as zero.
TEST(BulletData, MalformedGroupsAreDroppedAndKeepTheirIds) {
    BulletManager store;
    ASSERT_TRUE(loadEmitters(store, tools::writeEmitterFile({emitter("body"), emitter("gun")})));
    // Entry count -2: no entries, so no main one.
    Bytes negativeEntries;
    {
        tools::BigEndian w{negativeEntries};
        w.utf("neg");
        // The fields are the script count, then the entry count. The two closing texts still have
        // to be there, because a negative entry count skips the entries and nothing else.
        w.i16(0);
        w.i16(-2);
        w.utf("");
        w.utf("");
    }
    const std::vector<BulletGroupRecord> groups{
        group({entry("body", true), entry("gun")}),  // 0 fine
        group({entry("gun"), entry("gun")}),         // 1 no main
        group({entry("body", true), entry("gun", true)}),  // 2 two mains
        group({entry("body", true), entry("ghost")}),      // 3 unknown emitter
        group({entry("gun", true)}),                       // 4 fine
    };
    Bytes file;
    // The count is written by hand: five records from the list and the hand-made one after them.
    // writeGroupRecord adds a record without a count.
    tools::BigEndian{file}.i16(6);
    for (const auto& g : groups) tools::writeGroupRecord(file, g);
    file.insert(file.end(), negativeEntries.begin(), negativeEntries.end());  // 5
    ASSERT_TRUE(loadGroups(store, file));
    // Dropped groups still count, so the number of groups says how many ids exist and not how many
    // are usable.
    ASSERT_EQ(store.getGroupCount(), 6);
    EXPECT_NE(store.getGroupM(0), nullptr);
    for (int dropped : {1, 2, 3, 5}) EXPECT_EQ(store.getGroupM(dropped), nullptr) << dropped;
    ASSERT_NE(store.getGroupM(4), nullptr);
    // The fifth record keeps index 4 although three before it were dropped.
    EXPECT_EQ(store.getGroupM(4)->index, 4);
    EXPECT_EQ(store.getGroupM(4)->mainEmitter.emitter, store.findEmitterM("gun"));

    // Negative counts read nothing: records, script groups and rules.
    Bytes negative;
    // The whole file is a count of -1. That is a good file with no records, unlike a file cut
    // short, so loading succeeds and replaces what the store held.
    tools::BigEndian{negative}.i16(-1);
    EXPECT_TRUE(loadEmitters(store, negative));
    EXPECT_EQ(store.getEmitterCount(), 0);
    EXPECT_TRUE(loadGroups(store, negative));
    EXPECT_EQ(store.getGroupCount(), 0);

    // The load just above emptied the store, so "body" has to be there again before a group can
    // name it.
    ASSERT_TRUE(loadEmitters(store, tools::writeEmitterFile({emitter("body")})));
    Bytes scripts;
    {
        tools::BigEndian w{scripts};
        w.i16(1);
        w.utf("s");
        w.i16(-3);  // group script count
        // One entry: its name, two zero numbers and three flag texts, one of which makes it the
        // main one.
        w.i16(1);
        w.utf("body");
        w.i16(0);
        w.i16(0);
        w.utf("true");
        w.utf("false");
        w.utf("true");
        w.i16(1);  // one script group ...
        w.i16(0);
        w.i16(0);
        w.i16(-4);  // ... with a negative rule count
        w.utf("");
        w.utf("");
    }
    ASSERT_TRUE(loadGroups(store, scripts));
    ASSERT_NE(store.getGroupM(0), nullptr);
    EXPECT_TRUE(store.getGroupM(0)->scriptGroups.empty());
    // A script group with a negative rule count remains as an empty group, whereas a negative
    // count of script groups leaves no group at all.
    ASSERT_EQ(store.getGroupM(0)->mainEmitter.scriptGroups.size(), 1u);
    EXPECT_TRUE(store.getGroupM(0)->mainEmitter.scriptGroups[0].scripts.empty());
}

// Cuts both files at every length short of the full one. A cut has to fail the load and leave
// nothing behind, even when whole records came before it.
TEST(BulletData, EveryTruncationRejectsTheWholeFile) {
    BulletEmitterRecord a = emitter("body");
    // Filled texts and lists give the cuts more places to fall, inside a text as well as between
    // fields.
    a.bulletImage = "shot";
    a.emitSound = "s;1";
    const Bytes emitters = tools::writeEmitterFile({a, emitter("gun")});
    BulletGroupRecord g = group({entry("body", true), entry("gun")});
    tools::BulletRuleRecord rule;
    rule.conditions[0] = {0, 0, "1"};
    g.scripts.push_back({{rule}});
    g.entries[1].scripts.push_back({{rule}});
    g.dieEffects = "1";
    const Bytes groups = tools::writeGroupFile({g, group({entry("gun", true)})});

    BulletManager store;
    for (size_t n = 0; n < emitters.size(); ++n) {
        EXPECT_FALSE(loadEmitters(store, Bytes(emitters.begin(), emitters.begin() + n))) << n;
        EXPECT_EQ(store.getEmitterCount(), 0) << n;
        // "body" is the first record, so for cuts inside the second one this shows that an already
        // finished record is thrown away too.
        EXPECT_EQ(store.findEmitterM("body"), nullptr) << n;
    }
    // The group loop needs good emitters; otherwise the final load would drop its groups. Failed
    // group loads leave the emitters alone, as group 1 being present at the end shows.
    ASSERT_TRUE(loadEmitters(store, emitters));
    EXPECT_EQ(store.getEmitterCount(), 2);
    for (size_t n = 0; n < groups.size(); ++n) {
        EXPECT_FALSE(loadGroups(store, Bytes(groups.begin(), groups.begin() + n))) << n;
        EXPECT_EQ(store.getGroupCount(), 0) << n;
    }
    ASSERT_TRUE(loadGroups(store, groups));
    EXPECT_EQ(store.getGroupCount(), 2);
    EXPECT_NE(store.getGroupM(1), nullptr);

    // A text length that runs past the end is damage too.
    Bytes badText = emitters;
    // Byte 2 follows the two-byte record count and is the high byte of the first text's length.
    // With 0x7F there the length is at least 0x7F00, or 32512, far beyond the data.
    badText[2] = 0x7F;
    EXPECT_FALSE(loadEmitters(store, badText));
    // A failed load also clears the two emitters that the good load left in the store.
    EXPECT_EQ(store.getEmitterCount(), 0);
}

// Goes through the search path and real files, where a file that is not found counts as empty and
// not as an error.
TEST(BulletData, InitWithBinReadsBothFilesAndSurvivesMissingOnes) {
    namespace fs = std::filesystem;
    // The process id keeps test runs that go on at the same time out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("bulletdata_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The stream is a temporary, so the file is flushed and closed when the statement ends, before
    // anything loads it. The bare name is returned because the loader finds it through the search
    // path.
    const auto write = [&](const char* name, const Bytes& bytes) {
        std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                           static_cast<std::streamsize>(bytes.size()));
        return std::string(name);
    };
    eng::FileUtils::getInstance()->setSearchPaths({dir.string()});
    const std::string ep = write("e.bin", tools::writeEmitterFile({emitter("body")}));
    const std::string gp = write("g.bin", tools::writeGroupFile({group({entry("body", true)})}));
    BulletManager store;
    EXPECT_TRUE(store.initWithBin(ep.c_str(), gp.c_str()));
    EXPECT_EQ(store.getEmitterCount(), 1);
    ASSERT_NE(store.getGroupM(0), nullptr);
    EXPECT_EQ(store.getGroupM(0)->mainEmitter.emitter, store.getEmitterM(0));

    // Without the emitter file every group names a missing emitter.
    EXPECT_TRUE(store.initWithBin("none.bin", gp.c_str()));
    // The emitter loaded before is gone: a missing file empties that side of the store.
    EXPECT_EQ(store.getEmitterCount(), 0);
    EXPECT_EQ(store.getGroupCount(), 1);
    EXPECT_EQ(store.getGroupM(0), nullptr);
    // Null paths are accepted as well and leave both sides empty.
    EXPECT_TRUE(store.initWithBin(nullptr, nullptr));
    EXPECT_EQ(store.getGroupCount(), 0);
    eng::FileUtils::getInstance()->setSearchPaths({});
    fs::remove_all(dir);
}

// Checks the game's own data for the links between its records, which the made-up files above
// cannot show.
TEST(BulletData, PackedSamplesLoadWhole) {
    BulletManager store;
    eng::FileUtils::getInstance()->setSearchPaths({MORDAVEL_DATA_DIR});
    store.initWithBin("Scene/bulletParticals.bin", "Scene/bulletGroups.bin");
    eng::FileUtils::getInstance()->setSearchPaths({});
    // Guards against an empty store, with which the loop below would pass without checking
    // anything.
    ASSERT_GE(store.getGroupCount(), 3);
    // A null here means the loader dropped the group, for example because it names an emitter that
    // does not exist or has no single main entry.
    for (int i = 0; i < store.getGroupCount(); ++i) EXPECT_NE(store.getGroupM(i), nullptr) << i;
    const zelmo::BulletEmitterM* aimed = store.findEmitterM("enemy_aimed_gun");
    ASSERT_NE(aimed, nullptr);
    EXPECT_TRUE(aimed->hasFlag(zelmo::EmitterFlag::FacePlayer));
    const zelmo::BulletEmitterM* burst = store.findEmitterM("death_burst");
    ASSERT_NE(burst, nullptr);
    EXPECT_GE(burst->life, 1);
    // A die effect refers to another emitter by its index, that is by its place in the file.
    // Moving records in the emitter file changes these numbers.
    EXPECT_EQ(store.findEmitterM("enemy_body")->dieEffects, (std::vector<int>{burst->index}));
    // Plane 0's guns: groups 0 to 19, one per fire level, growing with the level.
    ASSERT_GE(store.getGroupCount(), 20);
    EXPECT_EQ(store.getGroupM(0)->mainEmitter.emitter, store.findEmitterM("player_body"));
    // Compares just the first and the last level, so a step between them may stay level or even
    // shrink unnoticed.
    EXPECT_GT(store.getGroupM(19)->subEmitters.size(), store.getGroupM(0)->subEmitters.size());
    // Some group has sub-emitters that run scripts.
    bool scripted = false;
    for (int i = 0; i < store.getGroupCount(); ++i)
        for (const auto& sub : store.getGroupM(i)->subEmitters) scripted = scripted || !sub.scriptGroups.empty();
    EXPECT_TRUE(scripted);
}

}  // namespace
