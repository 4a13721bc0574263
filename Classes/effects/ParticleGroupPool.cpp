/*
 * Hands out particle groups by name, popping an idle one or building one, and pushes returned
 * groups back onto their kind's idle list. Each kept group carries a slot number that indexes
 * kept_ and, through kindOfSlot_, its entry in kinds_, so these vectors are cleared together. Both
 * take and prepare first compare the library's generation with their own and drop everything when
 * it has changed.
 */
#include "effects/ParticleGroupPool.h"

#include "effects/ExtendParticleDataManager.h"
#include "effects/ParticleGroup.h"

namespace {
ExtendParticleDataManager* library() {
    return SingletonT<ExtendParticleDataManager>::getInstance();
}

bool keepable(const ParticleEmitterEditorData& record) {
    if (!record.pathName.empty() || !record.children.empty()) return false;
    const ExtendParticleData* data = library()->getParticleDataByNamePath(record.namePath);
    return data && data->autoRemoveOnFinish && !data->loopForever && data->pathName.empty() &&
           data->deathGroupName.empty();
}

bool keepable(const ParticleGroupEditorData& record) {
    if (!record.pathName.empty() || record.layers.empty()) return false;
    for (const auto& [name, layer] : record.layers) {
        if (!layer.pathName.empty() || layer.emitters.empty()) return false;
        for (const auto& [emitterName, emitter] : layer.emitters)
            if (!keepable(emitter)) return false;
    }
    return true;
}
}  // namespace

ParticleGroupPool::~ParticleGroupPool() {
    letGoAll();
}

ParticleGroup* ParticleGroupPool::take(const std::string& name) {
    forgetStale();
    Kind& kind = kindOf(name);
    if (!kind.keepable) return library()->createParticleGroupByName(name);
    if (kind.idle.empty()) return build(kind);
    // The group returned last is taken first.
    ParticleGroup* group = kind.idle.back();
    kind.idle.pop_back();
    return group;
}

void ParticleGroupPool::prepare(const std::string& name, int count) {
    forgetStale();
    Kind& kind = kindOf(name);
    if (!kind.keepable) return;
    while (static_cast<int>(kind.idle.size()) < count) {
        ParticleGroup* group = build(kind);
        // A failed build ends the loop, which would otherwise never reach count.
        if (!group) return;
        kind.idle.push_back(group);
    }
}

size_t ParticleGroupPool::getIdleCount(const std::string& name) const {
    for (const Kind& kind : kinds_)
        if (kind.name == name) return kind.idle.size();
    return 0;
}

size_t ParticleGroupPool::getKeptCount(const std::string& name) const {
    for (const Kind& kind : kinds_)
        if (kind.name == name) return kind.made;
    return 0;
}

ParticleGroupPool::Kind& ParticleGroupPool::kindOf(const std::string& name) {
    for (Kind& kind : kinds_)
        if (kind.name == name) return kind;
    // Growing kinds_ moves its entries, so a Kind reference holds only until the next kindOf call;
    // kindOfSlot_ stores indices for the same reason.
    Kind& kind = kinds_.emplace_back();
    kind.name = name;
    const ParticleGroupEditorData* record = library()->getGroupData(name);
    // The verdict is kept until letGoAll. An unknown name gets an entry too, marked as not
    // keepable.
    kind.keepable = record && keepable(*record);
    return kind;
}

ParticleGroup* ParticleGroupPool::build(Kind& kind) {
    ParticleGroup* group = library()->createParticleGroupByName(kind.name);
    if (!group) return nullptr;
    group->retain();
    group->keepFor(this, kept_.size());
    kept_.push_back(group);
    // The pointer difference is the kind's index, so kind has to be an element of kinds_, not a
    // copy.
    kindOfSlot_.push_back(static_cast<size_t>(&kind - kinds_.data()));
    // Room for every group of the kind, so giving one back never allocates.
    kind.idle.reserve(++kind.made);
    for (const auto& [name, layer] : group->layers) keptEmitters_ += layer->emitters.size();
    return group;
}

void ParticleGroupPool::giveBack(ParticleGroup* group) {
    // Restored before it joins idle, so take can hand it out without further work.
    group->restoreAsBuilt();
    kinds_[kindOfSlot_[group->keptSlot_]].idle.push_back(group);
}

void ParticleGroupPool::forgetStale() {
    const unsigned now = library()->getGeneration();
    if (now == generation_) return;
    letGoAll();
    generation_ = now;
}

void ParticleGroupPool::letGoAll() {
    for (ParticleGroup* group : kept_) {
        // Cleared before the release, so a group still playing no longer points at this pool.
        group->keeper_ = nullptr;
        group->release();
    }
    kept_.clear();
    keptEmitters_ = 0;
    kindOfSlot_.clear();
    kinds_.clear();
}
