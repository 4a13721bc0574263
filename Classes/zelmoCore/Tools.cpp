/*
 * Splits text, turns it into numbers, formats times and messages, and flips points between y-down
 * and y-up coordinates. The number readers never fail: text without a number gives 0. The largest
 * part, formatChecked, is a printf whose format is checked against typed arguments before snprintf
 * sees any of it. It rebuilds each conversion from approved pieces and, at the first mismatch,
 * returns the format text unchanged.
 */
#include "zelmoCore/Tools.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"
#include "zelmoCore/GlobleConfig.h"

// Gives one piece more than there are separators, keeping empty ones: "a,,b" yields "a", "" and
// "b", and an empty text yields one empty piece.
std::vector<std::string> Tools::split(const std::string& text, const std::string& separator) {
    std::vector<std::string> pieces;
    // find would match an empty separator at `start` every time without moving on, so the loop
    // below would never end.
    if (separator.empty()) {
        pieces.push_back(text);
        return pieces;
    }
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        if (at == std::string::npos) break;
        pieces.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

// Reads blanks, one sign and then digits, stopping at the first other character: "12abc" gives 12.
// Values outside int range are clamped to its ends.
int Tools::toInt(const std::string& text) {
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    bool any = false;
    for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
        any = true;
        // Stops growing once the value is past 2147483648, so even a very long run of digits
        // cannot overflow the long long. The remaining digits are still consumed, and the clamps
        // below settle the result.
        if (value <= static_cast<long long>(INT_MAX) + 1) value = value * 10 + (text[i] - '0');
    }
    if (!any) return 0;
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

float Tools::toFloat(const std::string& text) { return static_cast<float>(std::atof(text.c_str())); }

// Mirrors y within the design height: at a height of 640, y 100 becomes 540. Applying it twice
// gives the first point back.
eng::Vec2 Tools::ConvertPointToGL(const eng::Vec2& point) {
    return {point.x, GlobleConfig::getInstance()->getDesignSize().height - point.y};
}

// Negative times show as zero. 59 gives "00:59" and 3725 gives "01:02:05"; two digits are a
// minimum, so 360000 gives "100:00:00".
std::string Tools::toTime(int seconds) {
    if (seconds < 0) seconds = 0;
    char buf[32];
    const int h = seconds / 3600;
    const int m = (seconds % 3600) / 60;
    const int s = seconds % 60;
    if (h > 0)
        std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", h, m, s);
    else
        std::snprintf(buf, sizeof buf, "%02d:%02d", m, s);
    return buf;
}

namespace {

constexpr int kMaxField = 1024;

bool isFlag(char c) { return c == '-' || c == '+' || c == ' ' || c == '#' || c == '0'; }

// Reads up to four digits; false for a number above kMaxField.
bool readNumber(const std::string& f, size_t& i, std::string& directive) {
    // The limit is tested after every digit, so the value never passes 10249 and cannot overflow.
    // Having no digits is fine and adds nothing, as in "%d".
    int value = 0;
    while (i < f.size() && f[i] >= '0' && f[i] <= '9') {
        value = value * 10 + (f[i] - '0');
        if (value > kMaxField) return false;
        directive += f[i++];
    }
    return true;
}

}  // namespace

std::string Tools::formatChecked(const std::string& format, const FormatArg* args, size_t count) {
    // No room reserved up front: a short text (a level number, a count) stays in the string's
    // own buffer and costs no allocation; a long one grows as strings do.
    std::string out;
    // Index of the next unused argument; "%%" takes none, and arguments left over at the end are
    // ignored.
    size_t next = 0;
    // Returns a copy of the whole format, so text already built in `out` is dropped rather than
    // shown half done.
    auto reject = [&](const char* why) {
        ENG_LOGW("Tools::string_format: %s in \"%s\"; the text is left as it stands", why, format.c_str());
        return format;
    };

    for (size_t i = 0; i < format.size();) {
        const char c = format[i];
        if (c != '%') {
            out += c;
            ++i;
            continue;
        }
        ++i;
        if (i < format.size() && format[i] == '%') {
            out += '%';
            ++i;
            continue;
        }
        // Rebuild the conversion from its checked parts with our own length modifier.
        std::string directive = "%";
        while (i < format.size() && isFlag(format[i])) directive += format[i++];
        // Only literal digits are taken. A '*' stays behind as the conversion letter and is
        // refused, so snprintf never looks for an extra width argument.
        if (!readNumber(format, i, directive)) return reject("a width that is too large");
        if (i < format.size() && format[i] == '.') {
            directive += format[i++];
            if (!readNumber(format, i, directive)) return reject("a precision that is too large");
        }
        while (i < format.size() && format[i] != '\0' && std::strchr("hlLqjzt", format[i])) ++i;
        // Reached by a '%' with no conversion letter after it, as at the end of "50%".
        if (i >= format.size()) return reject("an unfinished conversion");
        const char conv = format[i++];
        if (next >= count) return reject("more conversions than arguments");
        const FormatArg& arg = args[next++];

        char small[128];
        std::string big;
        // snprintf returns the full length without the terminator. A result of 200 does not fit
        // `small`, so it is printed again into 201 bytes and 200 are appended.
        auto emit = [&](auto value) {
            const int n = std::snprintf(small, sizeof small, directive.c_str(), value);
            if (n < 0) return false;
            if (static_cast<size_t>(n) < sizeof small) {
                out.append(small, static_cast<size_t>(n));
            } else {
                big.resize(static_cast<size_t>(n) + 1);
                std::snprintf(big.data(), big.size(), directive.c_str(), value);
                out.append(big.data(), static_cast<size_t>(n));
            }
            return true;
        };

        bool done = false;
        switch (conv) {
            case 'd':
            case 'i':
                if (arg.kind != FormatArg::Kind::Int) return reject("a conversion that does not fit its argument");
                // Length letters in the format were skipped above, so "%5hd" is rebuilt as "%5lld"
                // and the size snprintf reads does not depend on the text.
                directive += "ll";
                directive += conv;
                done = emit(arg.i);
                break;
            case 'u':
            case 'o':
            case 'x':
            case 'X':
                if (arg.kind != FormatArg::Kind::Int) return reject("a conversion that does not fit its argument");
                directive += "ll";
                directive += conv;
                // Negative values wrap to their unsigned form: -1 with "%x" prints
                // ffffffffffffffff.
                done = emit(static_cast<unsigned long long>(arg.i));
                break;
            case 'c':
                if (arg.kind != FormatArg::Kind::Int) return reject("a conversion that does not fit its argument");
                directive += 'c';
                // Keeps the low byte only, so 321 prints as 'A' (65).
                done = emit(static_cast<int>(static_cast<unsigned char>(arg.i)));
                break;
            case 'f':
            case 'F':
            case 'e':
            case 'E':
            case 'g':
            case 'G':
            case 'a':
            case 'A':
                if (arg.kind != FormatArg::Kind::Double) return reject("a conversion that does not fit its argument");
                directive += conv;
                done = emit(arg.d);
                break;
            case 's': {
                if (arg.kind != FormatArg::Kind::Text) return reject("a conversion that does not fit its argument");
                // This copy supplies the terminated text that "%s" needs and lives until emit is
                // done; printing stops at a zero byte inside it.
                const std::string text(arg.s);
                directive += 's';
                done = emit(text.c_str());
                break;
            }
            default:
                // Also catches "%n", which would make snprintf write through an argument, and
                // "%p".
                return reject("a conversion that is not allowed");
        }
        if (!done) return reject("a conversion that failed");
    }
    return out;
}
