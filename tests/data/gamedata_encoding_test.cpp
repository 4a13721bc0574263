// The value encodings of the saved state: times, flag sets, lists and numbered keys.
#include <gtest/gtest.h>

#include <bitset>
#include <set>
#include <string>
#include <vector>

#include "data/GameData.h"

namespace {

struct TimeCase {
    int64_t seconds;
    const char* text;
};

// The low 32 bits are read as a signed number, so 2147483648, one past the largest, is written as
// -2147483648, and 2^32 + 5 loses its upper part and leaves 5.
TEST(SavedTime, SavesTheLow32BitsAsDecimal) {
    const TimeCase cases[] = {
        {0, "0"},
        {1700000000, "1700000000"},
        {2147483647, "2147483647"},
        {2147483648LL, "-2147483648"},        // past 2038 the text turns negative
        {4294967296LL + 5, "5"},              // only the low 32 bits survive
        {-1, "-1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(saved::timeToText(c.seconds), c.text) << c.seconds;
    }
}

// Leading spaces and a sign are accepted. Text without digits gives 0 instead of an error, so a
// caller cannot tell it from a saved 0.
TEST(SavedTime, ReadsDecimalTextUpToTheFirstOtherCharacter) {
    const std::pair<const char*, int64_t> cases[] = {
        {"0", 0},        {"1700000000", 1700000000}, {"-2147483648", -2147483648LL},
        {"  42", 42},    {"+7", 7},                  {"12abc", 12},
        {"abc", 0},      {"", 0},                    {"-", 0},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(saved::timeFromText(text), value) << '"' << text << '"';
    }
}

TEST(SavedTime, ElapsedSecondsStayRightAcrossTheWrap) {
    const int64_t before = 2147483647LL - 10;   // saved as a positive text
    const int64_t after = 2147483647LL + 20;    // now past the wrap
    const int64_t stamp = saved::timeFromText(saved::timeToText(before));
    // The two times lie on either side of the wrap, and the subtraction in 32 bits still gives 10
    // + 20 = 30. Comparing or subtracting the saved values directly would go wrong here.
    EXPECT_EQ(saved::elapsed32(after, stamp), 30);
    // A stamp saved after the wrap reads back negative and still subtracts right.
    const int64_t wrapped = saved::timeFromText(saved::timeToText(after));
    EXPECT_LT(wrapped, 0);
    // The stamp reads back as -2147483629. Subtracting it from 2147483767 gives 4294967396, whose
    // low 32 bits are 100.
    EXPECT_EQ(saved::elapsed32(after + 100, wrapped), 100);
}

TEST(SavedFlags, WritesExactlyNCharactersHighestBitFirst) {
    EXPECT_EQ(saved::flagsToText(std::bitset<3>("101")), "101");
    EXPECT_EQ(saved::flagsToText(std::bitset<3>(0b001)), "001");
    EXPECT_EQ(saved::flagsToText(std::bitset<14>(0b100111)), "00000000100111");
    EXPECT_EQ(saved::flagsToText(std::bitset<19>()), std::string(19, '0'));
    // 78 flags do not fit in a 64-bit integer, so the text must be built from the bits themselves.
    // Bit 77 becomes the first character and bit 0 the last.
    std::bitset<78> tutorial;
    tutorial.set(77);
    tutorial.set(0);
    const std::string text = saved::flagsToText(tutorial);
    // A wrong length stops the test here, since front() and back() need a text that is not empty.
    ASSERT_EQ(text.size(), 78u);
    EXPECT_EQ(text.front(), '1');
    EXPECT_EQ(text.back(), '1');
}

TEST(SavedFlags, ReadsShortAndLongTexts) {
    struct Case {
        const char* text;
        unsigned long bits;  // of a 3-bit set
    };
    // A short text is aligned to bit 0, so "10" sets bit 1 whatever the width. A long one is cut
    // at its end, so "1010" counts as "101".
    const Case cases[] = {
        {"101", 0b101}, {"000", 0}, {"0", 0},  {"00", 0},   {"", 0},
        {"1", 0b1},     {"10", 0b10}, {"11", 0b11},
        {"1010", 0b101},  // longer than the set: the first three characters count
        {"0111", 0b011},
        {"1x1", 0b101},   // anything but '1' reads as 0
    };
    for (const auto& c : cases) {
        EXPECT_EQ(saved::flagsFromText<3>(c.text).to_ulong(), c.bits) << '"' << c.text << '"';
    }
}

TEST(SavedFlags, RoundTripOfEveryWidthUsed) {
    std::bitset<24> vip;
    vip.set(23);
    vip.set(4);
    EXPECT_EQ(saved::flagsFromText<24>(saved::flagsToText(vip)), vip);
    std::bitset<78> tutorial;
    // The chosen bits are both ends of the set and the neighbours on each side of the 32 and 64
    // bit borders, where a conversion through an integer would lose flags.
    for (int n : {0, 31, 32, 63, 64, 77}) tutorial.set(n);
    EXPECT_EQ(saved::flagsFromText<78>(saved::flagsToText(tutorial)), tutorial);
}

TEST(SavedList, SplitsAtEveryCommaKeepingEmptyPieces) {
    using V = std::vector<std::string>;
    // An empty text gives one empty piece, not an empty list. A list grown by appending a comma
    // and a value thus starts with an empty piece that readers must expect.
    EXPECT_EQ(saved::splitList(""), V{""});
    EXPECT_EQ(saved::splitList(",a"), (V{"", "a"}));
    EXPECT_EQ(saved::splitList(",a,b"), (V{"", "a", "b"}));
    EXPECT_EQ(saved::splitList(",a,,b"), (V{"", "a", "", "b"}));
}

TEST(SavedKeys, NumbersFollowThePrefixWithoutSeparator) {
    EXPECT_EQ(saved::key1("planepowerlevel", 0), "planepowerlevel0");
    EXPECT_EQ(saved::key1("ispassmode", 127), "ispassmode127");
    // Level 11 with difficulty 1 gives 111. Level 1 with a difficulty of 11 would give the same
    // key, so the second number must stay a single digit.
    EXPECT_EQ(saved::key2("LevelBestScore", 11, 1), "LevelBestScore111");
    EXPECT_EQ(saved::key2("LevelBestScore", 1, 1), "LevelBestScore11");
    EXPECT_EQ(saved::key2("BossBestScore", 20, 2), "BossBestScore202");
}

TEST(SavedKeys, TwoNumberKeysNeverCollide) {
    // The difficulty is always one last digit, so (level, difficulty) maps one to one.
    std::set<std::string> keys;
    // The set drops duplicates, so its size equals the product of both counts only if each pair
    // has its own key.
    for (int l = 0; l < GameData::kNormalLevelCount; ++l)
        for (int d = 0; d < GameData::kDifficultyCount; ++d) keys.insert(saved::key2("LevelBestScore", l, d));
    EXPECT_EQ(keys.size(), static_cast<std::size_t>(GameData::kNormalLevelCount * GameData::kDifficultyCount));
}

}  // namespace
