/*
 * Converts saved times, lists and numbered keys to and from text, cutting times to 32 bits on the
 * way out.
 */
#include "data/SavedField.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "zelmoCore/Tools.h"

namespace saved {

std::string timeToText(int64_t seconds) {
    const auto low = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(seconds)));
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", low);
    return buf;
}

int64_t timeFromText(const std::string& text) {
    errno = 0;
    const long long v = std::strtoll(text.c_str(), nullptr, 10);
    return static_cast<int64_t>(v);
}

int elapsed32(int64_t now, int64_t then) {
    // Unsigned subtraction wraps cleanly: 10 seconds past 2^31 minus 10 seconds before it gives
    // 20, even if the earlier time was reloaded as a negative number.
    const uint32_t diff = static_cast<uint32_t>(static_cast<uint64_t>(now)) -
                          static_cast<uint32_t>(static_cast<uint64_t>(then));
    return static_cast<int32_t>(diff);
}

std::vector<std::string> splitList(const std::string& text) {
    return Tools::split(text, ",");
}

std::string key1(const char* prefix, int a) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s%d", prefix, a);
    return buf;
}

std::string key2(const char* prefix, int a, int b) {
    char buf[64];
    // No separator between the numbers: 3 and 1 end the key in 31.
    std::snprintf(buf, sizeof buf, "%s%d%d", prefix, a, b);
    return buf;
}

}  // namespace saved
