#include "battle/Player.h"

#include <new>

#include "data/GameData.h"

namespace zelmo {

Player::Player() {
    GameData* data = SingletonT<GameData>::getInstance();
    freshStart_ = data->freshStart;
    data->freshStart = false;
}

Player* Player::create() {
    auto* player = new (std::nothrow) Player();
    if (player && player->init()) {
        player->autorelease();
        return player;
    }
    delete player;
    return nullptr;
}

}  // namespace zelmo
