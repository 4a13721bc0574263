// Wave-scene sources: named properties become the reader's list, lists stay as they are, and a
// bad name or value fails with where it is.
#include "tools/lib/WaveSceneSource.h"

#include <gtest/gtest.h>

namespace {

TEST(WaveSceneSource, NamedPropertiesBecomeTheReadersList) {
    SceneDataFile scene;
    std::string error;
    ASSERT_TRUE(tools::readWaveSceneJson(
        R"({"objects": [
              {"class": 57, "flags": ["inWave", "scriptOnScreen"], "x": 100, "y": 18000, "distance": 200,
               "lock": 3, "kind": 6, "group": 4, "boss": true, "box": [1, 2, 3, 4], "p40": 9},
              {"class": 3, "flags": 6, "scrollSpeed": -1, "mapSpeed": 150, "mapSpeedAtBegin": 1, "scriptRow": 2},
              [0, 10, 2]]})",
        scene, error))
        << error;
    ASSERT_EQ(scene.objects.size(), 3u);
    const std::vector<int>& e = scene.objects[0];
    // p40 names slot 40 directly, so the list has to run from 0 to 40.
    ASSERT_EQ(e.size(), 41u);
    // The two flag names combine into 10. The four box numbers start at slot 9 and end at 12, and
    // slot 30 is 0 for this object with boss true but 1 for the next one, which gives no boss.
    // Slot 5 holds -1 here and the scriptRow value 2 there.
    EXPECT_EQ((std::vector<int>{e[1], e[2], e[5], e[7], e[8], e[9], e[12], e[15], e[16], e[18], e[22], e[30], e[40]}),
              (std::vector<int>{57, 10, -1, 100, 18000, 1, 4, 200, 3, 6, 4, 0, 9}));
    const std::vector<int>& lock = scene.objects[1];
    EXPECT_EQ((std::vector<int>{lock[2], lock[5], lock[14], lock[15], lock[16], lock[30]}),
              (std::vector<int>{6, 2, 150, -1, 1, 1}));
    // A plain list keeps its three numbers and is not padded to the length of the others.
    EXPECT_EQ(scene.objects[2], (std::vector<int>{0, 10, 2}));
}

TEST(WaveSceneSource, BadSourcesSayWhere) {
    // In order: an unknown flag name, a box with two numbers instead of four, a number for a
    // yes/no value, a slot number too high, an entry that is neither object nor list, and no
    // "objects" at all.
    const char* bad[] = {
        R"({"objects": [{"flags": ["flying"]}]})",
        R"({"objects": [{"box": [1, 2]}]})",
        R"({"objects": [{"boss": 1}]})",
        R"({"objects": [{"p300": 1}]})",
        R"({"objects": [7]})",
        R"({"things": []})",
    };
    for (const char* source : bad) {
        SceneDataFile scene;
        std::string error;
        EXPECT_FALSE(tools::readWaveSceneJson(source, scene, error)) << source;
        EXPECT_FALSE(error.empty()) << source;
    }
}

}  // namespace
