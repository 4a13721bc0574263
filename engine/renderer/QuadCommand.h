#pragma once
// Textured, coloured quads as a GPU draws them, and the render command that submits a run of
// them. Headless: submitting records what a frame would draw (z-order, texture, shader state,
// blending, the quads and how many, the transform); the quads stay in their owner's memory.
#include <cstddef>

#include "engine/math/AffineTransform.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace eng {

class Texture2D;
class GLProgramState;

// One vertex: position, colour, texture coordinates; 24 bytes.
struct V3F_C4B_T2F {
    Vec3 vertices;
    Color4B colors;
    float u = 0.f, v = 0.f;
};
static_assert(sizeof(V3F_C4B_T2F) == 24, "a vertex is 24 bytes");

// Corners in the order the shared index pattern (0, 1, 2, 3, 2, 1) draws them.
struct V3F_C4B_T2F_Quad {
    V3F_C4B_T2F tl;
    V3F_C4B_T2F bl;
    V3F_C4B_T2F tr;
    V3F_C4B_T2F br;
};
static_assert(sizeof(V3F_C4B_T2F_Quad) == 96, "a quad is 96 bytes");

class QuadCommand {
public:
    void init(float globalZOrder, Texture2D* texture, GLProgramState* state, const BlendFunc& blend,
              const V3F_C4B_T2F_Quad* quads, size_t quadCount, const AffineTransform& transform) {
        globalZOrder_ = globalZOrder;
        texture_ = texture;
        state_ = state;
        blend_ = blend;
        quads_ = quads;
        quadCount_ = quadCount;
        transform_ = transform;
        ++submitCount_;
    }

    float getGlobalZOrder() const { return globalZOrder_; }
    Texture2D* getTexture() const { return texture_; }
    GLProgramState* getGLProgramState() const { return state_; }
    const BlendFunc& getBlendType() const { return blend_; }
    const V3F_C4B_T2F_Quad* getQuads() const { return quads_; }
    size_t getQuadCount() const { return quadCount_; }
    const AffineTransform& getModelView() const { return transform_; }
    // Times the command was submitted (once per frame that draws).
    unsigned getSubmitCount() const { return submitCount_; }

private:
    float globalZOrder_ = 0.f;
    Texture2D* texture_ = nullptr;
    GLProgramState* state_ = nullptr;
    BlendFunc blend_;
    const V3F_C4B_T2F_Quad* quads_ = nullptr;
    size_t quadCount_ = 0;
    AffineTransform transform_;
    unsigned submitCount_ = 0;
};

}  // namespace eng
