#pragma once
// In-memory layout store: what the two layout files ("UI/uiform.bin" holds the block trees,
// "UI/uicontrol.bin" the per-element control data) describe once they are read and joined.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "zelmoCore/AnimationID.h"


// A form operation that a control runs when it is tapped; several flows exist only in layout
// data, so the layout store carries them.
struct UIDataAction {
    enum class Kind {
        ClosePopUp,         // close the pop-up this control belongs to (or the top one)
        RemovePopUpByName,  // close the topmost pop-up named `form`
        PopUpForm,          // pop `form` up
        RunWithForm,        // make `form` the main form
        RunGameAction,      // run data action `actionId` of the action data on the control
    };
    Kind kind = Kind::ClosePopUp;
    std::string form;
    int actionId = -1;
};

// One element of a layout: its block (name, kind, children) joined with its control data.
struct UISourceControlData {
    std::string name;
    int kind = -1;  // 0-23; anything else is not built
    float x = 0, y = 0, width = 0, height = 0;
    float anchorX = 0.5f, anchorY = 0.5f;
    float scaleX = 1, scaleY = 1, rotation = 0;
    int zOrder = 0;
    int opacity = 255;
    bool visible = true;
    bool touchEnabled = false;    // takes taps even without actions (buttons always do)
    bool swallowTouches = true;
    AnimationID looks[2];         // editor looks 0 (normal) and 1 (alternate); file and animation
    std::string text;             // labels, buttons, rich text, edit boxes
    std::string font;
    float fontSize = 24;
    // Kind-specific settings ("percent", "checked", "group", "tabs", "selected", "columns", "margin",
    // "direction", "placeholder", "maxLength"...), kept as text and read with the typed getters.
    std::map<std::string, std::string> props;
    std::vector<UIDataAction> tapActions;
    int enterAction = -1;  // data actions of the action data, −1 for none
    int outAction = -1;
    std::vector<UISourceControlData> children;

    int propInt(const std::string& key, int fallback) const;
    float propFloat(const std::string& key, float fallback) const;
    const std::string& propString(const std::string& key) const;
    // Deep search of this element's descendants by element name (shallower ones first).
    const UISourceControlData* findDescendant(const std::string& elementName) const;
};

// A whole layout: a name, the size of its root and its top-level elements.
struct UIFormData {
    std::string name;
    float width = 0, height = 0;
    int enterAction = -1;
    int outAction = -1;
    std::vector<UISourceControlData> elements;

    // Any element of the layout by name, at any depth (shallower ones first), or null.
    const UISourceControlData* findElement(const std::string& elementName) const;
};
