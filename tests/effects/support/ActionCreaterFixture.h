#pragma once
// The forms' headless screen with the packaged action data and the real creators registered,
// as the loader leaves them, and a plain node to run data actions on.
#include <gtest/gtest.h>

#include "effects/ActionCreater.h"
#include "engine/actions/Action.h"
#include "engine/scene/Node.h"
#include "forms/support/FormsFixture.h"
#include "zelmoCore/ActionDataManager.h"

// Ids of the packaged records in content/actions/gameaction.json that the tests run.
namespace packaged {
constexpr int kSequence = 7;
constexpr int kFirstTimed = 7;  // types 0 to 27 follow in type order: id 7 + type
constexpr int kFirstEase = 35;  // types 28 to 42: each eases a 1 s move by (100, 0)
constexpr int kSequenceOverEmptySpline = 50;
constexpr int kEaseOfTwo = 51;
constexpr int kRotateToWithoutAngles = 52;
constexpr int kRepeatForeverOfInstant = 53;
constexpr int kEaseWithoutChild = 54;
constexpr int kRepeatWithoutChild = 55;
constexpr int kEmptySpline = 56;
constexpr int kCustomEvent = 57;
constexpr int kRunDataAction = 58;  // runs the move-by record (1 s by (30, -40))
constexpr int kCloseForm = 59;      // "anim"
constexpr int kRunWithForm = 60;    // "anim"
constexpr int kClosePopUp = 61;
constexpr int kRunOutPopUp = 62;
constexpr int kPopUpForm = 63;  // "plain"
constexpr int kHide = 64;
constexpr int kShow = 65;
constexpr int kPlaySound = 66;  // "sounds/baoshi1.mp3"
constexpr int kRemoveSelf = 67;
constexpr int kRemovePopUpByName = 68;  // "anim"
constexpr int kRunOutPopUpByName = 69;  // "anim"
constexpr int kPlayMusic = 70;          // "sounds/gamein1.mp3"
constexpr int kStopMusic = 71;          // an empty name
constexpr int kTouchOn = 72;
constexpr int kTouchOff = 73;
constexpr int kTouchTwo = 74;
constexpr int kChildByMainForm = 75;     // mode 0, "anim", "bt1", the move-by record
constexpr int kChildByPopUp = 76;        // mode 1
constexpr int kChildByMode2 = 77;        // mode 2
constexpr int kZOrder = 78;              // 7
constexpr int kAniPlayer = 79;           // clip "10", animation 0
constexpr int kParticleGroup = 80;       // "glow_loop" of the packaged effect library
constexpr int kUniformFloat = 81;        // 2 s, 0 to 1, "u_time"
constexpr int kUniformFloatAtOnce = 82;  // 0 s, 0 to 1
constexpr int kUniformVec4 = 83;         // "u_color", "0.5|1|1|1"
constexpr int kUniformVec4OfThree = 84;  // "0.5|1|1"
constexpr int kFadeOut = 2;              // 0.3 s, the sample pop-ups' out animation
}  // namespace packaged

class ActionCreaterTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        ASSERT_TRUE(ActionDataManager::getInstance()->initWithFile("gameaction.bin"));
        ActionCreater::getInstance()->init();
        node = eng::Node::create();
        scene->addChild(node);
    }

    // A fresh clone of a packaged action.
    static eng::FiniteTimeAction* build(int id) {
        return ActionDataManager::getInstance()->getGameActionBy(id);
    }
    void run(eng::Node* target, int id) { ActionDataManager::getInstance()->runActionByNode(target, id, -1); }

    eng::Node* node = nullptr;
};
