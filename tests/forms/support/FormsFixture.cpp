/*
 * Starts a game process around each test and drives it with director frames and touch events.
 * SetUp creates the view, the running scene and the form system in that order; a test then loads
 * layouts, steps frames and taps controls. The pointers it shares through ui, scene and view
 * belong to that process, which TearDown shuts down.
 */
#include "forms/support/FormsFixture.h"

#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "app/FormRegistry.h"
#include "app/GameProcess.h"
#include "tools/lib/UILayoutWriter.h"
#include "zelmoCore/SingletonT.h"

void FormsTest::SetUp() {
    zelmo::GameProcessSettings process;
    process.searchPaths = {MORDAVEL_DATA_DIR};
    zelmo::startGameProcess(process);
    eng::Director* director = eng::Director::getInstance();
    view = eng::GLView::createWithRect("forms", eng::Rect(0, 0, 1080, 1920));
    director->setOpenGLView(view);
    view->setDesignResolutionSize(1080, 1920, eng::ResolutionPolicy::SHOW_ALL);
    scene = eng::Scene::create();
    director->runWithScene(scene);
    ui = SingletonT<UIManager>::getInstance();
    zelmo::FormRegistry::registerControlKinds(*ui);
    zelmo::FormRegistry::registerForms(*ui);
    ui->initUISystem(scene);
    step();
}

void FormsTest::TearDown() {
    zelmo::shutDownGameProcess();
}

void FormsTest::loadLayouts(const std::vector<std::string>& sources) {
    tools::LayoutFiles files;
    std::string error;
    ASSERT_TRUE(tools::buildLayoutFiles(sources, {"NewUI2"}, files, error)) << error;
    ASSERT_TRUE(ui->initUIDataWithText(files.form));
    ASSERT_TRUE(ui->initUIControlDataWithText(files.control));
}

void FormsTest::loadPackagedLayouts() {
    ASSERT_TRUE(ui->initUIDataWithFile("UI/uiform.bin"));
    ASSERT_TRUE(ui->initUIControlDataWithFile("UI/uicontrol.bin"));
}

void FormsTest::step(int frames) {
    // The frame time is fixed and not measured, so animations advance equally however fast the
    // test runs.
    for (int i = 0; i < frames; ++i) eng::Director::getInstance()->stepFrame(1.f / 60.f);
}

void FormsTest::tap(float x, float y, int id) {
    // The view takes frame pixels with the origin at the top left.
    view->handleTouchBegin(id, x, 1920.f - y);
    // Press and release fall in the same tick; the caller steps frames for deferred work.
    view->handleTouchEnd(id, x, 1920.f - y);
}

void FormsTest::tapControl(UIBase* control, int id) {
    // A failed assertion leaves this function, not the calling test.
    ASSERT_NE(control, nullptr);
    const eng::Rect r = control->getTouchRectInWorldTransform();
    tap(r.getMidX(), r.getMidY(), id);
}
