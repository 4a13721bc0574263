#include "battle/GameLayer.h"

#include "battle/HeroParticles.h"
#include "battle/Player.h"
#include "engine/scene/ParticleSystem.h"
#include "weapons/AttackManager.h"
#include "weapons/BulletEmitter.h"
#include "weapons/BulletManager.h"
#include "weapons/ParticlePoolManager.h"
#include "engine/base/Log.h"
#include "common/GameManager.h"

namespace zelmo {

namespace {
GameLayer* current = nullptr;
constexpr int kParticleZ = 7;
}  // namespace

GameLayer::~GameLayer() {
    if (current == this) current = nullptr;
    leaveBattle(this);
}

GameLayer* GameLayer::getCurrent() {
    return current;
}

bool GameLayer::init() {
    if (!eng::Layer::init()) return false;
    // Bound before anything is scheduled: a new scheduler drops what ran on the old one.
    SingletonT<GameManager>::getInstance()->registerNodeUseCustomSchedulerAndActionManager(this);
    player_ = Player::create();
    if (player_) {
        SingletonT<GameManager>::getInstance()->registerNodeUseCustomSchedulerAndActionManager(player_);
        addChild(player_, 10);
    }
    current = this;
    enterBattle(this);
    ENG_LOGI("GameLayer: battle layer ready");
    return true;
}

void GameLayer::addParticleEffect(int heroParticleId, const eng::Vec2& pos) {
    for (const std::string& file : HeroParticles::getParticles(heroParticleId)) addParticleEffect(file, pos);
}

void GameLayer::addParticleEffect(const std::string& fileName, const eng::Vec2& pos) {
    eng::ParticleSystem* system = SingletonT<ParticlePoolManager>::getInstance()->getParticleSystem(fileName);
    if (!system) return;
    system->setPosition(pos);
    system->resetSystem();
    if (system->getParent() != this) {
        if (system->getParent()) system->removeFromParentAndCleanup(false);
        addChild(system, kParticleZ);
    }
    system->scheduleUpdate();
}

void GameLayer::addEmitterEffect(int emitterIndex, const eng::Vec2& pos, bool playerSide, int z, int angleOffset,
                                 int ownerId, int attack, float scale) {
    BulletEmitter* emitter = BulletEmitter::createEffect(emitterIndex, angleOffset, false, false);
    if (!emitter) return;
    emitter->placeEffect(this, pos, playerSide, z, ownerId, attack, scale);
    if (!playerSide) SingletonT<AttackManager>::getInstance()->regiestSingleEmitter(emitter);
}

eng::Node* GameLayer::getPlaneNode() { return player_; }

BulletEmitter* GameLayer::getPlaneMainEmitter() { return player_ ? player_->getMainEmitter() : nullptr; }

bool GameLayer::isPlaneDashing() const { return player_ && player_->isDashing(); }

eng::SpriteBatchNode* GameLayer::getBulletBatchNode(const std::string&, int z, bool additive) {
    return batchNodes_.get(this, z, additive);
}

}  // namespace zelmo
