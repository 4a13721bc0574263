#pragma once
// What the story map and the boss map do alike around their chain: the player header with the
// picture fitted into the avatar frame untagged, the store buttons "bt1" (jewels) and "bt2"
// (coins), the back button "bt3" to the hub, and the chosen props set back when the map goes.
#include <string>

#include "forms/PlayerHeader.h"

class UIBase;

namespace zelmo::levelmap {

// The header of a map: name "tb1", VIP "tb2", jewels "tb3", coins "tb4" and the avatar frame;
// `lookForPicture`: the frame turns to look 1 while it shows the picture.
PlayerHeader::Config headerConfig(const std::string& avatar, bool lookForPicture);
// The header's name, picture, VIP grade and counts with their refresh hooks.
void showHeader(UIBase* form, const PlayerHeader::Config& header);
// The store buttons and "bt3" (the hub, without a transition); every handler posts its work
// to the next tick.
void bindButtons(UIBase* form, const PlayerHeader::Config& header);
// The three chosen-prop flags set back.
void resetChosenProps();

}  // namespace zelmo::levelmap
