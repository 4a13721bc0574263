#pragma once
// What the tutorial step kinds share: the overlay pieces they find again by node tag (dim
// layer, holes, pointer, text bubble, skip picture), tutorial coordinates (design units, origin
// top left, y down) and their screen-shape shifts, the automatic tap, and moving on; and the
// set-up and touch handling of the two tap kinds, which differ in where their parameters sit.
#include <string>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/math/Vec2.h"

namespace eng {
class Event;
class Node;
class Sprite;
class Touch;
}  // namespace eng
class UITeachLayerBase;

namespace zelmo {

class TeachPieces {
public:
    static constexpr int kDimTag = 10;
    static constexpr int kHoleTag = 11;
    static constexpr int kTargetHoleTag = 12;
    static constexpr int kPointerTag = 13;
    static constexpr int kBubbleTag = 14;
    static constexpr int kSkipTag = 9527;
    static constexpr int kSkipZOrder = 5;
    // Touches that begin while a tap step has run this many frames or fewer are ignored.
    static constexpr int kTapFrameGate = 60;

    // --- coordinates ----------------------------------------------------------------------
    // The touch's location in tutorial coordinates.
    static eng::Vec2 touchPoint(const eng::Touch* touch);
    // Where a tutorial point is drawn: (x, design height - y).
    static eng::Vec2 display(const eng::Vec2& point);
    static eng::Vec2 centre(const eng::Rect& r) { return eng::Vec2(r.getMidX(), r.getMidY()); }
    static eng::Rect moved(const eng::Rect& r, float dx, float dy) {
        return eng::Rect(r.origin.x + dx, r.origin.y + dy, r.size.width, r.size.height);
    }
    static int resolutionType();
    // Window height minus the design height: the extra height of a tall screen.
    static float extraHeight();

    // A highlight rectangle as drawn and as touched.
    struct Highlight {
        eng::Rect drawn;
        eng::Rect touch;
    };
    // The game tap step's, which follows the screen shape: anchored at the bottom it keeps its
    // distance to the lower edge of a tall screen, otherwise it keeps its place to the centre;
    // either way the hole and the touch area stay on the same spot of the screen.
    static Highlight highlight(const eng::Rect& stored, bool bottomAnchored);
    // The tap step's, by fixed shifts: on a tall screen drawn 120 units up and touched 240
    // units down, which lie on one spot of a screen 360 units taller than the design (the
    // tutorial data and the controls beneath go by the touch area).
    static Highlight fixedHighlight(const eng::Rect& stored);
    // The skip picture keeps its distance to the top of the screen.
    static Highlight skipRect(const eng::Rect& stored);

    // --- pieces ---------------------------------------------------------------------------
    // A picture by sprite-frame name, else by file; null for an empty name.
    static eng::Sprite* makePicture(const std::string& name);
    static eng::Node* dimLayer(UITeachLayerBase* layer);
    // The dim layer, made fully opaque first when there is none.
    static eng::Node* ensureDimLayer(UITeachLayerBase* layer);
    // Sets the opacity of the dim layer, making it first when there is none.
    static void showDimLayer(UITeachLayerBase* layer, int opacity);
    // Cuts a hole filling `r` out of the dim layer (`tag` 11, or 12 for the drag target).
    static void showHole(UITeachLayerBase* layer, const eng::Rect& r, const std::string& picture, int appear,
                         int tag);

    struct Bubble {
        int on = -1;  // list choice: 1 shows it
        std::string text;
        eng::Rect area;
        std::string picture;
        eng::Vec2 capOrigin, capSize, margin;
        float lineSpacing = 0;
        eng::Vec2 textPosition;
        int appear = -1;
    };
    // The bubble's holder, not yet on the overlay (the game step adds to it first); null when
    // the step shows none.
    static eng::Node* makeBubble(const Bubble& bubble);
    static void addBubble(UITeachLayerBase* layer, eng::Node* holder, const Bubble& bubble);
    // An animation cell [file id, index] as a playing animation, or null.
    static eng::Node* makeAnimation(const std::vector<int>& ani);
    // The pointer holder at `reference`'s centre plus `offset`; null when the cell names none.
    // An appear action below 0 runs nothing.
    static eng::Node* showPointer(UITeachLayerBase* layer, const std::vector<int>& ani,
                                  const eng::Vec2& offset, const eng::Rect& reference, int appear);
    // Takes a piece off: at once out of every lookup, off the screen when its exit action
    // ends (or later, through zelmo::later, when there is none).
    static void tearDown(eng::Node* parent, int tag, int exitAction);

    // --- touches --------------------------------------------------------------------------
    // The touch is the step's, and reaches the controls beneath unless `swallow`.
    static void openTouch(UITeachLayerBase* layer, bool swallow);
    // The touch is the overlay's alone.
    static void holdTouch(UITeachLayerBase* layer);

    // --- set-up ---------------------------------------------------------------------------
    // Where a kind keeps its bubble's parameters; a kind without a text position has -1.
    struct BubbleParams {
        int on, text, area, picture, capOrigin, capSize, margin, lineSpacing, appear, exit;
        int textPosition = -1;
    };
    static Bubble readBubble(int teach, int step, const BubbleParams& p);
    // The start of a guided kind's enter: the step has begun, touches are held, and the
    // stencil takes the step's alpha threshold (parameter `alphaThreshold`).
    static void enterGuided(UITeachLayerBase* layer, int teach, int step, int alphaThreshold);

    // --- the tap kinds (0 and 8) ----------------------------------------------------------
    // Where a tap kind keeps its parameters; -1 for an anchoring choice the kind lacks.
    struct TapParams {
        int highlight, showDim, bottomAnchored, dimOpacity, holePicture, alphaThreshold, holeAppear, holeExit,
            pointerAni, pointerOffset, pointerAppear, pointerExit, minFrames, autoEndFrame, passThrough;
        BubbleParams bubble;
    };
    using StepFn = void (*)(UITeachLayerBase* layer, int teach, int step);
    // Looks at a touch before the highlight does; true when it took the touch.
    using TouchFirstFn = bool (*)(UITeachLayerBase* layer, const eng::Vec2& at, int teach, int step);
    // Adds to a shown bubble's holder before the holder goes on the overlay.
    using DressFn = void (*)(eng::Node* holder, int teach, int step);

    // Drawn and touched apart by the screen shape: fixed shifts for a kind without an
    // anchoring choice, else anchored.
    static Highlight tapHighlight(const TapParams& p, int teach, int step);
    // Begins the step and shows the dim layer with its hole; answers the highlight as drawn.
    static eng::Rect enterTap(UITeachLayerBase* layer, int teach, int step, const TapParams& p);
    // The bubble and the pointer over the drawn highlight.
    static void showTapGuide(UITeachLayerBase* layer, int teach, int step, const TapParams& p,
                             const eng::Rect& drawn, DressFn dress = nullptr);
    static bool tapTouchBegan(UITeachLayerBase* layer, eng::Touch* touch, eng::Event* event, int teach,
                              int step, const TapParams& p, TouchFirstFn first = nullptr);
    // A release inside the highlight of an open touch ends the step by `end` after the minimum
    // frames.
    static void tapTouchEnded(UITeachLayerBase* layer, eng::Touch* touch, int teach, int step,
                              const TapParams& p, StepFn end);
    // At the automatic end frame: taps the highlight when touches pass through, else `end`.
    static void tapUpdate(UITeachLayerBase* layer, int teach, int step, const TapParams& p, StepFn end);
    // Takes the hole, the bubble and the pointer off.
    static void tearDownTap(UITeachLayerBase* layer, int teach, int step, const TapParams& p);

    // --- moving on ------------------------------------------------------------------------
    // Called by every step kind's enter: the step has not ended.
    static void beginStep(UITeachLayerBase* layer, int teach, int step);
    // Whether this step has already ended and waits for the next one.
    static bool isEnding(UITeachLayerBase* layer, int teach, int step);
    // Marks the step ended and moves on from it later (zelmo::later). False when it had ended
    // already, so a step ends once however many ways it is ended.
    static bool endStep(UITeachLayerBase* layer, int teach, int step);
    // Moves on from this step now, when it is still the current one.
    static void nextStepNow(UITeachLayerBase* layer, int teach, int step);
    // Runs a data action on `node` and moves on from the step when it ends; with no such
    // action (or nothing to run it on) it moves on at once.
    static void runThenNextStep(UITeachLayerBase* layer, eng::Node* node, int action, int teach, int step);

    // Taps a tutorial point through the view's touch entry points: the begin now, the end on
    // the next tick.
    static void tapFor(const eng::Vec2& point);
};

}  // namespace zelmo
