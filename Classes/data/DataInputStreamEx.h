#pragma once
// Reader of the game's own big-endian files (bullet data, level scripts and their variables,
// maps) and of level-script byte code already in memory. Texts are a signed 16-bit length and
// that many bytes.
//
// Packaged files can be damaged or replaced, so every read is checked against what is left
// (one compare on the fast path): a fixed-width read past the end returns 0 and moves nothing,
// a negative or oversized text length reads nothing, and skip never leaves [0, size].
#include <cstdint>
#include <string>
#include <vector>

namespace zelmo {

class DataInputStreamEx {
public:
    // Loads the whole file through the engine's raw read (never an enciphered twin). A missing
    // or unreadable file gives an empty reader and a log line.
    explicit DataInputStreamEx(const char* path);
    // Reads the caller's buffer without owning it.
    DataInputStreamEx(char* data, int length);
    ~DataInputStreamEx();

    DataInputStreamEx(const DataInputStreamEx&) = delete;
    DataInputStreamEx& operator=(const DataInputStreamEx&) = delete;

    bool readBoolean();      // true only for the byte 1
    unsigned char readByte();
    short readShort();
    int readInt();
    std::string readUTF();
    void skipUTF();
    void skip(int n);
    void read(void* out, int n);
    int getCurPos() const { return m_position; }
    void close();

    // Not used by the file formats themselves; they let a reader bound its loops.
    int64_t getSize() const { return m_size; }
    bool isEnd() const { return m_position >= m_size; }
    // True once a read asked for bytes that were not there.
    bool hasOverrun() const { return m_overrun; }

private:
    bool has(int64_t n) const { return m_position + n <= m_size; }

    int32_t m_position = 0;
    int64_t m_size = 0;
    unsigned char* m_data = nullptr;
    bool m_closed = false;
    bool m_borrowed = false;
    bool m_overrun = false;
    std::vector<unsigned char> m_owned;  // the file's bytes; empty for a borrowed buffer
};

}  // namespace zelmo
