/*
 * Checks a reader of big-endian binary data, both over a buffer that belongs to the caller and
 * over a file it loads itself. Most tests are tables of small byte strings, and they compare the
 * position after a call as well as the value, since a wrong position would spoil whatever is read
 * next. A number that does not fit reads as 0 and moves nothing, while skips stop at the ends of
 * the data.
 */
#include "data/DataInputStreamEx.h"

#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// A reader over a copy of the bytes; the copy outlives the reader.
struct Buffer {
    explicit Buffer(Bytes b) : bytes(std::move(b)), in(reinterpret_cast<char*>(bytes.data()), int(bytes.size())) {}
    // Must stay declared before the reader: members are initialised in declaration order, and the
    // reader is given the address of these bytes.
    Bytes bytes;
    zelmo::DataInputStreamEx in;
};

TEST(DataInputStreamEx, FixedWidthReads) {
    struct Case {
        Bytes bytes;
        std::function<long long(zelmo::DataInputStreamEx&)> read;
        long long value;
        int pos;
    };
    // Only the byte 1 is true; 2 and 255 are false. A single byte is unsigned, so 0xFF gives 255,
    // while shorts and ints are signed, so 0xFF 0xFF gives -1.
    const Case cases[] = {
        {{0x01}, [](auto& s) { return s.readBoolean(); }, 1, 1},
        {{0x02}, [](auto& s) { return s.readBoolean(); }, 0, 1},
        {{0xFF}, [](auto& s) { return s.readBoolean(); }, 0, 1},
        {{0xFF}, [](auto& s) { return s.readByte(); }, 255, 1},
        {{0xFF, 0xFF}, [](auto& s) { return s.readShort(); }, -1, 2},
        {{0x80, 0x00}, [](auto& s) { return s.readShort(); }, -32768, 2},
        {{0x7F, 0xFF}, [](auto& s) { return s.readShort(); }, 32767, 2},
        {{0xFF, 0xFF, 0xFF, 0xFE}, [](auto& s) { return s.readInt(); }, -2, 4},
        {{0x12, 0x34, 0x56, 0x78}, [](auto& s) { return s.readInt(); }, 0x12345678, 4},
        // Past the end: 0 and no move.
        {{}, [](auto& s) { return s.readByte(); }, 0, 0},
        {{}, [](auto& s) { return s.readBoolean(); }, 0, 0},
        {{0x7F}, [](auto& s) { return s.readShort(); }, 0, 0},
        {{0x7F, 0x01, 0x02}, [](auto& s) { return s.readInt(); }, 0, 0},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        Buffer b(cases[i].bytes);
        EXPECT_EQ(cases[i].read(b.in), cases[i].value) << "case " << i;
        EXPECT_EQ(b.in.getCurPos(), cases[i].pos) << "case " << i;
    }
}

TEST(DataInputStreamEx, Texts) {
    struct Case {
        Bytes bytes;
        std::string text;
        int pos;
    };
    // A text is a signed two-byte length followed by that many bytes, so "abc" ends at 2 + 3 = 5.
    // The length counts bytes and not characters: 0xC3 0xA9 is one character with length 2. A zero
    // byte does not end the text.
    const Case cases[] = {
        {{0x00, 0x00}, "", 2},
        {{0x00, 0x03, 'a', 'b', 'c'}, "abc", 5},
        {{0x00, 0x03, 'a', 0x00, 'c', 'x'}, std::string("a\0c", 3), 5},
        {{0x00, 0x03, 'a', 'b'}, "", 2},          // runs past the end: only the length is consumed
        {{0xFF, 0xFF, 'a', 'b'}, "", 2},          // negative length reads nothing
        {{0x80, 0x00, 'a'}, "", 2},
        {{0x00}, "", 0},                          // no room for the length
        {{0x00, 0x02, 0xC3, 0xA9}, "\xC3\xA9", 4},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        Buffer b(cases[i].bytes);
        EXPECT_EQ(b.in.readUTF(), cases[i].text) << "case " << i;
        EXPECT_EQ(b.in.getCurPos(), cases[i].pos) << "case " << i;
    }
}

TEST(DataInputStreamEx, SkipsStayInsideTheData) {
    struct Case {
        Bytes bytes;
        int start;
        std::function<void(zelmo::DataInputStreamEx&)> move;
        int pos;
    };
    const Bytes ten(10, 0);
    // Targets are clamped to 0..10 here, and the two extreme skips check that adding to position 4
    // does not wrap around. skipUTF moves by the signed length plus 2, even when that leads
    // backwards: from position 2, a length of -32768 ends at 0.
    const Case cases[] = {
        {ten, 4, [](auto& s) { s.skip(-10); }, 0},
        {ten, 4, [](auto& s) { s.skip(3); }, 7},
        {ten, 4, [](auto& s) { s.skip(100); }, 10},
        {ten, 4, [](auto& s) { s.skip(-2147483647 - 1); }, 0},
        {ten, 4, [](auto& s) { s.skip(2147483647); }, 10},
        {{0xFF, 0xFF, 0, 0}, 0, [](auto& s) { s.skipUTF(); }, 1},  // length -1 plus 2
        {{0x00, 0x02, 'a', 'b', 'c'}, 0, [](auto& s) { s.skipUTF(); }, 4},
        {{0x7F, 0xFF, 'a'}, 0, [](auto& s) { s.skipUTF(); }, 3},
        {{0x00, 0x00, 0x80, 0x00}, 2, [](auto& s) { s.skipUTF(); }, 0},
        {{0x00}, 0, [](auto& s) { s.skipUTF(); }, 1},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        Buffer b(cases[i].bytes);
        // A new reader stands at 0, so this skip puts it at the start position of the case.
        b.in.skip(cases[i].start);
        cases[i].move(b.in);
        EXPECT_EQ(b.in.getCurPos(), cases[i].pos) << "case " << i;
    }
}

TEST(DataInputStreamEx, ReadCopiesOnlyWhenAllBytesAreThere) {
    Buffer b({1, 2, 3, 4, 5});
    // The 9s show which bytes were written: a refused read leaves out[0] at 9, and a read of five
    // leaves out[5] at 9.
    unsigned char out[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    b.in.read(out, 8);
    EXPECT_EQ(b.in.getCurPos(), 0);
    EXPECT_EQ(out[0], 9);
    EXPECT_FALSE(b.in.isEnd());
    // A negative count is refused like one that is too large, with no move.
    b.in.read(out, -1);
    EXPECT_EQ(b.in.getCurPos(), 0);
    b.in.read(out, 5);
    EXPECT_EQ(b.in.getCurPos(), 5);
    EXPECT_EQ(out[4], 5);
    EXPECT_EQ(out[5], 9);
    EXPECT_TRUE(b.in.isEnd());
}

TEST(DataInputStreamEx, ClosedReaderReadsZerosAndMovesNothing) {
    Buffer b({0x00, 0x00, 0x00, 0x2A, 0x00, 0x01, 'x', 0x01});
    // Moves off 0 first, so that a position kept by close can be told from one set back to the
    // start. An open reader would give 0x00002A00 here, so the 0 from readInt is due to close.
    b.in.skip(1);
    b.in.close();
    EXPECT_EQ(b.in.readInt(), 0);
    EXPECT_EQ(b.in.readShort(), 0);
    EXPECT_EQ(b.in.readByte(), 0);
    EXPECT_FALSE(b.in.readBoolean());
    EXPECT_EQ(b.in.readUTF(), "");
    b.in.skip(2);
    b.in.skip(-1);
    b.in.skipUTF();
    unsigned char out = 7;
    b.in.read(&out, 1);
    EXPECT_EQ(out, 7);
    EXPECT_EQ(b.in.getCurPos(), 1);
    b.in.close();
    // The caller's buffer is untouched by close and destruction.
    EXPECT_EQ(b.bytes, (Bytes{0x00, 0x00, 0x00, 0x2A, 0x00, 0x01, 'x', 0x01}));
}

TEST(DataInputStreamEx, ReadsAFileWholeAndAMissingOneAsEmpty) {
    // Files are found through the search paths, as packaged files are.
    const auto dir = std::filesystem::temp_directory_path();
    eng::FileUtils::getInstance()->addSearchPath(dir.string(), true);
    const auto path = dir / "dataInputStreamEx_test.bin";
    const char* name = "dataInputStreamEx_test.bin";
    {
        // The inner block closes the stream, which writes out its buffer before the reader opens
        // the file.
        std::ofstream f(path, std::ios::binary);
        const char bytes[] = {0x00, 0x00, 0x01, 0x00, 0x00, 0x02, 'h', 'i'};
        f.write(bytes, sizeof bytes);
    }
    {
        zelmo::DataInputStreamEx in(name);
        EXPECT_EQ(in.getSize(), 8);
        // The bytes 00 00 01 00 make 256. With the length 00 02 and "hi" that uses 4 + 2 + 2 = 8
        // bytes, the whole file.
        EXPECT_EQ(in.readInt(), 256);
        EXPECT_EQ(in.readUTF(), "hi");
        EXPECT_TRUE(in.isEnd());
        in.close();
        EXPECT_EQ(in.readInt(), 0);
    }  // destruction after close releases nothing twice
    {
        zelmo::DataInputStreamEx in(name);
        EXPECT_EQ(in.readInt(), 256);
    }  // destruction without close releases the bytes
    std::filesystem::remove(path);

    // A file that cannot be found acts as an empty one, so callers see size 0 and zeros instead of
    // a failure.
    zelmo::DataInputStreamEx missing("no/such/file.bin");
    EXPECT_EQ(missing.getSize(), 0);
    EXPECT_EQ(missing.readInt(), 0);
    EXPECT_EQ(missing.readUTF(), "");
    EXPECT_EQ(missing.getCurPos(), 0);
}

// A refused read returns 0, the same as a stored 0. Only the overrun flag tells them apart, and a
// read that ends exactly at the last byte does not set it.
TEST(DataInputStreamEx, ReportsAnOverrun) {
    Buffer b({0x00, 0x01});
    EXPECT_EQ(b.in.readShort(), 1);
    EXPECT_FALSE(b.in.hasOverrun());
    EXPECT_EQ(b.in.readShort(), 0);
    EXPECT_TRUE(b.in.hasOverrun());
}

}  // namespace
