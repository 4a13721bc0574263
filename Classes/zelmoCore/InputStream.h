#pragma once
// The one big-endian reader of the game's and the framework's binary files (design data,
// texts, layouts, bullet data, level scripts, maps), over bytes it owns or borrows.
//
// One failure rule: a read that does not fit in what is left consumes nothing, returns 0, an
// empty text or false, and marks the stream failed. Failed is sticky (ok() stays false and
// atEnd() answers true, so a loop on either ends), so a reader can read a whole structure and
// test ok() once at the end to log one clear line. Reads that fit still read after a failure.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class InputStream {
public:
    // Whether a file read applies its enciphered twin (the engine's hooked data read) or takes
    // the plain file only (the raw read).
    enum class Twins { Apply, Ignore };

    InputStream() = default;
    // Copies the bytes.
    InputStream(const void* data, size_t size);
    explicit InputStream(std::vector<unsigned char> bytes);
    // Reads the caller's bytes without copying them; they must outlive the stream.
    static InputStream view(const void* data, size_t size);

    // Loads a whole file through the engine's data read. A missing, unreadable or empty file
    // gives an empty stream that is not ok(); it logs nothing, so the reader that asked can log
    // one line that says what the file was for.
    static InputStream fromFile(const std::string& path, Twins twins = Twins::Apply);

    size_t size() const { return m_size; }
    size_t position() const { return m_pos; }
    size_t remaining() const { return m_pos < m_size ? m_size - m_pos : 0; }
    // True at the end and once failed.
    bool atEnd() const { return m_pos >= m_size || !m_ok; }
    // False once any read did not fit or a count check failed.
    bool ok() const { return m_ok; }
    // Marks the stream failed and moves to the end, for format errors a reader finds itself.
    void fail();
    // Marks the stream failed where it stands, for a read no data can serve (a negative length).
    void failRead() { m_ok = false; }
    // Moves to `position`, at most the size; not a read, so it never fails.
    void seek(size_t position) { m_pos = position < m_size ? position : m_size; }
    // Drops the bytes (owned ones are freed); the position stays, so every later read fails.
    void release();

    bool readBool();  // one byte; true only when it equals 1
    uint8_t readUInt8();
    int8_t readInt8();
    int16_t readInt16();
    uint16_t readUInt16();
    int32_t readInt32();
    uint32_t readUInt32();
    int64_t readInt64();
    int32_t readInt32LE();
    uint32_t readUInt32LE();
    float readFloat();    // IEEE 754 single, big-endian
    double readDouble();  // IEEE 754 double, big-endian
    // Five bytes: an unsigned exponent e, then a signed 32-bit mantissa m; the value m / 10^e.
    float readDec();
    // A 16-bit unsigned byte count, then that many bytes, taken as they are. When the bytes do
    // not fit, the count stays read.
    std::string readString();
    // The same with a signed count; a negative one reads no bytes and fails.
    std::string readSignedString();
    // A 32-bit unsigned byte count, then that many bytes.
    std::string readLongString();
    // Copies n bytes; on a short stream copies nothing and fails.
    bool readBytes(void* out, size_t n);
    bool skip(size_t n);

    // Before reserving room for `count` items of at least `minBytesEach` bytes each: false (and
    // the stream failed) when the count is negative or cannot fit in what is left. Keeps a
    // damaged count from turning into a huge allocation or a long loop.
    bool checkCount(int64_t count, size_t minBytesEach);

    const unsigned char* data() const { return m_view ? m_view : m_bytes.data(); }

private:
    const unsigned char* take(size_t n);
    std::string text(size_t n);

    std::vector<unsigned char> m_bytes;     // owned bytes; empty for a view
    const unsigned char* m_view = nullptr;  // borrowed bytes
    size_t m_size = 0;
    size_t m_pos = 0;
    bool m_ok = true;
};
