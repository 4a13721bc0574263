#include "battle/GameLayer.h"

#include "battle/Player.h"
#include "engine/base/Log.h"
#include "common/GameManager.h"

namespace zelmo {

namespace {
GameLayer* current = nullptr;
}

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

}  // namespace zelmo
