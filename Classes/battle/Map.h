#pragma once
// The battle background: a stack of layers scrolling down at their own speeds. A rolling layer
// is a column of tiles of one image that wraps for ever; a decoration is one image that passes
// now and then and comes back at a random height above the screen. Each layer draws through one
// sprite batch, touched only when the layer crosses a tile step or the screen.
#include <string>

#include "engine/scene/Node.h"

namespace eng {
class SpriteBatchNode;
}

namespace zelmo {

// What the map asks of its layers.
class MapProtocol {
public:
    virtual ~MapProtocol() = default;
    virtual void setSpeed(float speed) { speed_ = speed; }
    virtual float getSpeed() const { return speed_; }
    virtual void active() = 0;
    virtual void inActive() = 0;

protected:
    float speed_ = 0.f;  // points per frame at factor 1
};

class Map : public eng::Node {
public:
    // Action tag of each layer's endless move.
    static constexpr int kMoveTag = 10000;

    // The layers of the map id, in file order, tagged with their item numbers; an id the map
    // file lacks gives a map without layers. Every layer waits its start delay first.
    static Map* create(int mapId);
    bool initWithMapId(int mapId);

    // Moves every layer by its speed x factor each frame from now on (0 stops the map).
    void setSpeed(float factor);
    void resetSpeed() { setSpeed(1.f); }
    void showMapItem(int item);
    void hideMapItem(int item);
    // The end of a layer's start delay.
    void start(eng::Node* layer);
};

// What both kinds of layer share: one sprite batch of the layer's image, the active flag and
// the start delay.
class MapLayer : public eng::Node, public MapProtocol {
public:
    static constexpr int kBatchCapacity = 29;

    void active() override { active_ = true; }
    void inActive() override { active_ = false; }
    bool isActive() const { return active_; }

    // Mirrors every sprite of the batch.
    void setFlipX(bool flipped);
    // Horizontal placement of the batch: 2 against the right edge, 1 centred, else the left.
    void setAnchor(int anchor);

    eng::SpriteBatchNode* getBatch() const { return batch_; }
    short getStartDelay() const { return startDelay_; }

protected:
    // Active and visible as given, the batch added; false only when the node cannot be made.
    bool initLayer(const std::string& image, short startDelay, bool visible);
    // The image's size; none when it could not be read.
    eng::Size getImageSize() const;

    eng::SpriteBatchNode* batch_ = nullptr;  // a child; null when the image could not be read
    bool active_ = false;
    short startDelay_ = 0;
};

class RollingBG : public MapLayer {
public:
    static RollingBG* create(const std::string& image, short overlap, short startDelay, bool visible);
    bool initWithFile(const std::string& image, short overlap, short startDelay, bool visible);

    using eng::Node::setPosition;
    void setPosition(const eng::Vec2& pos) override;

    int getTileStep() const { return tileStep_; }
    int getWrapOffset() const { return wrapOffset_; }

private:
    int wrapOffset_ = 0;
    int tileStep_ = 0;  // 0: a single tile that never wraps
};

class Decoration : public MapLayer {
public:
    static Decoration* create(const std::string& image, short startDelay, bool visible);
    bool initWithFile(const std::string& image, short startDelay, bool visible);

    using eng::Node::setPosition;
    void setPosition(const eng::Vec2& pos) override;

    float getPlacementHeight() const { return placementHeight_; }

private:
    float placementHeight_ = 0.f;
    int passNumber_ = 1;
};

}  // namespace zelmo
