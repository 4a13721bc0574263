#include "effects/ParticleGroup.h"

#include "effects/ExtendParticleDataManager.h"
#include "effects/ParticleGroupPool.h"
#include "effects/ParticleSystemQuadExtend.h"
#include "engine/scene/DrawNode.h"
#include "zelmoCore/Later.h"

namespace {
ExtendParticleDataManager* library() {
    return SingletonT<ExtendParticleDataManager>::getInstance();
}

// The editor's marker of a group or layer, while the debug opacity is above 0 (never in the
// game: reading the library sets it to 0).
void addDebugSquare(eng::Node* node, float side, const eng::Color3B& colour) {
    const int opacity = ParticleSystemExtend::ParticleDebugShowOpacity;
    if (opacity <= 0) return;
    eng::DrawNode* square = eng::DrawNode::create();
    square->drawSolidRect({-side / 2, -side / 2}, {side / 2, side / 2},
                          eng::Color4F(colour, opacity / 255.f));
    node->addChild(square);
}

void placeFromRecord(ParticleNode* node, float x, float y, int z) {
    node->setPosition(x, y);
    node->setLocalZOrder(z);
    node->origin = {x, y, 0.f};
}
}  // namespace

// --- Layer ------------------------------------------------------------------------------------

ParticleLayer::~ParticleLayer() {
    for (auto& [emitter, z] : built_) emitter->release();
}

bool ParticleLayer::init() {
    if (!ParticleNode::init()) return false;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    addDebugSquare(this, 60.f, eng::Color3B::GREEN);
    return true;
}

void ParticleLayer::reset() {
    stopActionByTag(ExtendParticleDataManager::PATH_ACTION_TAG);
    if (!pathName.empty()) library()->runPathToNode(pathName, this);
    for (auto& [name, emitter] : emitters) emitter->resetSystem();
    runningEmitters = emitterCount;
}

void ParticleLayer::setGLProgramState(eng::GLProgramState* state) {
    for (auto& [name, emitter] : emitters) emitter->setGLProgramState(state);
}

void ParticleLayer::takeOut(ParticleSystemQuadExtend* emitter) {
    Emitters::node_type entry = emitters.extract(emitter->getName());
    if (keeps_ && entry) takenOut_.push_back(std::move(entry));
}

void ParticleLayer::keepEmitters() {
    keeps_ = true;
    // In the order they were built, which is the order they were added in.
    for (auto& [name, emitter] : emitters) {
        emitter->retain();
        built_.emplace_back(emitter, emitter->getLocalZOrder());
        // Its build scheduled the update, paused off the stage: a group kept and not played
        // would have the clock walk past it every frame. It schedules itself as it enters.
        emitter->unscheduleUpdate();
    }
    takenOut_.reserve(built_.size());
}

void ParticleLayer::restoreAsBuilt() {
    for (Emitters::node_type& entry : takenOut_) emitters.insert(std::move(entry));
    takenOut_.clear();
    for (auto& [emitter, z] : built_) {
        if (emitter->getParent()) continue;
        // As its build left it: reset, with nothing scheduled until it enters the stage (it
        // left through onExit; scheduling it here would only leave a dead entry on the clock).
        emitter->resetOffStage();
        emitter->unscheduleUpdate();
        addChild(emitter, z);
    }
    aliveEmitters = emitterCount = runningEmitters = static_cast<int>(emitters.size());
}

// --- Group ------------------------------------------------------------------------------------

bool ParticleGroup::init() {
    if (!ParticleNode::init()) return false;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    addDebugSquare(this, 100.f, eng::Color3B::WHITE);
    return true;
}

void ParticleGroup::setVisible(bool visible) {
    ParticleNode::setVisible(visible);
    if (visible) reset();
}

void ParticleGroup::setGLProgramState(eng::GLProgramState* state) {
    for (auto& [name, layer] : layers) layer->setGLProgramState(state);
}

void ParticleGroup::reset() {
    stopActionByTag(ExtendParticleDataManager::PATH_ACTION_TAG);
    if (!pathName.empty()) library()->runPathToNode(pathName, this);
    for (auto& [name, layer] : layers) layer->reset();
    runningLayers = layerCount;
}

void ParticleGroup::doCheckAliveParticleLayerLogic() {
    if (aliveLayers != 0) return;
    ParticleNode::setVisible(false);
    // An effect preview keeps its finished groups hidden, but those an event spawned.
    if (library()->isEditorPreview() && getTag() != ExtendParticleDataManager::SPAWNED_GROUP_TAG) return;
    // Reached from inside an emitter's update: leave the scene on the next tick, and only if
    // the group still exists then. A kept group is held by its pool through its removal.
    zelmo::later(this, [](ParticleGroup* group) {
        ParticleGroupPool* keeper = group->keeper_;
        group->removeFromParentAndCleanup(true);
        if (keeper) keeper->giveBack(group);
    });
}

void ParticleGroup::keepFor(ParticleGroupPool* pool, size_t slot) {
    keeper_ = pool;
    keptSlot_ = slot;
    for (auto& [name, layer] : layers) layer->keepEmitters();
}

void ParticleGroup::restoreAsBuilt() {
    ParticleNode::setVisible(true);
    setPosition(origin.x, origin.y);
    for (auto& [name, layer] : layers) layer->restoreAsBuilt();
    aliveLayers = layerCount = runningLayers = static_cast<int>(layers.size());
}

// --- Builders on the library's records ------------------------------------------------------

ParticleGroup* ParticleGroupEditorData::createParticleGroup() const {
    ParticleGroup* group = ParticleGroup::create();
    if (!group) return nullptr;
    group->setName(name);
    placeFromRecord(group, x, y, zOrder);
    group->owner = group;
    group->pathName = pathName;
    library()->runPathToNode(pathName, group);
    for (const auto& [layerName, record] : layers) {
        ParticleLayer* layer = record.createParticleLayer(name, group);
        if (!layer) continue;
        group->addChild(layer, layer->getLocalZOrder());
        group->layers[layerName] = layer;
        layer->removedCallback = [group] {
            --group->aliveLayers;
            group->doCheckAliveParticleLayerLogic();
        };
        layer->finishedCallback = [group] { --group->runningLayers; };
        group->aliveLayers = group->layerCount = group->runningLayers =
            static_cast<int>(group->layers.size());
    }
    return group;
}

ParticleLayer* ParticleLayerEditorData::createParticleLayer(const std::string& groupName,
                                                            ParticleGroup* group) const {
    ParticleLayer* layer = ParticleLayer::create();
    if (!layer) return nullptr;
    layer->setName(name);
    layer->namePath = groupName + "\\" + name;
    placeFromRecord(layer, x, y, zOrder);
    layer->owner = group;
    layer->pathName = pathName;
    library()->runPathToNode(pathName, layer);
    for (const auto& [emitterName, record] : emitters) {
        std::map<std::string, int> namePathsToZ;
        ParticleSystemQuadExtend* emitter = record.createParticleEmitter(namePathsToZ, group, true);
        if (!emitter) continue;
        const size_t own = emitter->getNamePath().size() + 1;
        for (const auto& [path, z] : namePathsToZ) {
            std::vector<std::string> names;
            for (size_t from = own; from <= path.size();) {
                const size_t to = std::min(path.find('\\', from), path.size());
                names.push_back(path.substr(from, to - from));
                from = to + 1;
            }
            emitter->addParticleSystem(names, 0);
        }
        layer->addChild(emitter, record.zOrder);
        layer->emitters[emitter->getName()] = emitter;
        emitter->removedCallback = [layer, emitter] {
            --layer->aliveEmitters;
            layer->takeOut(emitter);
            if (layer->aliveEmitters == 0 && layer->removedCallback) layer->removedCallback();
        };
        emitter->finishedCallback = [layer] {
            if (layer->runningEmitters-- == 1 && layer->finishedCallback) layer->finishedCallback();
        };
        layer->aliveEmitters = layer->emitterCount = layer->runningEmitters =
            static_cast<int>(layer->emitters.size());
    }
    return layer;
}

ParticleSystemQuadExtend* ParticleEmitterEditorData::createParticleEmitter(
    std::map<std::string, int>& namePathsToZ, ParticleGroup* group, bool topLevel) const {
    if (!topLevel) {
        namePathsToZ.emplace(namePath, zOrder);
        for (const auto& [childName, child] : children)
            child.createParticleEmitter(namePathsToZ, group, false);
        return nullptr;
    }
    ParticleSystemQuadExtend* emitter = ParticleSystemQuadExtend::create();
    if (!emitter) return nullptr;
    emitter->owner = group;
    emitter->setPosition(x, y);
    emitter->origin = {x, y, 0.f};
    library()->runPathToNode(pathName, emitter);
    emitter->setName(name);
    emitter->setNamePath(namePath);
    emitter->setLocalZOrder(zOrder);
    // Without a parameter set the emitter stays, unbound: it shows and does nothing.
    emitter->initWithExtendParticalDataNamePath(namePath);
    for (const auto& [childName, child] : children) child.createParticleEmitter(namePathsToZ, group, false);
    return emitter;
}
