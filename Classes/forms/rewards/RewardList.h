#pragma once
// The rows of the reward pop-ups ("dailybox", "DB_AD", "vip_get"): one row per entry of the
// pending-reward list, each a row template with the good's picture fitted into its slot and
// the amount in its label.
#include "zelmoCore/AnimationID.h"

class UIBase;

namespace zelmo {

struct RewardListLayout {
    const char* layout;   // the layout the row template belongs to
    const char* panel;    // flow panel of the form that holds the rows
    const char* row;      // row template, built with createUIControlByName
    const char* picture;  // picture slot of a row
    const char* amount;   // amount label of a row
    // The daily-task experience box (43) gets no row, and planes and wingmen show their own
    // pictures; otherwise every code shows its goods-table picture.
    bool byCode;
};

// RewardType codes the pop-ups tell apart.
inline constexpr int kExperienceBoxCode = 43;
inline constexpr int kFirstPlaneCode = 44;    // planes 0-13: 44-57
inline constexpr int kFirstWingmanCode = 58;  // wingmen 0-7: 58-65

// The picture of a code: by code (goods 0-42, planes 44-57, wingmen 58-65, any other the goods
// table's record of it, the default one when it has none), or always the goods picture.
AnimationID rewardPicture(int code, bool byCode);

// Registers the empty creator that keeps the row template out of the built layout; before
// the form's initWith.
void registerRowTemplate(const RewardListLayout& layout);

// Lists the pending rewards in ascending code order into `form`'s panel. Answers false, listing
// nothing, when the form has no such flow panel. The list itself is left as it is.
bool listPendingRewards(UIBase* form, const RewardListLayout& layout);

}  // namespace zelmo
