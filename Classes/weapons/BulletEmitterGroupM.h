#pragma once
// One emitter-group definition of the group file: a main emitter plus numbered sub-emitters,
// each with its offset, drawing order and bullet scripts.
#include <string>
#include <vector>

#include "engine/math/Vec2.h"
#include "weapons/BulletScriptM.h"

namespace zelmo {

class BulletEmitterM;

struct BulletEmitterEntryM {
    const BulletEmitterM* emitter = nullptr;  // into BulletManager's emitter array
    eng::Vec2 offset;
    int z = 0;  // entry i of E: i - E - 1, below the group's other children
    bool movable = false;
    bool startInactive = false;
    std::vector<BulletScriptGroupM> scriptGroups;
};

class BulletEmitterGroupM {
public:
    int index = 0;  // position in the file: the group id
    BulletEmitterEntryM mainEmitter;
    std::vector<BulletEmitterEntryM> subEmitters;
    std::vector<BulletScriptGroupM> scriptGroups;
    std::vector<int> dieEffects;
    std::string dieSound;
};

}  // namespace zelmo
