#pragma once
// A fresh headless director with a 1080x1920 design and a running scene for a benchmark, the
// packaged data folder first in the search paths.
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"

inline eng::Scene* startBenchScene() {
    eng::Director::destroyInstance();
    auto* director = eng::Director::getInstance();
    auto* view = eng::GLView::create("bench");
    view->setDesignResolutionSize(1080.f, 1920.f, eng::ResolutionPolicy::SHOW_ALL);
    director->setOpenGLView(view);
    eng::FileUtils::getInstance()->addSearchPath(MORDAVEL_DATA_DIR, true);
    eng::Scene* scene = eng::Scene::create();
    director->runWithScene(scene);
    return scene;
}
