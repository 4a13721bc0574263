/*
 * Stores the look of a text and keeps a content size in step with it. Text, font size, font kind
 * and fixed dimensions feed the estimate, so their setters call updateSize. Alignment, colours,
 * outline, shadow and kerning are only stored for readers and leave the size alone.
 */
#pragma once
// Text. Headless: it keeps text, font, size, colours, alignment and an estimated content size
// (no glyphs are laid out).
#include <string>

#include "engine/scene/Node.h"

namespace eng {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

struct TTFConfig {
    std::string fontFilePath;
    float fontSize = 12.f;
    bool distanceFieldEnabled = false;
    int outlineSize = 0;
    TTFConfig() = default;
    // Not explicit, so a std::string path converts by itself to a config of size 12.
    TTFConfig(const std::string& path, float size = 12.f) : fontFilePath(path), fontSize(size) {}
};

class Label : public Node {
public:
    Label() = default;
    // Decides the character width in the estimate: CharMap uses its cell width, the others half
    // the font size.
    enum class FontKind { System, TTF, BMFont, CharMap };

    static Label* create();
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment h = TextHAlignment::LEFT,
                                       TextVAlignment v = TextVAlignment::TOP);
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO, TextHAlignment h = TextHAlignment::LEFT,
                                TextVAlignment v = TextVAlignment::TOP);
    static Label* createWithTTF(const TTFConfig& config, const std::string& text,
                                TextHAlignment h = TextHAlignment::LEFT, int maxLineWidth = 0);
    // Takes no font size and sets it to 0, so the estimated size is 0 as well until a size is set.
    static Label* createWithBMFont(const std::string& fontFile, const std::string& text,
                                   TextHAlignment h = TextHAlignment::LEFT, int maxLineWidth = 0);
    // Starts with no text; the size stays 0x0 until setString is called.
    static Label* createWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight,
                                    int startCharMap);
    bool init() override;

    // Does nothing when the text is unchanged, so repeating the same text every frame costs one
    // comparison.
    virtual void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    FontKind getFontKind() const { return kind_; }
    const std::string& getFontName() const { return font_; }
    // No new measurement is needed, as the estimate does not depend on which font is named.
    void setSystemFontName(const std::string& font) { font_ = font; }
    const std::string& getSystemFontName() const { return font_; }
    // Changes only the size used for measuring; the config returned by getTTFConfig keeps its own.
    void setSystemFontSize(float size) {
        fontSize_ = size;
        updateSize();
    }
    float getSystemFontSize() const { return fontSize_; }
    float getFontSize() const { return fontSize_; }
    bool setTTFConfig(const TTFConfig& config);
    const TTFConfig& getTTFConfig() const { return ttf_; }
    bool setBMFontFilePath(const std::string& file);
    const std::string& getBMFontFilePath() const { return font_; }

    // A value of 0 or less on an axis returns that axis to the estimated size.
    void setDimensions(float w, float h) {
        dimensions_ = Size(w, h);
        updateSize();
    }
    const Size& getDimensions() const { return dimensions_; }
    // Stored only: the estimate does not wrap text, so neither the content size nor the line count
    // changes.
    void setMaxLineWidth(float w) { maxLineWidth_ = w; }
    float getMaxLineWidth() const { return maxLineWidth_; }
    void setAlignment(TextHAlignment h) { hAlign_ = h; }
    void setAlignment(TextHAlignment h, TextVAlignment v) {
        hAlign_ = h;
        vAlign_ = v;
    }
    void setHorizontalAlignment(TextHAlignment h) { hAlign_ = h; }
    void setVerticalAlignment(TextVAlignment v) { vAlign_ = v; }
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    TextVAlignment getVerticalAlignment() const { return vAlign_; }
    void setTextColor(const Color4B& c) { textColor_ = c; }
    const Color4B& getTextColor() const { return textColor_; }
    // The size is kept as passed, so with the default getOutlineSize returns -1, not 0.
    void enableOutline(const Color4B& c, int size = -1) {
        outlineColor_ = c;
        outlineSize_ = size;
    }
    int getOutlineSize() const { return outlineSize_; }
    const Color4B& getOutlineColor() const { return outlineColor_; }
    void enableShadow(const Color4B& c = Color4B::BLACK, const Size& offset = Size(2, -2), int blur = 0) {
        shadowColor_ = c;
        shadowOffset_ = offset;
        shadowBlur_ = blur;
        shadow_ = true;
    }
    bool isShadowEnabled() const { return shadow_; }
    // Only the shadow flag and the outline size are reset; the colours, shadow offset and blur
    // keep their last values.
    void disableEffect() {
        shadow_ = false;
        outlineSize_ = 0;
    }
    void setLineHeight(float h) { lineHeight_ = h; }
    float getLineHeight() const { return lineHeight_; }
    void setAdditionalKerning(float k) { kerning_ = k; }
    // Number of lines in the text (explicit line breaks only).
    int getStringNumLines() const;

protected:
    // Must run after a change to anything it reads, since the content size is stored and not
    // worked out on request.
    void updateSize();

    FontKind kind_ = FontKind::System;
    std::string text_;
    // Shared by all kinds: a system font name, or the path of a TTF, bitmap font or character map
    // file. Check kind_ before treating it as a path.
    std::string font_;
    float fontSize_ = 12.f;
    // Filled in by the TTF factories and setTTFConfig; for a label that never used them it holds
    // the defaults.
    TTFConfig ttf_;
    Size dimensions_;
    float maxLineWidth_ = 0.f;
    TextHAlignment hAlign_ = TextHAlignment::LEFT;
    TextVAlignment vAlign_ = TextVAlignment::TOP;
    Color4B textColor_ = Color4B::WHITE;
    Color4B outlineColor_ = Color4B::BLACK;
    int outlineSize_ = 0;
    Color4B shadowColor_ = Color4B::BLACK;
    Size shadowOffset_;
    int shadowBlur_ = 0;
    bool shadow_ = false;
    // With 0 or less the font size serves as the line height.
    float lineHeight_ = 0.f;
    float kerning_ = 0.f;
    // Set only by createWithCharMap. The width feeds the estimate directly and the height through
    // fontSize_, while the start value is just stored.
    int charMapItemWidth_ = 0, charMapItemHeight_ = 0, charMapStart_ = 0;
};

}  // namespace eng
