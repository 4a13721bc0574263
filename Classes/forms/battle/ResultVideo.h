#pragma once
// What the video offers of the victory and defeat screens share: the offer's looks and the
// payment of its coins and jewels.
#include <array>

class UIBase;

namespace zelmo::forms {

// The control names of a result screen's video offer: the button, the three covers shown while
// no video can be watched, the label on the button and the offline note.
struct ResultVideoControls {
    const char* button;
    std::array<const char*, 3> covers;
    const char* buttonLabel;
    const char* offline;
};

// Available: the button shows and the covers hide; otherwise the reverse. Missing controls are
// skipped.
void showResultVideoLook(UIBase* form, const ResultVideoControls& names, bool available);

// The reward of a result screen's video: the pending list holds exactly these two goods, a
// watched video is counted, both are granted and "dailybox" lists them.
void payResultVideo(int coins, int jewels);

}  // namespace zelmo::forms
