#pragma once
// Where the weapons draw and what they aim at: the battle layer while a battle is on screen,
// else the hub's plane preview. The weapons sit below both in the layers, so each of the two
// registers itself here while it lives and the weapons reach them only through this.
#include <string>

#include "engine/math/Vec2.h"

namespace eng {
class Node;
class SpriteBatchNode;
}  // namespace eng

namespace zelmo {

class BulletEmitter;

class BulletStage {
public:
    // The battle layer, or none outside a battle.
    static BulletStage* battle() { return battle_; }
    // The hub's preview while the hub is alive, or none.
    static BulletStage* preview() { return preview_; }

    // The node the stage's bullets and effects go into; its space is the one space of a hit pass.
    virtual eng::Node* getStageNode() = 0;
    // The stage's bullet batch node for (z, additive); the image plays no part.
    virtual eng::SpriteBatchNode* getBulletBatchNode(const std::string& image, int z, bool additive) = 0;
    // A one-off effect emitter of definition |emitterIndex| at the point.
    virtual void addEmitterEffect(int emitterIndex, const eng::Vec2& position, bool playerSide, int z, int angleOffset,
                                  int ownerId, int attack, float scale) = 0;
    // The particles of a hero-particle effect at the point; the preview shows none.
    virtual void addParticleEffect(int heroParticleId, const eng::Vec2& position) {}
    // The player's plane: its node, its main emitter, whether it dashes. None in the preview.
    virtual eng::Node* getPlaneNode() { return nullptr; }
    virtual BulletEmitter* getPlaneMainEmitter() { return nullptr; }
    virtual bool isPlaneDashing() const { return false; }

protected:
    ~BulletStage() = default;
    // Each stage enters itself when it is made and leaves when it goes (only if still entered).
    static void enterBattle(BulletStage* stage) { battle_ = stage; }
    static void leaveBattle(BulletStage* stage) {
        if (battle_ == stage) battle_ = nullptr;
    }
    static void enterPreview(BulletStage* stage) { preview_ = stage; }
    static void leavePreview(BulletStage* stage) {
        if (preview_ == stage) preview_ = nullptr;
    }

private:
    static inline BulletStage* battle_ = nullptr;
    static inline BulletStage* preview_ = nullptr;
};

}  // namespace zelmo
