// The social-login profile: a table of texts, valid and not, and what each leaves in the
// three fields.
#include "shell/FBRole.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Parses profile texts with FBRole and compares the name, id and picture address it ends up with.
// Each row holds a label for failure messages, the text and the three expected fields; the tests
// after the table cover a null text, a repeated parse, an embedded zero and extreme nesting.
struct Case {
    const char* what;
    const char* text;
    const char* name;
    const char* id;
    const char* picture;
};

// A field that is missing or of the wrong type stays empty without spoiling the others: a picture
// of 7 still leaves the name "D". A text that is not valid JSON as a whole leaves all three empty,
// even when a good name comes before the error.
const Case kCases[] = {
    {"full profile", R"({"name":"Ann","id":"123","picture":{"data":{"url":"https://p/a.png"}}})", "Ann",
     "123", "https://p/a.png"},
    {"picture as text", R"({"name":"Bo","id":"9","picture":"https://p/b.png"})", "Bo", "9",
     "https://p/b.png"},
    {"picture without data", R"({"name":"C","id":"1","picture":{}})", "C", "1", ""},
    {"data without url", R"({"name":"C","id":"1","picture":{"data":{}}})", "C", "1", ""},
    {"data not an object", R"({"name":"C","picture":{"data":"https://x"}})", "C", "", ""},
    {"url not a text", R"({"picture":{"data":{"url":5}}})", "", "", ""},
    {"picture a number", R"({"name":"D","picture":7})", "D", "", ""},
    {"id as number", R"({"name":"E","id":123})", "E", "", ""},
    {"name null", R"({"name":null,"id":"4"})", "", "4", ""},
    {"missing fields", R"({"other":true})", "", "", ""},
    {"empty object", "{}", "", "", ""},
    {"empty text", "", "", "", ""},
    {"array", R"(["name","id"])", "", "", ""},
    {"string root", R"("Ann")", "", "", ""},
    {"invalid json", R"({"name":"Ann",)", "", "", ""},
    {"trailing comma", R"({"name":"Ann",})", "", "", ""},
    {"comment", R"({"name":"Ann"} // me)", "", "", ""},
    {"two roots", R"({"name":"A"}{"name":"B"})", "", "", ""},
    {"first of duplicates", R"({"name":"first","name":"second"})", "first", "", ""},
    {"unicode", R"({"name":"J\u00f6rg \u2708"})", "J\xc3\xb6rg \xe2\x9c\x88", "", ""},
    {"deep nesting elsewhere",
     R"({"name":"N","x":[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]})",
     "N", "", ""},
};

TEST(FBRoleTest, ProfileTexts) {
    for (const auto& c : kCases) {
        const FBRole role(c.text);
        EXPECT_EQ(role.name, c.name) << c.what;
        EXPECT_EQ(role.id, c.id) << c.what;
        EXPECT_EQ(role.pictureUrl, c.picture) << c.what;
    }
}

TEST(FBRoleTest, NullTextLeavesAnEmptyProfile) {
    // The cast gives the null the same pointer type as the table's texts.
    const FBRole role(static_cast<const char*>(nullptr));
    EXPECT_TRUE(role.name.empty() && role.id.empty() && role.pictureUrl.empty());
}

TEST(FBRoleTest, ASecondParseKeepsWhatItDoesNotFind) {
    FBRole role(R"({"name":"Ann","id":"1","picture":"p"})");
    // Only the id is present, so it alone is replaced; the invalid text further down changes
    // nothing.
    role.praseJson(R"({"id":"2"})");
    EXPECT_EQ(role.name, "Ann");
    EXPECT_EQ(role.id, "2");
    EXPECT_EQ(role.pictureUrl, "p");
    role.praseJson("not json");
    EXPECT_EQ(role.id, "2");
}

TEST(FBRoleTest, EmbeddedZeroInATextIsKept) {
    const FBRole role(R"({"name":"a\u0000b"})");
    // The length is given because a string built from the literal alone would end at the zero and
    // hold just "a".
    EXPECT_EQ(role.name, std::string("a\0b", 3));
}

TEST(FBRoleTest, VeryDeepNestingIsNoCrash) {
    // The brackets balance, so the text is valid JSON; a parser that recursed once per level could
    // exhaust the stack on it.
    const std::string deep =
        "{\"name\":\"x\",\"d\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    const FBRole role(deep);
    EXPECT_EQ(role.name, "x");
}

}  // namespace
