#pragma once
// Tutorial step kind 8, the game's tap step: the tap step with a highlight anchored to the
// screen shape, a bubble that may hold an animation and places its text, and a skip picture
// that ends the whole tutorial and marks a level's tutorial as shown.
#include "zelmoCore/ui/TeachManager.h"

namespace zelmo {

class TeachGameTapStep {
public:
    static constexpr int kKind = 8;

    // Parameter numbers of a kind-8 step.
    enum Param {
        Highlight = 0,
        ShowDim = 1,
        BottomAnchored = 2,
        DimOpacity = 3,
        HolePicture = 4,
        AlphaThreshold = 5,
        HoleAppear = 6,
        HoleExit = 7,
        PointerAni = 8,
        PointerOffset = 9,
        PointerAppear = 10,
        PointerExit = 11,
        MinFrames = 12,
        AutoEndFrame = 13,
        ShowBubble = 14,
        BubbleText = 15,
        BubbleArea = 16,
        BubblePicture = 17,
        BubbleCapOrigin = 18,
        BubbleCapSize = 19,
        BubbleMargin = 20,
        BubbleLineSpacing = 21,
        BubbleAppear = 22,
        BubbleExit = 23,
        PassThrough = 24,
        ShowSkip = 25,
        SkipPicture = 26,
        SkipRect = 27,
        BubbleAni = 28,
        BubbleAniScale = 29,
        BubbleAniPosition = 30,
        BubbleTextPosition = 31,
        SkipLevel = 32,
    };

    // Registered by the loader's PreloadScene::registerExpandTeach.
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
