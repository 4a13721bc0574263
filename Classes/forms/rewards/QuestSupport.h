#pragma once
// What the two pages of "quest" share: the rows' icons and progress, and where their go
// buttons lead.
#include <string>

#include "zelmoCore/AnimationID.h"

class UIBase;

namespace zelmo::quest {

inline constexpr const char* kHost = "quest";
inline constexpr const char* kRedPointEvent = "refreshQuestRedPoint";

// Adds the picture to `holder` at its own size.
void addIcon(UIBase* holder, const AnimationID& picture);

// "shown/need" with the total capped at the need.
std::string progressText(int total, int need);
// Percent of the need reached; a need of 0 or less counts as reached.
float progressPercent(int total, int need);

// Closes "quest" and opens `form`.
void closeAndOpen(const char* form);
// Closes "quest" and opens the hangar on `page` (0 left wingman, 1 plane).
void openHangar(int page);
// Story battles: the story map, without transition.
void goToStoryMap();

}  // namespace zelmo::quest
