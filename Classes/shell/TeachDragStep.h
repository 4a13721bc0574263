#pragma once
// Tutorial step kind 1, the drag step: the finger goes down in a start rectangle and is
// dragged into a target rectangle (or lifted), while the touch also moves what lies beneath
// the overlay. Both rectangles may be holes in a dimmed screen; a pointer may slide between them.
#include "zelmoCore/ui/TeachManager.h"

namespace zelmo {

class TeachDragStep {
public:
    static constexpr int kKind = 1;

    // Parameter numbers of a kind-1 step.
    enum Param {
        EndOnRelease = 0,
        SpoilOutside = 1,
        Start = 2,
        Target = 3,
        ShowDim = 4,
        DimOpacity = 5,
        AlphaThreshold = 6,
        StartPicture = 7,
        StartAppear = 8,
        StartExit = 9,
        TargetPicture = 10,
        TargetAppear = 11,
        TargetExit = 12,
        PointerAni = 13,
        PointerSlides = 14,
        SlideSeconds = 15,
        PointerOffset = 16,
        PointerAppear = 17,
        PointerExit = 18,
        MinFrames = 19,
        ShowBubble = 21,
        BubbleText = 22,
        BubbleArea = 23,
        BubblePicture = 24,
        BubbleCapOrigin = 25,
        BubbleCapSize = 26,
        BubbleMargin = 27,
        BubbleLineSpacing = 28,
        BubbleAppear = 29,
        BubbleExit = 30,
    };

    static TeachSourceTypeCallBackData record();

    static void onEnter(UITeachLayerBase* layer, int teach, int step);
    static bool onTouchBegan(UITeachLayerBase* layer, eng::Touch* touch, eng::Event* event, int teach,
                             int step);
    static void onTouchMoved(UITeachLayerBase* layer, eng::Touch* touch, eng::Event* event, int teach,
                             int step);
    static void onTouchEnded(UITeachLayerBase* layer, eng::Touch* touch, eng::Event* event, int teach,
                             int step);

private:
    static void tearDownGuide(UITeachLayerBase* layer, int teach, int step);
};

}  // namespace zelmo
