/*
 * Builds the layers of a battle background from the map records and keeps them scrolling.
 * Map::initWithMapId makes one layer per record and holds it inactive until its start delay ends;
 * Map::setSpeed then gives the layers their endless move, and without that call nothing scrolls.
 * As a layer's position changes, its setPosition override shifts the sprite batch inside it, so a
 * few sprites serve an endless scroll. The active flag gates only that shift: an inactive layer
 * still moves.
 */
#include "battle/Map.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "battle/MapManager.h"
#include "common/GameManager.h"
#include "data/ZelmoTools.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/SpriteBatchNode.h"
#include "weapons/FrameBasedAction.h"

namespace zelmo {

namespace {

// Shared two-step creation: a layer that fails its init is deleted, one that succeeds is
// autoreleased, so the caller must add it to a parent to keep it.
template <typename T, typename... Args>
T* makeLayer(Args... args) {
    auto* layer = new (std::nothrow) T();
    if (layer && layer->initWithFile(args...)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

GameManager* battleClock() { return SingletonT<GameManager>::getInstance(); }

eng::Size winSize() { return eng::Director::getInstance()->getWinSize(); }

void addTile(eng::SpriteBatchNode* batch, float y) {
    eng::Sprite* tile = eng::Sprite::createWithTexture(batch->getTexture());
    if (!tile) return;
    // With the bottom left corner as anchor, y is the tile's lower edge and tiles can be stacked
    // by whole steps.
    tile->setAnchorPoint(eng::Vec2::ANCHOR_BOTTOM_LEFT);
    tile->setPosition(0.f, y);
    batch->addChild(tile);
}

}  // namespace

// --- Map ---------------------------------------------------------------------------------------

Map* Map::create(int mapId) {
    auto* map = new (std::nothrow) Map();
    if (map && map->initWithMapId(mapId)) {
        map->autorelease();
        return map;
    }
    delete map;
    return nullptr;
}

bool Map::initWithMapId(int mapId) {
    if (!eng::Node::init()) return false;
    battleClock()->registerNodeUseCustomSchedulerAndActionManager(this);
    const std::vector<MapM>* records = SingletonT<MapManager>::getInstance()->getMap(mapId);
    if (!records) {
        eng::logf(eng::LogLevel::Warn, "Map: no map %d in the map file; the background stays empty", mapId);
        return true;
    }
    for (const MapM& record : *records) {
        MapLayer* layer = nullptr;
        if (record.kind == 0)
            layer = makeLayer<RollingBG>(record.image, record.overlap, record.startDelay, record.visible);
        else if (record.kind == 1)
            layer = makeLayer<Decoration>(record.image, record.startDelay, record.visible);
        // A record of another kind, or a layer that could not be made, is left out and the rest of
        // the map goes on.
        if (!layer) continue;
        battleClock()->registerNodeUseCustomSchedulerAndActionManager(layer);
        addChild(layer, 0, record.itemNumber);
        layer->setFlipX(record.flipped);
        layer->setAnchor(record.anchor);
        // Records hold speed in hundredths: 150 becomes 1.5 points per frame.
        layer->setSpeed(record.speed / 100.f);
        // Overrides the active flag that the init set from `visible`; start() sets it when the
        // delay is over.
        layer->inActive();
        // A delay of 0 or less still waits one frame.
        const int wait = std::max<int>(record.startDelay, 1);
        afterFrames(layer, wait, [this, layer] { start(layer); });
    }
    return true;
}

void Map::setSpeed(float factor) {
    for (eng::Node* child : getChildren()) {
        auto* layer = dynamic_cast<MapProtocol*>(child);
        if (!layer) continue;
        child->stopActionByTag(kMoveTag);
        eng::Action* move = DynamicMoveBy::create(-1, eng::Vec2(0.f, layer->getSpeed() * factor));
        move->setTag(kMoveTag);
        child->runAction(move);
    }
}

void Map::showMapItem(int item) {
    // The cast gives null for a missing item as well as for a child that is not a layer, so an
    // unknown number does nothing.
    if (auto* layer = dynamic_cast<MapProtocol*>(getChildByTag(item))) layer->active();
}

void Map::hideMapItem(int item) {
    if (auto* layer = dynamic_cast<MapProtocol*>(getChildByTag(item))) layer->inActive();
}

void Map::start(eng::Node* layer) {
    if (auto* protocol = dynamic_cast<MapProtocol*>(layer)) protocol->active();
}

// --- MapLayer ---------------------------------------------------------------------------------

bool MapLayer::initLayer(const std::string& image, short startDelay, bool visible) {
    if (!eng::Node::init()) return false;
    active_ = visible;
    setVisible(visible);
    startDelay_ = startDelay;
    batch_ = eng::SpriteBatchNode::create(image, kBatchCapacity);
    // A missing batch still counts as success, so every method that uses batch_ has to test it.
    if (batch_) addChild(batch_);
    else eng::logf(eng::LogLevel::Error, "Map: cannot read layer image '%s'; the layer shows nothing", image.c_str());
    return true;
}

// The stand-in texture of an image that could not be read has no size of its own.
eng::Size MapLayer::getImageSize() const {
    eng::Texture2D* texture = batch_ ? batch_->getTexture() : nullptr;
    if (!texture || texture == eng::Director::getInstance()->getTextureCache()->getPlaceholderTexture()) return {};
    return texture->getContentSize();
}

// Reaches only sprites already in the batch, so it must run after the layer's init has added its
// tiles.
void MapLayer::setFlipX(bool flipped) {
    if (!batch_) return;
    for (eng::Node* child : batch_->getChildren())
        if (auto* sprite = dynamic_cast<eng::Sprite*>(child)) sprite->setFlippedX(flipped);
}

void MapLayer::setAnchor(int anchor) {
    if (!batch_) return;
    const float window = winSize().width;
    const int width = static_cast<int>(getImageSize().width);
    // In a window 640 wide, an image 201 wide goes to 439 at the right edge, or to 320 - 100 = 220
    // when centred, the half width being cut to a whole number.
    if (anchor == 2) batch_->setPositionX(window - static_cast<float>(width));
    else if (anchor == 1) batch_->setPositionX(window / 2.f - static_cast<float>(width / 2));
}

// --- RollingBG ---------------------------------------------------------------------------------

RollingBG* RollingBG::create(const std::string& image, short overlap, short startDelay, bool visible) {
    return makeLayer<RollingBG>(image, overlap, startDelay, visible);
}

bool RollingBG::initWithFile(const std::string& image, short overlap, short startDelay, bool visible) {
    if (!initLayer(image, startDelay, visible)) return false;
    wrapOffset_ = 0;
    if (!batch_) return true;
    const float height = getImageSize().height;
    // Neighbouring tiles share `overlap` points: height 512 with overlap 2 gives a step of 510. A
    // step below 1 would break the divisions by it here and in setPosition.
    const int step = static_cast<int>(height - overlap);
    if (height <= 0.f || step < 1) {
        eng::logf(eng::LogLevel::Warn,
                  "Map: layer image '%s' has a tile step of %d (height %g, overlap %d); one tile, no wrapping",
                  image.c_str(), step, height, overlap);
        tileStep_ = 0;
        addTile(batch_, 0.f);
        return true;
    }
    tileStep_ = step;
    // The tiles cover the window plus two steps.
    const double tiles = (winSize().height + 2.0 * step - 1.0) / step;
    // The fraction in `tiles` acts as rounding up. Window 800 and step 510 give 3.57, so k runs
    // from 0 to 3 and four tiles are added.
    for (int k = 0; k < tiles; ++k) addTile(batch_, static_cast<float>(k * step));
    return true;
}

void RollingBG::setPosition(const eng::Vec2& pos) {
    eng::Node::setPosition(pos);
    if (tileStep_ < 1 || !batch_) return;
    // Whole steps travelled so far. With step 510 and y at -1100 the offset is 1020, so the batch
    // sits at -80 on the map and the column seems unbroken. It comes from the total distance, so a
    // layer that was inactive for a while catches up in one go.
    const int offset = tileStep_ * (std::abs(static_cast<int>(pos.y)) / tileStep_);
    if (offset != wrapOffset_ && active_) {
        batch_->setPositionY(static_cast<float>(offset));
        wrapOffset_ = offset;
    }
}


// --- Decoration --------------------------------------------------------------------------------

Decoration* Decoration::create(const std::string& image, short startDelay, bool visible) {
    return makeLayer<Decoration>(image, startDelay, visible);
}

bool Decoration::initWithFile(const std::string& image, short startDelay, bool visible) {
    if (!initLayer(image, startDelay, visible)) return false;
    passNumber_ = 1;
    if (!batch_) return true;
    addTile(batch_, 0.f);
    const int window = static_cast<int>(winSize().height);
    // Starts at least one window up, out of sight if nextValue gives no negative number: window
    // 800 and a value of 300 place it at 1100.
    placementHeight_ = static_cast<float>(window + Tools::nextValue(window));
    batch_->setPositionY(placementHeight_);
    return true;
}

void Decoration::setPosition(const eng::Vec2& pos) {
    eng::Node::setPosition(pos);
    if (!batch_) return;
    const float height = getImageSize().height;
    // The distance after which the image's top edge has left the screen: placed at 1100 with
    // height 200, that is 1300. The quotient becomes 1 there, and the larger placement set below
    // drops it to 0 again, so passNumber_ can stay 1.
    const int pass = static_cast<int>(placementHeight_ + height);
    if (pass < 1 || std::abs(static_cast<int>(pos.y)) / pass != passNumber_) return;
    // Scrolled fully below the screen: the next pass starts one window higher.
    const int window = static_cast<int>(winSize().height);
    placementHeight_ += static_cast<float>(window);
    // An inactive layer only has its threshold raised by a window, from 1300 to 2100 in that
    // example, and is tested again there.
    if (!active_) return;
    // Continuing with a value of 250: 1900 + 250 + 200 = 2350, which at y -1300 is 1050 on the
    // map, above a window of 800.
    placementHeight_ += static_cast<float>(Tools::nextValue(window)) + height;
    batch_->setPositionY(placementHeight_);
    batch_->setVisible(true);
}


}  // namespace zelmo
