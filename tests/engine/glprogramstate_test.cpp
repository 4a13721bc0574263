/*
 * Checks the per-name uniform store of a program state, the sharing of built-in states and the
 * reference a node holds on its state. Values go in through a setter for their kind and come back
 * through a getter that returns whether the name holds that kind. Built-in states come from a
 * lookup that returns the same object for the same program name, while states made with create
 * belong to the caller's use.
 */
#include <gtest/gtest.h>

#include "engine/renderer/GLProgramState.h"
#include "engine/scene/Node.h"
#include "support/DirectorFixture.h"

namespace {

using eng::GLProgramState;
using eng::Vec4;

class GLProgramStateTest : public DirectorTest {};

TEST_F(GLProgramStateTest, KeepsFloatAndVec4UniformsByName) {
    GLProgramState* state = GLProgramState::create("custom");
    EXPECT_EQ(state->getProgramName(), "custom");
    float f = -1.f;
    Vec4 v;
    // A failed read leaves the output argument as it was, so f keeps its -1.
    EXPECT_FALSE(state->getUniformFloat("u_time", f));
    EXPECT_EQ(f, -1.f);

    state->setUniformFloat("u_time", 0.5f);
    state->setUniformVec4("u_tint", Vec4(1.f, 0.5f, 0.25f, 1.f));
    ASSERT_TRUE(state->getUniformFloat("u_time", f));
    EXPECT_EQ(f, 0.5f);
    ASSERT_TRUE(state->getUniformVec4("u_tint", v));
    EXPECT_EQ(v, Vec4(1.f, 0.5f, 0.25f, 1.f));
    // A name answers only in the kind it was last set with.
    EXPECT_FALSE(state->getUniformVec4("u_time", v));
    EXPECT_FALSE(state->getUniformFloat("u_tint", f));

    // Setting a name in another kind replaces its old value: u_time stops being the float 0.5 and
    // the count stays at 2, for u_time and u_tint.
    state->setUniformVec4("u_time", Vec4(1.f, 2.f, 3.f, 4.f));
    EXPECT_FALSE(state->getUniformFloat("u_time", f));
    ASSERT_TRUE(state->getUniformVec4("u_time", v));
    EXPECT_EQ(v, Vec4(1.f, 2.f, 3.f, 4.f));
    EXPECT_EQ(state->getUniformCount(), 2u);
}

TEST_F(GLProgramStateTest, BuiltInProgramStateIsSharedAndNodesRetainTheirs) {
    GLProgramState* shared = GLProgramState::getOrCreateWithGLProgramName(
        GLProgramState::POSITION_TEXTURE_COLOR_NO_MVP);
    EXPECT_EQ(shared, GLProgramState::getOrCreateWithGLProgramName(
                          GLProgramState::POSITION_TEXTURE_COLOR_NO_MVP));
    EXPECT_NE(shared, GLProgramState::getOrCreateWithGLProgramName(GLProgramState::POSITION_TEXTURE_COLOR));

    eng::Node* node = eng::Node::create();
    EXPECT_EQ(node->getGLProgramState(), nullptr);
    GLProgramState* own = GLProgramState::create("own");
    // The count is read before the node takes the state, so the checks depend on the difference
    // alone: one more while the node holds it, back to the start after null is set.
    const auto refs = own->getReferenceCount();
    node->setGLProgramState(own);
    EXPECT_EQ(node->getGLProgramState(), own);
    EXPECT_EQ(own->getReferenceCount(), refs + 1);
    node->setGLProgramState(nullptr);
    EXPECT_EQ(own->getReferenceCount(), refs);
}

}  // namespace
