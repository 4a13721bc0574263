/*
 * Gives a test an engine it can step by hand. SetUp clears what an earlier test left, then builds
 * director, view, scene and game manager in that order. Tests move time on through frames, and
 * TearDown takes it all down again.
 */
#pragma once
// A fresh headless director with a 1080x1920 view, the battle clock made, and every singleton
// gone again after each test.
#include <gtest/gtest.h>

#include "common/GameManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/scene/Scene.h"
#include "zelmoCore/SingletonT.h"

namespace weapontest {

template <typename T>
T* the() {
    return SingletonT<T>::getInstance();
}

class WeaponsTest : public ::testing::Test {
protected:
    void SetUp() override {
        destroyAllSingletons();
        eng::Director::destroyInstance();
        director = eng::Director::getInstance();
        auto* view = eng::GLView::create("test");
        view->setFrameSize(1080.f, 1920.f);
        view->setDesignResolutionSize(1080.f, 1920.f, eng::ResolutionPolicy::SHOW_ALL);
        director->setOpenGLView(view);
        scene = eng::Scene::create();
        director->runWithScene(scene);
        the<zelmo::GameManager>()->init();
    }
    void TearDown() override {
        destroyAllSingletons();
        eng::AutoreleasePool::current().clear();
        eng::Director::destroyInstance();
        // A second pass, for any singleton made again while the pool was cleared and the director
        // destroyed.
        destroyAllSingletons();
    }
    void frames(int n) {
        // 60 steps make one second of engine time; n of 0 or less steps nothing.
        for (int i = 0; i < n; ++i) director->stepFrame(1.f / 60.f);
    }

    eng::Director* director = nullptr;
    eng::Scene* scene = nullptr;
};

}  // namespace weapontest
