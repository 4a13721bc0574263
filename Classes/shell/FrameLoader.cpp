#include "shell/FrameLoader.h"

#include <memory>

#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/renderer/TextureCache.h"
#include "zelmoCore/ParticleDataManager.h"
#include "zelmoCore/SoundPlayer.h"
#include "zelmoCore/Spine.h"

void FrameLoader::add(const std::string& path, kFrameLoaderType kind) {
    entries_.push_back({path, kind});
}

void FrameLoader::load() {
    if (entries_.empty()) {
        onLoaderCompleted();
        delete this;
        return;
    }
    if (loading_) return;
    loading_ = true;
    position_ = 0;
    // The scheduled update is the loader's owner: unscheduling it when done deletes the loader
    // after the tick, and a director torn down mid-load takes the loader with it.
    std::shared_ptr<FrameLoader> self(this, [](FrameLoader* p) { delete p; });
    eng::Director::getInstance()->getScheduler()->scheduleUpdate(this, 0, false, [self](float dt) {
        const std::shared_ptr<FrameLoader> keep = self;
        keep->update(dt);
    });
}

void FrameLoader::update(float /*dt*/) {
    syncLoad();
    ++position_;
    if (position_ < static_cast<int>(entries_.size())) return;
    eng::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
    onLoaderCompleted();
}

void FrameLoader::syncLoad() {
    if (position_ >= 0 && position_ < static_cast<int>(entries_.size())) {
        const Entry& e = entries_[static_cast<size_t>(position_)];
        loadOne(e.path, e.kind);
    }
    if (progress) progress();
}

void FrameLoader::onLoaderCompleted() {
    loading_ = false;
    // Moved out, so what the callbacks hold goes with this call, before the loader itself.
    auto done = std::move(completed);
    progress = nullptr;
    if (done) done();
}

void FrameLoader::loadOne(const std::string& path, kFrameLoaderType kind) {
    // A path that cannot be read is logged by the cache that was asked; loading goes on.
    switch (kind) {
        case kParticle:
            ParticleDataManager::getInstance()->getParticleValueMapBy(path);
            break;
        case kMusic:
            SoundPlayer::getInstance()->preloadMusic(path);
            break;
        case kSound:
            SoundPlayer::getInstance()->preloadSound(path);
            break;
        case kPng:
        case kJpg:
            eng::Director::getInstance()->getTextureCache()->addImage(path);
            break;
        case kSkeleton:
            Spine::loadSkeleton(path);
            break;
        default:
            break;
    }
}
