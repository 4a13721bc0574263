#pragma once
// A scene change through a colour (black by default): the old scene fades out during the first
// half, the new one fades in during the second. When it ends the new scene becomes the running
// scene. The old scene leaves at the end, the new one enters at the start.
#include "engine/scene/Scene.h"

namespace eng {

class LayerColor;

class TransitionFade : public Scene {
public:
    TransitionFade() = default;
    static TransitionFade* create(float duration, Scene* scene);
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color);
    ~TransitionFade() override;
    bool init() override { return true; }
    bool initWithDuration(float duration, Scene* scene, const Color3B& color);

    Scene* getInScene() const { return inScene_; }
    Scene* getOutScene() const { return outScene_; }
    float getDuration() const { return duration_; }
    // Opacity of the fading colour layer (0..255), for tests.
    uint8_t getCoverOpacity() const;
    // True once the fade has run its full length.
    bool isFinished() const { return finished_; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;

protected:
    void finish();
    void hideOutShowIn();

    Scene* inScene_ = nullptr;
    Scene* outScene_ = nullptr;
    LayerColor* cover_ = nullptr;
    float duration_ = 1.f;
    Color3B color_ = Color3B::BLACK;
    bool finished_ = false;
};

}  // namespace eng
