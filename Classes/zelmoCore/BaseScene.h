#pragma once
// The framework's scene base: every scene of the game derives from it through CreateT, and
// its init is the first step of every scene's own init.
#include "engine/scene/Scene.h"

class BaseScene : public eng::Scene {
public:
    BaseScene() = default;
    bool init() override;
};
