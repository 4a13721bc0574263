// The framework's data readers: writer round trips, miss values, the packaged sample files,
// and damaged files that end in one log line and an empty reader.
#include <gtest/gtest.h>

#include <functional>

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "support/FwTestSupport.h"
#include "tools/lib/CoreFormatWriters.h"
#include "zelmoCore/AIDataManager.h"
#include "zelmoCore/MultiLanguageManager.h"
#include "zelmoCore/Particle.h"
#include "zelmoCore/ParticleDataManager.h"
#include "zelmoCore/SceneCommonDataManager.h"
#include "zelmoCore/SceneDataManager.h"
#include "zelmoCore/SoundPlayer.h"

namespace {

// The index names four tags, but the test writes a data file for just EN and jp. One setup
// therefore covers a switch that works, a listed tag without texts and a tag that is not listed at
// all.
TEST(MultiLanguageManager, SwitchesTagsAndAnswersMisses) {
    fwtest::TempData data("texts");
    data.write("i18n/i18n.bin", writers::textIndex({"EN", "Scn", "Tcn", "jp"}, "EN"));
    data.write("i18n/EN/data.bin", writers::texts({{"Day %d", "Day %d"}, {"hello", "Hello"}}));
    data.write("i18n/jp/data.bin", writers::texts({{"Day %d", "%d日目"}}));

    MultiLanguageManager texts;
    ASSERT_TRUE(texts.initWithFile("i18n/i18n.bin"));
    EXPECT_EQ(texts.getCurrentTag(), "EN");
    EXPECT_EQ(texts.getString("hello", 0, true), "Hello");
    // The last argument picks the miss value: true hands the key back, so an untranslated text
    // still shows something, and false gives an empty string.
    EXPECT_EQ(texts.getString("missing", 0, true), "missing");
    EXPECT_EQ(texts.getString("missing", 0, false), "");

    ASSERT_TRUE(texts.changeLanguageByTag("jp"));
    EXPECT_EQ(texts.getString("Day %d"), "%d日目");
    // "hello" exists in EN but not in jp, and the answer is the key rather than "Hello". A switch
    // replaces the texts; it does not layer the new language over the old one.
    EXPECT_EQ(texts.getString("hello"), "hello");

    // Opened after the calls that work, so the two lines counted at the end belong to the two
    // refused switches.
    fwtest::LogCapture log;
    // Listed but without a file, and not listed: both keep the current texts.
    EXPECT_FALSE(texts.changeLanguageByTag("Scn"));
    // A tag ends up as a directory name in i18n/<tag>/data.bin, so one with path parts must be
    // refused like any other tag that is not listed.
    EXPECT_FALSE(texts.changeLanguageByTag("../../etc"));
    EXPECT_EQ(texts.getCurrentTag(), "jp");
    EXPECT_EQ(texts.getString("Day %d"), "%d日目");
    EXPECT_EQ(log.lines.size(), 2u);
}

// An index is taken whole or not at all. The good tag "EN" is dropped along with the bad "../x",
// and a default that is missing from the tags refuses the second index. After both calls the tag
// list is still empty.
TEST(MultiLanguageManager, IndexRefusesTagsThatAreNotPlainNames) {
    fwtest::LogCapture log;
    MultiLanguageManager texts;
    EXPECT_FALSE(texts.loadIndex(R"({"tags":["EN","../x"]})", "index"));
    EXPECT_FALSE(texts.loadIndex(R"({"tags":["EN"],"default":"jp"})", "index"));
    EXPECT_TRUE(texts.getTags().empty());
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST(SceneCommonDataManager, RoundTripAndMisses) {
    SceneCommonData in;
    in.scenes = {{0, "wave0"}, {7, "boss_1"}};
    // A class id maps to its AI id first and its flag second. Class 3 carries flag 0, the same
    // value an unlisted class answers, so the flag alone cannot tell the two apart.
    in.classes = {{3, {3, 0}}, {4, {4, 4}}};
    in.editorAnimations = {{2, 70}};
    SceneCommonDataManager m;
    ASSERT_TRUE(m.loadFromText(writers::sceneCommon(in), "t"));
    EXPECT_EQ(m.getData(), in);
    EXPECT_EQ(m.getSceneName(7), "boss_1");
    EXPECT_EQ(m.getSceneName(8), "");
    EXPECT_EQ(m.getObjectClassAIID(4), 4);
    EXPECT_EQ(m.getObjectClassFlag(4), 4);
    // The miss values differ by getter: -1 for the AI id and the animation number, 0 for the flag
    // and an empty string for the scene name. Callers have to test for the right one.
    EXPECT_EQ(m.getObjectClassAIID(99), -1);
    EXPECT_EQ(m.getObjectClassFlag(99), 0);
    EXPECT_EQ(m.getAnimationNumberByEditorAniID(2), 70);
    EXPECT_EQ(m.getAnimationNumberByEditorAniID(3), -1);
}

// A scene id becomes a file in two steps: the shared SceneCommonDataManager turns id 5 into the
// name "w5", and the scene manager then reads Scene/w5.sc. The shared list must be loaded before
// initWithSceneID is called.
TEST(SceneDataManager, LoadsByIdReadsAndWritesProperties) {
    fwtest::TempData data("scenes");
    SceneCommonData common;
    common.scenes = {{5, "w5"}, {6, "gone"}};
    common.classes = {{57, {57, 0}}};
    data.write("Scene/scene.config", writers::sceneCommon(common));
    SceneDataFile file;
    // A row is a plain list of ints addressed by position: index 1 holds the object's class, here
    // 57, and indexes 7 and 8 hold 1440 and 17000. Rows may differ in length; the second has two
    // values.
    file.objects = {{0, 57, 2, 0, 0, 0, 0, 1440, 17000}, {0, 3}};
    data.write("Scene/w5.sc", writers::sceneData(file));

    auto* common_ = SceneCommonDataManager::getInstance();
    ASSERT_TRUE(common_->initWithFile("Scene/scene.config"));
    SceneDataManager scenes;
    ASSERT_TRUE(scenes.initWithSceneID(5));
    EXPECT_EQ(scenes.getSceneID(), 5);
    EXPECT_EQ(scenes.getObjectCount(), 2);
    EXPECT_EQ(scenes.getObjectBaseInfo(0, 7), 1440);
    EXPECT_EQ(scenes.getObjectBaseInfo(0, 8), 17000);
    // Follows the chain from an object to its AI: property 1 of object 0 is class 57, which the
    // common data maps to AI id 57.
    EXPECT_EQ(scenes.getObjectClassAIID(scenes.getObjectBaseInfo(0, 1)), 57);
    // Misses: past the row, past the objects, negative.
    EXPECT_EQ(scenes.getObjectBaseInfo(1, 30), 0);
    EXPECT_EQ(scenes.getObjectBaseInfo(2, 1), 0);
    EXPECT_EQ(scenes.getObjectBaseInfo(-1, 1), 0);
    EXPECT_EQ(scenes.getObjectBaseInfo(0, -1), 0);

    // Object 1 was read with two values, at indexes 0 and 1. Writing index 2 goes past the stored
    // row, and the value must still read back, so a write extends the row, whereas a write to an
    // unknown object changes nothing.
    scenes.setObjectBaseInfo(1, 2, 66);
    EXPECT_EQ(scenes.getObjectBaseInfo(1, 2), 66);
    scenes.setObjectBaseInfo(9, 2, 1);  // no such object: ignored
    EXPECT_EQ(scenes.getObjectCount(), 2);

    fwtest::LogCapture log;
    EXPECT_FALSE(scenes.initWithSceneID(6));   // listed, no file
    EXPECT_FALSE(scenes.initWithSceneID(42));  // not listed
    // The two objects of scene 5 are gone after the failed loads. This differs from
    // MultiLanguageManager, which keeps its current texts when a switch fails.
    EXPECT_EQ(scenes.getObjectCount(), 0);
    EXPECT_EQ(log.lines.size(), 2u);
    // The list lives in a process-wide instance, so it is dropped here to keep these two scenes
    // out of later tests.
    SingletonT<SceneCommonDataManager>::destroyInstance();
}

TEST(AIDataManager, RoundTripAndMisses) {
    // The id appears twice, as the map key and inside the value, and both have to agree for the
    // comparison with the reader's map to hold.
    std::map<int, AIData> in{{3, {3, "lock", {}}}, {57, {57, "enemy", {1, -2, 3}}}};
    AIDataManager ai;
    ASSERT_TRUE(ai.loadFromText(writers::aiData(in), "t"));
    EXPECT_EQ(ai.getAll(), in);
    EXPECT_EQ(ai.getAIParam(57, 1), -2);
    // Index 3 is one past the three parameters and answers 0, as does an unknown id. Since 0 can
    // also be a stored parameter, getAIData returning null is the way to tell that an id is
    // missing.
    EXPECT_EQ(ai.getAIParam(57, 3), 0);
    EXPECT_EQ(ai.getAIParam(4, 0), 0);
    EXPECT_EQ(ai.getAIData(4), nullptr);
}

TEST(ParticleDataManager, NamesPointAtCachedDefinitions) {
    fwtest::TempData data("particles");
    ParticleListFile list;
    list.particles = {{"fire", "particles/fire.plist"}};
    data.write("Scene/flyer.bin", writers::particleList(list));
    data.write("particles/fire.plist",
               "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>maxParticles</key><real>12</real>"
               "</dict></plist>");
    ParticleDataManager particles;
    ASSERT_TRUE(particles.initWithFile("Scene/flyer.bin"));
    EXPECT_EQ(particles.getList(), list);
    EXPECT_EQ(particles.getParticleFile("fire"), "particles/fire.plist");
    // An unlisted name is taken as a path.
    EXPECT_EQ(particles.getParticleFile("other.plist"), "other.plist");
    const eng::ValueMap& def = particles.getParticleValueMapByName("fire");
    ASSERT_EQ(def.count("maxParticles"), 1u);
    EXPECT_EQ(def.at("maxParticles").asInt(), 12);
    // Compares addresses, not contents: looking up by name and by path must reach the same cached
    // map instead of parsing the file twice into two copies.
    EXPECT_EQ(&def, &particles.getParticleValueMapBy("particles/fire.plist"));

    fwtest::LogCapture log;
    // The unlisted name is tried as a path, no such file exists, and the result is a reference to
    // an empty map plus one log line. Callers check for emptiness, since a reference cannot be
    // null.
    EXPECT_TRUE(particles.getParticleValueMapByName("nothing.plist").empty());
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(Particle, BuiltFromTheNamedDefinition) {
    eng::Director::getInstance();  // nodes need one
    fwtest::TempData data("particle");
    ParticleListFile list;
    list.particles = {{"spark", "particles/spark.plist"}};
    data.write("Scene/flyer.bin", writers::particleList(list));
    data.write(
        "particles/spark.plist",
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>maxParticles</key><real>12</real>"
        "<key>duration</key><real>0.5</real><key>particleLifespan</key><real>0.25</real></dict></plist>");
    // Particle::create receives nothing but a name, so the shared store has to hold the list
    // before the first create call.
    auto* store = ParticleDataManager::getInstance();
    ASSERT_TRUE(store->initWithFile("Scene/flyer.bin"));
    Particle* p = Particle::create("spark");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getTotalParticles(), 12);
    EXPECT_FLOAT_EQ(p->getDuration(), 0.5f);
    // The rate is derived, not read from the file: 12 particles divided by a lifespan of 0.25 s
    // gives 48 per second.
    EXPECT_FLOAT_EQ(p->getEmissionRate(), 48.f);
    fwtest::LogCapture log;
    EXPECT_EQ(Particle::create("missing"), nullptr);
    EXPECT_FALSE(log.lines.empty());
    // Empties the autorelease pool while the store still exists, so whatever the pool holds is
    // released before the store goes.
    eng::AutoreleasePool::current().clear();
    SingletonT<ParticleDataManager>::destroyInstance();
}

TEST(WriterRoundTrips, SceneSkeletonAndTexts) {
    std::string why;
    SceneDataFile scene;
    // Edge rows: an empty one, one with a negative number and the largest 32-bit int, and one with
    // 256 values. An empty row must come back as an object without properties, not vanish from the
    // list.
    scene.objects = {{}, {1, -1, 65535, 2147483647}, std::vector<int>(256, 3)};
    SceneDataFile sceneBack;
    ASSERT_TRUE(SceneDataManager::parse(writers::sceneData(scene), sceneBack, why)) << why;
    EXPECT_EQ(sceneBack, scene);

    SpineFile spine;
    spine.animations = {{"z", 0.f}, {"a", 1.25f}};  // file order is kept: "z" stays the default
    SpineFile spineBack;
    ASSERT_TRUE(SpineFile::parse(writers::spineFile(spine), spineBack, why)) << why;
    EXPECT_EQ(spineBack, spine);

    // These texts need escaping to survive: an empty key, a quote inside a key, and a value that
    // mixes UTF-8 bytes with a line break.
    std::map<std::string, std::string, std::less<>> texts{{"", "empty key"}, {"k\"q", "\xe6\x97\xa5\n%d"}};
    MultiLanguageManager m;
    ASSERT_TRUE(m.loadTexts("jp", writers::texts(texts), "t"));
    EXPECT_EQ(m.getAllStrings(), texts);
}

TEST(SoundListFile, RoundTrip) {
    SoundListFile in;
    // 0.5 and 1 are exact in binary floating point, so the values can be compared for equality
    // without a tolerance.
    in.sounds = {{"sounds/a.mp3", {0.5f, false}}, {"sounds/m.mp3", {1.f, true}}};
    SoundListFile out;
    std::string why;
    ASSERT_TRUE(SoundListFile::parse(writers::soundList(in), out, why)) << why;
    EXPECT_EQ(out, in);
}

// One loader per reader; each answers whether it loaded and whether it is now empty.
struct ReaderCase {
    const char* name;
    std::function<std::pair<bool, bool>(std::string_view)> load;
};

// Each lambda builds its own manager, so nothing carries over from one text to the next. The label
// is used in failure messages to show which reader went wrong.
std::vector<ReaderCase> readers() {
    return {
        {"texts",
         [](std::string_view t) {
             MultiLanguageManager m;
             bool ok = m.loadTexts("EN", t, "f");
             return std::pair{ok, m.getAllStrings().empty()};
         }},
        {"scene list",
         [](std::string_view t) {
             SceneCommonDataManager m;
             bool ok = m.loadFromText(t, "f");
             // Scenes and classes are held separately, so both are checked; a list that failed
             // halfway could otherwise leave one of them filled.
             return std::pair{ok, m.getSceneCount() == 0 && m.getData().classes.empty()};
         }},
        {"wave scene",
         [](std::string_view t) {
             SceneDataManager m;
             bool ok = m.loadFromText(t, "f");
             return std::pair{ok, m.getObjectCount() == 0};
         }},
        {"ai",
         [](std::string_view t) {
             AIDataManager m;
             bool ok = m.loadFromText(t, "f");
             return std::pair{ok, m.getAIDataCount() == 0};
         }},
        {"particles",
         [](std::string_view t) {
             ParticleDataManager m;
             bool ok = m.loadFromText(t, "f");
             return std::pair{ok, m.getList().particles.empty()};
         }},
        {"sounds",
         [](std::string_view t) {
             SoundPlayer m;
             bool ok = m.loadFromText(t, "f");
             return std::pair{ok, m.getSoundList().sounds.empty()};
         }},
    };
}

TEST(DamagedFiles, EveryReaderLogsOneLineAndKeepsNothing) {
    const char* bad[] = {
        "",                         // empty file
        "{\"texts\":{\"a\":\"b\"",  // truncated
        "[1,2,3]",                  // not an object
        "\xff\xfe{}",               // not text
        "{\"texts\":{\"a\":5}}",    // wrong type
        "{\"scenes\":[{\"id\":\"x\",\"name\":\"a\"}]}",
        "{\"scenes\":[{\"id\":1,\"name\":\"../a\"}]}",
        "{\"objects\":[[1,2,\"3\"]]}",
        "{\"objects\":[[1,2,3000000000]]}",  // does not fit 32 bits
        "{\"ai\":[{\"id\":1},{\"id\":1}]}",  // repeated id
        "{\"particles\":[{\"name\":\"a\"}]}",
        "{\"sounds\":[{\"file\":\"a\",\"gain\":7}]}",
    };
    for (const auto& reader : readers()) {
        for (const char* text : bad) {
            // A text that is valid for another reader may be valid here; only damaged ones count.
            fwtest::LogCapture log;
            auto [ok, empty] = reader.load(text);
            // The table is run against all six readers, though a text such as the one with "gain"
            // is aimed at one of them. A reader that accepts a text is skipped; one that refuses
            // it must be empty and have logged exactly one line.
            if (ok) continue;
            EXPECT_TRUE(empty) << reader.name << ": " << text;
            EXPECT_EQ(log.lines.size(), 1u) << reader.name << ": " << text;
        }
        // Files that are damaged for every reader.
        for (const char* text : {"", "{", "[]", "{\"a\":}"}) {
            fwtest::LogCapture log;
            auto [ok, empty] = reader.load(text);
            EXPECT_FALSE(ok) << reader.name;
            EXPECT_TRUE(empty) << reader.name;
            EXPECT_EQ(log.lines.size(), 1u) << reader.name;
        }
    }
}

TEST(DamagedFiles, DeepNestingIsRefusedWithoutRecursion) {
    // A parser that calls itself for each bracket would need 200,000 nested calls here and could
    // exhaust the stack. The load has to end as an ordinary logged failure instead.
    std::string deep(200000, '[');
    fwtest::LogCapture log;
    SceneDataManager m;
    EXPECT_FALSE(m.loadFromText("{\"objects\":" + deep, "deep"));
    EXPECT_EQ(log.lines.size(), 1u);

    // More properties than an object may carry.
    std::string wide = "{\"objects\":[[0";
    // The row already starts with one 0, so adding kMaxProperties more values makes it exactly one
    // longer than the limit.
    for (int i = 0; i < SceneDataManager::kMaxProperties; ++i) wide += ",1";
    EXPECT_FALSE(m.loadFromText(wide + "]]}", "wide"));
    EXPECT_EQ(m.getObjectCount(), 0);
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST(PackagedData, HoldsEveryFileTheLoaderReads) {
    fwtest::usePackagedData();
    fwtest::LogCapture log;
    MultiLanguageManager texts;
    EXPECT_TRUE(texts.initWithFile("i18n/i18n.bin"));
    for (const char* tag : {"EN", "Scn", "Tcn", "jp"}) EXPECT_TRUE(texts.changeLanguageByTag(tag)) << tag;
    EXPECT_NE(texts.getString("Day %d"), "");

    SoundPlayer sounds;
    EXPECT_TRUE(sounds.initWithFile("Scene/music.bin"));
    // A lower bound, so adding sounds to the package does not break the test while losing some of
    // them does.
    EXPECT_GE(sounds.getSoundList().sounds.size(), 22u);
    for (const auto& [file, entry] : sounds.getSoundList().sounds)
        EXPECT_TRUE(eng::FileUtils::getInstance()->isFileExist(file)) << file;

    ParticleDataManager particles;
    EXPECT_TRUE(particles.initWithFile("Scene/flyer.bin"));
    for (const auto& [name, file] : particles.getList().particles)
        EXPECT_FALSE(particles.getParticleValueMapBy(file).empty()) << name;

    AIDataManager ai;
    EXPECT_TRUE(ai.initWithFile("AIData.bin"));
    EXPECT_GT(ai.getAIDataCount(), 0);

    auto* common = SceneCommonDataManager::getInstance();
    EXPECT_TRUE(common->initWithFile("Scene/scene.config"));
    SceneDataManager scenes;
    // Counts from 0 up to the number of scenes, which requires the packaged scene ids to run
    // without gaps from 0. A gap would show up as a failed load for that id.
    for (int id = 0; id < common->getSceneCount(); ++id) EXPECT_TRUE(scenes.initWithSceneID(id)) << id;
    // The capture has been open since the start, so a complaint from any load above fails the
    // test. The streamed front() is evaluated only when the check fails, which means the list then
    // has a first line.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    SingletonT<SceneCommonDataManager>::destroyInstance();
}

}  // namespace
