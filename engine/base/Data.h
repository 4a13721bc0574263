#pragma once
// A buffer of bytes that owns its memory: what a file read or a download hands back.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Data {
public:
    Data() = default;
    Data(const unsigned char* bytes, size_t size) { copy(bytes, size); }
    explicit Data(std::vector<unsigned char> bytes) : bytes_(std::move(bytes)) {}

    const unsigned char* getBytes() const { return bytes_.data(); }
    unsigned char* getBytes() { return bytes_.data(); }
    size_t getSize() const { return bytes_.size(); }
    bool isNull() const { return bytes_.empty(); }
    bool empty() const { return bytes_.empty(); }

    void copy(const unsigned char* bytes, size_t size);
    // Takes the vector's memory without copying.
    void fastSet(std::vector<unsigned char>&& bytes) { bytes_ = std::move(bytes); }
    void clear() { bytes_.clear(); }
    std::vector<unsigned char> takeBuffer() { return std::move(bytes_); }
    const std::vector<unsigned char>& buffer() const { return bytes_; }

    std::string_view asStringView() const {
        return {reinterpret_cast<const char*>(bytes_.data()), bytes_.size()};
    }

    bool operator==(const Data& o) const { return bytes_ == o.bytes_; }

    static const Data Null;

private:
    std::vector<unsigned char> bytes_;
};

}  // namespace eng
