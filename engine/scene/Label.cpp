/*
 * Builds labels and estimates their content size from text and font size. The factories go through
 * create, fill in the font fields and then measure through setString or updateSize, so what the
 * estimate reads has to be set before that. Later changes of text or font measure again.
 */
#include "engine/scene/Label.h"

#include <algorithm>

namespace eng {

namespace {
// Autorelease comes only after init succeeds, so a failed label can be deleted directly.
Label* make(Label* l) {
    if (l->init()) {
        l->autorelease();
        return l;
    }
    delete l;
    return nullptr;
}
}  // namespace

Label* Label::create() {
    return make(new Label());
}

bool Label::init() {
    anchorPoint_ = Vec2::ANCHOR_MIDDLE;
    cascadeColor_ = true;
    cascadeOpacity_ = true;
    return true;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment h, TextVAlignment v) {
    Label* l = create();
    l->kind_ = FontKind::System;
    l->font_ = font;
    l->fontSize_ = fontSize;
    l->dimensions_ = dimensions;
    l->hAlign_ = h;
    l->vAlign_ = v;
    // Comes last because it measures the text with the font size and dimensions set above.
    l->setString(text);
    return l;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment h, TextVAlignment v) {
    Label* l = createWithSystemFont(text, fontFile, fontSize, dimensions, h, v);
    // Changing the kind after measuring is fine here: System and TTF use the same width estimate,
    // and only CharMap differs.
    l->kind_ = FontKind::TTF;
    l->ttf_ = TTFConfig(fontFile, fontSize);
    return l;
}

Label* Label::createWithTTF(const TTFConfig& config, const std::string& text, TextHAlignment h,
                            int maxLineWidth) {
    Label* l = createWithTTF(text, config.fontFilePath, config.fontSize, Size::ZERO, h, TextVAlignment::TOP);
    // Replaces the config built from path and size, so that the outline and distance field
    // settings are kept too.
    l->ttf_ = config;
    l->maxLineWidth_ = static_cast<float>(maxLineWidth);
    return l;
}

Label* Label::createWithBMFont(const std::string& fontFile, const std::string& text, TextHAlignment h,
                               int maxLineWidth) {
    Label* l = createWithSystemFont(text, fontFile, 0.f, Size::ZERO, h, TextVAlignment::TOP);
    l->kind_ = FontKind::BMFont;
    l->maxLineWidth_ = static_cast<float>(maxLineWidth);
    return l;
}

Label* Label::createWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight,
                                int startCharMap) {
    Label* l = create();
    l->kind_ = FontKind::CharMap;
    l->font_ = charMapFile;
    l->charMapItemWidth_ = itemWidth;
    l->charMapItemHeight_ = itemHeight;
    l->charMapStart_ = startCharMap;
    // The cell height stands in for the font size and so gives the line height: with cells of
    // 16x24, the text "123" measures 48x24.
    l->fontSize_ = static_cast<float>(itemHeight);
    l->updateSize();
    return l;
}

bool Label::setTTFConfig(const TTFConfig& config) {
    kind_ = FontKind::TTF;
    ttf_ = config;
    font_ = config.fontFilePath;
    fontSize_ = config.fontSize;
    updateSize();
    return true;
}

bool Label::setBMFontFilePath(const std::string& file) {
    kind_ = FontKind::BMFont;
    font_ = file;
    updateSize();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    updateSize();
}

int Label::getStringNumLines() const {
    if (text_.empty()) return 0;
    // A trailing line break counts as starting another line, so "a\n" has 2 lines.
    return 1 + static_cast<int>(std::count(text_.begin(), text_.end(), '\n'));
}

void Label::updateSize() {
    // No glyphs headless: estimate from code points, half the font size wide each.
    size_t longest = 0, current = 0;
    for (unsigned char c : text_) {
        if (c == '\n') {
            longest = std::max(longest, current);
            // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte
            // letter such as 0xC3 0xA9 counts once.
            current = 0;
        } else if ((c & 0xC0) != 0x80) {
            ++current;
        }
    }
    // The last line has no line break after it to trigger the comparison in the loop.
    longest = std::max(longest, current);
    const float charW = kind_ == FontKind::CharMap ? static_cast<float>(charMapItemWidth_) : fontSize_ * 0.5f;
    const float lineH = lineHeight_ > 0.f ? lineHeight_ : fontSize_;
    // "Hi\nWorld" at size 20 has a longest line of 5 and 2 lines, so 5 * 10 by 2 * 20 gives 50x40.
    Size s(static_cast<float>(longest) * charW, static_cast<float>(getStringNumLines()) * lineH);
    // A positive dimension overrides the estimate on its own axis only: width 200 and height 0
    // turn 50x40 into 200x40.
    if (dimensions_.width > 0.f) s.width = dimensions_.width;
    if (dimensions_.height > 0.f) s.height = dimensions_.height;
    setContentSize(s);
}

}  // namespace eng
