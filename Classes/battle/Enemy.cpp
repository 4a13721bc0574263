#include "battle/Enemy.h"

#include "battle/GameLayer.h"
#include "battle/Scene.h"

namespace zelmo {

Enemy::Enemy(const BulletEmitterGroupM* definition, int objectId) : definition_(definition), objectId_(objectId) {
    setTag(objectId);
}

void Enemy::die() {
    if (dead_) return;
    dead_ = true;
    retain();
    if (GameLayer* layer = GameLayer::getCurrent(); layer && layer->getScene()) layer->getScene()->onEnemyDie(objectId_);
    removeFromParent();
    release();
}

}  // namespace zelmo
