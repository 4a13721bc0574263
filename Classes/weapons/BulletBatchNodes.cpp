/*
 * Hands out one shared batch node for each pair of z and blend mode, creating it on first request
 * and finding it by a text key afterwards. The parent is not part of the key, so one object serves
 * one parent, and clear must run when that parent goes, since the map does not own the nodes.
 */
#include "weapons/BulletBatchNodes.h"

#include <cstdio>

#include "engine/scene/SpriteBatchNode.h"
#include "weapons/BulletPoolManager.h"
#include "weapons/MissilePoolManager.h"
#include "zelmoCore/SingletonT.h"

namespace zelmo {

eng::SpriteBatchNode* BulletBatchNodes::get(eng::Node* parent, int z, bool additive) {
    if (!parent) return nullptr;
    char key[32];
    // For example z 5 with additive blending gives "5_1".
    std::snprintf(key, sizeof key, "%d_%d", z, additive ? 1 : 0);
    auto it = nodes_.find(key);
    if (it != nodes_.end()) return it->second;
    eng::SpriteBatchNode* node = eng::SpriteBatchNode::create("bullets.png", kCapacity);
    // A failed creation is not remembered, so the next request tries again.
    if (!node) return nullptr;
    if (additive) node->setBlendFunc(eng::BlendFunc::ADDITIVE);
    // Room for every pooled projectile, so the batch's list never grows inside a battle.
    size_t pooled = 0;
    if (SingletonT<BulletPoolManager>::hasInstance()) {
        const BulletPoolManager* bullets = SingletonT<BulletPoolManager>::getInstance();
        pooled += bullets->getFreeCount() + bullets->getInUseCount();
    }
    if (SingletonT<MissilePoolManager>::hasInstance()) {
        const MissilePoolManager* missiles = SingletonT<MissilePoolManager>::getInstance();
        pooled += missiles->getFreeCount() + missiles->getInUseCount();
    }
    node->reserveChildren(pooled);
    parent->addChild(node, z);
    nodes_.emplace(key, node);
    return node;
}

}  // namespace zelmo
