#pragma once
// Appends big-endian numbers and length-prefixed texts to a byte buffer, as the game's own
// binary files store them.
#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct BigEndian {
    std::vector<std::uint8_t>& out;

    void u8(std::uint8_t v) { out.push_back(v); }
    void u16(std::uint16_t v) {
        out.push_back(std::uint8_t(v >> 8));
        out.push_back(std::uint8_t(v));
    }
    void i16(int v) { u16(static_cast<std::uint16_t>(v)); }
    void u32(std::uint32_t v) {
        u16(std::uint16_t(v >> 16));
        u16(std::uint16_t(v));
    }
    void i32(int v) { u32(static_cast<std::uint32_t>(v)); }
    // A 16-bit byte length, then the bytes; the caller keeps texts under 32768 bytes.
    void utf(const std::string& s) {
        i16(static_cast<int>(s.size()));
        out.insert(out.end(), s.begin(), s.end());
    }
};

// A whole file of a 16-bit record count, then each record as `write(out, record)` appends it.
template <typename Record, typename Write>
std::vector<std::uint8_t> countedFile(const std::vector<Record>& records, Write write) {
    std::vector<std::uint8_t> out;
    BigEndian{out}.i16(static_cast<int>(records.size()));
    for (const Record& record : records) write(out, record);
    return out;
}

}  // namespace tools
