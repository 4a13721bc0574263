/*
 * Passes scene initialisation straight to the engine's Scene and returns its result.
 */
#include "zelmoCore/BaseScene.h"

bool BaseScene::init() {
    return eng::Scene::init();
}
