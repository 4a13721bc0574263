#include "battle/Scene.h"

#include <new>

#include "common/GameManager.h"
#include "zelmoCore/SceneDataManager.h"
#include "zelmoCore/SingletonT.h"

namespace zelmo {

void ScenesM::load(int id) {
    sceneId = id;
    SingletonT<SceneDataManager>::getInstance()->initWithSceneID(id);
}

Scene* Scene::create(ScenesM* scenes) {
    auto* stage = new (std::nothrow) Scene(scenes);
    if (stage && stage->init()) {
        stage->autorelease();
        return stage;
    }
    delete stage;
    return nullptr;
}

bool Scene::init() {
    if (!eng::Node::init()) return false;
    setAnchorPoint(eng::Vec2::ANCHOR_BOTTOM_LEFT);
    // Bound before its update is scheduled: a new scheduler drops what ran on the old one.
    SingletonT<GameManager>::getInstance()->registerNodeUseCustomSchedulerAndActionManager(this);
    scheduleUpdate();
    return true;
}

void Scene::stopSpeed() {
    speedStopped_ = true;
    unscheduleUpdate();
}

void Scene::resumeSpeed() {
    speedStopped_ = false;
    scheduleUpdate();
}

void Scene::update(float) {}

}  // namespace zelmo
