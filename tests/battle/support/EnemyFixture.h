/*
 * Builds a small world on disk and in the managers, then puts enemies into it and hits them. SetUp
 * makes a temporary folder that is searched before the packaged data and fills it with clips and
 * scene files, while the data tables are rebuilt in memory. A test then starts a battle with
 * enemyBattle and either has the stage load waves from writeSceneList or places one enemy itself
 * with spawn. Both ways describe enemies by the same rows of integers from EnemySpec, whose group
 * number points into the bullet data added by moreBulletData. The constants, the order of the
 * appended records and the clip names therefore have to agree.
 */
#pragma once
// Enemies in a battle on the forms' screen (PlaneTest): enemy and boss groups after the planes'
// in the bullet data, clip files with piece sprites, stage objects written as wave scenes of a
// scene list of the test's own, and the charge, score and VIP tables replaced by small ones of
// known values. The level scripts are paused, so waves change only when a test says so.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "battle/BuffItem.h"
#include "battle/Enemy.h"
#include "battle/GameLayer.h"
#include "battle/Monster.h"
#include "battle/ScriptRunner.h"
#include "battle/support/PlaneFixture.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/SpriteFrame.h"
#include "engine/renderer/SpriteFrameCache.h"
#include "engine/renderer/Texture2D.h"
#include "tools/lib/CoreFormatWriters.h"
#include "tools/lib/EditorDataWriter.h"
#include "weapons/AttackManager.h"
#include "weapons/Bullet.h"
#include "weapons/BulletPoolManager.h"
#include "weapons/ParticlePoolManager.h"
#include "weapons/SpritePoolManager.h"
#include "zelmoCore/EditorDataManager.h"
#include "zelmoCore/Particle.h"
#include "zelmoCore/SceneCommonDataManager.h"
#include "zelmoCore/SceneDataManager.h"

namespace enemytest {

// The group constants are positions in the bullet data, so they must follow the order in which
// moreBulletData pushes the groups. Groups that a derived fixture adds start at kEnemyGroup + 3.
constexpr int kEnemyGroup = planetest::kGroupCount;  // body "enemy" (1000) + gun (400)
constexpr int kBossGroup = kEnemyGroup + 1;          // body "boss" (10002), has a score row
constexpr int kPlainBossGroup = kEnemyGroup + 2;     // the same body, no score row
// The hit points are written into the emitter records with their sign reversed, as negative life
// values.
constexpr int kEnemyHp = 1000;
constexpr int kGunHp = 400;
constexpr int kBossHp = 10002;
constexpr int kBossScore = 7500;
// The three emitters are appended as body, gun, boss, so with two before them the enemy body is
// number 2.
constexpr int kBodyEmitter = 2;  // after the planes' body and gun

// The stage-object properties of an enemy (class 57 of the packaged scene list).
struct EnemySpec {
    int x = 540;
    // Measured from the top of the stage, as in the scene files.
    int y8 = 19000;
    int distance = 0;  // 15
    // Index of the camera lock object in the same scene, or -1 for none; a lock at index 0 is
    // therefore a real one.
    int lock = -1;     // 16
    int kind = 0;      // 18
    int impactRow = -1;
    int dropKind = -1;
    int dropChance = 0;
    int group = kEnemyGroup;
    int hpBonus = 0;
    int scale = 100;
    bool boss = false;
    int bars = 1;
    int chargeMode = 0;
    int fireChance = 100;  // 33: a monster's guns fire each wave with this chance
};

inline std::vector<int> enemyObject(const EnemySpec& s) {
    // Slot 33 is the highest one used, hence 34 entries, one more than a lock row has. Slots not
    // set here stay 0.
    std::vector<int> p(34, 0);
    p[1] = 57, p[2] = 2, p[5] = -1, p[7] = s.x, p[8] = s.y8, p[15] = s.distance, p[16] = s.lock,
    p[18] = s.kind;
    p[19] = s.impactRow, p[20] = s.dropKind, p[21] = s.dropChance, p[22] = s.group, p[25] = s.hpBonus;
    // Slot 30 has the opposite sense of the field: a boss is written as 0 and an ordinary enemy as
    // 1.
    p[29] = s.scale, p[30] = s.boss ? 0 : 1, p[31] = s.bars, p[32] = s.chargeMode, p[33] = s.fireChance;
    return p;
}

// A camera lock (class 3) at y8 that keeps map and scroll speeds.
inline std::vector<int> lockObject(int y8) {
    std::vector<int> p(33, 0);
    // Slots 15 and 16, which carry distance and lock for an enemy, are -1 here so that the lock
    // changes no speed.
    p[1] = 3, p[2] = 2, p[5] = -1, p[8] = y8, p[14] = 100, p[15] = -1, p[16] = -1;
    return p;
}

class EnemyTest : public planetest::PlaneTest {
protected:
    void SetUp() override {
        planetest::PlaneTest::SetUp();
        // The process id keeps test programs running at the same time out of each other's files;
        // anything left in the folder under the same id is deleted first.
        dir = std::filesystem::temp_directory_path() / ("mordavel-enemies-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // The temporary folder comes first, so a file written there hides a packaged one of the
        // same relative name, and everything else still comes from the packaged data.
        eng::FileUtils::getInstance()->setSearchPaths(
            {dir.string() + "/", std::string(MORDAVEL_DATA_DIR) + "/"});
        writeClips();
        addPieceFrames();
        writeTables();
        // Three empty scenes let a battle start with no enemies until a test writes its own list.
        writeSceneList({{}, {}, {}});
        SingletonT<zelmo::BulletPoolManager>::getInstance()->setFactory(
            [] { return zelmo::Bullet::create(); });
        SingletonT<zelmo::ParticlePoolManager>::getInstance()->setFactory(
            [](const std::string& name) -> eng::ParticleSystem* { return Particle::create(name); });
        loadEffectGroups({"explosion1", "explosion2", "explosion3"});
    }
    void TearDown() override {
        planetest::PlaneTest::TearDown();
        // The overload taking an error code does not throw, so a folder that cannot be removed
        // does not fail the test.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    void moreBulletData(std::vector<tools::BulletEmitterRecord>& emitters,
                        std::vector<tools::BulletGroupRecord>& groups) override {
        // Records refer to each other by name: groups name emitters, and emitters name the clips
        // written by writeClips. Only positions matter to the constants above, so new records
        // belong at the end.
        tools::BulletEmitterRecord body;
        body.name = "enemybody";
        body.aniName = "enemy";
        body.aniId = 0;
        body.life = -kEnemyHp;
        body.waveCount = 0;
        body.attack = 9;
        tools::BulletEmitterRecord gun;
        gun.name = "enemygun";
        gun.life = -kGunHp;
        gun.attack = 3;
        gun.bulletImage = "bullet_round.png";
        gun.angle = "270";
        gun.waveInterval = "10";
        gun.bulletLife = "-1";
        gun.bulletSpeed = "0";
        // The copy keeps the body's attack, wave count and animation number; only name, clip and
        // life differ.
        tools::BulletEmitterRecord boss = body;
        boss.name = "bossbody";
        boss.aniName = "boss";
        boss.life = -kBossHp;
        emitters.insert(emitters.end(), {body, gun, boss});
        // Each group has one main emitter. The gun, if wanted, is a second entry 20 below it and
        // is not marked as main.
        const auto group = [](const char* name, const char* mainEmitter, bool withGun) {
            tools::BulletGroupRecord g;
            g.name = name;
            tools::BulletEntryRecord main;
            main.emitter = mainEmitter;
            main.isMain = "true";
            g.entries = {main};
            if (withGun) {
                tools::BulletEntryRecord sub;
                sub.emitter = "enemygun";
                sub.y = -20;
                g.entries.push_back(sub);
            }
            return g;
        };
        groups.push_back(group("enemy", "enemybody", true));
        groups.push_back(group("boss", "bossbody", false));
        groups.push_back(group("plainboss", "bossbody", false));
    }

    // --- files ---------------------------------------------------------------------------------
    void write(const std::string& relative, const std::string& text) const {
        const auto path = dir / relative;
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the lookup cache is purged. Without the purge, a name resolved earlier could
        // still lead to the packaged file.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        eng::FileUtils::getInstance()->purgeCachedEntries();
    }

    static AniPiece piece(const char* frame, float x, float y, bool visible = true) {
        AniPiece p;
        p.frame = frame;
        p.position = eng::Vec2(x, y);
        p.rotation = 30.f;
        // Pieces left of the centre are mirrored: in the enemy clip the piece at -40 is flipped,
        // those at 30 and 0 are not.
        p.flipX = x < 0.f;
        p.visible = visible;
        p.blend = eng::BlendFunc::ADDITIVE;
        return p;
    }
    void writeClip(const std::string& name, const eng::Rect& box, std::vector<AniPiece> pieces) const {
        AniClipFile file;
        AniClip clip;
        clip.frames = 4;
        clip.collisionBox = box;
        clip.attackBox = eng::Rect(-30, -20, 60, 40);
        clip.pieces = std::move(pieces);
        // The single animation is number 0, matching the aniId of the enemy and boss bodies.
        file.animations[0] = clip;
        write("ANIMATION/" + name + ".actor", writers::clipFile(file));
    }
    void writeClips() {
        writeClip("enemy", eng::Rect(-50, -40, 100, 80),
                  {piece("piece_a.png", -40, 10), piece("piece_b.png", 30, -20), piece("piece_c.png", 0, 0)});
        writeClip("boss", eng::Rect(-100, -50, 200, 100),
                  {piece("piece_a.png", -60, 0), piece("piece_b.png", 60, 0)});
        writeClip("onepiece", eng::Rect(-10, -10, 20, 20), {piece("piece_a.png", 5, 5)});
        // The first piece is hidden and the second visible, so code that simply takes the first
        // piece can be told from code that looks for a visible one.
        writeClip("hiddenfirst", eng::Rect(-10, -10, 20, 20),
                  {piece("piece_a.png", 5, 5, false), piece("piece_b.png", -5, -5)});
        writeClip("thin", eng::Rect(-0.5f, -10, 1, 20), {});
        // Clips parsed by an earlier test could otherwise be served from the cache instead of the
        // files just written.
        AniPlayer::clearClipCache();
    }
    void addPieceFrames() {
        auto* texture = eng::Texture2D::create(256, 256);
        const char* names[] = {"piece_a.png", "piece_b.png", "piece_c.png"};
        // The frames lie side by side, each 40 by 30, at x 0, 40 and 80. Their names are the ones
        // the clip pieces use.
        for (int i = 0; i < 3; ++i)
            eng::SpriteFrameCache::getInstance()->addSpriteFrame(
                eng::SpriteFrame::createWithTexture(texture, eng::Rect(float(40 * i), 0, 40, 30)), names[i]);
    }
    // The packaged tables with the charges, kill scores and VIP grades replaced.
    void writeTables() {
        // A failed ASSERT in this helper returns only from the helper, so SetUp goes on although
        // the test is already marked as failed.
        tools::EditorDataWriter w;
        std::string error;
        for (const auto& entry :
             std::filesystem::directory_iterator(std::string(MORDAVEL_CONTENT_DIR) + "/gamedata")) {
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            ASSERT_TRUE(w.addJson(text.str(), error)) << error;
        }
        using K = tools::EditorDataWriter::Kind;
        // The packaged versions go first, so the tables added below hold just the rows given here.
        for (int type : {12, 28, 37}) w.removeTable(type);
        auto& charges = w.addTable(12, {K::Text, K::Text, K::Text, K::Text, K::Text});
        charges.addRow(
            {std::string("0.5"), std::string("0.3"), std::string("2"), std::string("0"), std::string("120")});
        auto& vip = w.addTable(28, {K::Text, K::Int, K::IntList});
        vip.addRow({std::string("VIP 1"), 10, std::vector<int>{80, 1}}, {{29, 8, 20, 0}});
        auto& scores = w.addTable(37, {K::Int, K::Int, K::Int});
        // Only kBossGroup gets a row. kPlainBossGroup shares its body but finds no score, which
        // lets tests compare the two.
        scores.addRow({0, kBossGroup, kBossScore});
        std::vector<std::uint8_t> bytes;
        ASSERT_TRUE(w.write(bytes, error)) << error;
        ASSERT_TRUE(
            SingletonT<EditorDataManager>::getInstance()->initGameDataWithData(bytes.data(), bytes.size()));
        ASSERT_TRUE(SingletonT<zelmo::RunDataManager>::getInstance()->initDatas());
    }
    // Wave scenes 0, 1, 2 ... of the given objects (scene 0 is the battle's first).
    void writeSceneList(const std::vector<std::vector<std::vector<int>>>& scenes) {
        std::string list = R"({"scenes": [)";
        for (size_t i = 0; i < scenes.size(); ++i) {
            // Id, name and file share the index: scene 1 is listed as "e1" and its objects go to
            // Scene/e1.sc.
            list += (i ? ", " : "") + std::string(R"({"id": )") + std::to_string(i) + R"(, "name": "e)" +
                    std::to_string(i) + "\"}";
            write("Scene/e" + std::to_string(i) + ".sc", objectsJson(scenes[i]));
        }
        list += R"(], "classes": [{"id": 3, "ai": 3, "flag": 0}, {"id": 57, "ai": 57, "flag": 0}]})";
        write("Scene/scene.config", list);
        // The list is read again on each call, so a test can replace the waves in mid-battle.
        // Files left from a longer list stay on disk but are no longer named by it.
        ASSERT_TRUE(SceneCommonDataManager::getInstance()->initWithFile("Scene/scene.config"));
    }
    static std::string objectsJson(const std::vector<std::vector<int>>& objects) {
        // Two rows {0, 57} and {0, 3} become {"objects": [[0, 57], [0, 3]]}; no rows give an empty
        // array.
        std::string json = R"({"objects": [)";
        for (size_t i = 0; i < objects.size(); ++i) {
            json += i ? ", [" : "[";
            for (size_t k = 0; k < objects[i].size(); ++k)
                json += (k ? ", " : "") + std::to_string(objects[i][k]);
            json += "]";
        }
        return json + "]}";
    }

    // --- battle ---------------------------------------------------------------------------------
    // A battle in the mode whose plane has flown in, the level scripts paused.
    zelmo::Player* enemyBattle(int mode = 0, int levelIndex = 3) {
        startBattle(mode, levelIndex);
        // Pausing comes before the 91 frames, so the scripts cannot change waves while the plane
        // flies in.
        SingletonT<zelmo::ScriptRunner>::getInstance()->pauseLoop();
        step(91);
        return layer->getPlayer();
    }
    // The reader holds these objects; an enemy of object `id` made as the stage makes it, at the
    // point, on the battle layer at z 3.
    template <typename E = zelmo::Monster>
    E* spawn(const std::vector<EnemySpec>& objects, int id, eng::Vec2 at = eng::Vec2(540.f, 1400.f)) {
        std::vector<std::vector<int>> rows;
        for (const EnemySpec& s : objects) rows.push_back(enemyObject(s));
        // EXPECT is used because ASSERT does not compile in a function that returns a value. The
        // load replaces the objects the reader held, so ids refer to this call's list alone.
        EXPECT_TRUE(SceneDataManager::getInstance()->loadFromText(objectsJson(rows), "test"));
        // The id serves both as index into the list, where it is not range checked, and as the
        // object number the enemy looks itself up by. The row's x and y8 do not place it; the
        // point passed in does.
        E* enemy = E::create(
            SingletonT<zelmo::BulletManager>::getInstance()->getGroupM(objects[size_t(id)].group), id);
        if (!enemy) return nullptr;
        enemy->setPosition(at);
        layer->addChild(enemy, 3);
        return enemy;
    }
    // A killing hit: a plain shot on the main emitter's body, or a bomb.
    static void kill(zelmo::Enemy* enemy, bool bomb = false) {
        zelmo::BulletEmitter* main = enemy->getMainEmitter();
        ASSERT_NE(main, nullptr);
        // One hit point is left, so the result does not depend on the damage of the shot.
        main->setHp(1);
        if (bomb) {
            // The bomb path passes no bullet and an empty shape; the last argument alone marks the
            // hit as a bomb.
            b2PolygonShape shape = zelmo::emptyCollisionShape();
            b2Transform t;
            t.SetIdentity();
            enemy->attackBy(nullptr, shape, t, true);
            return;
        }
        planetest::Shot shot(main->getWorldPos());
        EXPECT_TRUE(shot.hit(enemy));
    }
    int pickups() const {
        int n = 0;
        // Only direct children of the battle layer are counted.
        for (eng::Node* child : layer->getChildren()) n += dynamic_cast<zelmo::BuffItem*>(child) ? 1 : 0;
        return n;
    }
    static zelmo::AttackManager* attacks() { return SingletonT<zelmo::AttackManager>::getInstance(); }
    static zelmo::SpritePoolManager* sprites() { return SingletonT<zelmo::SpritePoolManager>::getInstance(); }

    // The explosion groups the enemies made on the battle layer.
    std::vector<std::string> groupsMade() const { return groupsOnLayer(); }
    void clearGroups() {
        // Removing a child changes the layer's list, so the loop runs over a copy.
        for (eng::Node* child :
             std::vector<eng::Node*>(layer->getChildren().begin(), layer->getChildren().end()))
            if (dynamic_cast<ParticleGroup*>(child)) child->removeFromParent();
    }

    std::filesystem::path dir;
};

}  // namespace enemytest
