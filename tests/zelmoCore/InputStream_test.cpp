/*
 * Checks a cursor over bytes that reads numbers and counted texts, high byte first unless the
 * method says otherwise. A read that does not fit gives zero or an empty text and marks the stream
 * failed, and later good reads do not clear that mark. Callers can therefore read a whole record
 * and ask ok() once at the end. A stream may own its bytes or only view those of the caller.
 */
#include "zelmoCore/InputStream.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

TEST(InputStream, ReadsBigEndianNumbers) {
    // The reads take 1, 1, 2, 2, 4, 4, 4, 5 and 4 bytes, 27 in all, so a wrong width upsets every
    // later value. The five-byte one is a count of decimals and an int: 2 and 0x3039, which is
    // 12345, give 123.45.
    InputStream in(Bytes{0x01, 0x02, 0xFF, 0xFF, 0x80, 0x00, 0xFF, 0xFF, 0xFF, 0xFE, 0xFE, 0xFF, 0xFF, 0xFF,
                         0x3F, 0x80, 0x00, 0x00, 0x02, 0x00, 0x00, 0x30, 0x39, 0x00, 0x00, 0x00, 0x2A});
    EXPECT_TRUE(in.readBool());
    EXPECT_FALSE(in.readBool());  // 2 is not true
    EXPECT_EQ(in.readInt16(), -1);
    EXPECT_EQ(in.readUInt16(), 0x8000);
    EXPECT_EQ(in.readInt32(), -2);
    EXPECT_EQ(in.readInt32LE(), -2);
    EXPECT_FLOAT_EQ(in.readFloat(), 1.0f);
    EXPECT_FLOAT_EQ(in.readDec(), 123.45f);
    EXPECT_EQ(in.readInt32(), 42);
    EXPECT_TRUE(in.atEnd());
    EXPECT_TRUE(in.ok());
}

TEST(InputStream, TextsKeepTheirBytes) {
    InputStream in(Bytes{0x00, 0x03, 'a', 0x00, 'b', 0x00, 0x00});
    // The length 3 is needed: built from the literal alone, the expected string would end at the
    // zero byte.
    EXPECT_EQ(in.readString(), std::string("a\0b", 3));
    EXPECT_EQ(in.readString(), "");
    EXPECT_TRUE(in.ok());
}

TEST(InputStream, ShortDataFailsOnceAndStaysFailed) {
    struct Case {
        Bytes bytes;
        int (*read)(InputStream&);
    };
    const Case cases[] = {
        {{0x00}, [](InputStream& s) { return int(s.readInt16()); }},
        {{0x00, 0x00, 0x01}, [](InputStream& s) { return int(s.readInt32()); }},
        {{0x00, 0x05, 'a', 'b'}, [](InputStream& s) { return int(s.readString().size()); }},
        {{0xFF, 0xFF, 0xFF, 0xFF, 'x'}, [](InputStream& s) { return int(s.readLongString().size()); }},
        {{0x02, 0x00, 0x00}, [](InputStream& s) { return int(s.readDec()); }},
        {{}, [](InputStream& s) { return int(s.readUInt8()); }},
    };
    for (const auto& c : cases) {
        InputStream in(c.bytes);
        EXPECT_EQ(c.read(in), 0);
        EXPECT_FALSE(in.ok());
        // True although bytes may be left: three bytes are too few for an int32 and stay unread,
        // yet a failed stream reports its end, so a loop on atEnd() stops.
        EXPECT_TRUE(in.atEnd());
        in.readUInt8();
        EXPECT_FALSE(in.ok());
    }
}

TEST(InputStream, AShortReadMovesNothingAndLaterReadsThatFitStillRead) {
    struct Case {
        const char* what;
        Bytes bytes;
        int (*read)(InputStream&);
        size_t position;  // after the failed read
    };
    const Case cases[] = {
        {"int32 of 3 bytes", {0x00, 0x00, 0x01}, [](InputStream& s) { return int(s.readInt32()); }, 0},
        {"int64 of 6 bytes", {1, 2, 3, 4, 5, 6}, [](InputStream& s) { return int(s.readInt64()); }, 0},
        {"double of 7 bytes", {1, 2, 3, 4, 5, 6, 7}, [](InputStream& s) { return int(s.readDouble()); }, 0},
        {"dec of 3 bytes", {0x02, 0x00, 0x00}, [](InputStream& s) { return int(s.readDec()); }, 0},
        // A text whose bytes run past the end keeps its count read.
        {"text of 5 with 2 there",
         {0x00, 0x05, 'a', 'b'},
         [](InputStream& s) { return int(s.readString().size()); },
         2},
        {"signed text of -1",
         {0xFF, 0xFF, 'a', 'b'},
         [](InputStream& s) { return int(s.readSignedString().size()); },
         2},
        {"skip past the end", {1, 2, 3}, [](InputStream& s) { return int(s.skip(4)); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        InputStream in(c.bytes);
        EXPECT_EQ(c.read(in), 0);
        EXPECT_FALSE(in.ok());
        EXPECT_EQ(in.position(), c.position);
        // Reads the byte at the position the failure left, so each case needs at least one byte
        // there. For the text of 5 that is 'a', just after the two-byte count.
        EXPECT_EQ(in.readUInt8(), c.bytes[c.position]);
        EXPECT_FALSE(in.ok()) << "failed stays failed";
    }
    InputStream signedText(Bytes{0x00, 0x02, 'h', 'i'});
    EXPECT_EQ(signedText.readSignedString(), "hi");
    EXPECT_TRUE(signedText.ok());
}

TEST(InputStream, AViewBorrowsSeeksAndReleases) {
    Bytes bytes{0x00, 0x07, 0x00, 0x09};
    InputStream in = InputStream::view(bytes.data(), bytes.size());
    EXPECT_EQ(in.data(), bytes.data());
    InputStream copy = in;  // a copy views the same bytes
    EXPECT_EQ(copy.readInt16(), 7);
    in.seek(2);
    EXPECT_EQ(in.readInt16(), 9);
    // A seek past the end stops at the end, here 4.
    in.seek(100);
    EXPECT_EQ(in.position(), 4u);
    EXPECT_TRUE(in.ok()) << "a seek is not a read";
    in.seek(1);
    in.release();
    EXPECT_EQ(in.size(), 0u);
    EXPECT_EQ(in.position(), 1u);
    // The position is still 1 while the size is 0; a plain unsigned size minus position would wrap
    // to a huge number.
    EXPECT_EQ(in.remaining(), 0u);
    EXPECT_EQ(in.readUInt8(), 0);
    EXPECT_FALSE(in.ok());
    EXPECT_FALSE(in.skip(0)) << "an empty read of dropped bytes points at nothing";
    EXPECT_EQ(bytes, (Bytes{0x00, 0x07, 0x00, 0x09}));
}

TEST(InputStream, CheckCountRefusesCountsThatCannotFit) {
    InputStream in(Bytes(16, 0));
    // 4 items of 4 bytes fill the 16 exactly; 5 would need 20. A refused count fails the stream
    // just like a short read.
    EXPECT_TRUE(in.checkCount(4, 4));
    EXPECT_TRUE(in.checkCount(0, 100));
    EXPECT_FALSE(in.checkCount(5, 4));
    EXPECT_FALSE(in.ok());

    InputStream neg(Bytes(16, 0));
    EXPECT_FALSE(neg.checkCount(-1, 1));
    InputStream huge(Bytes(16, 0));
    // The product does not fit in 64 bits, so a wrapped result must not pass for a small one.
    EXPECT_FALSE(huge.checkCount(INT64_MAX, 8));
}

TEST(InputStream, MissingFileIsEmptyAndFailed) {
    InputStream in = InputStream::fromFile("definitely/missing.bin");
    EXPECT_EQ(in.size(), 0u);
    EXPECT_FALSE(in.ok());
    EXPECT_EQ(in.readInt32(), 0);
}

}  // namespace
