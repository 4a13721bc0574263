/*
 * Text controls that hand their string to an engine label or, for rich text, only measure it. The
 * vector and bitmap variants store the text through the base constructor, then create a label and
 * pass it to attachLabel; from then on setString keeps text_ and the label in step. The rich-text
 * control has no label: its constructors and setString run layout(), which recomputes realSize_.
 */
#include "zelmoCore/ui/UILabel.h"

#include <algorithm>

#include "engine/scene/Label.h"

UILabelBase::UILabelBase(const std::string& layoutName, const std::string& elementName,
                         const UISourceControlData& data)
    : CreateSimpleT(layoutName, elementName, data), text_(data.text) {}

void UILabelBase::attachLabel(eng::Label* label) {
    // Without a label label_ stays null, and setString then only updates text_.
    if (!label) return;
    label_ = label;
    label_->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    label_->setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
    addChild(label_);
}

void UILabelBase::setString(const std::string& text) {
    text_ = text;
    if (label_) label_->setString(text);
}

UILabelTTF::UILabelTTF(const std::string& layoutName, const std::string& elementName, const UISourceControlData& data)
    : CreateSimpleT(layoutName, elementName, data) {
    attachLabel(eng::Label::createWithSystemFont(data.text, data.font, data.fontSize));
}

UILabelFNT::UILabelFNT(const std::string& layoutName, const std::string& elementName, const UISourceControlData& data)
    : CreateSimpleT(layoutName, elementName, data) {
    attachLabel(eng::Label::createWithBMFont(data.font, data.text));
}

UIRichTextSimple::UIRichTextSimple(const std::string& layoutName, const std::string& elementName,
                                   const UISourceControlData& data)
    : CreateSimpleT(layoutName, elementName, data), layoutText_(data.text), areaWidth_(data.width),
      fontSize_(data.fontSize > 0 ? data.fontSize : 24), lineSpacing_(data.propFloat("lineSpacing", 0)) {
    layout();
}

UIRichTextSimple::UIRichTextSimple(const std::string& text, const eng::Rect& area, bool, float lineSpacing)
    : layoutText_(text), areaWidth_(area.size.width), lineSpacing_(lineSpacing) {
    // The base is default-constructed on this path, so text and content size are set here, before
    // layout() reads the text.
    text_ = text;
    setContentSize(area.size);
    layout();
}

void UIRichTextSimple::setString(const std::string& text) {
    text_ = text;
    layout();
}

// Headless layout: tags take no room, a glyph is half the font size wide, lines break at
// newlines and at the area's width.
void UIRichTextSimple::layout() {
    // At font size 24 and width 100 a glyph is 12 wide and perLine is 8: ten letters make lines of
    // 8 and 2, so 96 wide and 48 plus one lineSpacing_ high. An area narrower than a glyph gives
    // 0, which turns wrapping off.
    const float glyph = fontSize_ * 0.5f;
    const size_t perLine = areaWidth_ >= glyph ? static_cast<size_t>(areaWidth_ / glyph) : 0;
    size_t lines = 0, longest = 0, current = 0;
    bool inTag = false, any = false;
    auto endLine = [&] {
        longest = std::max(longest, current);
        current = 0;
        ++lines;
    };
    for (size_t i = 0; i < text_.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text_[i]);
        if (inTag) {
            inTag = c != '>';
            continue;
        }
        if (c == '<') {
            inTag = true;
            continue;
        }
        if (c == '\n') {
            endLine();
            continue;
        }
        if ((c & 0xC0) == 0x80) continue;  // UTF-8 continuation byte
        any = true;
        // Breaking before the extra glyph keeps an exactly full line from adding an empty one.
        if (perLine && current == perLine) endLine();
        ++current;
    }
    // Closes the last line; text made only of tags has no lines and measures 0 by 0.
    if (any || current) endLine();
    const float width = static_cast<float>(longest) * glyph;
    const float height = lines ? static_cast<float>(lines) * fontSize_ + static_cast<float>(lines - 1) * lineSpacing_ : 0;
    realSize_ = eng::Size(width, height);
}
