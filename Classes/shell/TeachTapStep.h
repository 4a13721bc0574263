#pragma once
// Tutorial step kind 0, the tap step: a dimmed screen with a hole over a highlight rectangle,
// a pointer and a text bubble; a tap inside the highlight (which may also press the control
// beneath) or a set frame ends it.
#include "zelmoCore/ui/TeachManager.h"

namespace zelmo {

class TeachTapStep {
public:
    static constexpr int kKind = 0;

    // Parameter numbers of a kind-0 step.
    enum Param {
        Highlight = 0,
        ShowDim = 1,
        DimOpacity = 2,
        HolePicture = 3,
        AlphaThreshold = 4,
        HoleAppear = 5,
        HoleExit = 6,
        PointerAni = 7,
        PointerOffset = 8,
        PointerAppear = 9,
        PointerExit = 10,
        MinFrames = 11,
        AutoEndFrame = 12,
        ShowBubble = 13,
        BubbleText = 14,
        BubbleArea = 15,
        BubblePicture = 16,
        BubbleCapOrigin = 17,
        BubbleCapSize = 18,
        BubbleMargin = 19,
        BubbleLineSpacing = 20,
        BubbleAppear = 21,
        BubbleExit = 22,
        PassThrough = 23,
    };

    static TeachSourceTypeCallBackData record();

    static void onEnter(UITeachLayerBase* layer, int teach, int step);
    static bool onTouchBegan(UITeachLayerBase* layer, eng::Touch* touch, eng::Event* event, int teach,
                             int step);
    static void onTouchEnded(UITeachLayerBase* layer, eng::Touch* touch, eng::Event* event, int teach,
                             int step);
    static void onUpdate(UITeachLayerBase* layer, int teach, int step, float dt);

private:
    static void end(UITeachLayerBase* layer, int teach, int step);
};

}  // namespace zelmo
