#pragma once
// Which class builds each layout and each control kind: the creators that registerUI hands to
// the form manager.
#include <string>
#include <utility>
#include <vector>

#include "zelmoCore/ui/CustomControlCreateFuncParameters.h"

class UIManager;

namespace zelmo::FormRegistry {

// Kinds 0-23 in rising order, each with its widget class.
void registerControlKinds(UIManager& ui);
// The 52 layout names in registration order, each under (name, name).
void registerForms(UIManager& ui);

// The layout names with a form class, in registration order.
std::vector<std::string> formLayoutNames();

}  // namespace zelmo::FormRegistry
