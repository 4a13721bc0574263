#pragma once
// What the two level panels ("prepare" and "prepare1") share: the prop boxes, the picture of
// the plane to fly with its listener, the player header's copy, the reward rows and the
// clean-up of what a battle or a plane preview left. The panels name their own controls where
// their layouts differ.
#include <array>
#include <optional>

#include "forms/PlayerHeader.h"

class UIBase;

namespace eng {
class EventListenerCustom;
}

namespace zelmo {

// Editor names that differ between the two panels' layouts.
struct LevelPanelNames {
    const char* layout;                // the layout the item templates belong to
    const char* avatar;                // avatar frame of the header
    std::array<const char*, 3> ticks;  // tick of each prop box
    // Reward row template: picture holder, amount label and the label hidden on the coin row.
    const char* rewardRow;
    const char* rewardPicture;
    const char* rewardAmount;
    const char* rewardLabel;
    // Subscribers' bonus row: picture holder, amount label and the mark hidden for subscribers.
    const char* bonusRow;
    const char* bonusPicture;
    const char* bonusAmount;
    const char* bonusMark;
};

namespace levelpanel {

extern const LevelPanelNames kPrepare;
extern const LevelPanelNames kPrepare1;

// The empty creators that keep the two row templates out of the built layout; before initWith.
void registerTemplates(const LevelPanelNames& names);

// The header copy of the panels: name "tb1" with the avatar, coins "tb2", jewels "tb3", and the
// store buttons "bt3" (coins) and "bt2" (jewels). Without an avatar the name is the local one.
PlayerHeader::Config header(const char* avatar);

// A first-clear reward row: the good's RewardType and amount.
struct FirstClear {
    int good = 0;
    int amount = 0;
};

// Empties the flow panel "tb8" and lists the first-clear row (when given), the coin row and the
// subscribers' bonus row (a fifth of the coins). Nothing without the panel.
void fillRewards(UIBase* form, const LevelPanelNames& names, const std::optional<FirstClear>& firstClear,
                 int coins);

}  // namespace levelpanel

// The three fire-power prop boxes: box "bt10"-"bt12", stock "tb11"-"tb13", empty mark
// "bt14"-"bt16" and a tick each. At most one prop is chosen through the boxes; a chosen prop
// shows the stock the start will leave.
class PropBoxes {
public:
    PropBoxes(UIBase* form, const LevelPanelNames& names) : form_(form), names_(names) {}

    // Redraws the three boxes from the stock and the chosen flags and binds their taps. A prop
    // without stock loses its flag.
    void refresh();
    // Whether a prop other than `prop` is chosen.
    static bool otherChosen(int prop);

private:
    struct Controls {
        UIBase* box;
        UIBase* count;
        UIBase* empty;
        UIBase* tick;
    };
    std::optional<Controls> controls(int prop) const;
    void show(const Controls& c, int count, bool chosen) const;
    void tap(int prop);

    UIBase* form_;
    const LevelPanelNames& names_;
};

// The picture of the plane to fly on the plane button "bt9" (tag 9527). A tap takes it off and
// opens the plane choice, whose "showPlaneShip" brings it back on the next tick. The listener
// is the panel's own and goes with it; other forms' listeners of that event stay.
class PlanePicture {
public:
    static constexpr int kTag = 9527;

    explicit PlanePicture(UIBase* form) : form_(form) {}
    ~PlanePicture();
    PlanePicture(const PlanePicture&) = delete;
    PlanePicture& operator=(const PlanePicture&) = delete;

    void show() const;
    void bindButton() const;
    void listen();

private:
    UIBase* form_;
    eng::EventListenerCustom* listener_ = nullptr;
};

}  // namespace zelmo
