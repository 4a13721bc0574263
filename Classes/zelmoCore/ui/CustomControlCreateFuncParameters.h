#pragma once
// What the form manager hands to a form creator: the game moves it into the form's
// constructor unread, and `UICustomBase::initWith` consumes it.
#include <functional>
#include <string>

struct UIFormData;
struct UISourceControlData;
class UIBase;

struct CustomControlCreateFuncParameters {
    int kind = -1;  // −1 when a whole layout is built as a form
    std::string layoutName;
    std::string elementName;
    const UISourceControlData* controlData = nullptr;  // the element's data (null for a whole layout)
    const UIFormData* formData = nullptr;              // the layout's block tree
    UIBase* parent = nullptr;                          // the control the new form must join
};

// Builds a form (or consumes a template element) from the parameters; returns nothing.
using CustomControlCreateFunc = std::function<void(CustomControlCreateFuncParameters&&)>;

// Makes a control of one kind; returns a new auto-released control or null.
using UIControlCreateFunc =
    std::function<UIBase*(const std::string& layoutName, const std::string& elementName,
                          const UISourceControlData& data)>;
