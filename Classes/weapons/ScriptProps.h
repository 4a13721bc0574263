#pragma once
// The numbered properties that bullet scripts read and write: EmitterProp on an emitter,
// GroupProp on an emitter group. Property 0 of both is the frame counter of the script group
// on whose behalf a call is made.
namespace zelmo {

enum class EmitterProp : int {
    ScriptTick = 0,
    PosX = 1,
    PosY = 2,
    LifeOrHp = 3,
    LaunchDistance = 4,
    LaunchAngle = 5,
    BulletsPerShot = 6,
    Angle = 7,
    Spread = 8,
    WaveCount = 9,
    WaveInterval = 10,
    ShotsPerWave = 11,
    ShotInterval = 12,
    Reserved13 = 13,
    BulletLife = 14,
    BulletSpeed = 15,
    Reserved16 = 16,
    PausePlane = 17,
    BulletScaleX = 20,
    BulletScaleY = 21,
    BulletRed = 22,
    BulletGreen = 23,
    BulletBlue = 24,
    BulletOpacity = 25,
    Animation = 26,
    GroupVarA = 27,
    HpPerMille = 28,
    GroupVarB = 29,
};

enum class GroupProp : int {
    ScriptTick = 0,
    PosX = 1,
    PosY = 2,
    Rotation = 3,
    Speed = 4,
    ActivateEmitter = 5,
    DeactivateEmitter = 6,
    VarA = 7,
    Position = 8,
    VarB = 9,
};

}  // namespace zelmo
