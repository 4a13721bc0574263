#include "zelmoCore/InputStream.h"

#include <cmath>
#include <cstring>

#include "engine/platform/FileUtils.h"

InputStream::InputStream(const void* data, size_t size) {
    if (data && size) {
        const auto* p = static_cast<const unsigned char*>(data);
        m_bytes.assign(p, p + size);
    }
}

InputStream::InputStream(std::vector<unsigned char> bytes) : m_bytes(std::move(bytes)) {}

InputStream InputStream::fromFile(const std::string& path) {
    eng::Data data = eng::FileUtils::getInstance()->getDataFromFile(path);
    if (data.empty()) {
        InputStream empty;
        empty.m_ok = false;
        return empty;
    }
    return InputStream(data.takeBuffer());
}

void InputStream::fail() {
    m_ok = false;
    m_pos = m_bytes.size();
}

const unsigned char* InputStream::take(size_t n) {
    if (n > remaining()) {
        fail();
        return nullptr;
    }
    const unsigned char* p = m_bytes.data() + m_pos;
    m_pos += n;
    return p;
}

bool InputStream::readBool() {
    const unsigned char* p = take(1);
    return p && *p == 1;
}

uint8_t InputStream::readUInt8() {
    const unsigned char* p = take(1);
    return p ? *p : 0;
}

int8_t InputStream::readInt8() { return static_cast<int8_t>(readUInt8()); }

uint16_t InputStream::readUInt16() {
    const unsigned char* p = take(2);
    return p ? static_cast<uint16_t>((p[0] << 8) | p[1]) : 0;
}

int16_t InputStream::readInt16() { return static_cast<int16_t>(readUInt16()); }

uint32_t InputStream::readUInt32() {
    const unsigned char* p = take(4);
    if (!p) return 0;
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

int32_t InputStream::readInt32() { return static_cast<int32_t>(readUInt32()); }

int64_t InputStream::readInt64() {
    const uint64_t hi = readUInt32();
    const uint64_t lo = readUInt32();
    return m_ok ? static_cast<int64_t>((hi << 32) | lo) : 0;
}

uint32_t InputStream::readUInt32LE() {
    const unsigned char* p = take(4);
    if (!p) return 0;
    return (uint32_t(p[3]) << 24) | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | uint32_t(p[0]);
}

int32_t InputStream::readInt32LE() { return static_cast<int32_t>(readUInt32LE()); }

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

float InputStream::readDec() {
    const unsigned char* p = take(5);
    if (!p) return 0.0f;
    const unsigned e = p[0];
    const int32_t m = static_cast<int32_t>((uint32_t(p[1]) << 24) | (uint32_t(p[2]) << 16) |
                                           (uint32_t(p[3]) << 8) | uint32_t(p[4]));
    return static_cast<float>(static_cast<double>(m) / std::pow(10.0, e));
}

std::string InputStream::readString() {
    const size_t n = readUInt16();
    const unsigned char* p = take(n);
    return p ? std::string(reinterpret_cast<const char*>(p), n) : std::string();
}

std::string InputStream::readLongString() {
    const size_t n = readUInt32();
    const unsigned char* p = take(n);
    return p ? std::string(reinterpret_cast<const char*>(p), n) : std::string();
}

bool InputStream::readBytes(void* out, size_t n) {
    const unsigned char* p = take(n);
    if (!p) return false;
    if (n) std::memcpy(out, p, n);
    return true;
}

bool InputStream::skip(size_t n) { return take(n) != nullptr; }

bool InputStream::checkCount(int64_t count, size_t minBytesEach) {
    if (count < 0) {
        fail();
        return false;
    }
    if (minBytesEach && static_cast<uint64_t>(count) > remaining() / minBytesEach) {
        fail();
        return false;
    }
    return m_ok;
}
