#pragma once
// A text as a sequence of code points, so the bullet-data readers can split at ';' without
// cutting a multi-byte character.
#include <cstdint>
#include <string>
#include <vector>

namespace zelmo {

class String {
public:
    String() = default;
    // Decodes UTF-8 leniently, as the data files were written: continuation bytes where a
    // character should start keep their low six bits, following bytes are not checked and
    // overlong forms are accepted. Never reads past the text.
    explicit String(const std::string& utf8);

    // Pieces between separators; empty pieces between or before separators are kept, a
    // trailing separator adds none, an empty text gives no piece.
    std::vector<String> split(int separator) const;
    // Code points [begin, end); empty when begin is not below end. Clamped to the text.
    String subString(int begin, int end) const;
    std::string toString() const;

    int getCount() const { return static_cast<int>(m_chars.size()); }
    int at(int i) const { return m_chars[static_cast<size_t>(i)]; }
    const std::vector<int32_t>& codePoints() const { return m_chars; }

private:
    std::vector<int32_t> m_chars;
};

}  // namespace zelmo
