/*
 * Decodes integers, floating-point values and texts from owned or borrowed bytes by moving one
 * position forward. The typed reads go through take, which checks the length, records failure and
 * advances, so they only assemble the bytes they get and answer zero or empty when they get none.
 */
#include "zelmoCore/InputStream.h"

#include <cmath>
#include <cstring>

#include "engine/platform/FileUtils.h"

InputStream::InputStream(const void* data, size_t size) {
    if (data && size) {
        const auto* p = static_cast<const unsigned char*>(data);
        m_bytes.assign(p, p + size);
    }
    m_size = m_bytes.size();
}

// m_bytes is declared before m_size and so is filled first; the size must come from it, since the
// parameter has been moved from.
InputStream::InputStream(std::vector<unsigned char> bytes)
    : m_bytes(std::move(bytes)), m_size(m_bytes.size()) {}

InputStream InputStream::view(const void* data, size_t size) {
    InputStream in;
    if (data && size) {
        in.m_view = static_cast<const unsigned char*>(data);
        in.m_size = size;
    }
    return in;
}

InputStream InputStream::fromFile(const std::string& path, Twins twins) {
    eng::FileUtils* files = eng::FileUtils::getInstance();
    eng::Data data = twins == Twins::Apply ? files->getDataFromFile(path) : files->getRawDataFromFile(path);
    if (data.empty()) {
        InputStream empty;
        // An empty stream is ok() by default, so a file that could not be read has to be marked by
        // hand.
        empty.m_ok = false;
        return empty;
    }
    return InputStream(data.takeBuffer());
}

// Moving to the end makes later non-empty reads fail too, whereas a short read leaves the position
// where it was.
void InputStream::fail() {
    m_ok = false;
    m_pos = m_size;
}

void InputStream::release() {
    // The swap gives the storage back, which clear() need not do.
    std::vector<unsigned char>().swap(m_bytes);
    m_view = nullptr;
    m_size = 0;
}

const unsigned char* InputStream::take(size_t n) {
    // Compared with what is left instead of adding to m_pos, which could wrap. With 3 bytes left,
    // take(4) fails the stream, yet a take(2) after it still succeeds.
    if (n > remaining()) {
        m_ok = false;
        return nullptr;
    }
    const unsigned char* base = data();
    // No bytes held (none given, or released while the position stays): nothing to point at.
    if (!base) return nullptr;
    const unsigned char* p = base + m_pos;
    m_pos += n;
    return p;
}

// A zero length and a read that does not fit both give an empty text; ok() tells them apart.
std::string InputStream::text(size_t n) {
    const unsigned char* p = take(n);
    return p ? std::string(reinterpret_cast<const char*>(p), n) : std::string();
}

bool InputStream::readBool() {
    const unsigned char* p = take(1);
    return p && *p == 1;
}

uint8_t InputStream::readUInt8() {
    const unsigned char* p = take(1);
    return p ? *p : 0;
}

int8_t InputStream::readInt8() {
    return static_cast<int8_t>(readUInt8());
}

uint16_t InputStream::readUInt16() {
    const unsigned char* p = take(2);
    return p ? static_cast<uint16_t>((p[0] << 8) | p[1]) : 0;
}

int16_t InputStream::readInt16() {
    return static_cast<int16_t>(readUInt16());
}

namespace {
uint32_t bigEndian32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
}  // namespace

uint32_t InputStream::readUInt32() {
    const unsigned char* p = take(4);
    return p ? bigEndian32(p) : 0;
}

int32_t InputStream::readInt32() {
    return static_cast<int32_t>(readUInt32());
}

int64_t InputStream::readInt64() {
    const unsigned char* p = take(8);
    // The low half is unsigned, so widening it adds zeros and leaves the high half intact.
    return p ? static_cast<int64_t>((uint64_t(bigEndian32(p)) << 32) | bigEndian32(p + 4)) : 0;
}

uint32_t InputStream::readUInt32LE() {
    const unsigned char* p = take(4);
    if (!p) return 0;
    return (uint32_t(p[3]) << 24) | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | uint32_t(p[0]);
}

int32_t InputStream::readInt32LE() {
    return static_cast<int32_t>(readUInt32LE());
}

float InputStream::readFloat() {
    const uint32_t bits = readUInt32();
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

double InputStream::readDouble() {
    const uint64_t bits = static_cast<uint64_t>(readInt64());
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// The bytes 02 00 00 00 7D give 125 / 10^2 = 1.25. The division runs in double because a float
// cannot hold every 32-bit mantissa exactly.
float InputStream::readDec() {
    const unsigned char* p = take(5);
    if (!p) return 0.0f;
    const unsigned e = p[0];
    const int32_t m = static_cast<int32_t>(bigEndian32(p + 1));
    return static_cast<float>(static_cast<double>(m) / std::pow(10.0, e));
}

// A count that does not fit reads as 0, which takes no bytes.
std::string InputStream::readString() {
    return text(readUInt16());
}

std::string InputStream::readSignedString() {
    const int n = readInt16();
    if (n < 0) {
        failRead();
        return {};
    }
    return text(static_cast<size_t>(n));
}

std::string InputStream::readLongString() {
    return text(readUInt32());
}

bool InputStream::readBytes(void* out, size_t n) {
    const unsigned char* p = take(n);
    if (!p) return false;
    if (n) std::memcpy(out, p, n);
    return true;
}

bool InputStream::skip(size_t n) {
    return take(n) != nullptr;
}

bool InputStream::checkCount(int64_t count, size_t minBytesEach) {
    if (count < 0) {
        fail();
        return false;
    }
    // Dividing the bytes left avoids overflow in a product: with 39 left and 10 each, 3 passes and
    // 4 fails.
    if (minBytesEach && static_cast<uint64_t>(count) > remaining() / minBytesEach) {
        fail();
        return false;
    }
    // Not simply true: a count read from a failed stream is 0 and would pass both tests above.
    return m_ok;
}
