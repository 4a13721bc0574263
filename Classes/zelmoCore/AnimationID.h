#pragma once
// Names one animation of the framework's animation players: the animation file and the
// animation inside it, plus the start frame, the loop flag and how the player runs it.
// Design tables hand these out as pictures; (-1, -1) names no animation.

struct AnimationID {
    int fileId = -1;   // animation file (actor) id
    int animId = -1;   // animation inside that file
    int frame = 0;     // third number of a picture: start frame
    bool loop = true;  // flag
    int playState = 0;
    int playType = 0;

    AnimationID() = default;
    AnimationID(int file, int anim, int startFrame = 0, bool looped = true, int state = 0, int type = 0)
        : fileId(file), animId(anim), frame(startFrame), loop(looped), playState(state), playType(type) {}

    bool operator==(const AnimationID&) const = default;
};
