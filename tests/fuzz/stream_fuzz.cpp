// Drives zelmo::DataInputStreamEx and the framework's InputStream with arbitrary bytes: the first
// bytes pick the reads, the rest is the data. No read may leave the data.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/DataInputStreamEx.h"
#include "zelmoCore/InputStream.h"

// The input is split in three: the first byte modulo 32 counts the operations, that many operation
// bytes follow, and the rest is the data. Two separate readers work on the same data, and each
// operation byte modulo 11 picks what is called on them. After each operation both positions are
// checked, and one outside the data traps.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const size_t opsLen = data[0] % 32;
    if (size < 1 + opsLen) return 0;
    const uint8_t* ops = data + 1;
    std::vector<char> bytes(data + 1 + opsLen, data + size);

    zelmo::DataInputStreamEx in(bytes.data(), static_cast<int>(bytes.size()));
    InputStream framework(bytes.data(), bytes.size());
    unsigned char out[64];
    bool closed = false;
    for (size_t i = 0; i < opsLen; ++i) {
        const uint8_t op = ops[i];
        // The signed cast lets the readers see negative arguments: byte 248 picks case 6 and gives
        // -8 * 3 = -24 to one reader's skip, 248 to the other's.
        const int arg = static_cast<int8_t>(op) * 3;
        switch (op % 11) {
            case 0: in.readBoolean(); framework.readBool(); break;
            case 1: in.readByte(); framework.readInt8(); break;
            case 2: in.readShort(); framework.readInt16(); break;
            case 3: in.readInt(); framework.readInt32(); framework.readInt32LE(); break;
            case 4: in.readUTF(); framework.readString(); break;
            case 5: in.skipUTF(); framework.readLongString(); break;
            case 6: in.skip(arg); framework.skip(static_cast<size_t>(op)); break;
            // Modulo 65 gives 0 to 64, so a full read just fits the buffer.
            case 7: in.read(out, op % 65); framework.readBytes(out, op % 65); break;
            case 8: framework.readDec(); framework.readDouble(); break;
            case 9: framework.checkCount(arg, op % 7); break;
            case 10:
                if (op > 200) {
                    in.close();
                    closed = true;
                }
                break;
        }
        // A closed reader keeps its position but holds no bytes.
        if (!closed && (in.getCurPos() < 0 || in.getCurPos() > in.getSize())) __builtin_trap();
        if (framework.position() > framework.size()) __builtin_trap();
    }
    return 0;
}
