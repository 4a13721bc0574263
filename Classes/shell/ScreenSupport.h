#pragma once
// Small helpers the shell's own screens (tips, language, rate, settings) share: the tip texts.
// Their button work is posted with zelmo::later (zelmoCore/Later.h) on the form, so a late tap
// does nothing once the form is gone.
#include <functional>
#include <string>
#include <utility>

#include "zelmoCore/Tools.h"
#include "zelmoCore/ui/UIBase.h"

namespace zelmo::screens {

// The description of row `row` of the design texts table, as it stands.
std::string plainTipText(int row);

// The description of row `row` looked up in the localized texts.
std::string localizedTipFormat(int row);

// That text used as a format. The checked formatter takes only conversions that fit the
// arguments; a text that asks for anything else is shown as it stands.
template <typename... Args>
std::string formattedTipText(int row, const Args&... args) {
    return Tools::string_format(localizedTipFormat(row), args...);
}

// Jewels one purchasable arena or challenge ticket costs with `left` purchasable tickets still
// left today; -1 for a count outside 0-5, which has no price.
int ticketPrice(int left);

// The one-time reward of the first social login: clears the flag (saved), grants the jewels
// and lists them alone in "dailybox".
void grantFirstLoginReward();
inline constexpr int kFirstLoginJewels = 20;

// The volume sliders and the touch-follow check boxes of the settings and pause screens,
// found in `form` by these names: the sliders start at the saved volumes and apply and save a
// drag at once; "on" is ticked while a touch first moves the plane under the finger, "off"
// while it does not, before their handlers are added (so that fires nothing), and a change of
// either box sets the setting later, the off box to the opposite of its state. A missing
// control is skipped with its handler.
struct SettingsControls {
    const char* music;
    const char* sound;
    const char* touchOn;
    const char* touchOff;
};
void wireSettingsControls(UIBase* form, const SettingsControls& names);

// `text` cut to at most `maxBytes` bytes without splitting a UTF-8 character.
std::string cutAtCharBoundary(const std::string& text, std::size_t maxBytes);

}  // namespace zelmo::screens
