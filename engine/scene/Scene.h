#pragma once
// The root of a running tree. Its content size is the director's window size.
#include "engine/scene/Node.h"

namespace eng {

class Scene : public Node {
public:
    Scene();
    static Scene* create();
    bool init() override;
};

}  // namespace eng
