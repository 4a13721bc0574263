// Missed lookups: counted by kind and name, the first of each name reported once, declared
// misses ignored, repeats free of allocation; the texture and sprite-frame caches count theirs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/LookupMisses.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/SpriteFrameCache.h"
#include "engine/renderer/TextureCache.h"
#include "support/CountingNew.h"
#include "support/SvcTestUtil.h"

namespace {

using eng::LookupMisses;
using Kind = LookupMisses::Kind;

// The miss registry is static and shared by the whole process, so it is cleared on both sides of
// each test. The listener captures this fixture and has to be detached before the fixture is
// destroyed, or a later miss would call into a dead object.
class Misses : public ::testing::Test {
protected:
    void SetUp() override {
        LookupMisses::clear();
        LookupMisses::setListener([this](const LookupMisses::Miss& m) {
            reported.push_back(std::string(LookupMisses::kindName(m.kind)) + " " + m.name);
        });
    }
    void TearDown() override {
        LookupMisses::setListener(nullptr);
        LookupMisses::clear();
    }
    std::vector<std::string> reported;
};

TEST_F(Misses, EachNameIsCountedUnderItsKindAndReportedOnce) {
    // A name given in two parts is joined with a slash, so this is "box/or9" of kind Control,
    // apart from the Image of the same name below.
    LookupMisses::record(Kind::Control, "box", "or9");
    LookupMisses::record(Kind::Control, "box", "or9");
    LookupMisses::record(Kind::Image, "box/or9");  // same name, another kind
    LookupMisses::record(Kind::Tutorial, "19");
    LookupMisses::record(Kind::Script, "62");
    LookupMisses::record(Kind::Row, "2", "4");
    EXPECT_EQ(reported, (std::vector<std::string>{"control box/or9", "image box/or9", "tutorial 19",
                                                  "script 62", "row 2/4"}));
    // The total counts calls and the list counts distinct names: six calls, of which two share a
    // kind and name, leave five entries. The first entry is the repeated control, with a count of
    // 2.
    EXPECT_EQ(LookupMisses::total(), 6);
    const std::vector<LookupMisses::Miss> misses = LookupMisses::misses();
    ASSERT_EQ(misses.size(), 5u);
    EXPECT_EQ(misses[0].count, 2);
    EXPECT_EQ(misses[1].count, 1);

    LookupMisses::clear();
    EXPECT_EQ(LookupMisses::total(), 0);
    EXPECT_TRUE(LookupMisses::misses().empty());
    // Clearing also forgets which names were reported but leaves the listener in place, so the
    // same miss is reported afresh.
    LookupMisses::record(Kind::Control, "box", "or9");
    EXPECT_EQ(reported.back(), "control box/or9") << "a cleared name is reported again";
}

TEST_F(Misses, ADeclaredMissIsNeitherCountedNorReported) {
    // A declaration covers one kind and the joined name. It silences the control recorded as
    // "wheel" and "or13", while the image "wheel/or13" still counts and is the one miss in the
    // total.
    LookupMisses::expect(Kind::Control, "wheel/or13", "probed on purpose");
    EXPECT_TRUE(LookupMisses::isExpected(Kind::Control, "wheel/or13"));
    EXPECT_FALSE(LookupMisses::isExpected(Kind::Image, "wheel/or13"));
    LookupMisses::record(Kind::Control, "wheel", "or13");
    LookupMisses::record(Kind::Image, "wheel/or13");
    EXPECT_EQ(reported, std::vector<std::string>{"image wheel/or13"});
    EXPECT_EQ(LookupMisses::total(), 1);
    // The list is searched, not compared whole, so entries declared elsewhere do not disturb the
    // test.
    bool listed = false;
    for (const auto& [miss, reason] : LookupMisses::expected())
        listed |= miss.kind == Kind::Control && miss.name == "wheel/or13" && reason == "probed on purpose";
    EXPECT_TRUE(listed);
}

TEST_F(Misses, ARepeatedMissAllocatesNothing) {
    // The first miss is recorded before the counter is read, because storing a new name may
    // allocate. The 100 repeats after it bring the count to 101.
    LookupMisses::record(Kind::Control, "battle", "or4");
    const long before = counting_new::threadAllocations;
    for (int i = 0; i < 100; ++i) LookupMisses::record(Kind::Control, "battle", "or4");
    EXPECT_EQ(counting_new::threadAllocations, before);
    EXPECT_EQ(LookupMisses::misses().front().count, 101);
}

TEST_F(Misses, TheCachesCountImagesAndFramesTheyLack) {
    svctest::TempDir dir;
    // Starting from a new FileUtils whose only given search path is the temporary directory keeps
    // the image lookups away from real assets.
    eng::FileUtils::destroyInstance();
    eng::FileUtils::getInstance()->setSearchPaths({dir.path()});
    // This file exists but does not decode, so it shows that a broken image counts as a miss just
    // as an absent one does.
    svctest::writeFile(dir.file("broken.png"), "\x89PNG but not really");
    eng::TextureCache* cache = eng::Director::getInstance()->getTextureCache();
    cache->addImage("guide/hole.png");
    cache->addImage("guide/hole.png");
    cache->addImage("broken.png");
    eng::SpriteFrameCache::getInstance()->getSpriteFrameByName("bar_1.png");
    EXPECT_EQ(reported,
              (std::vector<std::string>{"image guide/hole.png", "image broken.png", "image bar_1.png"}));
    // Four misses but three reports: guide/hole.png is asked for twice. The missing sprite frame
    // is reported as an image too.
    EXPECT_EQ(LookupMisses::total(), 4);
    eng::SpriteFrameCache::destroyInstance();
    eng::Director::destroyInstance();
    eng::FileUtils::destroyInstance();
}

}  // namespace
