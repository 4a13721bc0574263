#pragma once
// The state a node draws with: the shader program it names and the values of that program's
// uniforms. Headless: there is no GPU program; the uniforms are kept by name so that what the
// game set can be read back. Several nodes may share one state (it is reference-counted).
#include <map>
#include <string>
#include <variant>

#include "engine/base/Ref.h"
#include "engine/math/Vec2.h"

namespace eng {

class GLProgramState : public Ref {
public:
    // The engine's built-in programs, by name.
    static constexpr const char* POSITION_TEXTURE_COLOR = "ShaderPositionTextureColor";
    static constexpr const char* POSITION_TEXTURE_COLOR_NO_MVP = "ShaderPositionTextureColor_noMVP";

    // A new state of its own for the named program (auto-released).
    static GLProgramState* create(const std::string& programName);
    // The state shared by every node that draws with the named program and nothing of its own.
    static GLProgramState* getOrCreateWithGLProgramName(const std::string& programName);

    const std::string& getProgramName() const { return programName_; }

    // Setting a uniform under a name replaces what the name held, whatever its kind.
    void setUniformFloat(const std::string& name, float value);
    void setUniformVec4(const std::string& name, const Vec4& value);
    // The value last set under the name when it is of that kind; false (and `out` unchanged) else.
    bool getUniformFloat(const std::string& name, float& out) const;
    bool getUniformVec4(const std::string& name, Vec4& out) const;
    bool hasUniform(const std::string& name) const { return uniforms_.count(name) != 0; }
    size_t getUniformCount() const { return uniforms_.size(); }

private:
    explicit GLProgramState(std::string programName) : programName_(std::move(programName)) {}

    std::string programName_;
    std::map<std::string, std::variant<float, Vec4>> uniforms_;
};

}  // namespace eng
