#pragma once
// The framework's helper class: splitting, number conversion, clock text and a checked
// formatter. The game's own helpers are zelmo::Tools (data/ZelmoTools.h).
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/math/Vec2.h"

class Tools {
public:
    // Every stretch between two separators is a piece, empty ones included; the stretch after
    // the last separator is always a piece, so an empty text gives one empty piece. An empty
    // separator gives the whole text as one piece.
    static std::vector<std::string> split(const std::string& text, const std::string& separator);

    // As a decimal stream read: leading blanks skipped, an optional sign and the digits up to
    // the first other character; an empty or non-numeric text gives 0. Out-of-range values
    // clamp to the int range, as the stream read does.
    static int toInt(const std::string& text);
    // As atof: leading blanks skipped, the longest number prefix; 0 when there is none.
    static float toFloat(const std::string& text);

    // A point in design units with the origin at the top left and y growing downward, as the
    // engine places it: (x, design height - y).
    static eng::Vec2 ConvertPointToGL(const eng::Vec2& point);

    // Seconds as clock text: mm:ss, or hh:mm:ss from one hour on (hours at least two digits).
    // Negative seconds read as 0.
    static std::string toTime(int seconds);

    // One argument of string_format, kept by value so the format can be checked before use.
    struct FormatArg {
        enum class Kind { Int, Double, Text };
        Kind kind;
        long long i = 0;
        double d = 0;
        std::string_view s;

        template <typename T>
            requires(std::is_integral_v<T>)
        FormatArg(T v) : kind(Kind::Int), i(static_cast<long long>(v)) {}
        template <typename T>
            requires(std::is_enum_v<T>)
        FormatArg(T v) : kind(Kind::Int), i(static_cast<long long>(v)) {}
        FormatArg(float v) : kind(Kind::Double), d(v) {}
        FormatArg(double v) : kind(Kind::Double), d(v) {}
        FormatArg(const char* v) : kind(Kind::Text), s(v ? v : "") {}
        FormatArg(const std::string& v) : kind(Kind::Text), s(v) {}
        FormatArg(std::string_view v) : kind(Kind::Text), s(v) {}
    };

    // printf-style formatting whose format may come from data. Each conversion must fit its
    // argument: d i u o x X c take integers, f F e E g G a A take numbers, s takes texts, %%
    // is a percent sign; flags, a width and a precision (up to 1024) are allowed, '*', '$'
    // and %n are not. Length modifiers (h, l, ll, z ...) are accepted and ignored. A format
    // that asks for more arguments than given or for a conversion that does not fit is
    // returned as it stands, with a log line: never undefined behaviour.
    template <typename... Args>
    static std::string string_format(const std::string& format, const Args&... args) {
        if constexpr (sizeof...(Args) == 0) {
            return formatChecked(format, nullptr, 0);
        } else {
            const FormatArg list[] = {FormatArg(args)...};
            return formatChecked(format, list, sizeof...(Args));
        }
    }

    static std::string formatChecked(const std::string& format, const FormatArg* args, size_t count);
};
