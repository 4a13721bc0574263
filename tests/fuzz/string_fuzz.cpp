// Decodes arbitrary bytes into zelmo::String, splits, cuts and encodes them again. Encoding the
// decoded code points and decoding that again must give the same code points back for every
// code point up to 0x1FFFFF (the four-byte form the encoder writes).
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/String.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const int sep = data[0];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const zelmo::String s(text);
    for (const auto& piece : s.split(sep)) (void)piece.toString();
    (void)s.subString(s.getCount() / 3, s.getCount() - 1).toString();

    bool small = true;
    for (const int32_t c : s.codePoints()) small = small && c >= 0 && c <= 0x1FFFFF;
    if (small) {
        const zelmo::String again(s.toString());
        if (again.codePoints() != s.codePoints()) __builtin_trap();
    }
    return 0;
}
