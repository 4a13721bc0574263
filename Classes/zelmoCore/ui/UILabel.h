#pragma once
// Text controls: the label base (kinds 2 and 3 through it), the vector-font label (2), the
// bitmap-font label (3) and the rich-text label (12).
#include "engine/math/Geometry.h"
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UIBase.h"

namespace eng {
class Label;
}

class UILabelBase : public CreateSimpleT<UILabelBase, UIBase> {
public:
    UILabelBase(const std::string& layoutName, const std::string& elementName, const UISourceControlData& data);

    virtual void setString(const std::string& text);
    void setString(int value) { setString(std::to_string(value)); }
    void setString(const char* text) { setString(std::string(text ? text : "")); }
    const std::string& getString() const { return text_; }
    // The engine label that draws the text (null for rich text).
    eng::Label* getLabel() const { return label_; }

protected:
    UILabelBase() = default;
    void attachLabel(eng::Label* label);

    std::string text_;
    eng::Label* label_ = nullptr;  // a child
};

class UILabelTTF : public CreateSimpleT<UILabelTTF, UILabelBase> {
public:
    UILabelTTF(const std::string& layoutName, const std::string& elementName, const UISourceControlData& data);
};

class UILabelFNT : public CreateSimpleT<UILabelFNT, UILabelBase> {
public:
    UILabelFNT(const std::string& layoutName, const std::string& elementName, const UISourceControlData& data);
};

// Rich text: plain text with markup tags ("<...>") that take no room, laid out in lines.
class UIRichTextSimple : public CreateSimpleT<UIRichTextSimple, UILabelBase> {
public:
    UIRichTextSimple(const std::string& layoutName, const std::string& elementName, const UISourceControlData& data);
    // Free-standing rich text in `area` (tutorial bubbles): `lineSpacing` between lines.
    UIRichTextSimple(const std::string& text, const eng::Rect& area, bool shrink, float lineSpacing);

    // The text the layout gave the control.
    const std::string& getLayoutText() const { return layoutText_; }
    void setString(const std::string& text) override;
    using UILabelBase::setString;
    // The room the laid-out text takes.
    eng::Size getRealSize() const { return realSize_; }

private:
    void layout();

    std::string layoutText_;
    float areaWidth_ = 0;
    float fontSize_ = 24;
    float lineSpacing_ = 0;
    eng::Size realSize_;
};
