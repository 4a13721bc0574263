#pragma once
// A played effect: a group holds one layer per layer record, a layer its top-level emitters.
// When every emitter of every layer has finished and removed itself, the group hides and
// leaves its parent on the next tick.
#include <functional>
#include <map>
#include <string>

#include "effects/ParticleNode.h"
#include "zelmoCore/CreateT.h"
#include "zelmoCore/SelfWatcher.h"

class ParticleSystemQuadExtend;

class ParticleLayer : public CreateSimpleT<ParticleLayer, ParticleNode> {
public:
    bool init() override;
    void reset();
    // Hands the state to the emitters; the layer node keeps its own.
    void setGLProgramState(eng::GLProgramState* state) override;

    std::string namePath;
    std::string pathName;
    // Top-level emitters by name; one that removes itself is taken out.
    std::map<std::string, ParticleSystemQuadExtend*> emitters;
    int aliveEmitters = 0;
    int emitterCount = 0;
    int runningEmitters = 0;
    std::function<void()> removedCallback;   // the last emitter removed itself
    std::function<void()> finishedCallback;  // the last running emitter finished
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

private:
    SelfWatcher watcher_;
};
