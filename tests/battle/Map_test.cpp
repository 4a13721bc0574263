// The scrolling map: the map file's records, building a map from them, the rolling layers'
// tiles and wrapping, decorations, speeds, start delays and hidden layers.
#include <cstdlib>

#include "battle/Map.h"
#include "engine/scene/SpriteBatchNode.h"
#include "support/BattleFixture.h"

namespace {

using battletest::the;
using tools::MapLayerRecord;
using tools::MapRecord;
using zelmo::Decoration;
using zelmo::Map;
using zelmo::RollingBG;

// Fields not set here keep the defaults of MapLayerRecord, so a test that needs an anchor, an
// overlap or a hidden layer changes the returned record. The speed is in hundredths of a unit per
// frame: -250 at factor 1 moves the layer -2.5 a frame.
MapLayerRecord rolling(const std::string& image, int item, int speed = -250, int delay = 0) {
    MapLayerRecord layer;
    layer.image = image;
    layer.kind = 0;
    layer.item = item;
    layer.speed = speed;
    layer.startDelay = delay;
    return layer;
}

// Starts from a rolling record and changes just the kind, since both kinds share the same record
// fields.
MapLayerRecord decoration(const std::string& image, int item, int speed = -300, int delay = 0) {
    MapLayerRecord layer = rolling(image, item, speed, delay);
    layer.kind = 1;
    return layer;
}

// The expected numbers in these tests come from the image sizes set here and a window of 1080 by
// 1920. Changing a size means working them out again.
class Maps : public battletest::BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        addImage("map/tall.png", 1080, 1000);
        addImage("map/deco.png", 300, 200);
    }
    // Map::create takes its layers from the maps loaded at that moment, so loadMaps must come
    // before this call. The map is put in the scene so that frames() can run its delays and moves.
    Map* build(int id) {
        Map* map = Map::create(id);
        scene->addChild(map);
        return map;
    }
    // A layer's item number is also its child tag. The cast gives null when the child is of
    // another type, so tests that ask whether a layer exists check the pointer before using it.
    template <typename T = RollingBG>
    T* layer(Map* map, int item) {
        return dynamic_cast<T*>(map->getChildByTag(item));
    }
};

TEST_F(Maps, ReaderKeepsEveryFieldAndTheLastOfARepeatedId) {
    // Each field gets a value of its own, so two fields read in the wrong order would show up in
    // the checks below.
    MapLayerRecord full = rolling("map/tall.png", 7, -250, 30);
    full.anchor = 2;
    full.visible = 0;
    full.flipped = 1;
    full.overlap = 12;
    // Id 3 comes twice. The later list replaces the earlier one and is not joined to it, so three
    // records give two maps, and map 3 ends with two layers instead of three.
    loadMaps({{3, {decoration("old.png", 1)}}, {5, {full}}, {3, {rolling("new.png", 2), decoration("d.png", 4)}}});
    const zelmo::MapManager* store = the<zelmo::MapManager>();
    EXPECT_EQ(store->getMapCount(), 2);
    const auto* five = store->getMap(5);
    ASSERT_TRUE(five && five->size() == 1);
    const zelmo::MapM& m = five->front();
    EXPECT_EQ(m.image, "map/tall.png");
    EXPECT_EQ(m.kind, 0);
    EXPECT_EQ(m.anchor, 2);
    EXPECT_FALSE(m.visible);
    // The speed is stored as written in the file; the division by 100 comes later, when the layer
    // is set moving.
    EXPECT_FLOAT_EQ(m.speed, -250.f);
    EXPECT_EQ(m.itemNumber, 7);
    EXPECT_TRUE(m.flipped);
    EXPECT_EQ(m.overlap, 12);
    EXPECT_EQ(m.startDelay, 30);
    const auto* three = store->getMap(3);
    ASSERT_TRUE(three && three->size() == 2);
    EXPECT_EQ((*three)[0].image, "new.png");
    // An id that was not loaded answers null, not an empty list, so callers must test the pointer
    // before looking at the size.
    EXPECT_EQ(store->getMap(4), nullptr);
}

TEST_F(Maps, AFileCutShortKeepsTheMapsReadWhole) {
    std::vector<std::uint8_t> bytes = tools::writeMapFile({{1, {rolling("a.png", 1)}}, {2, {rolling("b.png", 1)}}});
    // The missing three bytes belong to the end of map 2. Map 1 was read whole before the cut and
    // stays, while map 2 is dropped altogether instead of being kept with part of its data.
    bytes.resize(bytes.size() - 3);
    zelmo::DataInputStreamEx in(reinterpret_cast<char*>(bytes.data()), static_cast<int>(bytes.size()));
    // A manager of its own keeps the broken data out of the shared one that Map::create reads.
    zelmo::MapManager store;
    store.load(in);
    EXPECT_EQ(store.getMapCount(), 1);
    EXPECT_NE(store.getMap(1), nullptr);
    EXPECT_EQ(store.getMap(2), nullptr);
}

TEST_F(Maps, TilesCoverTheWindowPlusTwoStepsAndWrapByWholeSteps) {
    loadMaps({{1, {rolling("map/tall.png", 1)}}});
    Map* map = build(1);
    RollingBG* bg = layer(map, 1);
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->getTileStep(), 1000);
    const auto& tiles = bg->getBatch()->getChildren();
    ASSERT_EQ(tiles.size(), 4u) << "c = (1920 + 2000 - 1) / 1000 = 3.919";
    // Tile k starts k steps up, and the bottom-left anchor makes that its lower edge, so the four
    // tiles join without gaps from 0 to 4000.
    for (size_t k = 0; k < tiles.size(); ++k) {
        EXPECT_FLOAT_EQ(tiles[k]->getPositionY(), 1000.f * k);
        EXPECT_EQ(tiles[k]->getAnchorPoint(), eng::Vec2::ANCHOR_BOTTOM_LEFT);
    }
    // Even a layer with delay 0 starts inactive, and an inactive layer does not wrap, so the
    // position checks would fail without these frames.
    frames(2);  // the start delay ends
    ASSERT_TRUE(bg->isActive());
    // The batch goes up by the whole steps the layer has come down: 2500 / 1000 gives 2, so 2000.
    // One call can make up several steps at once.
    bg->setPosition(0.f, -2500.f);
    EXPECT_FLOAT_EQ(bg->getBatch()->getPositionY(), 2000.f);
    // 2999 / 1000 is still 2. The tiles then reach from -999 to 3001 on screen, which still covers
    // the window's 1920; this is why there is more than a window's height of tiles.
    bg->setPosition(0.f, -2999.f);
    EXPECT_FLOAT_EQ(bg->getBatch()->getPositionY(), 2000.f);
    // While inactive the tiles stay and scroll away.
    map->hideMapItem(1);
    // 3500 would be three steps, but the layer is inactive, so the batch keeps the offset it had.
    bg->setPosition(0.f, -3500.f);
    EXPECT_FLOAT_EQ(bg->getBatch()->getPositionY(), 2000.f);
    map->showMapItem(1);
    // Once the layer is active again, the next change of position works out the offset afresh:
    // 3600 / 1000 gives 3, so 3000.
    bg->setPosition(0.f, -3600.f);
    EXPECT_FLOAT_EQ(bg->getBatch()->getPositionY(), 3000.f);
}

TEST_F(Maps, OverlapShortensTheStepAndAStepBelowOneGivesOneFixedTile) {
    addImage("map/thin.png", 1080, 10);
    MapLayerRecord overlapped = rolling("map/tall.png", 1);
    // The step is the image height less the overlap: 1000 - 40 = 960.
    overlapped.overlap = 40;
    MapLayerRecord degenerate = rolling("map/thin.png", 2);
    // The image is 10 high and overlaps by 10, which leaves a step of 0. The third layer reaches
    // the same state because its image was not added.
    degenerate.overlap = 10;
    loadMaps({{1, {overlapped, degenerate, rolling("map/missing.png", 3)}}});
    Map* map = build(1);
    EXPECT_EQ(layer(map, 1)->getTileStep(), 960);
    EXPECT_EQ(layer(map, 1)->getBatch()->getChildren().size(), 4u);  // (1920 + 1919) / 960 = 3.999
    for (int item : {2, 3}) {
        RollingBG* bg = layer(map, item);
        ASSERT_NE(bg, nullptr) << item;
        EXPECT_EQ(bg->getTileStep(), 0) << item;
        EXPECT_EQ(bg->getBatch()->getChildren().size(), 1u) << item;
        frames(2);
        // With a step of 0 there is nothing to divide by, so the single tile must keep its offset
        // at 0 however far the layer has moved.
        bg->setPosition(0.f, -5000.f);
        EXPECT_FLOAT_EQ(bg->getBatch()->getPositionY(), 0.f) << item;
    }
}

TEST_F(Maps, SpeedIsHundredthsTimesTheFactorAndResetRestoresIt) {
    loadMaps({{1, {rolling("map/tall.png", 1, -250)}}});
    Map* map = build(1);
    RollingBG* bg = layer(map, 1);
    frames(3);
    EXPECT_FLOAT_EQ(bg->getPositionY(), 0.f) << "nothing moves before a speed is set";
    struct Case {
        float factor;
        float perFrame;
    };
    // The speed per frame is -250 / 100 times the factor: -2.5 at 1, -50 at 20 and 0 at 0. Ending
    // with 0 leaves the layer standing, so the reset below has something to undo.
    for (const Case& c : {Case{1.f, -2.5f}, Case{20.f, -50.f}, Case{0.f, 0.f}}) {
        map->setSpeed(c.factor);
        // The position is read after this frame, so whatever the first step of a new move does
        // stays out of the sum. The next four frames at factor 1 then make exactly -10.
        frames(1);  // the move's first step
        const float before = bg->getPositionY();
        frames(4);
        EXPECT_FLOAT_EQ(bg->getPositionY() - before, 4 * c.perFrame) << "factor " << c.factor;
    }
    // The reset brings back factor 1 after the 0 above: two frames at -2.5 make -5.
    map->resetSpeed();
    frames(1);
    const float before = bg->getPositionY();
    frames(2);
    EXPECT_FLOAT_EQ(bg->getPositionY() - before, -5.f);
    // There have been four speed calls by now. If the old moves were left running, their distances
    // would add up.
    EXPECT_EQ(bg->getNumberOfRunningActions(), 1u) << "each call replaces the move";
}

TEST_F(Maps, StartDelaysRunOnTheBattleClock) {
    loadMaps({{1, {rolling("map/tall.png", 1, -250, 0), rolling("map/tall.png", 2, -250, 1),
                   rolling("map/tall.png", 3, -250, 30)}}});
    Map* map = build(1);
    for (int item : {1, 2, 3}) EXPECT_FALSE(layer(map, item)->isActive()) << item;
    // Two frames are enough for the delays of 0 and 1 to end, and they also count towards the
    // third layer's 30.
    frames(2);
    EXPECT_TRUE(layer(map, 1)->isActive());
    EXPECT_TRUE(layer(map, 2)->isActive());
    EXPECT_FALSE(layer(map, 3)->isActive());
    the<zelmo::GameManager>()->pauseAllGameAction();
    // These 60 frames are twice the delay of layer 3. It would become active here if paused frames
    // were counted.
    frames(60);
    EXPECT_FALSE(layer(map, 3)->isActive()) << "a paused battle waits";
    the<zelmo::GameManager>()->resumeAllGameAction();
    // 2 frames before the pause and 27 after it make 29, one short of 30. The next three bring the
    // count to 32.
    frames(27);
    EXPECT_FALSE(layer(map, 3)->isActive());
    frames(3);
    EXPECT_TRUE(layer(map, 3)->isActive()) << "30 frames of the battle clock";
}

TEST_F(Maps, AHiddenLayerMovesAndWrapsButIsNeverDrawn) {
    MapLayerRecord hidden = rolling("map/tall.png", 1);
    hidden.visible = 0;
    loadMaps({{1, {hidden}}});
    Map* map = build(1);
    RollingBG* bg = layer(map, 1);
    map->resetSpeed();
    // 600 frames at -2.5 bring the layer to about -1500, far enough to need one wrap.
    frames(600);
    // Being active and being visible are separate states: the end of the start delay starts the
    // wrapping but does not show a layer that its record hides.
    EXPECT_FALSE(bg->isVisible());
    EXPECT_LT(bg->getPositionY(), -1000.f);
    // The expected offset is worked out from the real position, cut to an integer and divided into
    // whole steps. Near -1500 that is 1500 / 1000 = 1, so 1000.
    EXPECT_FLOAT_EQ(bg->getBatch()->getPositionY(), 1000.f * (static_cast<int>(-bg->getPositionY()) / 1000));
}

TEST_F(Maps, UnknownIdsKindsAndItemsLeaveNothing) {
    MapLayerRecord odd = rolling("map/tall.png", 2);
    // Kinds 0 and 1 make a layer. Another number makes none, and the layers beside it are still
    // built, so one child remains.
    odd.kind = 5;
    loadMaps({{1, {rolling("map/tall.png", 1), odd}}});
    // An unknown id still gives a map object, just without children, so callers can add it and set
    // its speed as usual.
    Map* empty = build(9);
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->getChildren().empty());
    empty->setSpeed(1.f);
    Map* map = build(1);
    EXPECT_EQ(map->getChildren().size(), 1u);
    // No layer has item 42, so both calls must come back without touching layer 1.
    map->showMapItem(42);
    map->hideMapItem(42);
    EXPECT_TRUE(map->getChildByTag(1) != nullptr);
}

TEST_F(Maps, AnchorsAndFlipPlaceTheBatch) {
    MapLayerRecord right = decoration("map/deco.png", 1);
    right.anchor = 2;
    right.flipped = 1;
    MapLayerRecord centre = decoration("map/deco.png", 2);
    centre.anchor = 1;
    MapLayerRecord left = decoration("map/deco.png", 3);
    // 7 is not one of the named anchors, and such a value puts the batch at the left edge.
    left.anchor = 7;
    loadMaps({{1, {right, centre, left}}});
    Map* map = build(1);
    // The image is 300 wide in a window of 1080: right is 1080 - 300 = 780, centre is half of
    // that, 390, and left is 0.
    EXPECT_FLOAT_EQ(layer<Decoration>(map, 1)->getBatch()->getPositionX(), 780.f);
    EXPECT_FLOAT_EQ(layer<Decoration>(map, 2)->getBatch()->getPositionX(), 390.f);
    EXPECT_FLOAT_EQ(layer<Decoration>(map, 3)->getBatch()->getPositionX(), 0.f);
    // The flip is set on the sprite inside the batch, so it does not change where the batch
    // stands.
    auto* sprite = dynamic_cast<eng::Sprite*>(layer<Decoration>(map, 1)->getBatch()->getChildren().front());
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->isFlippedX());
}

TEST_F(Maps, ADecorationComesBackAboveTheScreenOncePassed) {
    loadMaps({{1, {decoration("map/deco.png", 1)}}});
    // A fixed seed makes the std::rand sequence repeat from run to run. The checks use ranges, so
    // they do not depend on the numbers it gives.
    std::srand(7);
    Map* map = build(1);
    Decoration* deco = layer<Decoration>(map, 1);
    // The first height lies between one and two window heights, so the image starts above the top
    // edge and scrolls in.
    const float first = deco->getPlacementHeight();
    EXPECT_GE(first, 1920.f);
    EXPECT_LT(first, 3840.f);
    EXPECT_FLOAT_EQ(deco->getBatch()->getPositionY(), first);
    frames(2);
    // The image is 200 high. With the layer at -(first + 199) its top edge is still one unit above
    // the bottom of the window, and one unit more takes it out.
    deco->setPosition(0.f, -(first + 199.f));
    EXPECT_FLOAT_EQ(deco->getPlacementHeight(), first) << "still partly on screen";
    deco->setPosition(0.f, -(first + 200.f));
    const float second = deco->getPlacementHeight();
    // The new height counts from the point just passed: first + 200, plus one to two windows. If
    // first is 2000, second lies from 4120 up to, but not including, 6040. On screen that is again
    // 1920 to 3840, above the top edge.
    EXPECT_GE(second, first + 1920.f + 200.f);
    EXPECT_LT(second, first + 3840.f + 200.f);
    EXPECT_FLOAT_EQ(deco->getBatch()->getPositionY(), second);
    // Inactive: the height only grows by a window and the image stays where it was.
    map->hideMapItem(1);
    deco->setPosition(0.f, -(second + 200.f));
    EXPECT_FLOAT_EQ(deco->getPlacementHeight(), second + 1920.f);
    EXPECT_FLOAT_EQ(deco->getBatch()->getPositionY(), second);
}

TEST_F(Maps, TheJsonSourceNamesKindsAndAnchors) {
    std::vector<MapRecord> maps;
    std::string error;
    ASSERT_TRUE(tools::addMapJson(R"({"maps":[{"id":2,"layers":[
        {"image":"a.png","kind":"decoration","anchor":"right","visible":false,"flipped":true,
         "speed":-250,"item":3,"overlap":4,"startDelay":30}]}]})",
                                  maps, error))
        << error;
    // The names become the numbers of the binary record: decoration is kind 1, right is anchor 2,
    // and true and false become 1 and 0.
    ASSERT_EQ(maps.size(), 1u);
    const MapLayerRecord& l = maps[0].layers.at(0);
    EXPECT_EQ(maps[0].id, 2);
    EXPECT_EQ(l.kind, 1);
    EXPECT_EQ(l.anchor, 2);
    EXPECT_EQ(l.visible, 0);
    EXPECT_EQ(l.flipped, 1);
    EXPECT_EQ(l.speed, -250);
    EXPECT_EQ(l.item, 3);
    EXPECT_EQ(l.overlap, 4);
    EXPECT_EQ(l.startDelay, 30);
    // In order: a map without an id, a layer without an image and with a number as its kind, an
    // unknown kind name, a speed too large for a signed 16-bit number, a top level that is not an
    // object, and JSON that stops short.
    for (const char* bad : {R"({"maps":[{"layers":[]}]})", R"({"maps":[{"id":1,"layers":[{"kind":0}]}]})",
                            R"({"maps":[{"id":1,"layers":[{"image":"a","kind":"round"}]}]})",
                            R"({"maps":[{"id":1,"layers":[{"image":"a","speed":40000}]}]})", "[]", "{"}) {
        // The list and the message are new for each case, so a message left by an earlier failure
        // cannot satisfy the check on a later one.
        std::vector<MapRecord> out;
        std::string why;
        EXPECT_FALSE(tools::addMapJson(bad, out, why)) << bad;
        EXPECT_FALSE(why.empty()) << bad;
    }
}

}  // namespace
