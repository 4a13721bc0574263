#pragma once
// The root node of one battle, under the battle scene's forms. It runs on the battle clock.
#include <string>

#include "engine/scene/Layer.h"
#include "weapons/BulletBatchNodes.h"
#include "weapons/BulletStage.h"

namespace zelmo {

class Player;

class GameLayer : public eng::Layer, public BulletStage {
public:
    GameLayer() = default;
    ~GameLayer() override;
    bool init() override;

    // The battle layer on screen, or null.
    static GameLayer* getCurrent();
    Player* getPlayer() const { return player_; }

    // Plays every particle file of a hero-particle effect at the point, from the particle pool.
    void addParticleEffect(int heroParticleId, const eng::Vec2& pos) override;
    void addParticleEffect(const std::string& fileName, const eng::Vec2& pos);
    // Fires a free-standing effect emitter of definition |emitterIndex| at the point.
    void addEmitterEffect(int emitterIndex, const eng::Vec2& pos, bool playerSide, int z, int angleOffset, int ownerId,
                          int attack, float scale) override;

    // The layer's bullet batch node for (z, additive); the image name plays no part.
    eng::SpriteBatchNode* getBulletBatchNode(const std::string& image, int z, bool additive) override;
    eng::Node* getStageNode() override { return this; }
    eng::Node* getPlaneNode() override;
    BulletEmitter* getPlaneMainEmitter() override;
    bool isPlaneDashing() const override;

private:
    Player* player_ = nullptr;  // a child
    BulletBatchNodes batchNodes_;
};

}  // namespace zelmo
