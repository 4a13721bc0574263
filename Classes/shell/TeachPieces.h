#pragma once
// What the tutorial step kinds share: the overlay pieces they find again by node tag (dim
// layer, holes, pointer, text bubble, skip picture), tutorial coordinates (design units, origin
// top left, y down) and their screen-shape shifts, the automatic tap, and moving on.
#include <string>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/math/Vec2.h"

namespace eng {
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

    // A highlight rectangle as drawn and as touched. Anchored at the bottom it keeps its
    // distance to the lower edge of a tall screen, otherwise it keeps its place to the centre;
    // either way the hole and the touch area stay on the same spot of the screen.
    struct Highlight {
        eng::Rect drawn;
        eng::Rect touch;
    };
    static Highlight highlight(const eng::Rect& stored, bool bottomAnchored);
    // The skip picture keeps its distance to the top of the screen.
    static Highlight skipRect(const eng::Rect& stored);

    // --- pieces ---------------------------------------------------------------------------
    // A picture by sprite-frame name, else by file; null for an empty name.
    static eng::Sprite* makePicture(const std::string& name);
    static eng::Node* dimLayer(UITeachLayerBase* layer);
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
    // ends (or on the next tick when there is none).
    static void tearDown(eng::Node* parent, int tag, int exitAction);

    // --- moving on ------------------------------------------------------------------------
    // Called by every step kind's enter: the step has not ended.
    static void beginStep(UITeachLayerBase* layer, int teach, int step);
    // Whether this step has already ended and waits for the next one.
    static bool isEnding(UITeachLayerBase* layer, int teach, int step);
    // Marks the step ended and moves on from it on the next tick. False when it had ended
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
