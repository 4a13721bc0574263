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
    ENG_LOGI("GameLayer: battle layer ready");
    return true;
}

void GameLayer::addParticleEffect(int heroParticleId, const eng::Vec2& pos) {
    for (const std::string& file : HeroParticles::getParticleFiles(heroParticleId)) addParticleEffect(file, pos);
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
    const BulletEmitterM* definition =
        SingletonT<BulletManager>::getInstance()->getEmitterM(emitterIndex < 0 ? -emitterIndex : emitterIndex);
    if (!definition) return;
    BulletEmitter* emitter =
        BulletEmitter::create(definition, nullptr, false, false, emitterIndex < 0 ? angleOffset : 0, false);
    if (!emitter) return;
    emitter->extraAttack = attack;
    emitter->ownerId = ownerId;
    emitter->setPosition(pos);
    emitter->setBulletEnv(this, z);
    emitter->setIsPlayerGroup(playerSide);
    emitter->setScale(scale);
    addChild(emitter, z);
    if (!playerSide) SingletonT<AttackManager>::getInstance()->regiestSingleEmitter(emitter);
}

}  // namespace zelmo
