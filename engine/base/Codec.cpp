/*
 * Turns base64 text and compressed streams back into bytes. Both decoders empty `out` first,
 * append to it as they go and leave it empty on failure, so partial output never reaches the
 * caller. They share no mutable state; the only common data is a constant lookup table used by the
 * base64 side.
 */
#include "engine/base/Codec.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <climits>

namespace eng {

namespace {

// Maps each byte to its 6-bit value, or -1 outside the alphabet. Indices go through unsigned char
// because plain char may be negative.
constexpr std::array<signed char, 256> makeTable() {
    std::array<signed char, 256> t{};
    for (auto& c : t) c = -1;
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(alphabet[i])] = static_cast<signed char>(i);
    return t;
}
constexpr auto kDecode = makeTable();

bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

}  // namespace

bool base64Decode(std::string_view text, std::vector<unsigned char>& out) {
    out.clear();
    out.reserve(text.size() / 4 * 3);
    uint32_t acc = 0;
    int bits = 0;
    size_t symbols = 0, padding = 0;
    for (char c : text) {
        if (isSpace(c)) continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        // Data after padding is not base64.
        if (padding) {
            out.clear();
            return false;
        }
        const int v = kDecode[static_cast<unsigned char>(c)];
        if (v < 0) {
            out.clear();
            return false;
        }
        ++symbols;
        // Bits gather at the low end, and a byte leaves once eight are waiting. For "TWFu", T (19)
        // and W (22) give 1238 with 12 bits; shifting right by 4 yields 77, 'M', and 4 bits stay
        // for the next symbol.
        acc = (acc << 6) | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<unsigned char>((acc >> bits) & 0xFF));
        }
    }
    // One symbol left over cannot hold a byte; padding, when present, must complete a quad.
    if (symbols % 4 == 1 || padding > 2 || (padding && (symbols + padding) % 4 != 0)) {
        out.clear();
        return false;
    }
    return true;
}

bool inflateBytes(const unsigned char* in, size_t size, std::vector<unsigned char>& out, size_t expectedSize,
                  size_t maxSize) {
    out.clear();
    // zlib counts input in a uInt, so a larger size would be cut short by the cast below.
    if (!in || size == 0 || size > UINT_MAX) return false;
    z_stream zs{};
    // 15 + 32: accept a zlib or a gzip header.
    if (inflateInit2(&zs, 15 + 32) != Z_OK) return false;
    zs.next_in = const_cast<Bytef*>(in);
    zs.avail_in = static_cast<uInt>(size);
    size_t chunk = std::clamp<size_t>(expectedSize ? expectedSize : size * 4, 256, maxSize ? maxSize : 256);
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        if (out.size() >= maxSize) {
            rc = Z_BUF_ERROR;
            break;
        }
        const size_t have = out.size();
        const size_t grow = std::min(chunk, maxSize - have);
        out.resize(have + grow);
        zs.next_out = out.data() + have;
        zs.avail_out = static_cast<uInt>(grow);
        rc = inflate(&zs, Z_NO_FLUSH);
        // Trims to what inflate really wrote, so `out.size()` is the next write position. The
        // pointer is taken afresh each round since resizing may move the buffer.
        out.resize(have + (grow - zs.avail_out));
        if (rc == Z_STREAM_END) break;
        if (rc != Z_OK) break;
        // No progress with input left means the stream is truncated.
        if (zs.avail_in == 0 && zs.avail_out != 0) {
            rc = Z_DATA_ERROR;
            break;
        }
        chunk = std::min(chunk * 2, size_t(16) << 20);
    }
    // Failures inside the loop break rather than return, so zlib's state is freed on every path.
    inflateEnd(&zs);
    if (rc != Z_STREAM_END) {
        out.clear();
        return false;
    }
    return true;
}

}  // namespace eng
