/*
 * Builds program states in two ways: a fresh one for a caller that sets its own uniforms, and one
 * kept per program name in a map that is never freed. Uniform values sit in a by-name map whose
 * entries hold either a float or a Vec4, and a read succeeds only for the kind last stored.
 */
#include "engine/renderer/GLProgramState.h"

#include <unordered_map>

namespace eng {

GLProgramState* GLProgramState::create(const std::string& programName) {
    auto* state = new GLProgramState(programName);
    state->autorelease();
    return state;
}

GLProgramState* GLProgramState::getOrCreateWithGLProgramName(const std::string& programName) {
    // Lives for the process, like the programs it stands for.
    static auto* shared = new std::unordered_map<std::string, GLProgramState*>();
    // One object serves every caller of this name, so a uniform set on it is seen by all of them.
    auto it = shared->find(programName);
    if (it == shared->end()) it = shared->emplace(programName, new GLProgramState(programName)).first;
    return it->second;
}

void GLProgramState::setUniformFloat(const std::string& name, float value) { uniforms_[name] = value; }

void GLProgramState::setUniformVec4(const std::string& name, const Vec4& value) { uniforms_[name] = value; }

bool GLProgramState::getUniformFloat(const std::string& name, float& out) const {
    auto it = uniforms_.find(name);
    if (it == uniforms_.end() || !std::holds_alternative<float>(it->second)) return false;
    out = std::get<float>(it->second);
    return true;
}

bool GLProgramState::getUniformVec4(const std::string& name, Vec4& out) const {
    auto it = uniforms_.find(name);
    if (it == uniforms_.end() || !std::holds_alternative<Vec4>(it->second)) return false;
    out = std::get<Vec4>(it->second);
    return true;
}

}  // namespace eng
