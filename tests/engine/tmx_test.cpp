// TMX tile maps: the map and layer sizes, object groups in file order with their objects as
// property maps (y turned upward), typed custom properties, templates, group layers, what
// malformed or unsupported files give, and the tile-map node made from a file (read once per
// name).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/platform/TMXReader.h"
#include "engine/scene/TMXTiledMap.h"
#include "support/DirectorFixture.h"
#include "support/SvcTestUtil.h"

namespace {

using eng::TMXMapInfo;

// The layer lists three tile ids where 9 by 16 would need 144, and the map must still be read:
// tile data is not checked against the size. The second object has no width or height, and the
// second group has no objects.
const char* kSegment = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" orientation="orthogonal" width="9" height="16" tilewidth="120" tileheight="120">
 <tileset firstgid="1" name="unused" tilewidth="120" tileheight="120"/>
 <layer name="ground" width="9" height="16"><data encoding="csv">0,0,0</data></layer>
 <objectgroup name="obj">
  <object id="1" x="180" y="1710" width="60" height="60">
   <properties>
    <property name="AnimeID" type="int" value="10"/>
    <property name="Speed" type="float" value="1.5"/>
    <property name="Shown" type="bool" value="true"/>
    <property name="Note" value="first"/>
   </properties>
  </object>
  <object id="2" name="second" type="level" x="500" y="1410.5"/>
 </objectgroup>
 <objectgroup name="decoration"/>
</map>
)";

// Passes no file reader, so maps read through this helper can't use templates. The name "test.tmx"
// is what the tests look for in the log.
bool parse(const std::string& text, TMXMapInfo& info) {
    return eng::tmx::parse(text.data(), text.size(), info, "test.tmx");
}

TEST(Tmx, ReadsSizesGroupsAndObjectsWithYUpward) {
    TMXMapInfo info;
    ASSERT_TRUE(parse(kSegment, info));
    EXPECT_EQ(info.mapSize, eng::Size(9, 16));
    EXPECT_EQ(info.tileSize, eng::Size(120, 120));
    // 9 tiles of 120 make 1080, and 16 make 1920. This height is what every y below is subtracted
    // from.
    EXPECT_EQ(info.pixelSize(), eng::Size(1080, 1920));
    ASSERT_EQ(info.layers.size(), 1u);
    EXPECT_EQ(info.layers[0].name, "ground");
    EXPECT_EQ(info.layers[0].layerSize, eng::Size(9, 16));
    // An assertion rather than an expectation, since the lines below index both groups. The empty
    // group must be kept, in its place in the file.
    ASSERT_EQ(info.objectGroups.size(), 2u);
    EXPECT_EQ(info.objectGroups[1].name, "decoration");
    EXPECT_TRUE(info.objectGroups[1].objects.empty());

    const auto& objects = info.objectGroups[0].objects;
    ASSERT_EQ(objects.size(), 2u);
    const eng::ValueMap& first = objects[0].asValueMap();
    EXPECT_FLOAT_EQ(first.at("x").asFloat(), 180.f);
    // The bottom edge, measured upward: 1920 - 1710 - 60.
    EXPECT_FLOAT_EQ(first.at("y").asFloat(), 150.f);
    EXPECT_FLOAT_EQ(first.at("width").asFloat(), 60.f);
    EXPECT_FLOAT_EQ(first.at("height").asFloat(), 60.f);
    // The declared type decides how a property is stored: this one must be an integer and not the
    // text "10".
    EXPECT_EQ(first.at("AnimeID").getType(), eng::Value::Type::INTEGER);
    EXPECT_EQ(first.at("AnimeID").asInt(), 10);
    EXPECT_FLOAT_EQ(first.at("Speed").asFloat(), 1.5f);
    EXPECT_TRUE(first.at("Shown").asBool());
    EXPECT_EQ(first.at("Note").asString(), "first");

    // Absent size reads 0; name and type are kept as texts.
    const eng::ValueMap& second = objects[1].asValueMap();
    // 1920 - 1410.5 - 0: with no height there is nothing more to subtract, and the half is kept.
    EXPECT_FLOAT_EQ(second.at("y").asFloat(), 509.5f);
    EXPECT_FLOAT_EQ(second.at("width").asFloat(), 0.f);
    EXPECT_EQ(second.at("name").asString(), "second");
    EXPECT_EQ(second.at("type").asString(), "level");
    // The first object's properties must not carry over to the next.
    EXPECT_EQ(second.count("AnimeID"), 0u);
}

// Covers broken XML, a wrong root, sizes that are no number or out of range, bad coordinates and
// bad properties. One bad value anywhere refuses the whole map; there is no partly filled result.
TEST(Tmx, MalformedFilesReadAsEmptyWithOneLine) {
    // An opened but unclosed map element with valid sizes, so that in the cases built on it only
    // the object part can be at fault.
    const std::string head = R"(<map width="9" height="16" tilewidth="120" tileheight="120">)";
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"not XML", "<map width=\"9\""},
        {"root is not a map", "<plist><dict/></plist>"},
        {"size not a number", R"(<map width="nine" height="16" tilewidth="120" tileheight="120"/>)"},
        {"size out of range", R"(<map width="9" height="-1" tilewidth="120" tileheight="120"/>)"},
        {"tile too large", R"(<map width="9" height="16" tilewidth="120" tileheight="100000"/>)"},
        {"coordinate not a number",
         head + R"(<objectgroup name="obj"><object x="a" y="0"/></objectgroup></map>)"},
        {"coordinate not finite",
         head + R"(<objectgroup name="obj"><object x="inf" y="0"/></objectgroup></map>)"},
        {"int property not whole",
         head +
             R"(<objectgroup name="obj"><object><properties><property name="AnimeID" type="int" value="1.5"/>)"
             R"(</properties></object></objectgroup></map>)"},
        {"property without a name",
         head + R"(<objectgroup name="obj"><object><properties><property type="int" value="1"/>)"
                R"(</properties></object></objectgroup></map>)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        svctest::LogCapture log;
        TMXMapInfo info;
        // A leftover from an earlier use of the same info. A failed parse must clear it, so that a
        // caller who ignores the result doesn't see old layers.
        info.layers.push_back({"stale", {}});
        EXPECT_FALSE(parse(c.text, info));
        EXPECT_TRUE(info.objectGroups.empty());
        EXPECT_TRUE(info.layers.empty());
        EXPECT_TRUE(log.contains("test.tmx")) << log.all();
    }
}

TEST(Tmx, TooManyObjectsIsRefused) {
    std::string text =
        R"(<map width="9" height="16" tilewidth="120" tileheight="120"><objectgroup name="obj">)";
    // The bound is inclusive, so this writes kMaxObjects + 1 objects, the smallest number that is
    // refused. A bare object element is valid in itself, which leaves the count as the only
    // objection.
    for (size_t i = 0; i <= eng::tmx::kMaxObjects; ++i) text += "<object/>";
    text += "</objectgroup></map>";
    svctest::LogCapture log;
    TMXMapInfo info;
    EXPECT_FALSE(parse(text, info));
    EXPECT_TRUE(log.contains("too many objects"));
}

// A map as the editor's current version writes it: `class` for the type, objects made from
// templates, group layers, tile objects (y at their bottom edge) and rotation.
const char* kEditorMap = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" tiledversion="1.10.2" orientation="orthogonal" renderorder="right-down" width="9" height="16" tilewidth="120" tileheight="120" infinite="0" nextlayerid="8" nextobjectid="9">
 <tileset firstgid="1" source="tiles.tsx"/>
 <layer id="1" name="ground" width="9" height="16">
  <data encoding="base64" compression="zlib">
   eJxjYBgFo4B8AAACQAAB
  </data>
 </layer>
 <group id="2" name="levels">
  <objectgroup id="3" name="obj">
   <object id="1" name="start" class="level" x="180" y="1710" width="60" height="60">
    <properties>
     <property name="AnimeID" type="int" value="10"/>
    </properties>
   </object>
   <object id="2" template="templates/level.tx" x="500" y="1400"/>
   <object id="3" template="templates/level.tx" name="boss" class="bosslevel" x="600" y="900" width="200">
    <properties>
     <property name="AnimeID" type="int" value="7"/>
    </properties>
   </object>
  </objectgroup>
  <group id="4" name="far">
   <layer id="5" name="clouds" width="9" height="16">
    <data encoding="csv">
0,0,0,0,0,0,0,0,0
</data>
   </layer>
   <objectgroup id="6" name="marks">
    <object id="4" gid="3" x="100" y="300" width="120" height="120" rotation="90"/>
    <object id="8" template="../shared/coin.tx" x="0" y="1920"/>
   </objectgroup>
  </group>
 </group>
 <objectgroup id="7" name="decoration">
  <object id="5" type="old" x="0" y="0" width="10" height="10"/>
 </objectgroup>
</map>
)";

// Gives defaults that an object may override one by one: "boss" sets its own name, class, width
// and AnimeID 7, but still gets height 40 and OpenAnime 4 from here.
const char* kLevelTemplate = R"(<?xml version="1.0" encoding="UTF-8"?>
<template>
 <object name="level" class="level" width="80" height="40">
  <properties>
   <property name="AnimeID" type="int" value="3"/>
   <property name="OpenAnime" type="int" value="4"/>
  </properties>
 </object>
</template>
)";

// The gid stands only in the template, yet it must make the placed object a tile object, whose y
// is its bottom edge: 1920 - 1920 = 0. Taken as a plain object it would end up at -120.
const char* kCoinTemplate = R"(<?xml version="1.0" encoding="UTF-8"?>
<template>
 <tileset firstgid="1" source="../tiles.tsx"/>
 <object name="coin" gid="2" width="120" height="120"/>
</template>
)";

// Files by path, counting the reads.
struct Files {
    // Keys are the resolved paths the parser asks for, not the references written in the map.
    std::map<std::string, std::string> texts;
    std::map<std::string, int> reads;
    // The returned function holds a pointer to this object, so the Files must outlive each parse
    // that uses it.
    eng::tmx::FileReader reader() {
        return [this](const std::string& path, std::string& text) {
            // Counted before the lookup, so requests for files that don't exist show up as well.
            ++reads[path];
            auto it = texts.find(path);
            // A missing file is reported by the return value alone; the text is left as it was.
            if (it == texts.end()) return false;
            text = it->second;
            return true;
        };
    }
};

TEST(Tmx, ReadsTheEditorsCurrentMaps) {
    Files files;
    // The map is maps/seg.tmx, so "templates/level.tx" resolves to maps/templates/level.tx and
    // "../shared/coin.tx" to shared/coin.tx.
    files.texts = {{"maps/templates/level.tx", kLevelTemplate}, {"shared/coin.tx", kCoinTemplate}};
    TMXMapInfo info;
    ASSERT_TRUE(eng::tmx::parse(kEditorMap, std::strlen(kEditorMap), info, "maps/seg.tmx", files.reader()));
    // Comparing the whole map also proves what is not read: level.tx is used by two objects but
    // read once, and neither the map's tileset file nor the template's is asked for.
    EXPECT_EQ(files.reads,
              (std::map<std::string, int>{{"maps/templates/level.tx", 1}, {"shared/coin.tx", 1}}))
        << "each template is read once";

    ASSERT_EQ(info.layers.size(), 2u);
    EXPECT_EQ(info.layers[0].name, "ground");
    // Group layers are flattened: their names become a path in front of the layer's own name,
    // joined by slashes. Object groups get the same treatment, so lookups need the full path.
    EXPECT_EQ(info.layers[1].name, "levels/far/clouds");
    ASSERT_EQ(info.objectGroups.size(), 3u);
    EXPECT_EQ(info.objectGroups[0].name, "levels/obj");
    EXPECT_EQ(info.objectGroups[1].name, "levels/far/marks");
    EXPECT_EQ(info.objectGroups[2].name, "decoration");

    // The y values are written as the sum that gives them: map height minus y minus height for
    // plain objects, as in 1920 - 1400 - 40 = 480, but without the height for tile objects, as in
    // 1920 - 300 = 1620.
    const struct {
        size_t group, index;
        const char* name;
        const char* type;
        float x, y, width, height;
        // No property in these files has the value -1, so it can stand for a key that must be
        // missing.
        int animeId, openAnime;  // -1: absent
    } cases[] = {
        // class read as the type
        {0, 0, "start", "level", 180, 1920 - 1710 - 60, 60, 60, 10, -1},
        // all from the template
        {0, 1, "level", "level", 500, 1920 - 1400 - 40, 80, 40, 3, 4},
        // the object's own name, class, width and property win over the template's
        {0, 2, "boss", "bosslevel", 600, 1920 - 900 - 40, 200, 40, 7, 4},
        // a tile object's TMX y is its bottom edge
        {1, 0, nullptr, nullptr, 100, 1920 - 300, 120, 120, -1, -1},
        // a tile object by its template
        {1, 1, "coin", nullptr, 0, 0, 120, 120, -1, -1},
        {2, 0, nullptr, "old", 0, 1920 - 10, 10, 10, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "group " << c.group << " object " << c.index);
        const auto& objects = info.objectGroups[c.group].objects;
        // The index is checked before use; a failure here ends the whole test, not just this case.
        ASSERT_LT(c.index, objects.size());
        const eng::ValueMap& o = objects[c.index].asValueMap();
        // Presence is checked first, so that a missing key compares as "(none)" and differs from
        // an empty text. A null name in the table stands for the same.
        EXPECT_EQ(o.count("name") ? o.at("name").asString() : "(none)", c.name ? c.name : "(none)");
        EXPECT_EQ(o.count("type") ? o.at("type").asString() : "(none)", c.type ? c.type : "(none)");
        EXPECT_FLOAT_EQ(o.at("x").asFloat(), c.x);
        EXPECT_FLOAT_EQ(o.at("y").asFloat(), c.y);
        EXPECT_FLOAT_EQ(o.at("width").asFloat(), c.width);
        EXPECT_FLOAT_EQ(o.at("height").asFloat(), c.height);
        EXPECT_EQ(o.count("AnimeID") ? o.at("AnimeID").asInt() : -1, c.animeId);
        EXPECT_EQ(o.count("OpenAnime") ? o.at("OpenAnime").asInt() : -1, c.openAnime);
    }
    // Rotation is passed on as written in the file, and the key is left out when the file has
    // none.
    EXPECT_FLOAT_EQ(info.objectGroups[1].objects[0].asValueMap().at("rotation").asFloat(), 90.f);
    EXPECT_EQ(info.objectGroups[0].objects[0].asValueMap().count("rotation"), 0u);
}

// Each refusal must return false, clear the result and log both the map's path and the reason. For
// templates this holds even though the fault lies in another file.
TEST(Tmx, WhatIsNotReadIsRefusedWithALine) {
    const std::string head =
        R"(<map version="1.10" orientation="orthogonal" width="9" height="16" tilewidth="120" tileheight="120">)";
    // From maps/seg.tmx this reference resolves to maps/t/level.tx, the key used in the cases that
    // supply a template.
    const std::string templated =
        head + R"(<objectgroup name="obj"><object template="t/level.tx" x="1" y="2"/></objectgroup></map>)";
    std::string deep = head;
    // Opens kMaxGroupDepth + 1 groups, one more than allowed, and the next loop closes as many.
    // The XML is thus well formed, and depth is the only reason to refuse it.
    for (int i = 0; i <= eng::tmx::kMaxGroupDepth; ++i) deep += "<group name=\"g\">";
    for (int i = 0; i <= eng::tmx::kMaxGroupDepth; ++i) deep += "</group>";
    deep += "</map>";
    const struct {
        const char* what;
        std::string text;
        // What the reader can find in this case; left empty, each template request fails.
        std::map<std::string, std::string> files;
        // False passes an empty FileReader, which must be reported as templates not being read
        // here rather than as a missing file.
        bool reader;
        // A part of the expected log line, specific enough to show that the map was refused for
        // this reason and not for another.
        const char* line;
    } cases[] = {
        {"isometric",
         R"(<map orientation="isometric" width="4" height="4" tilewidth="64" tileheight="32"/>)",
         {},
         true,
         "the orientation \"isometric\" is not read"},
        {"hexagonal",
         R"(<map orientation="hexagonal" hexsidelength="16" staggeraxis="y" staggerindex="odd" width="4" height="4" tilewidth="32" tileheight="32"/>)",
         {},
         true,
         "hexagonal"},
        {"staggered",
         R"(<map orientation="staggered" staggeraxis="y" staggerindex="odd" width="4" height="4" tilewidth="64" tileheight="32"/>)",
         {},
         true,
         "staggered"},
        {"template where none can be read", templated, {}, false, "templates are not read here"},
        {"template missing", templated, {}, true, "the template maps/t/level.tx cannot be read"},
        {"template not XML", templated, {{"maps/t/level.tx", "<template"}}, true, "malformed XML"},
        {"template without an object",
         templated,
         {{"maps/t/level.tx", "<template/>"}},
         true,
         "holds no object"},
        {"template above the map's root",
         head + R"(<objectgroup name="obj"><object template="../../level.tx"/></objectgroup></map>)",
         {},
         true,
         "leaves the map's folder"},
        {"template by an absolute path",
         head + R"(<objectgroup name="obj"><object template="/etc/level.tx"/></objectgroup></map>)",
         {},
         true,
         "leaves the map's folder"},
        {"template with a bad size",
         templated,
         {{"maps/t/level.tx", R"(<template><object width="wide"/></template>)"}},
         true,
         "not a finite number"},
        {"groups nested too deeply", deep, {}, true, "nested too deeply"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Files files;
        // Each case gets its own files, so nothing read in one case is there for the next.
        files.texts = c.files;
        svctest::LogCapture log;
        TMXMapInfo info;
        info.layers.push_back({"stale", {}});
        EXPECT_FALSE(eng::tmx::parse(c.text.data(), c.text.size(), info, "maps/seg.tmx",
                                     c.reader ? files.reader() : eng::tmx::FileReader{}));
        EXPECT_TRUE(info.layers.empty());
        EXPECT_TRUE(log.contains("maps/seg.tmx")) << log.all();
        EXPECT_TRUE(log.contains(c.line)) << log.all();
    }
}

// The reference is resolved against the map's folder; "." and doubled slashes vanish and ".."
// removes one folder. An empty result means refused: the reference is empty, absolute or climbs
// too far, as "../../a.tx" does from background/. An absolute map path is fine, and its result
// stays absolute.
TEST(Tmx, PathsBesideTheMap) {
    const struct {
        const char* map;
        const char* reference;
        const char* path;
    } cases[] = {
        {"background/1.tmx", "templates/a.tx", "background/templates/a.tx"},
        {"background/1.tmx", "./a.tx", "background/a.tx"},
        {"background/1.tmx", "../shared//a.tx", "shared/a.tx"},
        {"1.tmx", "a.tx", "a.tx"},
        {"/data/maps/1.tmx", "../a.tx", "/data/a.tx"},
        {"background/1.tmx", "../../a.tx", ""},
        {"1.tmx", "../a.tx", ""},
        {"background/1.tmx", "/a.tx", ""},
        {"background/1.tmx", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(eng::tmx::pathBeside(c.map, c.reference), c.path) << c.map << " + " << c.reference;
}

using TmxNode = DirectorTest;

TEST_F(TmxNode, MadeFromAFileReadOncePerName) {
    svctest::TempDir dir;
    eng::FileUtils* files = eng::FileUtils::getInstance();
    // The file access is shared with other tests, so its search paths are saved here and put back
    // at the end.
    const auto paths = files->getSearchPaths();
    files->setSearchPaths({dir.path()});
    svctest::writeFile(dir.file("seg.tmx"), kSegment);
    svctest::writeFile(dir.file("bad.tmx"), "<map");
    // What was read is kept by file name beyond a single test, so a map read earlier as "seg.tmx"
    // would otherwise be returned in place of this one.
    eng::TMXTiledMap::purgeCachedData();

    eng::TMXTiledMap* map = eng::TMXTiledMap::create("seg.tmx");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getContentSize(), eng::Size(1080, 1920));
    EXPECT_EQ(map->getFileName(), "seg.tmx");
    ASSERT_NE(map->getObjectGroup("obj"), nullptr);
    EXPECT_EQ(map->getObjectGroup("obj")->objects.size(), 2u);
    EXPECT_EQ(map->getObjectGroup("line"), nullptr);
    // A second map of the name shares what was read, even once the file has changed.
    svctest::writeFile(dir.file("seg.tmx"), "<map");
    eng::TMXTiledMap* again = eng::TMXTiledMap::create("seg.tmx");
    ASSERT_NE(again, nullptr);
    // Comparing addresses proves that the data is shared and not merely equal. The file is already
    // broken at this point, so reading it again would have failed.
    EXPECT_EQ(&again->getMapInfo(), &map->getMapInfo());

    {
        svctest::LogCapture log;
        EXPECT_EQ(eng::TMXTiledMap::create("missing.tmx"), nullptr);
        EXPECT_EQ(eng::TMXTiledMap::create("bad.tmx"), nullptr);
        EXPECT_TRUE(log.contains("missing.tmx")) << log.all();
        EXPECT_TRUE(log.contains("bad.tmx")) << log.all();
        // Failures are remembered by name too. With the log cleared, the second round must still
        // give null but add no line at all, for the missing file and the malformed one alike.
        log.clear();
        EXPECT_EQ(eng::TMXTiledMap::create("missing.tmx"), nullptr);
        EXPECT_EQ(eng::TMXTiledMap::create("bad.tmx"), nullptr);
        EXPECT_EQ(log.all(), "") << "a file that failed is not logged again";
    }

    // A map without a file: it takes the given size as it is and has no groups, so each lookup
    // gives null.
    eng::TMXTiledMap* empty = eng::TMXTiledMap::createEmpty(eng::Size(1080, 1920));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getContentSize(), eng::Size(1080, 1920));
    EXPECT_EQ(empty->getObjectGroup("obj"), nullptr);

    // Drops both the map and the remembered failures, so that later tests using these names read
    // their own files.
    eng::TMXTiledMap::purgeCachedData();
    files->setSearchPaths(paths);
}

TEST_F(TmxNode, TemplatesAreFoundBesideTheMapThroughTheFileAccess) {
    svctest::TempDir dir;
    eng::FileUtils* files = eng::FileUtils::getInstance();
    const auto paths = files->getSearchPaths();
    files->setSearchPaths({dir.path()});
    // writeFile doesn't create folders, and writing into a missing one fails without a word, so
    // they must exist first. create_directories also makes the parent "maps".
    for (const char* sub : {"maps/templates", "shared"}) std::filesystem::create_directories(dir.file(sub));
    svctest::writeFile(dir.file("maps/seg.tmx"), kEditorMap);
    svctest::writeFile(dir.file("maps/templates/level.tx"), kLevelTemplate);
    svctest::writeFile(dir.file("shared/coin.tx"), kCoinTemplate);
    eng::TMXTiledMap::purgeCachedData();

    // The same map as in the parser test, but its templates are now read through the search paths:
    // both are found relative to the temporary folder, the second by leaving maps/ for shared/.
    eng::TMXTiledMap* map = eng::TMXTiledMap::create("maps/seg.tmx");
    ASSERT_NE(map, nullptr);
    // The group sits inside the "levels" group layer, so "obj" alone is not its name.
    const eng::TMXObjectGroupInfo* levels = map->getObjectGroup("levels/obj");
    ASSERT_NE(levels, nullptr);
    ASSERT_EQ(levels->objects.size(), 3u);
    // This object sets no properties of its own, so the 4 can only come from the template file.
    EXPECT_EQ(levels->objects[1].asValueMap().at("OpenAnime").asInt(), 4);

    eng::TMXTiledMap::purgeCachedData();
    files->setSearchPaths(paths);
}

}  // namespace
