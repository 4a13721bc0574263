#pragma once
// A played effect: a group holds one layer per layer record, a layer its top-level emitters.
// When every emitter of every layer has finished and removed itself, the group hides and
// leaves its parent on the next tick (a kept group then goes back to its ParticleGroupPool).
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "effects/ParticleNode.h"
#include "zelmoCore/CreateT.h"
#include "zelmoCore/SelfWatcher.h"

class ParticleGroupPool;
class ParticleSystemQuadExtend;

class ParticleLayer : public CreateSimpleT<ParticleLayer, ParticleNode> {
public:
    using Emitters = std::map<std::string, ParticleSystemQuadExtend*>;

    ~ParticleLayer() override;
    bool init() override;
    void reset();
    // Hands the state to the emitters; the layer node keeps its own.
    void setGLProgramState(eng::GLProgramState* state) override;
    // Takes an emitter that removed itself out of `emitters`.
    void takeOut(ParticleSystemQuadExtend* emitter);

    std::string namePath;
    std::string pathName;
    // Top-level emitters by name; one that removes itself is taken out.
    Emitters emitters;
    int aliveEmitters = 0;
    int emitterCount = 0;
    int runningEmitters = 0;
    std::function<void()> removedCallback;   // the last emitter removed itself
    std::function<void()> finishedCallback;  // the last running emitter finished

private:
    friend class ParticleGroup;
    // For a group kept to be played again: holds the emitters as built, and keeps the entries
    // they leave in `emitters` (moved out whole, so putting them back allocates nothing).
    void keepEmitters();
    // Puts the emitters back as built, reset, with full counts (the layer is off the stage).
    void restoreAsBuilt();

    std::vector<std::pair<ParticleSystemQuadExtend*, int>> built_;  // retained, with their z-order
    std::vector<Emitters::node_type> takenOut_;
    bool keeps_ = false;
};

class ParticleGroup : public CreateT<ParticleGroup, ParticleNode> {
public:
    bool init() override;
    // Showing a group restarts it.
    void setVisible(bool visible) override;
    void setGLProgramState(eng::GLProgramState* state) override;
    // Whether any layer still has a running emitter (hides the node's on-stage flag, which
    // the engine reads through eng::Node).
    bool isRunning() const { return layerCount >= 1 && runningLayers > 0; }
    // Restarts the paths and emitters; the running counts come back, the alive ones do not.
    void reset();
    // Run when a layer's last emitter removed itself.
    void doCheckAliveParticleLayerLogic();

    std::string pathName;
    int aliveLayers = 0;
    int layerCount = 0;
    int runningLayers = 0;
    // Layers by name (also the group's children); ordered, so a reset walks them by name.
    std::map<std::string, ParticleLayer*> layers;

    // The group's liveness token, for work posted to a later tick.
    const SelfWatcher& getSelfWatcher() const { return watcher_; }
    // The pool that keeps the group to play it again, or null.
    const ParticleGroupPool* getKeeper() const { return keeper_; }

private:
    friend class ParticleGroupPool;
    // Once it has left its parent, the group goes back to `pool` (see ParticleGroupPool).
    void keepFor(ParticleGroupPool* pool, size_t slot);
    // Visible, with its layers and emitters as built (the group is off the stage).
    void restoreAsBuilt();

    SelfWatcher watcher_;
    ParticleGroupPool* keeper_ = nullptr;
    size_t keptSlot_ = 0;
};
