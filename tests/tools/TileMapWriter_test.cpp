// Level-map segments as the content packer checks them: written TMX reads back with the
// engine's reader as given (y upward), and a segment the maps would number wrongly is refused
// with the reason.
#include "tools/lib/TileMapWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/platform/TMXReader.h"

namespace {

// Goes through the written text, so the checks see what the engine's reader would see, not the
// builder's own structure. EXPECT is used because ASSERT cannot stand in a function that returns a
// value; after a failed parse the caller goes on with what info holds.
eng::TMXMapInfo read(const tools::TmxMap& map) {
    const std::string text = tools::writeTmx(map);
    eng::TMXMapInfo info;
    EXPECT_TRUE(eng::tmx::parse(text.data(), text.size(), info, "segment.tmx"));
    return info;
}

TEST(LevelSegment, WrittenSegmentsReadBackAsGiven) {
    const tools::TmxMap map = tools::levelSegment(6, 1);
    const eng::TMXMapInfo info = read(map);
    EXPECT_EQ(info.pixelSize(), eng::Size(1080, 1920));
    // Must stop here on a wrong count, since the next lines index into the groups. Their order is
    // also what the spoilers below rely on: 0 is "obj", 1 "line", 2 "showboss", and the last the
    // decoration.
    ASSERT_EQ(info.objectGroups.size(), 4u);
    const eng::ValueMap& first = info.objectGroups[0].objects[0].asValueMap();
    EXPECT_FLOAT_EQ(first.at("y").asFloat(), map.groups[0].objects[0].y);
    EXPECT_EQ(first.at("OpenedAnime").asInt(), 2);
    std::string why;
    EXPECT_TRUE(tools::checkLevelSegment(info, true, why)) << why;
    EXPECT_TRUE(tools::checkLevelSegment(read(tools::levelSegment(4, 4)), false, why)) << why;
}

TEST(LevelSegment, SegmentsTheMapsWouldNumberWronglyAreRefused) {
    // Each spoiler breaks one thing in a sound segment, and reason is a part of the message
    // expected for it.
    const struct {
        const char* what;
        bool story;
        std::function<void(tools::TmxMap&)> spoil;
        const char* reason;
    } cases[] = {
        {"a boss segment checked as a story one", true,
         [](tools::TmxMap& m) { m = tools::levelSegment(4, 4); }, "must hold 6"},
        {"a level short", true, [](tools::TmxMap& m) { m.groups[0].objects.pop_back(); },
         "\"obj\" must hold 6"},
        {"a path too many", false,
         [](tools::TmxMap& m) { m.groups[1].objects.push_back(m.groups[1].objects[0]); },
         "\"line\" must hold 4"},
        {"two boss pictures", true,
         [](tools::TmxMap& m) { m.groups[2].objects.push_back(m.groups[2].objects[0]); }, "\"showboss\""},
        {"not 1920 tall", true, [](tools::TmxMap& m) { m.height = 15; }, "1920"},
        {"no paths", true, [](tools::TmxMap& m) { m.groups.erase(m.groups.begin() + 1); },
         "no object group \"line\""},
        {"no decoration", true, [](tools::TmxMap& m) { m.groups.pop_back(); }, "decoration"},
        {"a path without its rotation", true,
         [](tools::TmxMap& m) { m.groups[1].objects[2].ints.pop_back(); }, "RotationAngle"},
        {"levels out of order", true,
         [](tools::TmxMap& m) { std::swap(m.groups[0].objects[1], m.groups[0].objects[2]); }, "upward"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The starting segment suits the story flag, 6 levels or 4, so the spoiler's change is the
        // sole cause of the refusal. The first case swaps in a 4-level segment while still checked
        // as story, hence "must hold 6".
        tools::TmxMap map = tools::levelSegment(c.story ? 6 : 4, c.story ? 1 : 4);
        c.spoil(map);
        std::string why;
        EXPECT_FALSE(tools::checkLevelSegment(read(map), c.story, why));
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
}

}  // namespace
