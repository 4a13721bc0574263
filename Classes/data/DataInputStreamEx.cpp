#include "data/DataInputStreamEx.h"

#include <limits>

#include "engine/base/Log.h"

namespace zelmo {

DataInputStreamEx::DataInputStreamEx(const char* path) {
    if (!path) {
        ENG_LOGW("DataInputStreamEx: no file name");
        return;
    }
    // The raw read: these files never come from an enciphered twin.
    InputStream in = InputStream::fromFile(path, InputStream::Twins::Ignore);
    if (in.size() == 0) {
        ENG_LOGW("DataInputStreamEx: \"%s\" is missing or empty", path);
        return;
    }
    if (in.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
        ENG_LOGE("DataInputStreamEx: \"%s\" is too large to read", path);
        return;
    }
    m_in = std::move(in);
}

DataInputStreamEx::DataInputStreamEx(char* data, int length)
    : m_in(InputStream::view(data, data && length > 0 ? static_cast<size_t>(length) : 0)) {}

void DataInputStreamEx::close() {
    if (m_closed) return;
    // With no bytes left every read fails, so closed needs no test there.
    m_in.release();
    m_closed = true;
}

void DataInputStreamEx::skipUTF() {
    if (m_closed) return;
    if (m_in.remaining() < 2) {
        m_in.fail();
        return;
    }
    // The length is read (2 bytes); a negative one may move back, never below 0.
    skip(readShort());
}

void DataInputStreamEx::skip(int n) {
    if (m_closed) return;
    const int64_t to = static_cast<int64_t>(m_in.position()) + n;
    if (to > getSize()) {
        m_in.fail();
        return;
    }
    m_in.seek(to < 0 ? 0 : static_cast<size_t>(to));
}

void DataInputStreamEx::read(void* out, int n) {
    if (n < 0) {
        m_in.failRead();
        return;
    }
    m_in.readBytes(out, static_cast<size_t>(n));
}

}  // namespace zelmo
