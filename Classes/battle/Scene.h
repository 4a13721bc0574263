#pragma once
// A wave stage: the node that stands for one wave scene of the stage editor, 2880 points wide
// and 19200 high, scrolling down past the screen. ScenesM holds which wave scene is loaded.
#include "engine/scene/Node.h"

namespace zelmo {

struct ScenesM {
    static constexpr int kStageHeight = 19200;

    int sceneId = 0;
    int height = kStageHeight;

    // Makes the wave-scene reader hold the objects of that scene.
    void load(int id);
};

class Scene : public eng::Node {
public:
    static Scene* create(ScenesM* scenes);
    bool init() override;

    // Stops and restarts the stage's per-frame work (scrolling and spawning).
    void stopSpeed();
    void resumeSpeed();
    bool isSpeedStopped() const { return speedStopped_; }

    void update(float dt) override;

    const ScenesM* getScenesM() const { return scenes_; }

private:
    explicit Scene(ScenesM* scenes) : scenes_(scenes) {}

    ScenesM* scenes_;  // the battle layer's
    bool speedStopped_ = false;
};

}  // namespace zelmo
