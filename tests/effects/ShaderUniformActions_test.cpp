// The shader-uniform data actions: a float moved over time on a sprite and on a control, its
// reverse and its zero-length form, a vec4 from its text, and nodes without a program state.
#include "effects/ShaderUniformActions.h"

#include "effects/support/ActionCreaterFixture.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/scene/Sprite.h"

namespace {

using eng::GLProgramState;
using eng::Vec4;

class ShaderUniformActions : public ActionCreaterTest {
protected:
    // The base class is set up first, and the layout is loaded on top of it. It has no elements,
    // so the control made from "anim" is a bare form with nothing of its own to disturb the
    // uniform.
    void SetUp() override {
        ActionCreaterTest::SetUp();
        loadLayouts({R"({"name":"anim","elements":[]})"});
    }
    // The float under "u_time"; -1 when it was never set.
    static float timeOf(const GLProgramState* state) {
        // Starting from -1 keeps a uniform that was never written apart from one written as 0,
        // which is what the float action leaves after its first step.
        float v = -1.f;
        state->getUniformFloat("u_time", v);
        return v;
    }
    template <typename T>
    T* withState(T* n) {
        // Each node gets a state from its own create call, and has it before any action runs on
        // it.
        n->setGLProgramState(GLProgramState::create("custom"));
        scene->addChild(n);
        return n;
    }
};

TEST_F(ShaderUniformActions, FloatReachesHalfwayAfterHalfItsTimeOnASpriteAndOnAControl) {
    eng::Sprite* sprite = withState(eng::Sprite::create());
    UIBase* control = withState(ui->createFormByName("anim", false));
    for (eng::Node* target : {static_cast<eng::Node*>(sprite), static_cast<eng::Node*>(control)}) {
        run(target, packaged::kUniformFloat);
        // The first step only starts the action, so the value is still 0. The 120 steps after it
        // cover the whole length: 60 give 0.5 and 120 give 1.
        step(1);
        EXPECT_FLOAT_EQ(timeOf(target->getGLProgramState()), 0.f);
        step(60);
        EXPECT_FLOAT_EQ(timeOf(target->getGLProgramState()), 0.5f);
        step(60);
        EXPECT_FLOAT_EQ(timeOf(target->getGLProgramState()), 1.f);
    }
}

TEST_F(ShaderUniformActions, ZeroLengthSetsTheEndAtOnceAndTheReverseRunsBack) {
    eng::Sprite* sprite = withState(eng::Sprite::create());
    run(sprite, packaged::kUniformFloatAtOnce);
    step(1);
    EXPECT_FLOAT_EQ(timeOf(sprite->getGLProgramState()), 1.f);

    // The forward action is built only to be reversed and never runs. The uniform already stands
    // at 1 from the action above, so the 0.5 after 60 more steps is what shows the way back.
    auto* forward = static_cast<ShaderUniformFloatChangeTo*>(build(packaged::kUniformFloat));
    sprite->runAction(forward->reverse());
    step(1);
    EXPECT_FLOAT_EQ(timeOf(sprite->getGLProgramState()), 1.f);
    step(60);
    EXPECT_FLOAT_EQ(timeOf(sprite->getGLProgramState()), 0.5f);
    step(60);
    EXPECT_FLOAT_EQ(timeOf(sprite->getGLProgramState()), 0.f);
}

TEST_F(ShaderUniformActions, Vec4TakesFourNumbersOrNone) {
    eng::Sprite* sprite = withState(eng::Sprite::create());
    Vec4 v;
    run(sprite, packaged::kUniformVec4);
    step(1);
    ASSERT_TRUE(sprite->getGLProgramState()->getUniformVec4("u_color", v));
    EXPECT_EQ(v, Vec4(0.5f, 1.f, 1.f, 1.f));
    // Three numbers do not fill three parts of the vector: the whole of it becomes zero, replacing
    // the colour set just before.
    run(sprite, packaged::kUniformVec4OfThree);
    step(1);
    ASSERT_TRUE(sprite->getGLProgramState()->getUniformVec4("u_color", v));
    EXPECT_EQ(v, Vec4(0.f, 0.f, 0.f, 0.f));
}

TEST_F(ShaderUniformActions, NodesWithoutAProgramStateAreLeftAlone) {
    UIBase* control = ui->createFormByName("anim", false);
    scene->addChild(control);
    for (eng::Node* target : {node, static_cast<eng::Node*>(control)}) {
        run(target, packaged::kUniformFloat);
        run(target, packaged::kUniformVec4);
        // 130 steps outlast the 121 that the float action needs, so a count of 0 means it ran out
        // by itself.
        step(130);
        EXPECT_EQ(target->getGLProgramState(), nullptr);
        EXPECT_EQ(target->getNumberOfRunningActions(), 0u) << "the float action still runs its time";
    }
}

}  // namespace
