#pragma once
// Base of the design tables that the store keeps by kind rather than by slot.

namespace zelmo {

class RDDelegate {
public:
    virtual ~RDDelegate() = default;
    virtual bool init() = 0;
};

}  // namespace zelmo
