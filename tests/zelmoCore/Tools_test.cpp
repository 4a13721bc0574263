/*
 * Pins down the text helpers and the point conversion on edge cases. Splitting, number reading and
 * time writing are plain tables of input and result, where odd input gives a fixed answer instead
 * of an error. The point conversion depends on a design size held in a shared singleton. The
 * formatter is tested with the log captured, because a format that does not match its arguments
 * returns unchanged and logs one line.
 */
#include "zelmoCore/Tools.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "zelmoCore/GlobleConfig.h"

namespace {

struct SplitCase {
    std::string text;
    std::string sep;
    std::vector<std::string> pieces;
};

// The result has one piece more than there are separators, so an empty text gives one empty piece
// and "4/" gives "4" and "". An empty separator splits nothing.
TEST(ToolsSplit, KeepsEveryStretchBetweenSeparators) {
    const SplitCase cases[] = {
        {"1/2/3", "/", {"1", "2", "3"}},
        {"", "/", {""}},
        {"4/", "/", {"4", ""}},
        {"4//5", "/", {"4", "", "5"}},
        {"/4", "/", {"", "4"}},
        {"/", "/", {"", ""}},
        {"abc", "/", {"abc"}},
        {",a,b", ",", {"", "a", "b"}},
        {"a||b||", "||", {"a", "b", ""}},
        {"a|b", "", {"a|b"}},
        {"0.1|0.2|0.3|0.4", "|", {"0.1", "0.2", "0.3", "0.4"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Tools::split(c.text, c.sep), c.pieces) << '"' << c.text << '"';
}

TEST(ToolsToInt, ReadsLikeADecimalStreamRead) {
    // Leading white space and one sign are taken, then digits up to the first other character, so
    // "1.9" gives 1 and "- 5" gives 0. Numbers out of range stop at INT_MAX or INT_MIN.
    const std::pair<std::string, int> cases[] = {
        {"12", 12},          {"", 0},           {"abc", 0},      {" 7", 7},     {"\t\n 7x", 7},
        {"-5", -5},          {"+5", 5},         {"-", 0},        {"+", 0},      {"- 5", 0},
        {"12abc", 12},       {"1.9", 1},        {"007", 7},      {"a1", 0},     {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN}, {"99999999999999999999", INT_MAX}, {"-99999999999999999999", INT_MIN},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(Tools::toInt(text), value) << '"' << text << '"';
}

TEST(ToolsToFloat, ReadsTheNumberPrefix) {
    EXPECT_FLOAT_EQ(Tools::toFloat("1.5"), 1.5f);
    EXPECT_FLOAT_EQ(Tools::toFloat(" -0.25xyz"), -0.25f);
    EXPECT_FLOAT_EQ(Tools::toFloat(""), 0.0f);
    EXPECT_FLOAT_EQ(Tools::toFloat("abc"), 0.0f);
    EXPECT_FLOAT_EQ(Tools::toFloat("3"), 3.0f);
}

TEST(ToolsToTime, WritesMinutesAndSecondsAndHoursFromOneHour) {
    // 3661 is 1 hour, 1 minute and 1 second. Hours are not cut to two digits, and negative times
    // show as zero.
    const std::pair<int, std::string> cases[] = {
        {0, "00:00"},       {59, "00:59"},       {60, "01:00"},      {600, "10:00"},
        {3599, "59:59"},    {3600, "01:00:00"},  {3661, "01:01:01"}, {36000, "10:00:00"},
        {360000, "100:00:00"}, {-5, "00:00"},
    };
    for (const auto& [s, text] : cases) EXPECT_EQ(Tools::toTime(s), text) << s;
}

TEST(ToolsConvertPointToGL, FlipsYAgainstTheDesignHeight) {
    GlobleConfig::getInstance()->setDesignSize(eng::Size(1080, 1920));
    // The new y is the height minus the old one: 1920 - 20 = 1900.
    EXPECT_EQ(Tools::ConvertPointToGL(eng::Vec2(100, 20)), eng::Vec2(100, 1900));
    EXPECT_EQ(Tools::ConvertPointToGL(eng::Vec2(0, 1920)), eng::Vec2(0, 0));
    GlobleConfig::getInstance()->setDesignSize(eng::Size(1080, 2400));
    EXPECT_EQ(Tools::ConvertPointToGL(eng::Vec2(5, 400)), eng::Vec2(5, 2000));
    // The size is shared by the whole process, so later tests would otherwise see a height of
    // 2400.
    GlobleConfig::getInstance()->setDesignSize(eng::Size(1080, 1920));
}

class StringFormat : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink points at this fixture, so TearDown has to restore the old one before the
        // fixture goes.
        m_old = eng::setLogSink([this](eng::LogLevel, std::string_view line) { m_lines.emplace_back(line); });
    }
    void TearDown() override { eng::setLogSink(m_old); }
    std::vector<std::string> m_lines;
    eng::LogSink m_old;
};

TEST_F(StringFormat, FormatsConversionsThatFitTheirArguments) {
    EXPECT_EQ(Tools::string_format("value,%d", 7), "value,7");
    EXPECT_EQ(Tools::string_format("(%d/%d)\n%s", 3, 5, std::string("29:59")), "(3/5)\n29:59");
    // Width 5 with zero padding and one decimal: 3.1 becomes 003.1.
    EXPECT_EQ(Tools::string_format("%05.1f%%", 3.14159), "003.1%");
    EXPECT_EQ(Tools::string_format("%-4s|%4s", "ab", "cd"), "ab  |  cd");
    EXPECT_EQ(Tools::string_format("%x %X %o %c", 255, 255, 8, 'A'), "ff FF 10 A");
    EXPECT_EQ(Tools::string_format("%ld %lld %hd", 1L, 2LL, 3), "1 2 3");
    EXPECT_EQ(Tools::string_format("no conversion"), "no conversion");
    EXPECT_EQ(Tools::string_format("%d extra ignored", 1, 2), "1 extra ignored");
    EXPECT_EQ(Tools::string_format("%s", std::string(2000, 'x')).size(), 2000u);
    EXPECT_TRUE(m_lines.empty());
}

TEST_F(StringFormat, FallsBackToThePlainTextOnAnyMismatch) {
    const std::string bad[] = {
        "%s",          // text conversion for an int
        "%f",          // number conversion for an int
        "%d %d",       // more conversions than arguments
        "%n",          // never allowed
        "%*d",         // width from the arguments
        "%1$d",        // positional arguments
        "%99999d",     // huge width
        "%.99999d",    // huge precision
        "%",           // unfinished
        "%q",          // unknown conversion
    };
    for (const auto& f : bad) {
        m_lines.clear();
        // The whole format comes back, not a half-filled one: "%d %d" with 42 does not give "42
        // %d".
        EXPECT_EQ(Tools::string_format(f, 42), f);
        EXPECT_EQ(m_lines.size(), 1u) << f;
    }
    // The mismatch the other way round: a text for a number conversion.
    EXPECT_EQ(Tools::string_format("%d", "text"), "%d");
    EXPECT_EQ(Tools::string_format("%s %s", "a"), "%s %s");
}

}  // namespace
