// The one JSON parse: whole documents only, the depth and size limits, one error form, and the
// readers that once stopped at the end of the first document now refusing what follows it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zelmoCore/JsonData.h"
#include "zelmoCore/ui/TeachDataManager.h"
#include "zelmoCore/ui/UILayoutReader.h"

namespace {

// Texts go through zelmo_json::parseText, which must accept one whole document within the limits
// and refuse anything else with a reason, and then through the teach and form readers, which must
// refuse trailing bytes too. This helper makes the depth cases: nested(2) gives "[[]]", so the
// depth equals the argument.
std::string nested(int levels) {
    return std::string(static_cast<size_t>(levels), '[') + std::string(static_cast<size_t>(levels), ']');
}

TEST(JsonEntry, WholeDocumentsWithinTheLimits) {
    // Each why is a fragment to look for in the reason. The offsets count from 0: {"a":1} takes
    // bytes 0 to 6, so whatever follows it is reported at byte 7. The NUL row passes the length 8
    // explicitly, since a string built from the bare literal would stop before the NUL.
    const struct {
        const char* what;
        std::string text;
        const char* why;  // nullptr: read
    } cases[] = {
        {"object", R"({"a":1})", nullptr},
        {"array root", "[1,2]", nullptr},
        {"whitespace after", "{\"a\":1} \r\n\t", nullptr},
        {"a second document", R"({"a":1}{"b":2})", "not JSON at byte 7: "},
        {"a byte after", R"({"a":1}x)", "not JSON at byte 7: "},
        {"a NUL after", std::string("{\"a\":1}\0", 8), "not JSON at byte 7: "},
        {"cut short", R"({"a":)", "not JSON at byte 5: "},
        {"empty", "", "not JSON at byte 0: "},
        {"as deep as allowed", nested(zelmo_json::kMaxDepth), nullptr},
        {"deeper", nested(zelmo_json::kMaxDepth + 1), "nested deeper than"},
        {"longer than allowed", "[" + std::string(zelmo_json::kMaxTextSize, ' ') + "]",
         "not JSON at byte 0: longer than"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        rapidjson::Document doc;
        // Starts as an object, so that finding null after a refusal shows that parseText cleared
        // it.
        doc.SetObject();
        std::string why;
        EXPECT_EQ(zelmo_json::parseText(doc, c.text, why), c.why == nullptr);
        if (c.why) {
            EXPECT_NE(why.find(c.why), std::string::npos) << why;
            EXPECT_TRUE(doc.IsNull()) << "a refused text leaves no document";
        } else {
            EXPECT_EQ(why, "");
        }
    }
    rapidjson::Document doc;
    std::string why;
    ASSERT_TRUE(zelmo_json::parseText(doc, R"({"name":"Ann","list":[1,2.5,"x"]})", why));
    EXPECT_STREQ(doc["name"].GetString(), "Ann");
    EXPECT_EQ(doc["list"].Size(), 3u);
    EXPECT_DOUBLE_EQ(doc["list"][1].GetDouble(), 2.5);
}

TEST(JsonEntry, ReadersRefuseBytesAfterTheDocument) {
    // An otherwise acceptable file with an empty list, so the appended bytes are the only cause
    // for refusal.
    const std::string teach = R"({"format":"mordavel-teach","version":1,"tutorials":[]})";
    std::vector<TeachDataManager::Tutorial> tutorials;
    std::string why;
    EXPECT_TRUE(TeachDataManager::parse(teach, tutorials, why)) << why;
    EXPECT_FALSE(TeachDataManager::parse(teach + "garbage", tutorials, why));
    EXPECT_NE(why.find("not JSON at byte"), std::string::npos) << why;

    const std::string form = R"({"format":"mordavel-uiform","version":1,"layouts":[]})";
    UILayoutReader::FormFile forms;
    EXPECT_TRUE(UILayoutReader::readFormFile(form, forms));
    // The appended text is valid JSON by itself; a reader that stopped after the first document
    // would not notice it.
    EXPECT_FALSE(UILayoutReader::readFormFile(form + "{}", forms));
}

}  // namespace
