#pragma once
// Tree churn as a battle makes it, for the allocation test and the frame benchmark.
#include <vector>

#include "engine/renderer/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"

namespace churn {

// A gun during a battle: every frame the first bullets in drawing order leave the batch for the
// pool and as many join it from the pool, at mixed z-orders, each with a timer that moves it.
class Gun : public eng::Node {
public:
    Gun(eng::SpriteBatchNode* batch, eng::Texture2D* texture, int inFlight, int spare) : batch_(batch) {
        free_.reserve(static_cast<size_t>(inFlight + spare));
        for (int i = 0; i < inFlight + spare; ++i) {
            eng::Sprite* b = eng::Sprite::createWithTexture(texture);
            b->retain();  // the pool's reference
            free_.push_back(b);
        }
        for (int i = 0; i < inFlight; ++i) fire();
    }
    ~Gun() override {
        for (eng::Sprite* b : free_) b->release();
    }
    void update(float) override {
        for (int i = 0; i < kPerFrame; ++i) {
            auto* leaving = static_cast<eng::Sprite*>(batch_->getChildren().front());
            leaving->retain();  // the pool's reference again
            leaving->removeFromParent();
            free_.push_back(leaving);
            fire();
        }
        ++frame_;
    }

    static constexpr int kPerFrame = 16;

private:
    void fire() {
        eng::Sprite* b = free_.back();
        free_.pop_back();
        ++shots_;
        b->setPosition(eng::Vec2(static_cast<float>(shots_ % 1080), 0.f));
        batch_->addChild(b, static_cast<int>((frame_ + shots_) % 3));
        b->release();  // the batch holds it now
        b->schedule([b](float dt) { b->setPositionY(b->getPositionY() + 900.f * dt); }, "fly");
    }

    eng::SpriteBatchNode* batch_;
    std::vector<eng::Sprite*> free_;
    unsigned shots_ = 0;
    unsigned frame_ = 0;
};

}  // namespace churn
