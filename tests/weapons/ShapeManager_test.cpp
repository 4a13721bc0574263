// The shape list: box elements only, the later of two equal names, sizes of frames the list
// does not name, one log line for a name nobody knows, and the four screen tests.
#include "weapons/ShapeManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/SpriteFrameCache.h"
#include "support/WeaponsFixture.h"

namespace {

using weapontest::the;

// Collects every log line written during a test, so that reports can be counted.
class Shapes : public weapontest::WeaponsTest {
protected:
    void SetUp() override {
        WeaponsTest::SetUp();
        eng::FileUtils::getInstance()->addSearchPath(MORDAVEL_DATA_DIR);
        oldSink_ = eng::setLogSink([this](eng::LogLevel, std::string_view line) { logs.emplace_back(line); });
    }
    void TearDown() override {
        // The sink captures this fixture, so it has to be replaced before the fixture is
        // destroyed, or a later log line would write into a dead object.
        eng::setLogSink(oldSink_);
        WeaponsTest::TearDown();
    }
    std::vector<std::string> logs;

private:
    eng::LogSink oldSink_;
};

TEST_F(Shapes, PackagedListKeepsBoxesTheLaterOfTwoEqualNamesAndSizesOtherFramesFromTheSheet) {
    // The sheet is loaded first because frames missing from the list take their size from it.
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("bullets.plist");
    auto* shapes = the<zelmo::ShapeManager>();
    shapes->initWithFile("shapes.plist");
    EXPECT_EQ(shapes->getShapeCount(), 4u);
    struct Case {
        const char* frame;
        float halfW, halfH;
    };
    const Case cases[] = {
        {"bullets/bullet_round.png", 6.f, 6.f},
        {"bullets/bullet_long.png", 4.f, 16.f},    // the later element wins
        {"bullets/bullet_needle.png", 4.f, 12.f},  // type 1 skipped: half its 8 x 24 frame
        {"bullets/bullet_flat.png", 20.f, 5.f},    // not listed: half its 40 x 10 frame
        {"nowhere.png", 0.f, 0.f},
    };
    for (const Case& c : cases) {
        // Sizes come back as half extents: an 8 x 24 frame gives 4 and 12.
        const eng::Size half = shapes->getShapeSize(c.frame);
        EXPECT_EQ(half.width, c.halfW) << c.frame;
        EXPECT_EQ(half.height, c.halfH) << c.frame;
    }
    // The loop has already asked for this name once. Asking again must not log a second line.
    shapes->getShapeSize("nowhere.png");
    size_t reports = 0;
    for (const std::string& line : logs) reports += line.find("nowhere.png") != std::string::npos;
    EXPECT_EQ(reports, 1u);
}

TEST_F(Shapes, ScreenTestsCountEdgesAsInside) {
    const auto* shapes = the<zelmo::ShapeManager>();
    struct Case {
        float x, y;
        bool out, out256, out512, special;
    };
    // The limits follow from neighbouring rows. The 512 test allows 256 beyond each side: x = 1336
    // is 1080 + 256 and still inside, -300 is out. The 256 test looks only below the screen, so
    // -300 passes it. The special test allows 80 below the bottom edge, but nothing past the right
    // one, where 1080.5 is already out.
    const Case cases[] = {
        {0.f, 0.f, false, false, false, false},
        {1080.f, 1920.f, false, false, false, false},
        {540.f, -0.5f, true, false, false, false},
        {540.f, -80.f, true, false, false, false},
        {540.f, -81.f, true, false, false, true},
        {540.f, -256.f, true, false, false, true},
        {540.f, -257.f, true, true, true, true},
        {540.f, 5000.f, true, false, true, true},  // far above: only the bottom counts for 256
        {-300.f, 900.f, true, false, true, true},
        {1336.f, 900.f, true, false, false, true},
        {1080.5f, 900.f, true, false, false, true},
    };
    for (const Case& c : cases) {
        const eng::Vec2 p(c.x, c.y);
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        EXPECT_EQ(shapes->checkOutScreen(p), c.out);
        EXPECT_EQ(shapes->checkOutScreen256(p), c.out256);
        EXPECT_EQ(shapes->checkOutScreen512(p), c.out512);
        EXPECT_EQ(shapes->specialScreen(p), c.special);
    }
    EXPECT_EQ(shapes->getScreenRect().size.height, 1920.f);
}

TEST_F(Shapes, DamagedListsLeaveNothingBehind) {
    auto* shapes = the<zelmo::ShapeManager>();
    // Loading reports true even for a missing file, so callers learn nothing from the result; the
    // shape count tells whether anything was read.
    EXPECT_TRUE(shapes->initWithFile("no/such/shapes.plist"));
    eng::ValueMap notAList{{"shapes", eng::Value("text")}};
    EXPECT_TRUE(shapes->initWithDictionary(notAList));
    // One element is not a map at all, the other is a map with a source name but no other fields.
    // Both must be skipped without ending the load.
    eng::ValueVector odd{eng::Value(3), eng::Value(eng::ValueMap{{"src", eng::Value("a")}})};
    EXPECT_TRUE(shapes->initWithDictionary({{"shapes", eng::Value(odd)}}));
    EXPECT_EQ(shapes->getShapeCount(), 0u);
}

}  // namespace
