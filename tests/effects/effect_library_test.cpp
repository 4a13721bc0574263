/*
 * Turns effect libraries into bytes with EffectLibraryWriter, loads them through
 * ExtendParticleDataManager and compares the records that come back. One full source is written in
 * each layout from 100 to 106, and the expectations depend on which version introduced a field.
 * Other tests patch the version number, cut the bytes short or write them by hand, to pin down
 * encodings, duplicate keys and refused input. The last ones load a packed sample and check how
 * incomplete timelines are repaired. Several tests load into the manager repeatedly, so a load has
 * to replace whatever the one before it left.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "support/EffectFixture.h"

namespace {

using effecttest::EffectTest;
using effecttest::library;
using effecttest::TL;
using tools::EffectLibrarySource;
using tools::EffectLibraryWriter;

// A library that uses every record kind and every field.
EffectLibrarySource fullSource(int version) {
    // The same values are filled in for every version; only s.version differs. What an older
    // layout has no room for is lost in writing, and the versions test works out which fields
    // those are.
    EffectLibrarySource s;
    s.version = version;
    s.headerText = "header";
    PackedInfo packed;
    packed.name = "atlas";
    packed.imageFile = "atlas.png";
    // One frame name holds a list of rectangles, two here, so their count has to survive the trip
    // as well as their numbers.
    packed.frames["spark"] = {{64, 32, 16, 8}, {1, 2, 3, 4}};
    s.packedTextures.push_back(packed);

    ParticleGroupEditorData g;
    g.name = "boom";
    g.pathName = "gpath";
    g.x = 1.5f;
    g.y = -2.f;
    g.zOrder = 3;
    // l, e and c are references into the maps nested inside g. They must be filled before g is
    // pushed into the source, because push_back copies g and later changes would not reach the
    // copy.
    ParticleLayerEditorData& l = g.layers["front"];
    l.name = "front";
    l.namePath = "boom\\front";
    l.pathName = "lpath";
    l.x = 4.f;
    l.zOrder = -1;
    ParticleEmitterEditorData& e = l.emitters["fire"];
    e.name = "fire";
    e.namePath = "boom\\front\\fire";
    e.pathName = "epath";
    e.y = 7.25f;
    e.zOrder = 2;
    ParticleEmitterEditorData& c = e.children["ember"];
    c.name = "ember";
    c.namePath = "boom\\front\\fire\\ember";
    c.zOrder = 5;
    s.groups.push_back(g);

    // The set is keyed by the full name path of the emitter "fire" above. That path is the key by
    // which the set is looked up after loading.
    ExtendParticleData d = effecttest::particleSet("boom\\front\\fire");
    d.label = "label";
    d.pathName = "epath";
    d.textureFile = "spark.png";
    d.packedName = "atlas";
    d.deathGroupName = "boom";
    d.createZoneName = "points";
    d.dynamicTextureName = "anim";
    d.rotationIsDir = true;
    d.emitterMode = 1;
    d.positionType = 2;
    d.totalParticles = 33;
    d.duration = 123.45f;
    d.loopCount = 4;
    d.zoneShape = 2;
    d.zoneOutlineOnly = true;
    d.autoRemoveOnFinish = true;
    d.separateXYSize = true;
    d.blendFunc = {770, 1};
    d.continuousEmission = false;
    d.endColorMode = 2;
    // These seven flags are all turned on, so a version that does not carry them shows up as false
    // on reading.
    d.oneStartColorPerBatch = d.oneStartSizePerBatch = d.constantSize = d.evenSpread = true;
    d.inheritAngle = d.inheritSpeed = d.inheritColor = true;
    // The event at 50 percent is listed before the one at 10, so a loader that kept the order of
    // the file would fail the check on the first element.
    d.systemEvents = {{0.f, 50.f, "a", 1, 0.5f, "s.mp3"}, {1.f, 10.f, "b", 2, 1.f, ""}};
    d.particleEvents = {{1.f, 25.f, "boom", 3, 2.f, "x"}};
    // The points already begin at 0, so loading adds none and the three written are the three
    // read.
    effecttest::timeline(d, TL::Life, {{0.f, 1.f}, {50.f, 2.f}, {100.f, 3.f}});
    d.timeLines[static_cast<int>(TL::Life)].extra1 = 9.f;
    s.particleDatas.push_back(d);

    // The second word has its highest bit set, so it comes back equal only if all 32 bits are
    // kept.
    s.createZones.push_back({"points", 16.f, -3.f, {0x00100020u, 0xFFFF0001u}});
    s.clipTextures.push_back({"grid", "grid.png", 4, 2});
    // The animation refers to the clip texture by its name "grid". Its sequence pairs a cell with
    // a number of ticks: cell 5 for 2 ticks, then cell 6 for 0.
    s.dynamicTextures.push_back({"anim", 1, true, "grid", {{5, 2}, {6, 0}}});

    PathData p;
    p.name = "epath";
    p.loopForever = true;
    p.repeatCount = 2;
    p.randomEachCycle = true;
    p.startOffset[0] = 10.f;
    p.startSpread[2] = 1.f;
    p.easeType = 12;
    PathPointData pt;
    pt.moveKind = 1;
    pt.duration = 0.5f;
    pt.durationSpread = 0.1f;
    pt.easeType = 3;
    pt.move[1] = 100.f;
    pt.control2[0] = -5.f;
    // rotateRelative stays off while scaleRelative is on, so two flags read in the wrong order
    // would be noticed.
    pt.rotateOn = pt.scaleRelative = pt.skewOn = true;
    pt.rotate[2] = 90.f;
    pt.scale[0] = 2.f;
    pt.skewSpread[1] = 4.f;
    pt.events = {{1.f, 0.f, "boom", 1, 0.25f, "snd"}};
    p.points.push_back(pt);
    s.paths.push_back(p);
    return s;
}

class EffectLibraryVersions : public EffectTest, public ::testing::WithParamInterface<int> {};

// A field that the version lacks must read as its default, and the fields behind it must still
// line up. Version 102, for example, gives zones, events and animations, but no paths, no header
// text and no packed textures. Version 103 adds the paths, 104 their randomEachCycle, 105 the
// header text and the seven flags, and 106 the packed textures.
TEST_P(EffectLibraryVersions, ReadsBackWhatTheVersionCarries) {
    const int v = GetParam();
    const std::string bytes = EffectLibraryWriter::write(fullSource(v));
    ExtendParticleDataManager* lib = library();
    // Preview mode is on before the load and off after it, and the load also leaves the static
    // debug opacity at 0.
    EXPECT_TRUE(lib->isEditorPreview());
    ASSERT_TRUE(lib->initWithData(bytes.data(), bytes.size(), "versions"));
    EXPECT_FALSE(lib->isEditorPreview());
    EXPECT_EQ(ParticleSystemExtend::ParticleDebugShowOpacity, 0);
    EXPECT_EQ(lib->getVersion(), v);
    EXPECT_EQ(lib->getHeaderText(), v >= 105 ? "header" : "");

    const ParticleGroupEditorData* g = lib->getGroupData("boom");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->x, 1.5f);
    EXPECT_EQ(g->y, -2.f);
    EXPECT_EQ(g->zOrder, 3);
    EXPECT_EQ(g->pathName, v >= 103 ? "gpath" : "");
    const ParticleLayerEditorData& l = g->layers.at("front");
    EXPECT_EQ(l.namePath, "boom\\front");
    EXPECT_EQ(l.zOrder, -1);
    EXPECT_EQ(l.x, 4.f);
    EXPECT_EQ(l.pathName, v >= 103 ? "lpath" : "");
    const ParticleEmitterEditorData& e = l.emitters.at("fire");
    EXPECT_EQ(e.namePath, "boom\\front\\fire");
    EXPECT_EQ(e.y, 7.25f);
    EXPECT_EQ(e.zOrder, 2);
    EXPECT_EQ(e.pathName, v >= 103 ? "epath" : "");
    EXPECT_EQ(e.children.at("ember").namePath, "boom\\front\\fire\\ember");
    EXPECT_EQ(e.children.at("ember").zOrder, 5);

    const ExtendParticleData* d = lib->getParticleDataByNamePath("boom\\front\\fire");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->label, "label");
    // The path name of a parameter set is carried by every version, while those of groups, layers
    // and emitters start at 103. Below 103 the set therefore names a path that the library does
    // not hold.
    EXPECT_EQ(d->pathName, "epath");
    EXPECT_EQ(d->textureFile, "spark.png");
    EXPECT_EQ(d->packedName, v >= 106 ? "atlas" : "");
    EXPECT_EQ(d->deathGroupName, "boom");
    EXPECT_EQ(d->createZoneName, v >= 101 ? "points" : "");
    EXPECT_EQ(d->dynamicTextureName, v >= 102 ? "anim" : "");
    EXPECT_TRUE(d->rotationIsDir);
    EXPECT_FALSE(d->loopForever);
    EXPECT_EQ(d->emitterMode, 1);
    EXPECT_EQ(d->positionType, 2);
    EXPECT_EQ(d->totalParticles, 33);
    // 123.45 has no exact float. The nearest one is about 123.44999695, so this is the written
    // value spelled out with more digits.
    EXPECT_EQ(d->duration, 123.44999695f);
    EXPECT_EQ(d->loopCount, 4);
    EXPECT_EQ(d->zoneShape, 2);
    EXPECT_TRUE(d->zoneOutlineOnly);
    EXPECT_TRUE(d->autoRemoveOnFinish);
    EXPECT_TRUE(d->separateXYSize);
    EXPECT_EQ(d->blendFunc, (eng::BlendFunc{770, 1}));
    // fullSource assigns blendFunc only; after loading, the copy holds the same pair.
    EXPECT_EQ(d->blendFuncCopy, (eng::BlendFunc{770, 1}));
    EXPECT_FALSE(d->continuousEmission);
    EXPECT_EQ(d->endColorMode, v >= 101 ? 2 : 0);
    for (bool f : {d->oneStartColorPerBatch, d->oneStartSizePerBatch, d->constantSize, d->evenSpread,
                   d->inheritAngle, d->inheritSpeed, d->inheritColor})
        EXPECT_EQ(f, v >= 105);
    if (v >= 102) {
        ASSERT_EQ(d->systemEvents.size(), 2u);
        // Sorted by percent when loaded.
        EXPECT_EQ(d->systemEvents[0].percent, 10.f);
        EXPECT_EQ(d->systemEvents[0].text1, "b");
        // Index 1 is the event written first, at 50 percent, moved back by the sorting. Its
        // callback id is held as a float.
        EXPECT_EQ(d->systemEvents[1].callbackId, 0.f);
        EXPECT_EQ(d->systemEvents[1].intValue, 1);
        EXPECT_EQ(d->systemEvents[1].floatValue, 0.5f);
        EXPECT_EQ(d->systemEvents[1].text2, "s.mp3");
        ASSERT_EQ(d->particleEvents.size(), 1u);
        EXPECT_EQ(d->particleEvents[0].text1, "boom");
    } else {
        EXPECT_TRUE(d->systemEvents.empty());
        EXPECT_TRUE(d->particleEvents.empty());
    }
    // A type that was written gives its timeline, one that was not gives null, as Speed shows
    // below. Callers have to check before they use the points.
    const auto* life = d->getTimeLineByType(TL::Life);
    ASSERT_NE(life, nullptr);
    ASSERT_EQ(life->points.size(), 3u);
    EXPECT_EQ(life->points[1].percent, 50.f);
    EXPECT_EQ(life->points[2].value, 3.f);
    EXPECT_EQ(life->extra1, 9.f);
    EXPECT_EQ(d->getTimeLineByType(TL::Speed), nullptr);

    const auto& all = lib->getLibrary();
    EXPECT_EQ(all.packedTextures.size(), v >= 106 ? 1u : 0u);
    EXPECT_EQ(all.createZones.size(), v >= 101 ? 1u : 0u);
    EXPECT_EQ(all.clipTextures.size(), v >= 102 ? 1u : 0u);
    EXPECT_EQ(all.dynamicTextures.size(), v >= 102 ? 1u : 0u);
    EXPECT_EQ(all.paths.size(), v >= 103 ? 1u : 0u);
    if (v >= 106) {
        // Existence is asserted first, because the result of getPackedData is dereferenced right
        // after.
        ASSERT_TRUE(lib->isPackedDataExist("atlas"));
        const auto& rects = lib->getPackedData("atlas")->frames.at("spark");
        ASSERT_EQ(rects.size(), 2u);
        EXPECT_EQ(rects[0].x, 64);
        EXPECT_EQ(rects[0].y, 32);
        EXPECT_EQ(rects[0].width, 16);
        EXPECT_EQ(rects[0].height, 8);
    }
    if (v >= 101) {
        const auto* z = lib->getCreateZoneData("points");
        EXPECT_EQ(z->originX, 16.f);
        EXPECT_EQ(z->originY, -3.f);
        EXPECT_EQ(z->words, (std::vector<uint32_t>{0x00100020u, 0xFFFF0001u}));
    }
    if (v >= 102) {
        EXPECT_EQ(lib->getClipTextureData("grid")->columns, 4);
        const auto* anim = lib->getParticleDynamicTextrueData("anim");
        EXPECT_EQ(anim->playMode, 1);
        EXPECT_TRUE(anim->randomStartFrame);
        EXPECT_EQ(anim->textureName, "grid");
        ASSERT_EQ(anim->sequence.size(), 2u);
        EXPECT_EQ(anim->sequence[0].cell, 5);
        EXPECT_EQ(anim->sequence[1].ticks, 0);
    }
    if (v >= 103) {
        const PathData* p = lib->getPathData("epath");
        EXPECT_TRUE(p->loopForever);
        EXPECT_EQ(p->repeatCount, 2);
        // A version 103 file has the path but not this flag, so it reads false there although the
        // source sets it.
        EXPECT_EQ(p->randomEachCycle, v >= 104);
        EXPECT_EQ(p->startOffset[0], 10.f);
        EXPECT_EQ(p->startSpread[2], 1.f);
        EXPECT_EQ(p->easeType, 12);
        ASSERT_EQ(p->points.size(), 1u);
        const PathPointData& pt = p->points[0];
        EXPECT_EQ(pt.moveKind, 1);
        EXPECT_EQ(pt.duration, 0.5f);
        EXPECT_EQ(pt.durationSpread, 0.1f);
        EXPECT_EQ(pt.easeType, 3);
        EXPECT_EQ(pt.move[1], 100.f);
        EXPECT_EQ(pt.control2[0], -5.f);
        EXPECT_TRUE(pt.rotateOn);
        EXPECT_FALSE(pt.rotateRelative);
        EXPECT_TRUE(pt.scaleRelative);
        EXPECT_TRUE(pt.skewOn);
        EXPECT_EQ(pt.rotate[2], 90.f);
        EXPECT_EQ(pt.scale[0], 2.f);
        EXPECT_EQ(pt.skewSpread[1], 4.f);
        ASSERT_EQ(pt.events.size(), 1u);
        EXPECT_EQ(pt.events[0].callbackId, 1.f);
        EXPECT_EQ(pt.events[0].percent, 0.f);
        EXPECT_EQ(pt.events[0].intValue, 1);
        EXPECT_EQ(pt.events[0].floatValue, 0.25f);
        EXPECT_EQ(pt.events[0].text2, "snd");
    }
    // Callbacks 0 and 1 are there after a load and 2 is not. They do not depend on the version,
    // and 0 is found even when the file is missing.
    EXPECT_NE(lib->getGlobleParticleEventCallBack(0), nullptr);
    EXPECT_NE(lib->getGlobleParticleEventCallBack(1), nullptr);
    EXPECT_EQ(lib->getGlobleParticleEventCallBack(2), nullptr);
}

// Range leaves out its end, so the versions run from 100 to 106.
INSTANTIATE_TEST_SUITE_P(AllVersions, EffectLibraryVersions, ::testing::Range(100, 107));

TEST_F(EffectTest, VersionsOutsideTheRangeReadAsTheNearestOne) {
    // Each pair holds the number put into the file and the layout its body really has: 99 is read
    // like 100, and 107 like 106.
    for (auto [written, layout] : {std::pair{99, 100}, std::pair{107, 106}}) {
        EffectLibrarySource s = fullSource(layout);
        std::string bytes = EffectLibraryWriter::write(s);
        // The version is the first two bytes of the file, high byte first, so 107 becomes 00 6B.
        // Only these bytes are patched; the body keeps the layout it was written in, and
        // getVersion still reports the patched number.
        bytes[0] = static_cast<char>(written >> 8);
        bytes[1] = static_cast<char>(written);
        ASSERT_TRUE(library()->initWithData(bytes.data(), bytes.size(), "range")) << written;
        EXPECT_EQ(library()->getVersion(), written);
        EXPECT_NE(library()->getGroupData("boom"), nullptr);
    }
}

// A version-100 library of one parameter set whose flag and dec bytes are written by hand.
TEST_F(EffectTest, NumberEncodingsOfTheFile) {
    // The calls below follow the order of the file field by field, so none can be moved or dropped
    // without shifting everything behind it. The version has to be written by hand as well; giving
    // it to the constructor does not put it into the bytes.
    EffectLibraryWriter w(100);
    w.int16(100);
    w.int32(0);  // groups
    w.int32(1);  // parameter sets
    for (const char* s : {"", "p", "", ""}) w.str(s);  // label, name path, path, texture
    w.str("");                                         // death group
    w.int8(2);                                         // rotationIsDir: only 1 is true
    w.int8(255);                                       // loopForever
    w.int8(0);
    w.int8(0);
    w.int32(16777216);  // totalParticles: 01 00 00 00 big-endian
    // A dec is a number of decimal places followed by a whole number, so (0, -5) is -5 and the
    // sign is kept.
    w.dec(0, -5);       // duration
    w.int32(1);
    w.int8(0);
    for (int i = 0; i < 3; ++i) w.int8(1);
    w.int16(1);
    w.int16(771);
    w.int8(1);
    w.int16(1);  // one timeline
    w.int16(static_cast<int>(TL::Life));
    w.dec(0, 0);
    w.dec(0, 0);
    w.int32(1);
    // The single point is written as its percent, then its value.
    w.dec(3, 1500);
    w.dec(2, 12345);
    ASSERT_TRUE(library()->initWithData(w.bytes().data(), w.bytes().size(), "encodings"));
    const ExtendParticleData* d = library()->getParticleDataByNamePath("p");
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->rotationIsDir);
    EXPECT_FALSE(d->loopForever);
    // This byte was written as 1, the value that reads as true; the 2 and the 255 above read as
    // false.
    EXPECT_TRUE(d->zoneOutlineOnly);
    // Read low byte first, the same four bytes would give 1.
    EXPECT_EQ(d->totalParticles, 16777216);
    EXPECT_EQ(d->duration, -5.f);
    const auto& points = d->getTimeLineByType(TL::Life)->points;
    // dec (3, 1500) is 1.5 and (2, 12345) 123.45; the point's value holds from percent 0.
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].percent, 0.f);
    EXPECT_EQ(points[1].percent, 1.5f);
    EXPECT_EQ(points[0].value, 123.44999695f);
    EXPECT_EQ(points[1].value, 123.44999695f);
}

TEST_F(EffectTest, PathPointEventNumberIsLittleEndian) {
    EffectLibrarySource s = fullSource(106);
    s.paths[0].points[0].events[0].intValue = 1;
    const std::string bytes = EffectLibraryWriter::write(s);
    // The event's int32 LE: 01 00 00 00 in the file.
    const std::string needle = std::string("boom", 4) + std::string("\x01\x00\x00\x00", 4);
    // The needle is built from pieces with explicit lengths, since a string made from the bare
    // literal would end at its first zero byte. It is 8 bytes long: "boom" and the number right
    // behind it. Written high byte first, the number would be 00 00 00 01 and would not match
    // here.
    EXPECT_NE(bytes.find(needle), std::string::npos);
    ASSERT_TRUE(library()->initWithData(bytes.data(), bytes.size(), "le"));
    EXPECT_EQ(library()->getPathData("epath")->points[0].events[0].intValue, 1);
}

TEST_F(EffectTest, FirstRecordOfAKeyWins) {
    EffectLibrarySource s = fullSource(106);
    // This is a copy and not a reference, because the push_back below may move the elements of the
    // vector.
    ParticleGroupEditorData second = s.groups[0];
    second.zOrder = 99;
    second.layers.clear();
    s.groups.push_back(second);
    ExtendParticleData set = s.particleDatas[0];
    set.totalParticles = 1;
    s.particleDatas.push_back(set);
    const std::string bytes = EffectLibraryWriter::write(s);
    ASSERT_TRUE(library()->initWithData(bytes.data(), bytes.size(), "dupes"));
    // The later group, with zOrder 99 and no layers, is neither taken nor merged: the first keeps
    // its 3 and its one layer. The dropped record still has to be read to its end, or the
    // parameter sets behind the groups would start at the wrong byte.
    EXPECT_EQ(library()->getGroupData("boom")->zOrder, 3);
    EXPECT_EQ(library()->getGroupData("boom")->layers.size(), 1u);
    EXPECT_EQ(library()->getParticleDataByNamePath("boom\\front\\fire")->totalParticles, 33);
    EXPECT_EQ(library()->getLibrary().groups.size(), 1u);
}

// Every cut of a library short of its end is refused whole, without reading past the data.
TEST_F(EffectTest, EveryTruncationGivesAnEmptyLibrary) {
    const std::string bytes = EffectLibraryWriter::write(fullSource(106));
    for (size_t n = 0; n < bytes.size(); ++n) {
        // Each cut is copied into a vector of exactly n bytes, so a read past the end leaves the
        // allocation, where a memory checker can see it, and does not land in the rest of the
        // library. n starts at 0, which covers empty input.
        std::vector<unsigned char> cut(bytes.begin(), bytes.begin() + static_cast<long>(n));
        EXPECT_FALSE(library()->initWithData(cut.data(), cut.size(), "cut")) << n;
        EXPECT_TRUE(library()->getLibrary().groups.empty()) << n;
        EXPECT_TRUE(library()->getLibrary().particleDatas.empty()) << n;
        EXPECT_TRUE(library()->getLibrary().paths.empty()) << n;
    }
    // The complete bytes load after all those refusals, so a failed load does not block the next
    // one.
    EXPECT_TRUE(library()->initWithData(bytes.data(), bytes.size(), "whole"));
}

TEST_F(EffectTest, CountsLargerThanTheDataOrNegativeAreRefused) {
    // The data is 6 bytes long, two for the version and four for the count, with no record behind
    // it. A count of 1000000 has to be refused against the size of the data, and -1 because of its
    // sign.
    for (int32_t count : {-1, 1000000}) {
        EffectLibraryWriter w(100);
        w.int16(100);
        w.int32(count);
        EXPECT_FALSE(library()->initWithData(w.bytes().data(), w.bytes().size(), "count")) << count;
    }
}

TEST_F(EffectTest, MissingFileIsAnEmptyLibrary) {
    // The load reports failure but still has its side effects: preview mode goes off and the
    // callbacks are in place.
    EXPECT_FALSE(library()->initWithFile("ParticleEx/nothing-here.bin"));
    EXPECT_FALSE(library()->isEditorPreview());
    EXPECT_TRUE(library()->getLibrary().groups.empty());
    EXPECT_NE(library()->getGlobleParticleEventCallBack(0), nullptr);
}

TEST_F(EffectTest, PackedSampleLibraryLoads) {
    ASSERT_TRUE(library()->initWithFile("ParticleEx/particle.bin"));
    for (const char* name : {"explosion1", "explosion2", "explosion3", "bomb_flash", "glow_loop"})
        EXPECT_NE(library()->getGroupData(name), nullptr) << name;
    const auto& lib = library()->getLibrary();
    EXPECT_EQ(lib.createZones.at("star_points").words.size(), 10u);
    // The high 16 bits of the first word hold 32 and the low 16 bits hold 0.
    EXPECT_EQ(lib.createZones.at("star_points").words[0], 32u << 16);
    EXPECT_FALSE(lib.particleDatas.at("showcase_layers\\front\\core").systemEvents.empty());
    EXPECT_EQ(lib.paths.size(), 6u);
    // rfind with position 0 can match only at the start, so this picks the sets whose path begins
    // with "explosion".
    for (const auto& [path, set] : lib.particleDatas)
        if (path.rfind("explosion", 0) == 0) {
            EXPECT_TRUE(set.autoRemoveOnFinish) << path;
        }
}

// Three repairs are checked. Life starts at 30, so a point at 0 with the same value 5 is put in
// front, which makes three. Speed has two points at 50, of which the later value 3 stays, so four
// become three. Angle has one point at 40, which becomes two, both with value 7.
TEST_F(EffectTest, TimelinesAreRepairedWhenLoaded) {
    ExtendParticleData& d = add("t");
    effecttest::timeline(d, TL::Life, {{30.f, 5.f}, {60.f, 8.f}});
    effecttest::timeline(d, TL::Speed, {{0.f, 1.f}, {50.f, 2.f}, {50.f, 3.f}, {100.f, 4.f}});
    effecttest::timeline(d, TL::Angle, {{40.f, 7.f}});
    load();
    const ExtendParticleData* set = library()->getParticleDataByNamePath("t");
    const auto& life = set->getTimeLineByType(TL::Life)->points;
    ASSERT_EQ(life.size(), 3u);
    EXPECT_EQ(life[0].percent, 0.f);
    EXPECT_EQ(life[0].value, 5.f);
    const auto& speed = set->getTimeLineByType(TL::Speed)->points;
    ASSERT_EQ(speed.size(), 3u);
    EXPECT_EQ(speed[1].value, 3.f);
    const auto& angle = set->getTimeLineByType(TL::Angle)->points;
    ASSERT_EQ(angle.size(), 2u);
    EXPECT_EQ(angle[0].value, 7.f);
    EXPECT_EQ(angle[1].value, 7.f);
}

}  // namespace
