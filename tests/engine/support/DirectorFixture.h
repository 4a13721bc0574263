#pragma once
// A fresh director with a 1080x1920 view for every test, torn down afterwards.
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/scene/Scene.h"

// Whether a node's children come in drawing order: ascending z-order, then order of arrival.
inline ::testing::AssertionResult inDrawingOrder(const eng::Node* parent) {
    const std::vector<eng::Node*>& kids = parent->getChildren();
    for (size_t i = 1; i < kids.size(); ++i) {
        const eng::Node* a = kids[i - 1];
        const eng::Node* b = kids[i];
        if (a->getLocalZOrder() > b->getLocalZOrder() ||
            (a->getLocalZOrder() == b->getLocalZOrder() && a->getOrderOfArrival() >= b->getOrderOfArrival()))
            return ::testing::AssertionFailure() << "children " << i - 1 << " and " << i << " out of order";
    }
    return ::testing::AssertionSuccess();
}

class DirectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::destroyInstance();
        director = eng::Director::getInstance();
        view = eng::GLView::create("test");
        view->setFrameSize(1080.f, 1920.f);
        view->setDesignResolutionSize(1080.f, 1920.f, eng::ResolutionPolicy::SHOW_ALL);
        director->setOpenGLView(view);
    }
    void TearDown() override {
        eng::AutoreleasePool::current().clear();
        eng::Director::destroyInstance();
    }
    // A running scene, so nodes added to it are running.
    eng::Scene* runScene() {
        eng::Scene* s = eng::Scene::create();
        director->runWithScene(s);
        return s;
    }
    void frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i) director->stepFrame(dt);
    }

    eng::Director* director = nullptr;
    eng::GLView* view = nullptr;
};
