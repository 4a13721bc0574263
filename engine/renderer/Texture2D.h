#pragma once
// A texture, headless: it knows its size in pixels (read from the PNG or JPEG header) and
// where it came from, but holds no pixels. A texture that could not be loaded is a 1x1
// placeholder.
#include <string>

#include "engine/base/Ref.h"
#include "engine/math/Geometry.h"

namespace eng {

class Texture2D : public Ref {
public:
    enum class ImageFormat { UNKNOWN, PNG, JPEG };

    Texture2D() = default;
    // Made in memory (a render target or generated image) of the given size in pixels.
    static Texture2D* create(int pixelsWide, int pixelsHigh);

    // Reads the size from encoded image bytes; false (and nothing changed) when they are not a
    // PNG or JPEG with a readable size.
    bool initWithImageData(const unsigned char* bytes, size_t size);
    bool initWithSize(int pixelsWide, int pixelsHigh);
    void initAsPlaceholder();

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSizeInPixels() const { return {float(width_), float(height_)}; }
    // In points; the content scale factor is 1 throughout this engine.
    Size getContentSize() const { return getContentSizeInPixels(); }
    ImageFormat getImageFormat() const { return format_; }
    bool isPlaceholder() const { return placeholder_; }
    bool hasPremultipliedAlpha() const { return format_ == ImageFormat::PNG; }

    // The cache key or file it was loaded from.
    const std::string& getPath() const { return path_; }
    void setPath(const std::string& p) { path_ = p; }

    void setAntiAliasTexParameters() { antiAlias_ = true; }
    void setAliasTexParameters() { antiAlias_ = false; }
    bool isAntiAlias() const { return antiAlias_; }
    // Texture coordinates past the top or bottom edge repeat the image instead of clamping.
    void setRepeatVertically(bool on) { repeatVertically_ = on; }
    bool isRepeatingVertically() const { return repeatVertically_; }

    // Size of an encoded PNG or JPEG from its header; false when unreadable.
    static bool readImageSize(const unsigned char* bytes, size_t size, int& width, int& height,
                              ImageFormat& format);

private:
    int width_ = 0;
    int height_ = 0;
    ImageFormat format_ = ImageFormat::UNKNOWN;
    bool placeholder_ = false;
    bool antiAlias_ = true;
    bool repeatVertically_ = false;
    std::string path_;
};

}  // namespace eng
