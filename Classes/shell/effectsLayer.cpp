/*
 * Plays a short skeleton animation at each touch and runs a one-second timer for the online-gift
 * clock. The animations hang on a colour layer high above the other children, and the touch
 * listener is tied to that same layer, so creatEffcetLayer must have run before a touch can be
 * handled.
 */
#include "shell/effectsLayer.h"

#include <new>

#include "data/GameData.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/event/Touch.h"
#include "engine/scene/Layer.h"
#include "zelmoCore/Spine.h"

namespace {
constexpr const char* kOnlineKey = "onlineTime";
constexpr int kColorLayerZ = 1000000;
constexpr int kTapZ = 5;
}  // namespace

effectsLayer* effectsLayer::create() {
    auto* layer = new (std::nothrow) effectsLayer();
    if (layer && layer->init()) {
        layer->creatEffcetLayer();
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

effectsLayer::~effectsLayer() {
    // The listener was retained at set-up, so the pointer is still valid here; that reference is
    // given back only after the dispatcher has let go of it.
    if (listener_) {
        if (eng::EventDispatcher* dispatcher = getEventDispatcher())
            dispatcher->removeEventListener(listener_);
        listener_->release();
    }
    unschedule(kOnlineKey);
}

void effectsLayer::creatEffcetLayer() {
    schedule([](float dt) { updateExitGameOnlineTime(dt); }, 1.0f, kOnlineKey);

    colorLayer_ = eng::LayerColor::create();
    colorLayer_->setPosition(eng::Vec2(0.f, 0.f));
    addChild(colorLayer_, kColorLayerZ);

    listener_ = eng::EventListenerTouchOneByOne::create();
    listener_->retain();
    listener_->setSwallowTouches(false);
    listener_->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return onTouchBegan(t, e); };
    listener_->onTouchMoved = [](eng::Touch*, eng::Event*) {};
    listener_->onTouchEnded = [](eng::Touch*, eng::Event*) {};
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, colorLayer_);
}

bool effectsLayer::onTouchBegan(eng::Touch* touch, eng::Event* /*event*/) {
    if (tap_) {
        // One tap animation exists at a time: a new touch cuts off the one still playing.
        tap_->removeFromParent();
        tap_ = nullptr;
    }
    Spine* tap = Spine::create(kTapSkeleton);
    // Without the skeleton the touch is still accepted, just with nothing shown.
    if (!tap) return true;
    tap->setAnimation(0, kTapAnimation, false);
    tap->setPosition(touch->getLocation());
    colorLayer_->addChild(tap, kTapZ);
    tap_ = tap;
    tap->setCompleteListener([this, tap](int, const std::string&) {
        tap->removeFromParent();
        // Clears the pointer only if it still names this animation, so a later tap is not
        // forgotten.
        if (tap_ == tap) tap_ = nullptr;
    });
    return true;
}

void effectsLayer::updateExitGameOnlineTime(float /*dt*/) {
    GameData* data = SingletonT<GameData>::getInstance();
    if (data->onlineClockStarted) data->saveExitGameOnlineTime();
    if (data->onlineTimeRestore) {
        data->setOnlineTime(data->saveOnlineTime);
        // Cleared so that one request restores the time once, not every second.
        data->onlineTimeRestore = false;
    }
}
