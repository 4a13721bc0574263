/*
 * Shows a long vertical map through a few tile-map segments that are moved and renumbered instead
 * of being loaded anew. initTileMap builds the segments around the player's progress and hooks the
 * scroll handler, which clamps the position, moves a segment from one end to the other when it has
 * left the view, and shifts the slower background layers. Segment tags hold segment numbers, and
 * segmentMaps_ stays sorted from bottom to top; the recycling depends on both. initTileMap must
 * run before the first scroll position and both background layers, which need its area and level
 * rectangles.
 */
#include "forms/hub/MapSegmentChain.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "data/RunDataManager.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TMXTiledMap.h"
#include "shell/StartupConfig.h"
#include "zelmoCore/AniPlayer.h"
#include "zelmoCore/GlobleConfig.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/Tools.h"
#include "zelmoCore/ui/UIBase.h"
#include "zelmoCore/ui/UIListView.h"

namespace zelmo {

// The values are matched to the fields by position, so a field added or moved in the struct must
// be added or moved in both rows.
const MapChainNumbers MapChainNumbers::kStory{128, 6, 1, 1, 40890.f, -38450.f, -38730.f, 126, 350.f, true};
const MapChainNumbers MapChainNumbers::kBoss{21, 4, 5, 4, 10670.f, -8490.f, -8730.f, 21, 400.f, false};

namespace {

// Object groups looked up by name in the segment files; a file that names a group differently
// gives no items for it.
constexpr const char* kLevelGroup = "obj";
constexpr const char* kLineGroup = "line";
constexpr const char* kBossGroup = "showboss";
constexpr int kLevelZ = 10;
// Positions of the items relative to their objects.
constexpr float kLevelDx = 120.f, kLevelDy = 100.f;
constexpr float kLineDx = 100.f, kLineDy = 100.f;
// Upward steps recycle segments only this far from the bottom of the chain.
constexpr float kRecycleDownBelow = -600.f;
// Both layers move more slowly than the map and so seem farther away. The background takes this
// share of each scroll step, the effect layer its share of the absolute scroll position.
constexpr float kBackgroundRate = 0.2f;
constexpr float kEffectRate = 0.4f;
constexpr float kEffectAnimationDx = 220.f, kEffectAnimationDy = 100.f;

bool tallScreen() {
    return SingletonT<StartupConfig>::getInstance()->getResolutionType() == StartupConfig::Tall;
}
float windowHeight() {
    return eng::Director::getInstance()->getWinSize().height;
}
float halfDesignWidth() {
    return GlobleConfig::getInstance()->getDesignSize().width / 2.f;
}
float worldBottom(const eng::Node* node) {
    // Converts the node's local origin, its lower left corner, so the result does not depend on
    // the anchor point. The recycling tests rely on this, as the effect frames are anchored at
    // their centre.
    return node->convertToWorldSpace(eng::Vec2(0, 0)).y;
}

const eng::ValueVector& objectsOf(const eng::TMXTiledMap* map, const char* group) {
    // A static empty list, because the function returns a reference; a missing group then simply
    // gives a loop with no rounds.
    static const eng::ValueVector kNone;
    const eng::TMXObjectGroupInfo* found = map->getObjectGroup(group);
    return found ? found->objects : kNone;
}

}  // namespace

MapSegmentChain::MapSegmentChain(const MapChainNumbers& numbers, MapChainItems items)
    : numbers_(numbers), items_(std::move(items)) {}

int MapSegmentChain::firstSegment(const MapChainNumbers& numbers, int progress) {
    const int n = numbers.levelsPerSegment;
    const int q = std::min(progress, numbers.progressCap);
    // Starts so that the progress level lies in the first or second segment built. With 6 levels a
    // segment, progress 11 gives 0; progress 20 gives 20 / 6 - 1 = 2, and level 20 is in segment
    // 3; progress 18 also gives 2, whose last level is 18.
    return q < 2 * n ? 0 : q / n - 1;
}

float MapSegmentChain::lowestInnerY() const {
    return tallScreen() ? numbers_.lowestInnerYTall : numbers_.lowestInnerYOther;
}

float MapSegmentChain::tallMargin() const {
    // Half of what the window has beyond one segment height, cut to a whole number: an excess of
    // 421 gives 210. Other screens have no margin.
    return tallScreen() ? static_cast<float>(static_cast<int>((windowHeight() - kSegmentHeight) * 0.5f))
                        : 0.f;
}

const eng::Rect& MapSegmentChain::levelRect(int levelId) {
    return levelRects_[levelId];
}

void MapSegmentChain::reportMissing(const eng::TMXTiledMap* map, const std::string& what) {
    const std::string& file = map->getFileName();
    // One line per file: the insert fails for a file already reported, so its later gaps are
    // silent and only the first one found is named.
    if (!reported_.insert(file).second) return;
    ENG_LOGW("level map %s: %s is missing; read as empty or 0", file.c_str(), what.c_str());
}

float MapSegmentChain::floatOf(const eng::TMXTiledMap* map, const eng::Value& object, const char* key) {
    const eng::ValueMap& properties = object.asValueMap();
    const auto it = properties.find(key);
    // A missing property counts as 0 and the object still takes its number, so one bad object does
    // not shift the numbers of those after it.
    if (it == properties.end()) {
        reportMissing(map, std::string("property \"") + key + "\"");
        return 0.f;
    }
    return it->second.asFloat();
}

int MapSegmentChain::intOf(const eng::TMXTiledMap* map, const eng::Value& object, const char* key) {
    const eng::ValueMap& properties = object.asValueMap();
    const auto it = properties.find(key);
    if (it == properties.end()) {
        reportMissing(map, std::string("property \"") + key + "\"");
        return 0;
    }
    return it->second.asInt();
}

eng::TMXTiledMap* MapSegmentChain::loadSegmentFile(int fileNumber) {
    const std::string file = Tools::string_format("background/%d.tmx", fileNumber);
    if (eng::TMXTiledMap* map = eng::TMXTiledMap::create(file)) {
        // Checked once at loading, because objectsOf treats a missing group as empty without a
        // word.
        for (const char* group : {kLevelGroup, kLineGroup, kBossGroup})
            if (!map->getObjectGroup(group)) reportMissing(map, std::string("group \"") + group + "\"");
        return map;
    }
    // The engine has said why; the chain keeps its arithmetic with an empty segment.
    return eng::TMXTiledMap::createEmpty(
        eng::Size(GlobleConfig::getInstance()->getDesignSize().width, kSegmentHeight));
}

void MapSegmentChain::initTileMap(UIBase* area, int progress) {
    // Built once only: a second call would append more segments to the same list.
    if (!area || isBuilt()) return;
    area_ = area;
    // Kept for setFirstScrollPosition and initBackGroundEffect, which look up this level's
    // rectangle later.
    progress_ = progress;
    mapContainer_ = eng::Node::create();

    const int n = numbers_.levelsPerSegment;
    const int c0 = firstSegment(numbers_, progress);
    // Segments stand where they would in a chain built from segment 0, so rectangles and scroll
    // positions mean the same whatever segment the build starts with.
    float base = kSegmentHeight * static_cast<float>(c0);
    for (int i = 0; i < kSegments; ++i) {
        const int c = c0 + i;
        // Numbered by segment, as a refill numbers them: the same as counting on through full
        // segments, and still right after a segment file that could not be read.
        int levelCounter = n * c, lineCounter = n * c, bossCounter = numbers_.bossItemsFactor * c;
        eng::TMXTiledMap* map = loadSegmentFile(fileNumber(numbers_, c));
        segmentMaps_.push_back(map);
        int k = 0;
        for (const eng::Value& object : objectsOf(map, kLevelGroup)) {
            ++k;
            const int id = ++levelCounter;
            const float x = floatOf(map, object, "x"), y = floatOf(map, object, "y");
            const float w = floatOf(map, object, "width"), h = floatOf(map, object, "height");
            // The rectangle is in the container's coordinates and twice the object's size: it
            // reaches w to either side of x and 2h upwards from y. An object at y 50 with height
            // 80 in a segment at 3840 has its middle at 3840 + 50 + 80 = 3970.
            levelRects_[id] = eng::Rect(x - w, base + y, 2 * w, 2 * h);
            // The rectangle is stored before this check, since scrolling and the sign need it even
            // when no item is made.
            if (!items_.level) continue;
            ChainLevelItem* item =
                items_.level(id, intOf(map, object, "AnimeID"), intOf(map, object, "ClosedAnime"),
                             intOf(map, object, "OpenAnime"), intOf(map, object, "OpenedAnime"));
            if (!item) continue;
            item->setPosition(x + kLevelDx, y + kLevelDy);
            // The tag is the object's place in its group, not the level number. It stays the same
            // when the segment is renumbered, which is how updateTmxMapInfo finds the item again.
            map->addChild(item, kLevelZ, k);
        }
        k = 0;
        for (const eng::Value& object : objectsOf(map, kLineGroup)) {
            ++k;
            const int id = ++lineCounter;
            if (!items_.line) continue;
            ChainLineItem* item =
                items_.line(id, intOf(map, object, "AnimeID"), intOf(map, object, "ClosedAnime"),
                            intOf(map, object, "OpenAnime"), intOf(map, object, "OpenedAnime"),
                            intOf(map, object, "RotationAngle"));
            if (!item) continue;
            item->setPosition(floatOf(map, object, "x") + kLineDx, floatOf(map, object, "y") + kLineDy);
            // Paths and boss pictures get tag ranges of their own, because all three kinds are
            // children of the same map and each count starts at 1.
            map->addChild(item, 0, kLineTagBase + k);
        }
        k = 0;
        for (const eng::Value& object : objectsOf(map, kBossGroup)) {
            ++k;
            const int id = ++bossCounter;
            if (!items_.boss) continue;
            ChainBossItem* item =
                items_.boss(id, intOf(map, object, "AnimeID"), intOf(map, object, "AnimeStatusID"));
            if (!item) continue;
            item->setPosition(floatOf(map, object, "x") + kLevelDx, floatOf(map, object, "y") + kLevelDy);
            map->addChild(item, 0, kBossTagBase + k);
        }
        map->setPositionY(base);
        // The tag is the segment number, from which the recycling works out the next one up or
        // down.
        mapContainer_->addChild(map, i, c);
        // The next segment begins at the top edge of this one, cut to a whole number so that no
        // fraction builds up from segment to segment.
        base = std::trunc(base + map->getContentSize().height);
    }

    scrollView_ = UIScrollView::create();
    eng::Size view = area->getContentSize();
    // On a tall screen the view grows by the height the window has beyond one segment; otherwise
    // it keeps the size of the area.
    if (tallScreen()) view.height += windowHeight() - kSegmentHeight;
    scrollView_->setAnchorPoint(eng::Vec2(0, 0));
    scrollView_->setPosition(0, 0);
    scrollView_->setContentSize(view);
    scrollView_->setInnerContainerSize(
        eng::Size(GlobleConfig::getInstance()->getDesignSize().width, numbers_.innerHeight));
    scrollView_->setScrollBarEnabled(false);
    scrollView_->setTouchEnabled(true);
    // Done before the listener is added, so this jump does not reach the scroll handler while
    // lastInnerY_ is still unset.
    scrollView_->jumpToBottom();
    scrollView_->addEventListener([this](eng::Ref* sender, UIScrollView::EventType type) {
        if (type == UIScrollView::EventType::ContainerMoved)
            scrollViewDidScroll(static_cast<UIScrollView*>(sender));
    });
    scrollView_->getInnerContainer()->addChild(mapContainer_);
    // Above the background and effect layers, which join the area at z-order 0.
    area->addChild(scrollView_, 2);
    // The scroll position at which the first built segment sits at the bottom of the view. The
    // first scroll event measures its step from here.
    lastInnerY_ = -kSegmentHeight * static_cast<float>(c0);
}

void MapSegmentChain::setFirstScrollPosition() {
    if (!isBuilt()) return;
    const float m = levelRect(progress_).getMidY();
    // Puts the middle of the progress level 200 above half the design width, counted from the
    // bottom of the view. With a half width of 540 and m = 6000, y is -5260 and the level appears
    // at 740. For a level near the start y can come out positive, which the scroll handler brings
    // back to 0.
    scrollView_->setInnerContainerPosition(eng::Vec2(0, halfDesignWidth() - m + 200.f));
}

void MapSegmentChain::scrollViewDidScroll(UIScrollView* view) {
    if (!view || !isBuilt()) return;
    const eng::Vec2 at = view->getInnerContainerPosition();
    const float x = at.x, y = at.y;
    const float lowest = lowestInnerY();
    // Setting the position runs this handler again from inside the call. The outer call returns at
    // once, because the inner one has already handled the step and stored lastInnerY_, which the
    // outer y would overwrite.
    if (x > 0) {
        // Brought within both ends at once, so the fix re-enters the handler only once.
        view->setInnerContainerPosition(eng::Vec2(0, std::clamp(y, lowest, 0.f)));
        return;
    }
    if (y > 0) {
        view->setInnerContainerPosition(eng::Vec2(x, 0));
        return;
    }
    if (y < lowest) {
        view->setInnerContainerPosition(eng::Vec2(0, lowest));
        // A chain that stops here leaves the step to the inner call and only places the sign.
        if (numbers_.stopsBelowLowest) {
            showComing();
            return;
        }
    }
    const float d = y - lastInnerY_;
    const bool slowLayers = backgroundLayer_ || bgEffectLayer_;
    // A falling y means the content moves down and the player looks at higher levels, so segments
    // leave at the bottom.
    if (d < 0) {
        ENG_LOGD("====2");
        eng::TMXTiledMap* low = segmentMaps_.front();
        // True once the top edge of the lowest segment is below the screen: a bottom at -1930 with
        // height 1920 puts the top at -10. At most one segment moves per event.
        if (worldBottom(low) + low->getContentSize().height < 0) bottomToTopTmxMap();
        if (slowLayers) {
            buttomToTopBg(d);
            bottomToTopBgEffect(y);
        }
    } else if (d > 0) {
        if (y < kRecycleDownBelow) {
            ENG_LOGD("====3");
            eng::TMXTiledMap* high = segmentMaps_.back();
            // The topmost segment goes down only when it starts more than three segment heights
            // above the screen's bottom, well out of sight.
            if (worldBottom(high) > 3 * high->getContentSize().height) topTobottomTmxMap();
        }
        if (slowLayers) {
            topToButtomBg(d);
            topToBottomBgEffect(y);
        }
    }
    // Stored after the layers have moved, as the next event measures its step from here.
    lastInnerY_ = y;
    showComing();
}

void MapSegmentChain::reorder(const std::vector<eng::TMXTiledMap*>& maps) {
    // Expects the list sorted from bottom to top; a higher segment is drawn over the one below it.
    int z = 1;
    for (eng::Node* map : maps) map->getParent()->reorderChild(map, z++);
}

void MapSegmentChain::bottomToTopTmxMap() {
    if (segmentMaps_.size() < 2) return;
    eng::TMXTiledMap* low = segmentMaps_.front();
    const eng::TMXTiledMap* high = segmentMaps_.back();
    // Continues from the topmost segment: with segments 2, 3, 4 the lowest becomes 5.
    const int segment = high->getTag() + 1;
    low->setPositionY(high->getPositionY() + high->getContentSize().height);
    low->setTag(segment);
    // Position and number must be set by now: the refill takes the level rectangles from the map's
    // position. No file is loaded; the map keeps its objects and items.
    updateTmxMapInfo(low, segment);
    // The moved map goes to the back of the list, so front and back remain the lowest and highest
    // segments.
    std::rotate(segmentMaps_.begin(), segmentMaps_.begin() + 1, segmentMaps_.end());
    reorder(segmentMaps_);
}

void MapSegmentChain::topTobottomTmxMap() {
    if (segmentMaps_.size() < 2) return;
    const eng::TMXTiledMap* low = segmentMaps_.front();
    // Segment 0 is the start of the chain, with nothing below it.
    if (low->getTag() == 0) return;
    eng::TMXTiledMap* high = segmentMaps_.back();
    const int segment = low->getTag() - 1;
    // Subtracts the moved map's own height, because its top edge has to meet the bottom edge of
    // the lowest one.
    high->setPositionY(low->getPositionY() - high->getContentSize().height);
    high->setTag(segment);
    updateTmxMapInfo(high, segment);
    // Rotating through reverse iterators brings the last map to the front: 3, 4, 5 turns into 5,
    // 3, 4, where 5 has just been renumbered to 2.
    std::rotate(segmentMaps_.rbegin(), segmentMaps_.rbegin() + 1, segmentMaps_.rend());
    reorder(segmentMaps_);
}

void MapSegmentChain::updateTmxMapInfo(eng::TMXTiledMap* map, int segment) {
    const int n = numbers_.levelsPerSegment;
    const float segmentY = map->getPositionY();
    int k = 0;
    for (const eng::Value& object : objectsOf(map, kLevelGroup)) {
        ++k;
        // The same count as in initTileMap: with 6 levels a segment, the first object of segment 5
        // is level 31. The rectangle of that number is written again at the map's new place.
        const int id = n * segment + k;
        const float x = floatOf(map, object, "x"), y = floatOf(map, object, "y");
        const float w = floatOf(map, object, "width"), h = floatOf(map, object, "height");
        levelRects_[id] = eng::Rect(x - w, segmentY + y, 2 * w, 2 * h);
        // Null where the factory made no item; the object is still counted, so the tags of the
        // following ones keep matching.
        if (auto* item = dynamic_cast<ChainLevelItem*>(map->getChildByTag(k))) {
            item->levelId = id;
            item->animeId = intOf(map, object, "AnimeID");
            item->closedAnime = intOf(map, object, "ClosedAnime");
            item->openAnime = intOf(map, object, "OpenAnime");
            item->openedAnime = intOf(map, object, "OpenedAnime");
            // Last, because the fill reads the number and animation ids set above.
            item->fillBlockInfo();
        }
    }
    k = 0;
    for (const eng::Value& object : objectsOf(map, kLineGroup)) {
        ++k;
        floatOf(map, object, "width");
        floatOf(map, object, "height");
        if (auto* item = dynamic_cast<ChainLineItem*>(map->getChildByTag(kLineTagBase + k))) {
            item->lineIndex = n * segment + k;
            item->animeId = intOf(map, object, "AnimeID");
            item->closedAnime = intOf(map, object, "ClosedAnime");
            item->openAnime = intOf(map, object, "OpenAnime");
            item->openedAnime = intOf(map, object, "OpenedAnime");
            item->rotationAngle = intOf(map, object, "RotationAngle");
            item->fillLineInfo();
        }
    }
    k = 0;
    for (const eng::Value& object : objectsOf(map, kBossGroup)) {
        ++k;
        floatOf(map, object, "width");
        floatOf(map, object, "height");
        if (auto* item = dynamic_cast<ChainBossItem*>(map->getChildByTag(kBossTagBase + k))) {
            // Boss pictures are counted by their own factor, not by levels: with a factor of 1,
            // the first picture of segment 3 is boss 4; with a factor of 4 it is boss 13.
            item->bossIndex = numbers_.bossItemsFactor * segment + k;
            item->animeId = intOf(map, object, "AnimeID");
            item->animeStatusId = intOf(map, object, "AnimeStatusID");
            item->fillLineInfo();
        }
    }
}

void MapSegmentChain::showComing() {
    if (!mapContainer_) return;
    const float m = levelRect(numbers_.signLevel).getMidY();
    const float distance = numbers_.signDistance;
    // Holds only when the middle of the sign level is above 0, so no sign is placed while that
    // level has no position yet.
    if (!(m + distance > distance)) return;
    // One sign, placed again: the same as removing the old one and adding a new one, without
    // making a node on every scroll event.
    if (!comingSign_) {
        comingSign_ = eng::Sprite::create(kSignPicture);
        // The pointer stays null when the picture cannot be made, so the next scroll event tries
        // again.
        if (!comingSign_) return;
        comingSign_->setAnchorPoint(eng::Vec2(0.5f, 0.f));
        mapContainer_->addChild(comingSign_, kSignZ);
    }
    comingSign_->setPosition(540.f, m + distance);
}

// ---- stage backgrounds -------------------------------------------------------------------

void MapSegmentChain::initBackGround() {
    // Needs the area that initTileMap stores, and builds the layer once.
    if (!area_ || backgroundLayer_) return;
    backgroundLayer_ = eng::Node::create();
    backgroundLayer_->setPosition(0, 0);
    area_->addChild(backgroundLayer_, 0);
    float y = 0;
    for (int number : {1, 2}) {
        eng::Sprite* picture = eng::Sprite::create(Tools::string_format("background/stage%d.jpg", number));
        if (!picture) continue;
        picture->setAnchorPoint(eng::Vec2(0, 0));
        // The second picture is raised by its own height, so the two join without a gap only if
        // they are equally high.
        if (number == 2) y = picture->getContentSize().height;
        picture->setPosition(0, y);
        backgroundLayer_->addChild(picture, number);
        stageBackgrounds_.push_back(picture);
    }
}

void MapSegmentChain::buttomToTopBg(float step) {
    if (!backgroundLayer_) return;
    // A step of -100 moves the layer by -20. The shifts add up, so each scroll step has to arrive
    // here exactly once.
    backgroundLayer_->setPositionY(backgroundLayer_->getPositionY() + kBackgroundRate * step);
    // Recycling takes two pictures; with one missing, the other just moves along with the layer.
    if (stageBackgrounds_.size() < 2) return;
    eng::Sprite* low = stageBackgrounds_.front();
    const eng::Sprite* high = stageBackgrounds_.back();
    // Once the lower picture's top edge has sunk below the screen, it is stacked on the upper one
    // and the list is turned, so front stays the lower picture.
    if (!(worldBottom(low) + low->getContentSize().height < 0)) return;
    low->setPositionY(high->getPositionY() + high->getContentSize().height);
    std::rotate(stageBackgrounds_.begin(), stageBackgrounds_.begin() + 1, stageBackgrounds_.end());
    int z = 1;
    for (eng::Sprite* picture : stageBackgrounds_) backgroundLayer_->reorderChild(picture, z++);
}

void MapSegmentChain::topToButtomBg(float step) {
    if (!backgroundLayer_) return;
    backgroundLayer_->setPositionY(backgroundLayer_->getPositionY() + kBackgroundRate * step);
    if (stageBackgrounds_.size() < 2) return;
    const eng::Sprite* low = stageBackgrounds_.front();
    eng::Sprite* high = stageBackgrounds_.back();
    // The mirror case: an upper picture that starts more than its own height above the screen's
    // bottom goes under the lower one.
    if (!(worldBottom(high) > high->getContentSize().height)) return;
    high->setPositionY(low->getPositionY() - high->getContentSize().height);
    std::rotate(stageBackgrounds_.rbegin(), stageBackgrounds_.rbegin() + 1, stageBackgrounds_.rend());
    int z = 1;
    for (eng::Sprite* picture : stageBackgrounds_) backgroundLayer_->reorderChild(picture, z++);
}

// ---- kept pictures ---------------------------------------------------------------------

void putAwayPicture(eng::Node* owner, int tag) {
    eng::Node* shown = owner->getChildByTag(tag);
    auto* player = dynamic_cast<AniPlayer*>(shown);
    // Only what a picture made can be shown again.
    if (!player || player->getPicture().fileId < 0) {
        // Anything else under the tag is removed for good, so in both cases no child carries this
        // tag afterwards.
        owner->removeChildByTag(tag);
        return;
    }
    player->rest();
    // Changing the tag frees the old one for the next picture. Several kept players may share the
    // kept tag; showPicture tells them apart by their picture.
    player->setTag(kKeptPictureTag);
}

AniPlayer* showPicture(eng::Node* owner, int tag, const AnimationID& picture) {
    // Putting away comes before the search, so asking for the picture already shown finds that
    // same player and restarts it instead of making a second one.
    putAwayPicture(owner, tag);
    if (picture.fileId >= 0)
        for (eng::Node* child : owner->getChildren()) {
            auto* kept = child->getTag() == kKeptPictureTag ? dynamic_cast<AniPlayer*>(child) : nullptr;
            if (!kept || !(kept->getPicture() == picture)) continue;
            kept->restart();
            kept->setTag(tag);
            // Drawn where a new child would be: last of its z-order.
            owner->reorderChild(kept, 0);
            return kept;
        }
    // Reached for a picture this owner has not kept. When creation fails the result is null and
    // the owner shows nothing under the tag.
    AniPlayer* player = AniPlayer::create(picture);
    if (player) owner->addChild(player, 0, tag);
    return player;
}

// ---- background-effect frames ------------------------------------------------------------

bool MapSegmentChain::addFrameAnimation(eng::TMXTiledMap* frame, int row) {
    auto* table = SingletonT<RunDataManager>::getInstance()->getTable<RDTiledMapIDData>();
    AniPlayer* animation = showPicture(frame, kFrameAnimationTag, table->getAnimation(row));
    if (!animation) return false;
    // Set for reused players as well, since two rows may name the same picture at different
    // places.
    animation->setPosition(static_cast<float>(table->getPosX(row)) + kEffectAnimationDx,
                           static_cast<float>(table->getPosY(row)) + kEffectAnimationDy);
    return true;
}

void MapSegmentChain::initBackGroundEffect() {
    // Needs the area and the progress level's rectangle, both from initTileMap.
    if (!area_ || bgEffectLayer_) return;
    bgEffectLayer_ = eng::Node::create();
    bgEffectLayer_->setPosition(0, 0);
    area_->addChild(bgEffectLayer_, 0);
    const double m = levelRect(progress_).getMidY();
    // Counts the whole frame heights the effect layer will have moved at the first scroll
    // position, at 0.4 of the map's speed. With m = 10740 that is 10000 * 0.4 = 4000, and 4000 /
    // 1920 gives row 2, so rows 2 and 3 are built.
    const int k0 = static_cast<int>(std::fabs((540.0 - m + 200.0) * 0.4) / 1920.0);
    for (int i = 0; i < 2; ++i) {
        const int row = k0 + i;
        eng::TMXTiledMap* frame = eng::TMXTiledMap::create("background/1.tmx");
        if (!frame)
            frame = eng::TMXTiledMap::createEmpty(
                eng::Size(GlobleConfig::getInstance()->getDesignSize().width, kSegmentHeight));
        addFrameAnimation(frame, row);
        frame->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        // The row is the frame's tag, its row in the animation table and its place in the layer,
        // and recycling derives all three from the neighbour's tag.
        frame->setTag(row);
        // The frame is anchored at its centre: row 2 of a frame 1920 high is centred at 3840, less
        // the tall-screen margin.
        frame->setPosition(frame->getContentSize().width / 2.f,
                           frame->getContentSize().height * static_cast<float>(row) - tallMargin());
        bgEffectLayer_->addChild(frame, i + 1, row);
        bgEffectFrames_.push_back(frame);
    }
}

void MapSegmentChain::bottomToTopBgEffect(float position) {
    if (!bgEffectLayer_) return;
    // Set from the absolute position, not added up, so unlike the background this layer cannot
    // drift from the map.
    bgEffectLayer_->setPositionY(kEffectRate * position);
    if (bgEffectFrames_.size() < 2) return;
    // Lies below the screen's bottom by the tall-screen margin and 5 more, so a frame is moved
    // only when it is clearly out of view.
    const float margin = -tallMargin() - 5.f;
    eng::TMXTiledMap* low = bgEffectFrames_.front();
    const eng::TMXTiledMap* high = bgEffectFrames_.back();
    if (!(worldBottom(low) + low->getContentSize().height < margin)) return;
    low->setPositionY(high->getPositionY() + high->getContentSize().height);
    // The new tag comes before the animation, which is chosen by that row.
    low->setTag(high->getTag() + 1);
    if (low->getChildByTag(kFrameAnimationTag)) addFrameAnimation(low, low->getTag());
    std::rotate(bgEffectFrames_.begin(), bgEffectFrames_.begin() + 1, bgEffectFrames_.end());
    reorder(bgEffectFrames_);
}

void MapSegmentChain::topToBottomBgEffect(float position) {
    if (!bgEffectLayer_) return;
    bgEffectLayer_->setPositionY(kEffectRate * position);
    if (bgEffectFrames_.size() < 2) return;
    const float margin = tallMargin() + 5.f;
    const eng::TMXTiledMap* low = bgEffectFrames_.front();
    eng::TMXTiledMap* high = bgEffectFrames_.back();
    // The upper frame must start more than its own height plus the margin above the screen's
    // bottom. The margin here mirrors the one for upward moves, which keeps a small scroll back
    // and forth from moving a frame each time.
    if (!(worldBottom(high) > high->getContentSize().height + margin)) return;
    high->setPositionY(low->getPositionY() - high->getContentSize().height);
    // One row below the lower frame; its table row then gives the animation and position.
    high->setTag(low->getTag() - 1);
    if (high->getChildByTag(kFrameAnimationTag)) addFrameAnimation(high, high->getTag());
    std::rotate(bgEffectFrames_.rbegin(), bgEffectFrames_.rbegin() + 1, bgEffectFrames_.rend());
    reorder(bgEffectFrames_);
}

}  // namespace zelmo
