#include "data/DataInputStreamEx.h"

#include <cstring>
#include <limits>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace zelmo {

DataInputStreamEx::DataInputStreamEx(const char* path) {
    if (!path) {
        ENG_LOGW("DataInputStreamEx: no file name");
        return;
    }
    // The raw read: these files never come from an enciphered twin.
    eng::Data data = eng::FileUtils::getInstance()->getRawDataFromFile(path);
    if (data.empty()) {
        ENG_LOGW("DataInputStreamEx: \"%s\" is missing or empty", path);
        return;
    }
    if (data.getSize() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
        ENG_LOGE("DataInputStreamEx: \"%s\" is too large to read", path);
        return;
    }
    m_owned = data.takeBuffer();
    m_data = m_owned.data();
    m_size = static_cast<int64_t>(m_owned.size());
}

DataInputStreamEx::DataInputStreamEx(char* data, int length)
    : m_size(data && length > 0 ? length : 0), m_data(reinterpret_cast<unsigned char*>(data)), m_borrowed(true) {}

DataInputStreamEx::~DataInputStreamEx() = default;

void DataInputStreamEx::close() {
    if (m_closed) return;
    std::vector<unsigned char>().swap(m_owned);
    m_data = nullptr;
    // With no bytes left every read fails its one bounds check, so closed needs no test there.
    m_size = 0;
    m_closed = true;
}

bool DataInputStreamEx::readBoolean() { return readByte() == 1; }

unsigned char DataInputStreamEx::readByte() {
    if (!has(1)) {
        m_overrun = true;
        return 0;
    }
    return m_data[m_position++];
}

short DataInputStreamEx::readShort() {
    if (!has(2)) {
        m_overrun = true;
        return 0;
    }
    const unsigned char* p = m_data + m_position;
    m_position += 2;
    return static_cast<short>(static_cast<uint16_t>((p[0] << 8) | p[1]));
}

int DataInputStreamEx::readInt() {
    if (!has(4)) {
        m_overrun = true;
        return 0;
    }
    const unsigned char* p = m_data + m_position;
    m_position += 4;
    return static_cast<int>((uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]));
}

std::string DataInputStreamEx::readUTF() {
    if (!has(2)) {
        m_overrun = true;
        return {};
    }
    const int n = readShort();
    // A negative or oversized length reads nothing; the length field stays consumed.
    if (n < 0 || !has(n)) {
        m_overrun = true;
        return {};
    }
    std::string text(reinterpret_cast<const char*>(m_data + m_position), static_cast<size_t>(n));
    m_position += n;
    return text;
}

void DataInputStreamEx::skipUTF() {
    if (m_closed) return;
    if (!has(2)) {
        m_overrun = true;
        m_position = static_cast<int32_t>(m_size);
        return;
    }
    const int n = readShort();
    // readShort already moved by 2; a negative length may move back, never below 0.
    skip(n);
}

void DataInputStreamEx::skip(int n) {
    if (m_closed) return;
    int64_t to = static_cast<int64_t>(m_position) + n;
    if (to < 0) to = 0;
    if (to > m_size) {
        m_overrun = true;
        to = m_size;
    }
    m_position = static_cast<int32_t>(to);
}

void DataInputStreamEx::read(void* out, int n) {
    if (n < 0 || !has(n)) {
        m_overrun = true;
        return;
    }
    if (n > 0) {
        std::memcpy(out, m_data + m_position, static_cast<size_t>(n));
        m_position += n;
    }
}

}  // namespace zelmo
