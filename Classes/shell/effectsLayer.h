#pragma once
// The touch-effect layer over the forms of the hub, the maps and the hangar scene: a short tap
// animation wherever the player touches, without taking the touch from the controls below,
// and a once-a-second upkeep of the online-gift clock.
#include "engine/scene/Layer.h"

namespace eng {
class Event;
class EventListenerTouchOneByOne;
class LayerColor;
class Touch;
}  // namespace eng
class Spine;

class effectsLayer : public eng::Layer {
public:
    static constexpr const char* kTapSkeleton = "dianji";
    static constexpr const char* kTapAnimation = "7";

    static effectsLayer* create();
    ~effectsLayer() override;

    // Schedules the online-gift upkeep and builds the colour layer and its touch listener.
    void creatEffcetLayer();
    // Accepts every touch and shows the tap animation there; other listeners still get it.
    virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    // The online-gift clock's save: the time still needed while the clock runs, then a restore
    // that a return to the foreground left pending. The battle display makes the same save.
    static void updateExitGameOnlineTime(float dt = 0.f);

    eng::LayerColor* getEffectLayer() const { return colorLayer_; }
    Spine* getTapAnimation() const { return tap_; }

private:
    eng::LayerColor* colorLayer_ = nullptr;  // a child
    eng::EventListenerTouchOneByOne* listener_ = nullptr;
    Spine* tap_ = nullptr;  // a child of the colour layer, or null
};
