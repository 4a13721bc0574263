/*
 * Writes shader uniforms from the engine's action system: one action interpolates a float over its
 * duration, the other sets a vec4. Both look up the target's program state on each update instead
 * of storing a pointer, so a target without a state is skipped for that update and the action
 * carries on. The values are fixed when the action is created, and clone and reverse build new
 * actions from them.
 */
#include "effects/ShaderUniformActions.h"

#include "engine/renderer/GLProgramState.h"
#include "zelmoCore/ui/UIBase.h"

namespace {
// A control draws through its base state; without one it is left alone.
eng::GLProgramState* stateOf(eng::Node* target) {
    if (!target) return nullptr;
    // Controls are nodes too, so this test must come before the plain lookup; otherwise a
    // control's own state would be written instead of its base state.
    if (auto* control = dynamic_cast<UIBase*>(target)) return control->getBaseGLProgramState();
    return target->getGLProgramState();
}
}  // namespace

ShaderUniformFloatChangeTo* ShaderUniformFloatChangeTo::create(float duration, float start, float end,
                                                               const std::string& uniform) {
    auto* action = new ShaderUniformFloatChangeTo();
    if (!action->initWithDuration(duration, start, end, uniform)) {
        // Not autoreleased yet at this point, so a failed action is deleted directly.
        delete action;
        return nullptr;
    }
    action->autorelease();
    return action;
}

bool ShaderUniformFloatChangeTo::initWithDuration(float duration, float start, float end,
                                                  const std::string& uniform) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    start_ = start;
    end_ = end;
    current_ = start;
    uniform_ = uniform;
    return true;
}

ShaderUniformFloatChangeTo* ShaderUniformFloatChangeTo::clone() const {
    return create(duration_, start_, end_, uniform_);
}

ShaderUniformFloatChangeTo* ShaderUniformFloatChangeTo::reverse() const {
    return create(duration_, end_, start_, uniform_);
}

void ShaderUniformFloatChangeTo::startWithTarget(eng::Node* target) {
    // Rewinds the reported value for a rerun; the uniform itself is not written until the first
    // update.
    ActionInterval::startWithTarget(target);
    current_ = start_;
}

void ShaderUniformFloatChangeTo::update(float t) {
    eng::GLProgramState* state = stateOf(target_);
    if (!state) return;
    // A zero duration goes straight to the end value whatever t is. Otherwise start 0.2, end 1.0
    // and t 0.5 give 0.6.
    current_ = duration_ == 0.f ? end_ : start_ + (end_ - start_) * t;
    state->setUniformFloat(uniform_, current_);
}

ShaderUniformVec4Change* ShaderUniformVec4Change::create(const std::string& uniform, const eng::Vec4& value) {
    auto* action = new ShaderUniformVec4Change();
    action->initWithVec4(uniform, value);
    action->autorelease();
    return action;
}

bool ShaderUniformVec4Change::initWithVec4(const std::string& uniform, const eng::Vec4& value) {
    uniform_ = uniform;
    value_ = value;
    return true;
}

ShaderUniformVec4Change* ShaderUniformVec4Change::clone() const {
    return create(uniform_, value_);
}

// The value the uniform held before is not recorded, so the reverse sets the same value again.
ShaderUniformVec4Change* ShaderUniformVec4Change::reverse() const {
    return create(uniform_, value_);
}

void ShaderUniformVec4Change::update(float) {
    if (eng::GLProgramState* state = stateOf(target_)) state->setUniformVec4(uniform_, value_);
}
