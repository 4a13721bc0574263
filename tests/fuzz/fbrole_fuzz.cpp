// The social-login profile reads whatever text the platform side hands over: any bytes give a
// profile (possibly empty), never a crash, and what it keeps are exact copies of JSON texts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "shell/FBRole.h"
#include "fuzz/QuietLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    FBRole role(text.c_str());
    // A second parse over a filled profile only overwrites what it finds.
    const FBRole before = role;
    role.praseJson(text.c_str());
    if (role.name != before.name || role.id != before.id || role.pictureUrl != before.pictureUrl)
        __builtin_trap();
    return 0;
}
