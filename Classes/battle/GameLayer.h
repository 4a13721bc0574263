#pragma once
// The root node of one battle, under the battle scene's forms. It runs on the battle clock.
#include "engine/scene/Layer.h"

namespace zelmo {

class Player;

class GameLayer : public eng::Layer {
public:
    GameLayer() = default;
    ~GameLayer() override;
    bool init() override;

    // The battle layer on screen, or null.
    static GameLayer* getCurrent();
    Player* getPlayer() const { return player_; }

private:
    Player* player_ = nullptr;  // a child
};

}  // namespace zelmo
