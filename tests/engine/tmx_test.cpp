// TMX tile maps: the map and layer sizes, object groups in file order with their objects as
// property maps (y turned upward), typed custom properties, what malformed files give, and the
// tile-map node made from a file (read once per name).
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/platform/TMXReader.h"
#include "engine/scene/TMXTiledMap.h"
#include "support/DirectorFixture.h"
#include "support/SvcTestUtil.h"

namespace {

using eng::TMXMapInfo;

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

bool parse(const std::string& text, TMXMapInfo& info) {
    return eng::tmx::parse(text.data(), text.size(), info, "test.tmx");
}

TEST(Tmx, ReadsSizesGroupsAndObjectsWithYUpward) {
    TMXMapInfo info;
    ASSERT_TRUE(parse(kSegment, info));
    EXPECT_EQ(info.mapSize, eng::Size(9, 16));
    EXPECT_EQ(info.tileSize, eng::Size(120, 120));
    EXPECT_EQ(info.pixelSize(), eng::Size(1080, 1920));
    ASSERT_EQ(info.layers.size(), 1u);
    EXPECT_EQ(info.layers[0].name, "ground");
    EXPECT_EQ(info.layers[0].layerSize, eng::Size(9, 16));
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
    EXPECT_EQ(first.at("AnimeID").getType(), eng::Value::Type::INTEGER);
    EXPECT_EQ(first.at("AnimeID").asInt(), 10);
    EXPECT_FLOAT_EQ(first.at("Speed").asFloat(), 1.5f);
    EXPECT_TRUE(first.at("Shown").asBool());
    EXPECT_EQ(first.at("Note").asString(), "first");

    // Absent size reads 0; name and type are kept as texts.
    const eng::ValueMap& second = objects[1].asValueMap();
    EXPECT_FLOAT_EQ(second.at("y").asFloat(), 509.5f);
    EXPECT_FLOAT_EQ(second.at("width").asFloat(), 0.f);
    EXPECT_EQ(second.at("name").asString(), "second");
    EXPECT_EQ(second.at("type").asString(), "level");
    EXPECT_EQ(second.count("AnimeID"), 0u);
}

TEST(Tmx, MalformedFilesReadAsEmptyWithOneLine) {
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
    for (size_t i = 0; i <= eng::tmx::kMaxObjects; ++i) text += "<object/>";
    text += "</objectgroup></map>";
    svctest::LogCapture log;
    TMXMapInfo info;
    EXPECT_FALSE(parse(text, info));
    EXPECT_TRUE(log.contains("too many objects"));
}

using TmxNode = DirectorTest;

TEST_F(TmxNode, MadeFromAFileReadOncePerName) {
    svctest::TempDir dir;
    eng::FileUtils* files = eng::FileUtils::getInstance();
    const auto paths = files->getSearchPaths();
    files->setSearchPaths({dir.path()});
    svctest::writeFile(dir.file("seg.tmx"), kSegment);
    svctest::writeFile(dir.file("bad.tmx"), "<map");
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
    EXPECT_EQ(&again->getMapInfo(), &map->getMapInfo());

    {
        svctest::LogCapture log;
        EXPECT_EQ(eng::TMXTiledMap::create("missing.tmx"), nullptr);
        EXPECT_EQ(eng::TMXTiledMap::create("bad.tmx"), nullptr);
        EXPECT_TRUE(log.contains("missing.tmx")) << log.all();
        EXPECT_TRUE(log.contains("bad.tmx")) << log.all();
        log.clear();
        EXPECT_EQ(eng::TMXTiledMap::create("missing.tmx"), nullptr);
        EXPECT_EQ(eng::TMXTiledMap::create("bad.tmx"), nullptr);
        EXPECT_EQ(log.all(), "") << "a file that failed is not logged again";
    }

    eng::TMXTiledMap* empty = eng::TMXTiledMap::createEmpty(eng::Size(1080, 1920));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getContentSize(), eng::Size(1080, 1920));
    EXPECT_EQ(empty->getObjectGroup("obj"), nullptr);

    eng::TMXTiledMap::purgeCachedData();
    files->setSearchPaths(paths);
}

}  // namespace
