// Feeds arbitrary bytes to the host's script parser: it must take the script or name the bad
// line, never crash, and a script it takes parses the same way again from its own actions.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/HostScript.cpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<host::ScriptCommand> commands;
    std::string error;
    if (!host::parseScript(text, "fuzz", commands, error)) {
        if (error.rfind("fuzz:", 0) != 0) std::abort();
        return 0;
    }
    for (const host::ScriptCommand& c : commands) {
        std::vector<host::ScriptCommand> again;
        if (!host::parseScript(c.text, "again", again, error) || again.size() != 1 || again[0].kind != c.kind)
            std::abort();
    }
    return 0;
}
