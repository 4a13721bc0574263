/*
 * GoogleTest cases for the plist reader and writer, the Value type they produce, and the base64
 * and inflate helpers. Plist text goes through eng::plist::parseDictionary, either directly,
 * through the parse() helper or by way of FileUtils, and the resulting ValueMap is compared with
 * expected Values. Refused input is checked from two sides: the result must be empty and a
 * captured log must hold a message. Codec cases call the decoders on raw bytes, with compressed()
 * making the packed input through zlib. FileUtils is a shared singleton, so the test that uses it
 * destroys the instance before and after.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/Codec.h"
#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PlistReader.h"
#include "support/SvcTestUtil.h"

namespace {

using eng::Value;
using eng::ValueMap;
using eng::ValueVector;

// The raw string opens directly with the XML declaration because XML allows nothing, not even a
// newline, before it. The sample mixes nested containers, an escaped ampersand, both booleans, an
// integer beyond 32 bits, base64 data and an empty string. The file test writes this same text to
// disk.
const char* kShapes = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>shapes</key>
  <array>
    <dict>
      <key>src</key><string>bullet_01.png</string>
      <key>shape</key>
      <dict>
        <key>type</key><integer>0</integer>
        <key>width_half</key><real>4.5</real>
        <key>height_half</key><real>12</real>
      </dict>
    </dict>
    <dict>
      <key>src</key><string>laser &amp; co</string>
      <key>shape</key><dict><key>type</key><integer>1</integer></dict>
    </dict>
  </array>
  <key>enabled</key><true/>
  <key>hidden</key><false/>
  <key>big</key><integer>8589934592</integer>
  <key>blob</key><data>aGVsbG8=</data>
  <key>empty</key><string></string>
</dict>
</plist>
)";

// Drops the success flag, so a failure shows up here only as an empty map. Tests that need the
// flag call parseDictionary themselves. The name "test" is what the malformed-text test later
// looks for in the log.
ValueMap parse(const std::string& text) {
    ValueMap m;
    eng::plist::parseDictionary(text.data(), text.size(), m, "test");
    return m;
}

TEST(Plist, ReadsEveryKindOfValue) {
    const ValueMap m = parse(kShapes);
    const ValueVector& shapes = m.at("shapes").asValueVector();
    // ASSERT rather than EXPECT, since the lines below index elements 0 and 1 and must not run on
    // a shorter vector.
    ASSERT_EQ(shapes.size(), 2u);
    const ValueMap& first = shapes[0].asValueMap();
    EXPECT_EQ(first.at("src").asString(), "bullet_01.png");
    const ValueMap& shape = first.at("shape").asValueMap();
    EXPECT_EQ(shape.at("type").asInt(), 0);
    EXPECT_FLOAT_EQ(shape.at("width_half").asFloat(), 4.5f);
    EXPECT_FLOAT_EQ(shape.at("height_half").asFloat(), 12.f);
    EXPECT_EQ(shapes[1].asValueMap().at("src").asString(), "laser & co");
    EXPECT_TRUE(m.at("enabled").asBool());
    EXPECT_FALSE(m.at("hidden").asBool());
    // 8589934592 is 2 to the power 33, so a reader that cut it to 32 bits would give 0.
    EXPECT_EQ(m.at("big").asInt64(), 8589934592LL);
    // Data elements arrive already decoded: aGVsbG8= becomes the five characters of hello.
    EXPECT_EQ(m.at("blob").asString(), "hello");
    EXPECT_EQ(m.at("empty").asString(), "");
}

TEST(Plist, MalformedTextGivesAnEmptyMapAndALogLine) {
    const std::string whole = kShapes;
    // The 200 opened arrays are all closed again, so the text is well formed and nesting depth is
    // the only reason left to refuse it.
    std::string deep = "<plist><dict><key>a</key>";
    for (int i = 0; i < 200; ++i) deep += "<array>";
    for (int i = 0; i < 200; ++i) deep += "</array>";
    deep += "</dict></plist>";
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"truncated", whole.substr(0, whole.size() / 2)},
        {"cut after a key", "<plist><dict><key>a</key></dict></plist>"},
        {"not xml", "just some words"},
        {"empty", ""},
        {"root is an array", "<plist><array><integer>1</integer></array></plist>"},
        {"value without key", "<plist><dict><string>x</string></dict></plist>"},
        {"unknown element", "<plist><dict><key>a</key><blob/></dict></plist>"},
        {"integer that is not a number", "<plist><dict><key>a</key><integer>ten</integer></dict></plist>"},
        {"data that is not base64", "<plist><dict><key>a</key><data>!!</data></dict></plist>"},
        {"nested too deep", deep},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case keeps a message logged by one case from satisfying the check
        // of the next.
        svctest::LogCapture log;
        EXPECT_TRUE(parse(c.text).empty());
        EXPECT_TRUE(log.contains("plist test")) << log.all();
    }
}

TEST(Plist, FilesThroughFileUtilsAndWrittenBack) {
    svctest::TempDir dir;
    // Drops any instance left by earlier code, so the search paths set below belong to this test
    // alone.
    eng::FileUtils::destroyInstance();
    auto* f = eng::FileUtils::getInstance();
    f->setSearchPaths({dir.path()});
    svctest::writeFile(dir.file("shapes.plist"), kShapes);
    svctest::writeFile(dir.file("list.plist"), "<plist><array><string>a</string><integer>2</integer></array></plist>");

    ValueMap m = f->getValueMapFromFile("shapes.plist");
    EXPECT_EQ(m.at("shapes").asValueVector().size(), 2u);
    ValueVector v = f->getValueVectorFromFile("list.plist");
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[1].asInt(), 2);

    // The capture starts after the two good reads, so the message has to come from the missing
    // file.
    svctest::LogCapture log;
    EXPECT_TRUE(f->getValueMapFromFile("missing.plist").empty());
    EXPECT_TRUE(log.contains("missing.plist")) << log.all();

    // 3.25 has an exact binary form, so the equality check after the round trip needs no
    // tolerance. The second string holds the five characters for which XML predefines entities, so
    // the writer has to escape where needed and the reader has to undo it.
    m["pi"] = Value(3.25);
    m["name"] = Value("<&>\"'");
    ASSERT_TRUE(f->writeValueMapToFile(m, dir.file("out.plist")));
    // Compares the whole map, including the nested shapes and the 64-bit integer, not just the two
    // entries added above.
    EXPECT_EQ(f->getValueMapFromFile("out.plist"), m);
    eng::FileUtils::destroyInstance();
}

// A parser that trimmed text would fold the four blank keys into one and keep only "crlf". The
// text also checks that a commented-out key is skipped, CDATA markup stays literal, and a date is
// kept as its text.
TEST(Plist, WhitespaceOnlyTextIsKeptAsWritten) {
    // Blank keys beside each other and beside a real "" key, as independent writers make them.
    const std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n"
        "\t<key> </key>\n\t<string>one space</string>\n"
        "\t<key></key>\n\t<string>\n</string>\n"
        "\t<key>  </key>\n\t<string>\t </string>\n"
        "\t<key>\r\n</key>\n\t<string>crlf</string>\n"
        "\t<!-- <key> </key> -->\n"
        "\t<key>cdata</key>\n\t<string><![CDATA[<key> </key>]]></string>\n"
        "\t<key>list</key>\n\t<array><string> </string><string/></array>\n"
        "\t<key>when</key>\n\t<date>2024-02-29T23:59:59Z</date>\n"
        "</dict>\n</plist>\n";
    ValueMap m;
    ASSERT_TRUE(eng::plist::parseDictionary(text.data(), text.size(), m, "test"));
    // The key written as \r\n is expected as \n, because XML parsers normalise line endings. The
    // self-closing string in the list gives "", just as an empty pair of tags would.
    const ValueMap expected = {
        {" ", Value("one space")},
        {"", Value("\n")},
        {"  ", Value("\t ")},
        {"\n", Value("crlf")},
        {"cdata", Value("<key> </key>")},
        {"list", Value(ValueVector{Value(" "), Value("")})},
        {"when", Value("2024-02-29T23:59:59Z")},
    };
    EXPECT_EQ(m, expected);
}

// A duplicate is not an error: with 1 and then 2 under the same key, parsing goes on, 2 wins and
// the log names the key.
TEST(Plist, ARepeatedKeyKeepsTheLastValueWithAWarning) {
    svctest::LogCapture log;
    const ValueMap m =
        parse("<plist><dict><key>a</key><integer>1</integer><key>a</key><integer>2</integer></dict></plist>");
    EXPECT_EQ(m, (ValueMap{{"a", Value(2)}}));
    EXPECT_TRUE(log.contains("\"a\" appears again")) << log.all();
}

// The integer rows sit on the edges of the ranges: 2147483648 is one above the 32-bit maximum and
// must become a 64-bit Value, while 9223372036854775808 is one above the 64-bit maximum and is
// refused. Surrounding blanks are accepted, but text left over after the number is not, so "12abc"
// and "1 2" fail. Hexadecimal forms are refused as well, although strtod would read 0x1p3 as 8.
TEST(Plist, NumbersMustBeWhole) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* element;
        const char* text;
        bool ok;
        Value value;
        const char* line;  // when refused
    } cases[] = {
        {"integer", "12", true, Value(12), nullptr},
        {"integer", " -7\n", true, Value(-7), nullptr},
        {"integer", "+5", true, Value(5), nullptr},
        {"integer", "2147483648", true, Value(int64_t{2147483648}), nullptr},
        {"integer", "-2147483649", true, Value(int64_t{-2147483649}), nullptr},
        {"integer", "9223372036854775807", true, Value(std::numeric_limits<int64_t>::max()), nullptr},
        {"integer", "-9223372036854775808", true, Value(std::numeric_limits<int64_t>::min()), nullptr},
        {"integer", "9223372036854775808", false, {}, "out of the 64-bit range"},
        {"integer", "18446744073709551615", false, {}, "out of the 64-bit range"},
        {"integer", "-9223372036854775809", false, {}, "out of the 64-bit range"},
        {"integer", "12abc", false, {}, "integer is not a whole number"},
        {"integer", "0x1F", false, {}, "integer is not a whole number"},
        {"integer", "1.0", false, {}, "integer is not a whole number"},
        {"integer", "1 2", false, {}, "integer is not a whole number"},
        {"integer", "-", false, {}, "integer is not a whole number"},
        {"integer", "", false, {}, "integer is not a whole number"},
        {"real", "1.5", true, Value(1.5), nullptr},
        {"real", " -2.5e-07 ", true, Value(-2.5e-07), nullptr},
        {"real", "1E+300", true, Value(1e300), nullptr},
        {"real", "3", true, Value(3.0), nullptr},
        {"real", "inf", true, Value(inf), nullptr},
        {"real", "-inf", true, Value(-inf), nullptr},
        {"real", "1.5x", false, {}, "real is not a number"},
        {"real", "0x1p3", false, {}, "real is not a number"},
        {"real", "1e", false, {}, "real is not a number"},
        {"real", "", false, {}, "real is not a number"},
    };
    for (const auto& c : cases) {
        // The second key shows what happens after the number: it must be read when the number is
        // good, and must be missing along with everything else when the number is refused.
        const std::string text = std::string("<plist><dict><key>n</key><") + c.element + ">" + c.text + "</" +
                                 c.element + "><key>after</key><true/></dict></plist>";
        SCOPED_TRACE(text);
        svctest::LogCapture log;
        ValueMap m;
        EXPECT_EQ(eng::plist::parseDictionary(text.data(), text.size(), m, "test"), c.ok);
        if (c.ok) {
            ASSERT_EQ(m.count("n"), 1u);
            // The type is checked separately from the value, so that a real written as "3" has to
            // stay a double and not turn into an integer.
            EXPECT_EQ(m.at("n").getType(), c.value.getType());
            EXPECT_EQ(m.at("n"), c.value);
            EXPECT_TRUE(m.at("after").asBool());
        } else {
            EXPECT_TRUE(m.empty());
            EXPECT_TRUE(log.contains(c.line)) << log.all();
        }
    }
    // nan is a real too, though it equals nothing.
    const ValueMap m = parse("<plist><dict><key>n</key><real>nan</real></dict></plist>");
    EXPECT_TRUE(std::isnan(m.at("n").asDouble()));
}

// Conversions never fail, they fall back. Fractions are cut toward zero (-3.75 gives -3), 1e30 is
// clamped to the largest int, and "42px" yields its leading 42. The strings "0", "false" and ""
// count as false, while an empty Value or a container gives zero, false and "".
TEST(Value, ScalarsConvert) {
    const struct {
        Value v;
        int i;
        float f;
        bool b;
        const char* s;
    } cases[] = {
        {Value(12), 12, 12.f, true, "12"},
        {Value(-3.75f), -3, -3.75f, true, "-3.75"},
        {Value(0.5), 0, 0.5f, true, "0.5"},
        {Value(true), 1, 1.f, true, "true"},
        {Value(false), 0, 0.f, false, "false"},
        {Value("42px"), 42, 42.f, true, "42px"},
        {Value("0"), 0, 0.f, false, "0"},
        {Value("false"), 0, 0.f, false, "false"},
        {Value(""), 0, 0.f, false, ""},
        {Value(1e30), 2147483647, 1e30f, true, "1e+30"},
        {Value(), 0, 0.f, false, ""},
        {Value(ValueVector{Value(1)}), 0, 0.f, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.v.getDescription());
        EXPECT_EQ(c.v.asInt(), c.i);
        EXPECT_FLOAT_EQ(c.v.asFloat(), c.f);
        EXPECT_EQ(c.v.asBool(), c.b);
        EXPECT_EQ(c.v.asString(), c.s);
    }
}

TEST(Value, ContainersCopyDeeplyAndSurviveSelfAssignment) {
    Value root(ValueMap{{"list", Value(ValueVector{Value(1), Value("two")})}});
    Value copy = root;
    // Adding to the copy's nested list must leave the root's list at two elements, which a shared
    // container would not.
    copy.asValueMap()["list"].asValueVector().push_back(Value(3));
    EXPECT_EQ(root.asValueMap().at("list").asValueVector().size(), 2u);
    EXPECT_EQ(copy.asValueMap().at("list").asValueVector().size(), 3u);
    // Assigning a value its own child must not free the child first.
    copy = copy.asValueMap().at("list");
    // Three elements with "two" still in place show that the child's contents outlived the map
    // that held them.
    EXPECT_EQ(copy.asValueVector().size(), 3u);
    EXPECT_EQ(copy.asValueVector()[1].asString(), "two");
    EXPECT_TRUE(Value(5).asValueMap().empty());
}

// Padding may be left out and line breaks are skipped, but surplus padding, a lone character (6
// bits, less than a byte) and text after the padding are refused. The last row gives an explicit
// length of 4 because its bytes begin with a zero, which would otherwise end the string at once.
TEST(Codec, Base64) {
    const struct {
        const char* in;
        bool ok;
        std::string out;
    } cases[] = {
        {"aGVsbG8=", true, "hello"}, {"aGVsbG8", true, "hello"},       {"aGVs\nbG8h", true, "hell" "o!"},
        {"", true, ""},              {"aGVsbG8===", false, ""},        {"a", false, ""},
        {"aG*s", false, ""},         {"aGVsbG8=x", false, ""},          {"AAEC/w==", true, std::string("\0\1\2\xff", 4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        std::vector<unsigned char> out;
        EXPECT_EQ(eng::base64Decode(c.in, out), c.ok);
        // Also runs for refused input, where the expected text is "", so a failed decode must
        // leave no partial bytes behind.
        EXPECT_EQ(std::string(out.begin(), out.end()), c.out);
    }
}

// Packs text in a single deflate call, which works because the buffer is sized from deflateBound.
// Window bits of 15 give a zlib wrapper, and adding 16 to make 31 gives a gzip one.
std::vector<unsigned char> compressed(const std::string& text, bool gzip) {
    // Zeroing the stream leaves the allocator fields null, which tells zlib to use its default
    // allocation functions.
    z_stream zs{};
    deflateInit2(&zs, 9, Z_DEFLATED, gzip ? 31 : 15, 8, Z_DEFAULT_STRATEGY);
    std::vector<unsigned char> out(deflateBound(&zs, text.size()) + 32);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    zs.avail_in = static_cast<uInt>(text.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    deflate(&zs, Z_FINISH);
    // total_out is the real packed length, so the unused tail of the buffer is cut off before the
    // bytes are returned.
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

TEST(Codec, InflateZlibAndGzipWithLimits) {
    std::string text;
    // The pattern repeats every 37 items and comes to 33645 bytes in all.
    for (int i = 0; i < 5000; ++i) text += "tile" + std::to_string(i % 37) + ",";
    // No flag tells inflateBytes which wrapper it is given, so it has to recognise both by itself.
    for (bool gzip : {false, true}) {
        SCOPED_TRACE(gzip ? "gzip" : "zlib");
        const auto packed = compressed(text, gzip);
        std::vector<unsigned char> out;
        ASSERT_TRUE(eng::inflateBytes(packed.data(), packed.size(), out));
        EXPECT_EQ(std::string(out.begin(), out.end()), text);
        // out still holds the first result here, so getting exactly text.size() bytes also shows
        // that output is replaced, not appended.
        ASSERT_TRUE(eng::inflateBytes(packed.data(), packed.size(), out, text.size()));
        EXPECT_EQ(out.size(), text.size());

        // Half a stream can yield some valid bytes before it runs out, yet the call must fail and
        // also clear what the earlier success left in out.
        EXPECT_FALSE(eng::inflateBytes(packed.data(), packed.size() / 2, out));
        EXPECT_TRUE(out.empty());
        // The last argument caps the output. At 33644 it is one byte short of the text, so the
        // call must refuse instead of returning a cut-off result.
        EXPECT_FALSE(eng::inflateBytes(packed.data(), packed.size(), out, 0, text.size() - 1));
        EXPECT_TRUE(out.empty());
    }
    // These bytes start with neither a zlib nor a gzip header. Empty input is refused too, rather
    // than treated as an empty result.
    const unsigned char junk[] = {1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<unsigned char> out;
    EXPECT_FALSE(eng::inflateBytes(junk, sizeof junk, out));
    EXPECT_FALSE(eng::inflateBytes(nullptr, 0, out));
}

}  // namespace
