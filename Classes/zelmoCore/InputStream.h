#pragma once
// The framework's big-endian reader for whole files in memory (design data, texts, layouts ...).
// Every read is checked against what is left: a read that runs past the end returns 0 or an
// empty text, moves the position to the end and marks the stream failed, so a reader can test
// ok() once at the end and log one clear line instead of checking every field.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class InputStream {
public:
    InputStream() = default;
    // Copies the bytes.
    InputStream(const void* data, size_t size);
    explicit InputStream(std::vector<unsigned char> bytes);

    // Loads a whole file through the engine's data read (so an enciphered twin applies).
    // A missing, unreadable or empty file gives an empty stream that is not ok(); it logs
    // nothing, so the reader that asked can log one line that says what the file was for.
    static InputStream fromFile(const std::string& path);

    size_t size() const { return m_bytes.size(); }
    size_t position() const { return m_pos; }
    size_t remaining() const { return m_bytes.size() - m_pos; }
    bool atEnd() const { return m_pos >= m_bytes.size(); }
    // False once any read ran past the end or a count check failed.
    bool ok() const { return m_ok; }
    // Marks the stream failed and moves to the end, for format errors a reader finds itself.
    void fail();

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
    // A 16-bit unsigned byte count, then that many bytes, taken as they are.
    std::string readString();
    // A 32-bit unsigned byte count, then that many bytes.
    std::string readLongString();
    // Copies n bytes; on a short stream copies nothing and fails.
    bool readBytes(void* out, size_t n);
    bool skip(size_t n);

    // Before reserving room for `count` items of at least `minBytesEach` bytes each: false (and
    // the stream failed) when the count is negative or cannot fit in what is left. Keeps a
    // damaged count from turning into a huge allocation or a long loop.
    bool checkCount(int64_t count, size_t minBytesEach);

    const unsigned char* data() const { return m_bytes.data(); }

private:
    const unsigned char* take(size_t n);

    std::vector<unsigned char> m_bytes;
    size_t m_pos = 0;
    bool m_ok = true;
};
