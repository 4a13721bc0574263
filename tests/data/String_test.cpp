/*
 * Checks how zelmo::String turns UTF-8 bytes into code points and back, and how it cuts text.
 * Input enters through the constructor and is read back as code points, encoded text or pieces.
 * Positions and separators are code points rather than bytes, which keeps multi-byte characters
 * whole. Malformed bytes must still give a defined result. The tests share no state.
 */
#include "data/String.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> pieces(const std::string& text, int sep) {
    std::vector<std::string> out;
    for (const auto& p : zelmo::String(text).split(sep)) out.push_back(p.toString());
    return out;
}

TEST(ZelmoString, SplitKeepsInnerAndLeadingEmptyPieces) {
    // An empty piece is kept at the start or in the middle but dropped at the end, so "a;" gives
    // one piece and ";" gives one empty piece.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"a;b;c", {"a", "b", "c"}},
        {";a", {"", "a"}},
        {"a;;b", {"a", "", "b"}},
        {"a;", {"a"}},
        {"", {}},
        {"abc", {"abc"}},
        {";", {""}},
        // Two-byte characters are cut between, never inside.
        {"\xC3\xA9;\xC3\xA8;\xC3\xBC", {"\xC3\xA9", "\xC3\xA8", "\xC3\xBC"}},
        {"\xE4\xB8\xAD;\xF0\x9F\x98\x80", {"\xE4\xB8\xAD", "\xF0\x9F\x98\x80"}},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(pieces(text, ';'), expected) << '"' << text << '"';
}

TEST(ZelmoString, DecodesLenientlyAndNeverPastTheText) {
    // For the unchecked following byte, C3 gives 3 and 41 is masked to 1, so 3 * 64 + 1 = C1. The
    // last case passes its length because a plain literal would end at the zero byte.
    const std::pair<std::string, std::vector<int32_t>> cases[] = {
        {"A", {0x41}},
        {"\xC3\xA9", {0xE9}},
        {"\xE4\xB8\xAD", {0x4E2D}},
        {"\xF0\x9F\x98\x80", {0x1F600}},
        {"\x80", {0x00}},
        {"\xBF", {0x3F}},
        {"\xC1\xBF", {0x7F}},            // overlong, accepted
        {"\xC3\x41", {0xC1}},            // following byte not checked
        {"\xF8\x88\x80\x80\x80", {0x200000}},
        // Cut short: one replacement for the rest of the text.
        {"a\xE4\xB8", {0x61, 0xFFFD}},
        {"\xF0", {0xFFFD}},
        {"\xFC\x41", {0xFFFD, 0x41}},
        {"\xFF", {0xFFFD}},
        {std::string("a\0b", 3), {0x61, 0x00, 0x62}},
    };
    for (const auto& [text, cps] : cases) EXPECT_EQ(zelmo::String(text).codePoints(), cps);
}

TEST(ZelmoString, EncodesByTheCodePointRanges) {
    const std::pair<std::string, std::string> roundTrips[] = {
        {"\xC3\xA9", "\xC3\xA9"},
        {"\xE4\xB8\xAD", "\xE4\xB8\xAD"},
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {"\xC1\xBF", "\x7F"},
        {"\xDF\xBF", "\xDF\xBF"},            // 7FF
        {"\xEF\xBF\xBF", "\xEF\xBF\xBF"},    // FFFF
        {"", ""},
    };
    // Encoding picks the shortest form, so the overlong C1 BF comes back as 7F.
    for (const auto& [in, out] : roundTrips) EXPECT_EQ(zelmo::String(in).toString(), out);
    EXPECT_EQ(zelmo::String("\xDF\xBF").at(0), 0x7FF);
    EXPECT_EQ(zelmo::String("\xEF\xBF\xBF").at(0), 0xFFFF);
}

TEST(ZelmoString, SubStringIsEmptyUnlessBeginIsBelowEnd) {
    const zelmo::String s("h\xC3\xA9llo");
    // Six bytes but five characters. Out-of-range bounds are clamped, so -3 to 99 returns the
    // whole text.
    EXPECT_EQ(s.getCount(), 5);
    EXPECT_EQ(s.subString(1, 3).toString(), "\xC3\xA9l");
    EXPECT_EQ(s.subString(3, 3).toString(), "");
    EXPECT_EQ(s.subString(4, 2).toString(), "");
    EXPECT_EQ(s.subString(-3, 99).toString(), "h\xC3\xA9llo");
    const zelmo::String copy = s;
    EXPECT_EQ(copy.toString(), s.toString());
}

}  // namespace
