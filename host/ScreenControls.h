#pragma once
// The controls of the forms on screen, found by their editor names as the script's taps do.
#include <string>
#include <vector>

class UIBase;

namespace host {

// A control by "NAME" or "FORM/NAME": open pop-ups newest first, then the main forms. FORM may
// also be a page or item layout inside an open form, a shown one first.
UIBase* findControl(const std::string& path);

// One line per control that a tap reaches now and per shown text box (what `type` fills),
// "LAYOUT/NAME KIND at X,Y" (its centre in design
// coordinates) and, when it shows a text, that text in quotes: on every open form in screen
// order (main forms, then pop-ups as they opened), or only on the form or layout `form`.
// False when `form` is given and no open form is or holds that layout.
bool listControls(const std::string& form, std::vector<std::string>& lines);

}  // namespace host
