#pragma once
// The form of layout "battle", the heads-up display of a running battle. Its pause button pops
// up "pause"; it counts the frames it has been on screen (on the engine's scheduler, so the
// count goes on while the battle is paused) and saves the online-gift clock every 121st frame.
// The battle layer drives the other controls.
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormGame : public CreateSimpleT<FormGame, UICustomBase> {
public:
    // Frames between two online-clock saves, less one: the save runs on frames 121, 242, ...
    static constexpr int kOnlineSaveFrames = 120;

    explicit FormGame(CustomControlCreateFuncParameters&& params);

    void update(float dt) override;

    // Frames since the form was built (+1 per update); the return from the background only
    // pauses a battle once it is at least 61.
    int frameCount = 0;
    // Frames since the last online-clock save, 0 to 120.
    int onlineSaveCounter = 0;
};

}  // namespace zelmo
