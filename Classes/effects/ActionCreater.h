#pragma once
// Turns the data-action types of "gameaction.bin" into engine actions by registering one
// creator per type with the framework's ActionDataManager. Creators read their parameters from
// the manager's value pools once, when a top-level action is first built; every later run is a
// clone of that build.
#include <functional>

#include "zelmoCore/SingletonT.h"

// The record types of the action data, in the order of their ids.
enum class DataActionType : int {
    Sequence = 0,
    Spawn,
    RepeatForever,
    Repeat,
    MoveTo,
    MoveBy,
    ScaleTo,
    ScaleBy,
    RotateTo,
    RotateBy,
    SkewTo,
    SkewBy,
    JumpTo,
    JumpBy,
    BezierTo,
    BezierBy,
    FadeIn,
    FadeOut,
    FadeTo,
    TintTo,
    TintBy,
    Blink,
    DelayTime,
    OrbitCamera,
    CardinalSplineTo,
    CardinalSplineBy,
    CatmullRomTo,
    CatmullRomBy,
    EaseBounceIn,
    EaseBounceOut,
    EaseBounceInOut,
    EaseBackIn,
    EaseBackOut,
    EaseBackInOut,
    EaseElasticIn,
    EaseElasticOut,
    EaseElasticInOut,
    EaseExponentialIn,
    EaseExponentialOut,
    EaseExponentialInOut,
    EaseSineIn,
    EaseSineOut,
    EaseSineInOut,
    CustomEvent,
    RunDataAction,
    CloseForm,
    RunWithForm,
    ClosePopUp,
    RunOutPopUp,
    PopUpForm,
    Hide,
    Show,
    PlaySound,
    RemoveSelf,
    RemovePopUpByName,
    RunOutPopUpByName,
    PlayMusic,
    SetUserTouch,
    RunChildDataAction,
    SetLocalZOrder,
    AddAniPlayer,
    AddParticleGroup,
    ShaderUniformFloatChangeTo,
    ShaderUniformVec4Change,
};

class ActionCreater {
public:
    static constexpr int kTypeCount = static_cast<int>(DataActionType::ShaderUniformVec4Change) + 1;

    static ActionCreater* getInstance() { return SingletonT<ActionCreater>::getInstance(); }

    // Registers the creators of every type with the action data manager, replacing earlier
    // ones. Called by the loader after the action data is read.
    void init();

    // Called by custom-event actions with their value, when set. Nothing installs one.
    std::function<void(int)> customEventCallback;
};
