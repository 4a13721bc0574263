#pragma once
// Actions that drive a shader uniform of the node they run on. A control is reached through
// its base program state (left alone when it has none); any other node through its own state.
#include <string>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/math/Vec2.h"

namespace eng {
class GLProgramState;
class Node;
}  // namespace eng

// Moves a float uniform from a start value to an end value over the duration.
class ShaderUniformFloatChangeTo : public eng::ActionInterval {
public:
    static ShaderUniformFloatChangeTo* create(float duration, float start, float end,
                                              const std::string& uniform);
    bool initWithDuration(float duration, float start, float end, const std::string& uniform);

    ShaderUniformFloatChangeTo* clone() const override;
    // Runs from the end value back to the start value.
    ShaderUniformFloatChangeTo* reverse() const override;
    void startWithTarget(eng::Node* target) override;
    void update(float t) override;

    float getCurrentValue() const { return current_; }

private:
    float start_ = 0.f;
    float end_ = 0.f;
    float current_ = 0.f;
    std::string uniform_;
};

// Sets a vec4 uniform once.
class ShaderUniformVec4Change : public eng::ActionInstant {
public:
    static ShaderUniformVec4Change* create(const std::string& uniform, const eng::Vec4& value);
    bool initWithVec4(const std::string& uniform, const eng::Vec4& value);

    ShaderUniformVec4Change* clone() const override;
    ShaderUniformVec4Change* reverse() const override;
    void update(float t) override;

private:
    std::string uniform_;
    eng::Vec4 value_;
};
