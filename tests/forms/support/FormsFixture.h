#pragma once
// A headless director with a 1080x1920 view and a running scene that installed the form
// system, the real control kinds and form registry, and layouts built from JSON sources.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/GLView.h"
#include "engine/scene/Scene.h"
#include "zelmoCore/ui/UIManager.h"

class FormsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the two layout files from layout sources with the real writer and loads them.
    void loadLayouts(const std::vector<std::string>& sources);
    // Loads the packaged sample layouts (built from content/UI).
    void loadPackagedLayouts();
    void step(int frames = 1);
    // A tap at a design point (origin bottom-left) through the view's real touch entry points.
    void tap(float x, float y, int id = 0);
    // A tap at the centre of a control.
    void tapControl(UIBase* control, int id = 0);

    UIManager* ui = nullptr;
    eng::Scene* scene = nullptr;
    eng::GLView* view = nullptr;
};
