/*
 * Turns UTF-8 bytes into code points and back. The constructor picks each sequence's length from
 * its lead byte alone, split cuts its pieces through subString, and toString encodes by value into
 * one to four bytes. Malformed input is decoded to something rather than refused, so a round trip
 * need not give the same bytes.
 */
#include "data/String.h"

#include <algorithm>

namespace zelmo {

namespace {

constexpr int32_t kReplacement = 0xFFFD;

// Bytes of a sequence announced by its lead byte; 0 for FC to FF, which no UTF-8 text holds.
int sequenceLength(unsigned char b) {
    // Continuation bytes 80 to BF count as length 1 too, so the decoder moves past a stray one
    // singly: A9 becomes 29.
    if (b < 0xC0) return 1;
    if (b < 0xE0) return 2;
    if (b < 0xF0) return 3;
    if (b < 0xF8) return 4;
    if (b < 0xFC) return 5;
    return 0;
}

}  // namespace

String::String(const std::string& utf8) {
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const size_t size = utf8.size();
    m_chars.reserve(size);
    size_t i = 0;
    while (i < size) {
        const unsigned char b = p[i];
        const int n = sequenceLength(b);
        if (n == 1) {
            // ASCII as it is; a stray continuation byte keeps its low bits.
            m_chars.push_back(b & 0x7F);
            ++i;
        } else if (n == 0) {
            m_chars.push_back(kReplacement);
            ++i;
        } else if (static_cast<size_t>(n) > size - i) {
            // The text ends inside the character: one replacement for what is left of it.
            m_chars.push_back(kReplacement);
            i = size;
        } else {
            // The lead byte keeps its low 7 - n bits, shifted above six bits for each following
            // byte: E2 82 AC gives 2000, then 80 and 2C, together 20AC.
            int32_t c = (b & ((1 << (7 - n)) - 1)) << (6 * (n - 1));
            for (int k = 1; k < n; ++k) c |= (p[i + static_cast<size_t>(k)] & 0x3F) << (6 * (n - 1 - k));
            m_chars.push_back(c);
            i += static_cast<size_t>(n);
        }
    }
}

std::vector<String> String::split(int separator) const {
    std::vector<String> pieces;
    const int count = getCount();
    int start = 0;
    for (int i = 0; i < count; ++i) {
        if (m_chars[static_cast<size_t>(i)] == separator) {
            pieces.push_back(subString(start, i));
            start = i + 1;
        }
    }
    // The last piece has no separator to close it: for "a;;b" the loop gives "a" and "", and this
    // adds "b".
    if (start < count) pieces.push_back(subString(start, count));
    return pieces;
}

String String::subString(int begin, int end) const {
    String piece;
    begin = std::max(begin, 0);
    end = std::min(end, getCount());
    if (begin < end) piece.m_chars.assign(m_chars.begin() + begin, m_chars.begin() + end);
    return piece;
}

std::string String::toString() const {
    std::string out;
    out.reserve(m_chars.size());
    for (const int32_t c : m_chars) {
        const auto u = static_cast<uint32_t>(c);
        // The length follows the value, not the bytes it was read from: the overlong C1 81 decodes
        // to 41 and goes out as the single byte 41.
        if (u <= 0x7F) {
            out += static_cast<char>(u);
        } else if (u <= 0x7FF) {
            out += static_cast<char>(0xC0 | ((u >> 6) & 0x1F));
            out += static_cast<char>(0x80 | (u & 0x3F));
        } else if (u <= 0xFFFF) {
            out += static_cast<char>(0xE0 | ((u >> 12) & 0x0F));
            out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | ((u >> 18) & 0x07));
            out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return out;
}

}  // namespace zelmo
