// The design-data reader: round trip through the writer, miss values and damaged files.
#include "zelmoCore/EditorDataManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "tools/lib/EditorDataWriter.h"

namespace {
using Kind = tools::EditorDataWriter::Kind;
using tools::EditorDataWriter;

// A refused write shows as a test failure with the writer's reason, but EXPECT does not stop the
// test, so callers still get whatever is in out.
std::vector<std::uint8_t> bytesOf(const EditorDataWriter& w) {
    std::vector<std::uint8_t> out;
    std::string error;
    EXPECT_TRUE(w.write(out, error)) << error;
    return out;
}

// Two tables: type 4 with an int, a text and a list column; type 9 without columns.
EditorDataWriter sampleWriter() {
    EditorDataWriter w;
    // The reference matters: rows must go into the table that w holds, not into a copy.
    auto& t = w.addTable(4, {Kind::Int, Kind::Text, Kind::IntList});
    // A row is its cells in column order, then its links as type, index, value 1, value 2. The
    // second link here reads back as type 8, index 2, values -3 and 7.
    t.addRow({7, std::string("Swift"), std::vector<int>{10, 3}}, {{9, 1, 50, 0}, {8, 2, -3, 7}});
    t.addRow({-12, std::string("\xe9\xa3\x9e\xe6\x9c\xba"), std::vector<int>{}});
    t.addRow({});  // all defaults
    auto& g = w.addTable(9, {});
    // Links do not depend on columns: this row has no cells but still carries one link.
    g.addRow({}, {{9, 0, 1, 2}});
    return w;
}

// Collects log lines for as long as it lives. The sink holds a pointer to this object, so the
// destructor has to put the previous sink back, or later log calls would write into a dead object.
struct LogCapture {
    std::vector<std::string> lines;
    eng::LogSink previous;
    LogCapture() {
        previous =
            eng::setLogSink([this](eng::LogLevel, std::string_view text) { lines.emplace_back(text); });
    }
    ~LogCapture() { eng::setLogSink(previous); }
};

TEST(EditorDataManager, RoundTripThroughTheWriter) {
    const auto bytes = bytesOf(sampleWriter());
    EditorDataManager m;
    ASSERT_TRUE(m.initGameDataWithData(bytes.data(), bytes.size()));

    EXPECT_EQ(m.getDataCountByType(4), 3);
    EXPECT_EQ(m.getDataCountByType(9), 1);
    EXPECT_EQ(m.getValue<int>(4, 0, 0), 7);
    EXPECT_EQ(m.getValue<int>(4, 1, 0), -12);
    EXPECT_EQ(m.getString(4, 0, 1), "Swift");
    EXPECT_EQ(m.getString(4, 1, 1), "\xe9\xa3\x9e\xe6\x9c\xba");
    EXPECT_EQ(m.getVector<int>(4, 0, 2), (std::vector<int>{10, 3}));
    EXPECT_TRUE(m.getVector<int>(4, 1, 2).empty());
    EXPECT_EQ(m.getValue<int>(4, 2, 0), 0);
    EXPECT_EQ(m.getString(4, 2, 1), "");

    ASSERT_EQ(m.getLinkDataCount(4, 0), 2);
    EXPECT_EQ(m.getLinkDataType(4, 0, 1), 8);
    EXPECT_EQ(m.getLinkDataIndex(4, 0, 1), 2);
    EXPECT_EQ(m.getLinkDataValue1(4, 0, 1), -3);
    EXPECT_EQ(m.getLinkDataValue2(4, 0, 1), 7);
    EXPECT_EQ(m.getLinkDataValue1(4, 0, 0), 50);
    EXPECT_EQ(m.getLinkDataCount(4, 1), 0);
    EXPECT_EQ(m.getLinkDataValue2(9, 0, 0), 2);
}

// A miss looks the same as a stored default: row 2, column 0 of type 4 holds 0, and row 3, which
// does not exist, answers 0 too. Callers who need to tell them apart must ask for the row count.
TEST(EditorDataManager, EveryMissAnswersTheDefault) {
    const auto bytes = bytesOf(sampleWriter());
    EditorDataManager m;
    ASSERT_TRUE(m.initGameDataWithData(bytes.data(), bytes.size()));
    struct Case {
        const char* what;
        int type, row, column;
    };
    // Type 4 has rows 0 to 2 and columns 0 to 2, so 3 is the first miss past either end.
    const Case cases[] = {
        {"negative type", -1, 0, 0},        {"absent type", 5, 0, 0},      {"negative row", 4, -1, 0},
        {"row past the end", 4, 3, 0},      {"negative column", 4, 0, -1}, {"column past the end", 4, 0, 3},
        {"table without columns", 9, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(m.getValue<int>(c.type, c.row, c.column), 0);
        EXPECT_EQ(m.getString(c.type, c.row, c.column), "");
        EXPECT_TRUE(m.getVector<int>(c.type, c.row, c.column).empty());
    }
    EXPECT_EQ(m.getDataCountByType(-1), 0);
    EXPECT_EQ(m.getDataCountByType(5), 0);

    // A cell read as another kind than its column's is a miss.
    EXPECT_EQ(m.getValue<int>(4, 0, 1), 0);
    EXPECT_EQ(m.getValue<int>(4, 0, 2), 0);
    EXPECT_EQ(m.getString(4, 0, 0), "");
    EXPECT_TRUE(m.getVector<int>(4, 0, 0).empty());

    // Links: bad row or index.
    EXPECT_EQ(m.getLinkDataCount(4, 3), 0);
    EXPECT_EQ(m.getLinkDataCount(4, -1), 0);
    EXPECT_EQ(m.getLinkDataCount(5, 0), 0);
    for (int j : {-1, 2, 100}) {
        EXPECT_EQ(m.getLinkDataType(4, 0, j), 0);
        EXPECT_EQ(m.getLinkDataIndex(4, 0, j), 0);
        EXPECT_EQ(m.getLinkDataValue1(4, 0, j), 0);
        EXPECT_EQ(m.getLinkDataValue2(4, 0, j), 0);
    }
    // Row 1 has no links of its own; row 0's must not show through.
    EXPECT_EQ(m.getLinkDataType(4, 1, 0), 0);
}

// Overwrites four bytes, high byte first: 0x7fffffff becomes 7f ff ff ff. The vector is not grown,
// so at + 3 must lie inside it.
void putU32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    b[at] = std::uint8_t(v >> 24);
    b[at + 1] = std::uint8_t(v >> 16);
    b[at + 2] = std::uint8_t(v >> 8);
    b[at + 3] = std::uint8_t(v);
}

// Offsets in the file of sampleWriter(): header 10 bytes, then table type 4: type (10),
// column count (14), kinds (16..18), row count (19), first cell (23).
constexpr std::size_t kRowCountAt = 19;
constexpr std::size_t kTextLengthAt = 27;  // after the int cell of row 0
// 27, plus a two-byte length, plus five letters, gives 34.
constexpr std::size_t kListCountAt = 34;   // after "Swift"

TEST(EditorDataManager, DamagedFilesLogOneLineAndReadAsEmpty) {
    const auto good = bytesOf(sampleWriter());
    // Looks at the low bytes of the text length and the list count. If the sample or the layout
    // changes, the test stops here instead of damaging the wrong bytes.
    ASSERT_EQ(good[kTextLengthAt + 1], 5);  // the offsets above still hold
    ASSERT_EQ(good[kListCountAt + 3], 2);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty file", {}});
    {
        auto b = good;
        b[0] = 'X';
        cases.push_back({"wrong magic", b});
    }
    {
        auto b = good;
        b[5] = 9;
        cases.push_back({"unknown version", b});
    }
    {
        auto b = good;
        // Magic and version stay good, so the refusal has to come from the count.
        putU32(b, 6, 0xffffffffu);
        cases.push_back({"huge table count", b});
    }
    {
        auto b = good;
        putU32(b, kRowCountAt, 0x7fffffffu);
        cases.push_back({"huge row count", b});
    }
    {
        auto b = good;
        // Changes the high byte of the length only: 0x0005 becomes 0xff05, a text of 65285 bytes.
        b[kTextLengthAt] = 0xff;
        cases.push_back({"text longer than the file", b});
    }
    {
        auto b = good;
        // At four bytes a number this list would take 2^32 bytes, a size that wraps to 0 in 32-bit
        // arithmetic.
        putU32(b, kListCountAt, 0x40000000u);
        cases.push_back({"huge list count", b});
    }
    {
        auto b = good;
        b[16] = 7;
        cases.push_back({"unknown cell kind", b});
    }
    {
        auto b = good;
        // Read as a signed 32-bit number this is -2147483648.
        putU32(b, 10, 0x80000000u);
        cases.push_back({"negative table type", b});
    }
    {
        auto b = good;
        // Both tables are still whole, so this shows that the file must end right after the last
        // one.
        b.push_back(0);
        cases.push_back({"trailing byte", b});
    }
    {
        EditorDataWriter w;
        w.addTable(3, {});
        auto first = bytesOf(w);
        // Two tables of type 3: the writer refuses, so patch the count and append a copy.
        std::vector<std::uint8_t> b(first.begin(), first.end());
        // Leaves out the copy's ten header bytes, so the result is one header followed by two
        // equal tables; the next line raises the table count from 1 to 2.
        b.insert(b.end(), first.begin() + 10, first.end());
        putU32(b, 6, 2);
        cases.push_back({"table type given twice", b});
    }
    // Cuts the good file at every length from one byte to one short of whole; length 0 is the
    // empty file above.
    for (std::size_t n = 1; n < good.size(); ++n)
        cases.push_back({"truncated", std::vector<std::uint8_t>(good.begin(), good.begin() + long(n))});

    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " (" + std::to_string(c.bytes.size()) + " bytes)");
        EditorDataManager m;
        // Loads good data first, so the empty answers below prove that a failed load also drops
        // the earlier tables. The log capture starts after this, to count the lines of the failed
        // load alone.
        ASSERT_TRUE(m.initGameDataWithData(good.data(), good.size()));
        LogCapture log;
        EXPECT_FALSE(m.initGameDataWithData(c.bytes.data(), c.bytes.size()));
        EXPECT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(m.getDataCountByType(4), 0);
        EXPECT_EQ(m.getDataCountByType(9), 0);
        EXPECT_EQ(m.getString(4, 0, 1), "");
        EXPECT_EQ(m.getLinkDataCount(4, 0), 0);
    }
}

TEST(EditorDataManager, MissingFileLogsOneLine) {
    EditorDataManager m;
    LogCapture log;
    EXPECT_FALSE(m.initGameDataWithFile("no_such_gamedata.bin"));
    int ours = 0;
    // rfind from position 0 tests for a prefix, and a match adds 1.
    for (const auto& line : log.lines) ours += line.rfind("EditorDataManager:", 0) == 0;
    EXPECT_EQ(ours, 1);
    EXPECT_LE(log.lines.size(), 2u);  // the engine may add its own
    EXPECT_EQ(m.getDataCountByType(0), 0);
}

TEST(EditorDataWriter, ReadsJsonSources) {
    EditorDataWriter w;
    std::string error;
    // A column may be an object or just its kind, and a row may be an object or just its array of
    // cells. Cells left out take defaults, so row 1 reads 0 from its int column.
    ASSERT_TRUE(w.addJson(R"({"tables": [
        {"type": 21, "columns": [{"name": "text", "kind": "text"}, "int", "list"],
         "rows": [{"cells": ["hello", 3, [1, 2]], "links": [[9, 4, 10, 0]]}, {"cells": ["short"]}, ["plain"]]}]})",
                          error))
        << error;
    const auto bytes = bytesOf(w);
    EditorDataManager m;
    ASSERT_TRUE(m.initGameDataWithData(bytes.data(), bytes.size()));
    EXPECT_EQ(m.getDataCountByType(21), 3);
    EXPECT_EQ(m.getString(21, 0, 0), "hello");
    EXPECT_EQ(m.getVector<int>(21, 0, 2), (std::vector<int>{1, 2}));
    EXPECT_EQ(m.getLinkDataIndex(21, 0, 0), 4);
    EXPECT_EQ(m.getString(21, 1, 0), "short");
    EXPECT_EQ(m.getValue<int>(21, 1, 1), 0);
    EXPECT_EQ(m.getString(21, 2, 0), "plain");
}

TEST(EditorDataWriter, RefusesBadSources) {
    const char* sources[] = {
        "{",                                                                // not JSON
        R"({"columns": []})",                                               // no type
        R"({"type": 1, "columns": ["float"]})",                             // unknown kind
        R"({"type": 1, "columns": ["int"], "rows": [{"cells": ["x"]}]})",   // text in an int column
        R"({"type": 1, "columns": ["int"], "rows": [{"cells": [1, 2]}]})",  // more cells than columns
        R"({"type": 1, "columns": ["list"], "rows": [{"cells": [[1, "a"]]}]})",
        R"({"type": 1, "columns": [], "rows": [{"links": [[9, 1, 2]]}]})",  // short link
    };
    for (const char* src : sources) {
        SCOPED_TRACE(src);
        EditorDataWriter w;
        std::string error;
        EXPECT_FALSE(w.addJson(src, error));
        EXPECT_FALSE(error.empty());
    }
    // addTable takes the repeated type without a report; the refusal comes from write.
    EditorDataWriter twice;
    twice.addTable(2, {});
    twice.addTable(2, {});
    std::vector<std::uint8_t> out;
    std::string error;
    EXPECT_FALSE(twice.write(out, error));
}

}  // namespace
