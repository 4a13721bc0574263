#pragma once
// What "qiri" and "qiri1" share: seven gifts, one a calendar day in order; they differ in the
// table rows, the control names and the big gift at the end.
#include <array>

class UIBase;

namespace zelmo::seven_day {

struct Gifts {
    int firstRow;                       // table row of day 1
    std::array<const char*, 7> labels;  // amount label of each day
    std::array<const char*, 7> buttons; // claim button of each day
    int bigCode;                        // the code granted on the big gift
    int shownCode;                      // the code listed in its place
    bool isPlane;                       // the big gift is a plane (else a wingman)
    int (*multiplier)();                // the video bonus multiplier of the big gift
};

// Builds the seven days on `form` and wires today's claim button.
void build(UIBase* form, const Gifts& gifts);

}  // namespace zelmo::seven_day
