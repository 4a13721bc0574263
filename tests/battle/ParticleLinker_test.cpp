// Linked particles from the packaged links file, attached and detached by tag, and the
// hero-particle effects by id.
#include <gtest/gtest.h>

#include "battle/HeroParticles.h"
#include "battle/ParticleLinker.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PlistReader.h"
#include "engine/scene/Node.h"
#include "weapons/support/WeaponsFixture.h"
#include "zelmoCore/Particle.h"
#include "zelmoCore/ParticleDataManager.h"

namespace {

using weapontest::the;

// Gives each test the packaged particle definitions and links, and an empty node in the scene to
// attach particles to.
class LinkTest : public weapontest::WeaponsTest {
protected:
    void SetUp() override {
        WeaponsTest::SetUp();
        // The file names below are relative, so the search path must be set before either file is
        // loaded. The setting lives in a shared object, which is why TearDown clears it again.
        eng::FileUtils::getInstance()->setSearchPaths({MORDAVEL_DATA_DIR});
        // Links refer to particles by definition name, so the definitions must be loaded before a
        // link can turn into a particle.
        ASSERT_TRUE(ParticleDataManager::getInstance()->initWithFile("Scene/flyer.bin"));
        ASSERT_TRUE(the<zelmo::ParticleLinker>()->initWithFile("particles/links.plist"));
        owner = eng::Node::create();
        scene->addChild(owner);
    }
    void TearDown() override {
        WeaponsTest::TearDown();
        eng::FileUtils::getInstance()->setSearchPaths({});
    }
    zelmo::ParticleLinker* links() { return the<zelmo::ParticleLinker>(); }

    // Made anew for each test and held by the scene, so tests do not release it.
    eng::Node* owner = nullptr;
};

TEST_F(LinkTest, ThreeLinksBecomeChildrenAtTheirOwnZAndRemovalTakesExactlyThose) {
    eng::Node* other = eng::Node::create();
    // Tag 99 lies just below the range used by the links and stands for an unrelated child that
    // removal must leave alone.
    owner->addChild(other, 0, 99);
    // The last argument is the base tag: the link at index i gets base + i, here 100, 101 and 102.
    links()->addLinkedGroupParticles(owner, 3, 100);
    ASSERT_EQ(owner->getChildrenCount(), 4u);
    // Two of the links use flyer_fire, so a name does not tell them apart; the tag does.
    const struct {
        int tag;
        const char* name;
        eng::Vec2 at;
        int z;
    } expected[] = {{100, "flyer_fire", {-30.f, -40.f}, -1},
                    {101, "flyer_smoke", {0.f, -70.f}, -2},
                    {102, "flyer_fire", {30.f, -40.f}, 1}};
    for (const auto& e : expected) {
        auto* p = dynamic_cast<Particle*>(owner->getChildByTag(e.tag));
        ASSERT_NE(p, nullptr) << e.tag;
        EXPECT_EQ(p->getDefinitionName(), e.name);
        EXPECT_EQ(p->getPosition(), e.at);
        EXPECT_EQ(p->getLocalZOrder(), e.z);
    }
    // Removal works out the tags from the id and the base tag, so it needs the same two values
    // that were used to add.
    links()->removeLinkedGroupParticles(owner, 3, 100);
    ASSERT_EQ(owner->getChildrenCount(), 1u);
    EXPECT_EQ(owner->getChildByTag(99), other);
}

TEST_F(LinkTest, AnUnknownIdAddsNothingAndAnswersAnEmptyList) {
    // An unknown id gives an empty list, so callers can loop over the answer without a check
    // first.
    EXPECT_TRUE(links()->getLinkedGroupParticles(42).empty());
    links()->addLinkedGroupParticles(owner, 42, 100);
    links()->removeLinkedGroupParticles(owner, 42, 100);
    EXPECT_EQ(owner->getChildrenCount(), 0u);
}

TEST_F(LinkTest, ARepeatedIdKeepsTheLaterListAndAMissingZOrderIsZero) {
    const auto& two = links()->getLinkedGroupParticles(2);
    // The size shows that the lists of a repeated id are not joined: just the two entries of the
    // later one remain.
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].file, "hit_spark");
    EXPECT_EQ(two[0].zOrder, 2);
    EXPECT_EQ(two[1].file, "flyer_smoke");
    EXPECT_EQ(two[1].position, eng::Vec2(-5.f, -35.f));
    EXPECT_EQ(two[1].zOrder, 0);
    links()->addLinkedGroupParticles(owner, 2, 100);
    // 101 is the base 100 plus index 1, the link without a z order.
    ASSERT_NE(owner->getChildByTag(101), nullptr);
    EXPECT_EQ(owner->getChildByTag(101)->getLocalZOrder(), 0);
    // Bullet links are kept apart from group links of the same id.
    ASSERT_EQ(links()->getBulletParticles(2).size(), 1u);
    EXPECT_EQ(links()->getBulletParticles(2)[0].file, "flyer_smoke");
}

TEST_F(LinkTest, AParticleTheFrameworkCannotMakeIsSkippedAndItsTagStaysFree) {
    const char text[] =
        "<plist><dict><key>groups</key><array><dict><key>id</key><integer>7</integer>"
        "<key>particles</key><array>"
        "<dict><key>file</key><string>no_such_particle</string></dict>"
        "<dict><key>file</key><string>flyer_fire</string><key>zOrder</key><integer>3</integer></dict>"
        "</array></dict></array></dict></plist>";
    eng::ValueMap dict;
    // The length leaves out the zero byte that ends the string literal, since it is not part of
    // the text.
    ASSERT_TRUE(eng::plist::parseDictionary(text, sizeof text - 1, dict, "test"));
    links()->initWithDictionary(dict);
    links()->addLinkedGroupParticles(owner, 7, 10);
    ASSERT_EQ(owner->getChildrenCount(), 1u);
    // The failed first link keeps its place in the count, so the second gets 10 + 1 = 11 and does
    // not move down to 10. Tags therefore depend on the links file alone, not on which particles
    // could be made.
    EXPECT_EQ(owner->getChildByTag(10), nullptr);
    ASSERT_NE(owner->getChildByTag(11), nullptr);
    // Removal covers tags 10 and 11 and must cope with nothing being there under 10.
    links()->removeLinkedGroupParticles(owner, 7, 10);
    EXPECT_EQ(owner->getChildrenCount(), 0u);
}

TEST_F(LinkTest, HeroParticlesAnswerTheirFilesByIdFromOneAndNothingOutsideTheTable) {
    ASSERT_TRUE(zelmo::HeroParticles::initParticlesWithFile("particles/index.plist"));
    ASSERT_EQ(zelmo::HeroParticles::getEffectCount(), 3u);
    EXPECT_EQ(zelmo::HeroParticles::getParticles(1), std::vector<std::string>{"particles/hit_spark.plist"});
    EXPECT_EQ(zelmo::HeroParticles::getParticles(3),
              (std::vector<std::string>{"particles/flyer_fire.plist", "particles/hit_spark.plist"}));
    // 0 and -1 lie below the first id, and 4 is one past the last of the three. All of them give
    // an empty list, so an id from outside needs no range check by the caller.
    for (int id : {0, -1, 4}) EXPECT_TRUE(zelmo::HeroParticles::getParticles(id).empty()) << id;
    // Checks the table against the packaged data: a file that was renamed or left out would fail
    // here and not first in a battle.
    for (int id = 1; id <= 3; ++id)
        for (const std::string& file : zelmo::HeroParticles::getParticles(id))
            EXPECT_TRUE(eng::FileUtils::getInstance()->isFileExist(file)) << file;
    // Read again, the ids still count from the first entry.
    ASSERT_TRUE(zelmo::HeroParticles::initParticlesWithFile("particles/index.plist"));
    // A second read replaces the table. If it appended, the count would be 6.
    EXPECT_EQ(zelmo::HeroParticles::getEffectCount(), 3u);
}

}  // namespace
