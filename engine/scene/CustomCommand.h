#pragma once
// A custom draw step. Headless: a node records its commands when visited; nothing runs on a GPU.
#include <functional>

namespace eng {

class CustomCommand {
public:
    void init(float globalZOrder) {
        globalZOrder_ = globalZOrder;
        ++initCount_;
    }
    float getGlobalZOrder() const { return globalZOrder_; }
    // What a GPU backend would run; kept, never called by the headless renderer.
    std::function<void()> func;
    // Times init was called (a frame that would draw calls it once).
    unsigned getInitCount() const { return initCount_; }

private:
    float globalZOrder_ = 0.f;
    unsigned initCount_ = 0;
};

}  // namespace eng
