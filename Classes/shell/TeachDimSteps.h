#pragma once
// Tutorial step kinds 2, 3 and 4: short transitions that hold every touch while a data action
// runs on the dim layer, then move on. Kind 2 waits a number of frames, kind 3 waits for its
// action, kind 4 first covers the screen with an opaque dim layer when there is none.
#include "zelmoCore/ui/TeachManager.h"

namespace zelmo {

class TeachDimSteps {
public:
    static constexpr int kTimedKind = 2;
    static constexpr int kTransitionKind = 3;
    static constexpr int kCoverKind = 4;

    // Kind 2: parameter 0 the frame it ends at, 1 the action when it begins, 2 the action
    // when it ends. Kinds 3 and 4: parameter 0 the action.
    enum Param { EndFrame = 0, BeginAction = 1, EndAction = 2, Action = 0 };

    static TeachSourceTypeCallBackData timedRecord();
    static TeachSourceTypeCallBackData transitionRecord();
    static TeachSourceTypeCallBackData coverRecord();

    static void onTimedEnter(UITeachLayerBase* layer, int teach, int step);
    static void onTimedUpdate(UITeachLayerBase* layer, int teach, int step, float dt);
    static void onTransitionEnter(UITeachLayerBase* layer, int teach, int step);
    static void onCoverEnter(UITeachLayerBase* layer, int teach, int step);
    // Every touch is the overlay's while such a step runs.
    static bool onTouchBegan(UITeachLayerBase* layer, eng::Touch* touch, eng::Event* event, int teach,
                             int step);
};

}  // namespace zelmo
