/*
 * Reads the pixel size from an encoded PNG or JPEG header and keeps it, with the format, as the
 * texture's state; no pixel is decoded. The parsers write their outputs only on success, and the
 * init methods that can fail check before they touch a member, so a failed call leaves the texture
 * as it was.
 */
#include "engine/renderer/Texture2D.h"

#include <cstring>

namespace eng {

namespace {

// Each byte is widened to unsigned before the shift, since a byte of 0x80 or more moved up by 24
// bits would not fit an int.
uint32_t be32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
uint16_t be16(const unsigned char* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

// Sizes beyond this are not images we could ever upload.
constexpr uint32_t kMaxSide = 1u << 15;

bool pngSize(const unsigned char* b, size_t n, int& w, int& h) {
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Signature, then the IHDR chunk: length 13, "IHDR", width, height.
    if (n < 24 || std::memcmp(b, sig, 8) != 0 || be32(b + 8) != 13 || std::memcmp(b + 12, "IHDR", 4) != 0) return false;
    // The 24 bytes checked above are 8 of signature, 4 of length, 4 of type and 4 each for width
    // and height.
    const uint32_t pw = be32(b + 16), ph = be32(b + 20);
    if (pw == 0 || ph == 0 || pw > kMaxSide || ph > kMaxSide) return false;
    w = int(pw);
    h = int(ph);
    return true;
}

// Walks the JPEG segments up to the first start-of-frame marker, which holds the size.
bool jpegSize(const unsigned char* b, size_t n, int& w, int& h) {
    if (n < 4 || b[0] != 0xFF || b[1] != 0xD8) return false;
    size_t i = 2;
    while (i + 4 <= n) {
        if (b[i] != 0xFF) return false;
        const unsigned char marker = b[i + 1];
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        // These markers stand alone with no length field, so only their own two bytes are skipped.
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            i += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return false;  // end of image or scan before a frame
        const size_t len = be16(b + i + 2);
        // The length counts its own two bytes but not the marker: a segment at 2 with length 16
        // ends at 2 + 2 + 16 = 20, where the next marker must start.
        if (len < 2 || i + 2 + len > n) return false;
        // 0xC4, 0xC8 and 0xCC lie in the same range but do not start a frame.
        const bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (sof) {
            // Length 2, precision 1, height 2 and width 2 make 7 bytes; the height comes before
            // the width.
            if (len < 7) return false;
            const uint16_t ph = be16(b + i + 5), pw = be16(b + i + 7);
            if (pw == 0 || ph == 0) return false;
            w = pw;
            h = ph;
            return true;
        }
        i += 2 + len;
    }
    return false;
}

}  // namespace

Texture2D* Texture2D::create(int pixelsWide, int pixelsHigh) {
    auto* t = new Texture2D();
    if (!t->initWithSize(pixelsWide, pixelsHigh)) {
        delete t;
        return nullptr;
    }
    t->autorelease();
    return t;
}

bool Texture2D::readImageSize(const unsigned char* bytes, size_t size, int& width, int& height, ImageFormat& format) {
    if (!bytes) return false;
    if (pngSize(bytes, size, width, height)) {
        format = ImageFormat::PNG;
        return true;
    }
    if (jpegSize(bytes, size, width, height)) {
        format = ImageFormat::JPEG;
        return true;
    }
    return false;
}

bool Texture2D::initWithImageData(const unsigned char* bytes, size_t size) {
    int w = 0, h = 0;
    ImageFormat f = ImageFormat::UNKNOWN;
    if (!readImageSize(bytes, size, w, h, f)) return false;
    width_ = w;
    height_ = h;
    format_ = f;
    placeholder_ = false;
    return true;
}

bool Texture2D::initWithSize(int pixelsWide, int pixelsHigh) {
    if (pixelsWide <= 0 || pixelsHigh <= 0 || pixelsWide > int(kMaxSide) || pixelsHigh > int(kMaxSide)) return false;
    width_ = pixelsWide;
    height_ = pixelsHigh;
    format_ = ImageFormat::UNKNOWN;
    placeholder_ = false;
    return true;
}

void Texture2D::initAsPlaceholder() {
    width_ = 1;
    height_ = 1;
    format_ = ImageFormat::UNKNOWN;
    placeholder_ = true;
}

}  // namespace eng
