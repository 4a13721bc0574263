#pragma once
// Reader of the game's own big-endian files (bullet data, level scripts and their variables,
// maps) and of level-script byte code already in memory. Texts are a signed 16-bit length and
// that many bytes.
//
// The framework's one big-endian reader does the reading, with its failure rule: a read that
// does not fit returns 0 or an empty text, moves nothing and sets hasOverrun(); a negative text
// length reads nothing (the length stays read); skip clamps to [0, size] and skipUTF without
// room for the length passes over what is left.
#include <cstdint>
#include <string>

#include "zelmoCore/InputStream.h"

namespace zelmo {

class DataInputStreamEx {
public:
    // Loads the whole file through the engine's raw read (never an enciphered twin). A missing
    // or unreadable file gives an empty reader and a log line.
    explicit DataInputStreamEx(const char* path);
    // Reads the caller's buffer without owning it.
    DataInputStreamEx(char* data, int length);
    ~DataInputStreamEx() = default;

    DataInputStreamEx(const DataInputStreamEx&) = delete;
    DataInputStreamEx& operator=(const DataInputStreamEx&) = delete;

    bool readBoolean() { return m_in.readBool(); }  // true only for the byte 1
    unsigned char readByte() { return m_in.readUInt8(); }
    short readShort() { return m_in.readInt16(); }
    int readInt() { return m_in.readInt32(); }
    std::string readUTF() { return m_in.readSignedString(); }
    void skipUTF();
    void skip(int n);
    void read(void* out, int n);
    int getCurPos() const { return static_cast<int>(m_in.position()); }
    void close();

    // Not used by the file formats themselves; they let a reader bound its loops.
    int64_t getSize() const { return static_cast<int64_t>(m_in.size()); }
    bool isEnd() const { return m_in.position() >= m_in.size(); }
    // True once a read asked for bytes that were not there.
    bool hasOverrun() const { return !m_in.ok(); }

private:
    InputStream m_in;
    bool m_closed = false;
};

}  // namespace zelmo
