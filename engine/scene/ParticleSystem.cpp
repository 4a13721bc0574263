/*
 * Runs an emitter as a per-frame simulation: update() turns elapsed time into new particles, moves
 * and ages the live ones, then reports the end once emission has stopped and the list is empty.
 * Entering the scene schedules that update and leaving removes it. stopSystem() only ends
 * emission, so live particles play out, while resetSystem() drops them and starts again.
 */
#include "engine/scene/ParticleSystem.h"

#include <cmath>

#include "engine/base/Log.h"

namespace eng {

ParticleSystem* ParticleSystem::create() {
    auto* p = new ParticleSystem();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

ParticleSystem* ParticleSystem::createWithTotalParticles(int count) {
    auto* p = new ParticleSystem();
    if (p->initWithTotalParticles(count)) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

ParticleSystem::~ParticleSystem() = default;

bool ParticleSystem::init() {
    return initWithTotalParticles(150);
}

bool ParticleSystem::initWithTotalParticles(int count) {
    if (count < 0) {
        ENG_LOGE("ParticleSystem: negative particle count %d", count);
        return false;
    }
    totalParticles_ = count;
    particles_.reserve(static_cast<size_t>(count));
    anchorPoint_ = Vec2::ANCHOR_MIDDLE;
    return true;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdateWithPriority(1);
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void ParticleSystem::resetSystem() {
    active_ = true;
    finished_ = false;
    elapsed_ = 0.f;
    emitCounter_ = 0.f;
    particles_.clear();
}

void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = duration_;
    emitCounter_ = 0.f;
}

void ParticleSystem::addParticle() {
    // A small LCG: deterministic, so tests can count particles.
    auto rnd = [this] {
        // The top 24 bits fit a float exactly, so the result lies in [-1, 1); a shifted value of
        // 8388608 gives 0.
        rng_ = rng_ * 1664525u + 1013904223u;
        return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24) * 2.f - 1.f;
    };
    Particle p;
    p.timeToLive = std::max(0.f, life_ + lifeVar_ * rnd());
    p.pos = sourcePosition_ + Vec2(posVar_.x * rnd(), posVar_.y * rnd());
    const float a = degreesToRadians(angle_);
    p.dir = Vec2(std::cos(a), std::sin(a)) * speed_;
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    if (active_ && emissionRate_ > 0.f) {
        // Seconds per particle. At 10 per second, a dt of 0.25 emits two and carries about 0.05
        // over to the next call.
        const float rate = 1.f / emissionRate_;
        if (!isFull()) emitCounter_ += dt;
        while (!isFull() && emitCounter_ > rate) {
            addParticle();
            emitCounter_ -= rate;
        }
        elapsed_ += dt;
        if (duration_ != DURATION_INFINITY && duration_ < elapsed_) stopSystem();
    }
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive > 0.f) {
            p.dir += gravity_ * dt;
            p.pos += p.dir * dt;
            ++i;
        } else {
            // The last particle fills the gap, so i stays put to let that one be aged too; list
            // order is not kept.
            p = particles_.back();
            particles_.pop_back();
        }
    }
    if (active_ || !particles_.empty() || finished_) return;
    finished_ = true;
    retain();  // the callback may detach the system
    if (finishCallback_) {
        // A copy runs, so the callback may replace finishCallback_ without destroying the function
        // being executed.
        FinishCallback callback = finishCallback_;
        callback(this);
    }
    // Checked again because the callback may have reset the system, which clears finished_, or
    // detached it.
    if (finished_ && autoRemove_ && parent_) {
        unscheduleUpdate();
        removeFromParentAndCleanup(true);
    }
    release();
}

}  // namespace eng
