#pragma once
// A played effect: one layer per layer record, each holding its top-level emitters.
#include "effects/ParticleNode.h"

class ParticleGroup : public CreateT<ParticleGroup, ParticleNode> {
public:
    bool init() override { return ParticleNode::init(); }
};
