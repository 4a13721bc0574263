#pragma once
// The form of layout "pause", the pop-up of a paused battle. Building it freezes the battle
// clock (forms, the hit pass and the level scripts go on); it offers the volume sliders and the
// touch-follow check boxes, resume (the battle layer's "321" countdown, then the clock runs
// again), back to the screen the battle mode came from, and home. Back and home abandon the
// battle: nothing is counted, paid or reported.
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormPause : public CreateSimpleT<FormPause, UICustomBase> {
public:
    static constexpr const char* kName = "pause";
    // rankBoard values: the board the hub reopens after a run left by back.
    static constexpr int kReopenChallenge = 1;
    static constexpr int kReopenArena = 2;

    explicit FormPause(CustomControlCreateFuncParameters&& params);

    void initUIStatus();
};

}  // namespace zelmo
