#pragma once
// Base of the nodes an authored effect is built from (groups, layers, emitters): where the
// node was authored, which path starts are measured from, and the group it belongs to, which
// path and emitter events target.
#include "engine/math/Vec2.h"
#include "engine/scene/Node.h"
#include "zelmoCore/CreateT.h"

class ParticleNode : public CreateT<ParticleNode, eng::Node> {
public:
    eng::Vec3 origin;
    // The group this node belongs to (a group is its own owner): an ancestor or the node
    // itself, so it is not retained. Null for an emitter made outside a group.
    eng::Node* owner = nullptr;
};
