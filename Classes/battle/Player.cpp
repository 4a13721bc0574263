#include "battle/Player.h"

#include <new>

#include "battle/GameLayer.h"
#include "battle/Scene.h"
#include "data/GameData.h"
#include "weapons/AttackManager.h"

namespace zelmo {

Player::Player(int planeId, bool showcase, int fireLevel)
    : planeId_(planeId), fireLevel_(fireLevel), showcase_(showcase) {
    if (showcase) return;
    GameData* data = SingletonT<GameData>::getInstance();
    freshStart_ = data->freshStart;
    data->freshStart = false;
}

Player* Player::create(int planeId, bool showcase, int fireLevel, bool, bool) {
    auto* player = new (std::nothrow) Player(planeId, showcase, fireLevel);
    if (player && player->init()) {
        player->autorelease();
        return player;
    }
    delete player;
    return nullptr;
}

void Player::onMouseDraged(const eng::Vec2& delta) {
    if (!dead_) setPosition(getPosition() + delta);
}

void Player::showEdEffect() { edEffect_ = true; }

void Player::showNewRestoreEffect() {
    GameLayer* layer = GameLayer::getCurrent();
    if (layer && layer->getScene()) layer->getScene()->resumeSpeed();
    SingletonT<AttackManager>::getInstance()->startLoop();
}

void Player::useBomb() { ++bombsUsed_; }

void Player::pause(int reason) {
    if (reason >= 0 && reason < 3) pauseReasons_ |= 1 << reason;
}

void Player::resume(int reason) {
    if (reason >= 0 && reason < 3) pauseReasons_ &= ~(1 << reason);
}

}  // namespace zelmo
