#pragma once
// A node that can carry a grid effect over its children. Headless: no grid is drawn, so it is
// a plain container until a grid effect is built.
#include "engine/scene/Node.h"

namespace eng {

class NodeGrid : public Node {
public:
    NodeGrid() = default;
};

}  // namespace eng
