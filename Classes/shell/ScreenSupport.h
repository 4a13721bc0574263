#pragma once
// Small helpers the shell's own screens (tips, language, rate, settings) share: deferred button
// work that does nothing once the form is gone, and the tip texts.
#include <functional>
#include <string>
#include <utility>

#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "zelmoCore/Tools.h"
#include "zelmoCore/ui/UIBase.h"

namespace zelmo::screens {

// Runs `work` with the form on the next engine tick, unless the form has been destroyed.
template <typename Form>
void postForForm(Form* form, std::function<void(Form*)> work) {
    const UIWeakRef weak = form->getWeakRef();
    eng::Director::getInstance()->getScheduler()->performFunctionInMainThread([weak, work = std::move(work)] {
        if (auto* alive = static_cast<Form*>(weak.get())) work(alive);
    });
}

inline void postToNextTick(std::function<void()> work) {
    eng::Director::getInstance()->getScheduler()->performFunctionInMainThread(std::move(work));
}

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

// `text` cut to at most `maxBytes` bytes without splitting a UTF-8 character.
std::string cutAtCharBoundary(const std::string& text, std::size_t maxBytes);

}  // namespace zelmo::screens
