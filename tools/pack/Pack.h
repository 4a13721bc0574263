#pragma once
// The content packer: each packaged format registers one step that turns readable sources
// under content/ into the files of the data folder. Steps run in name order.
#include <filesystem>
#include <functional>
#include <string>

namespace pack {

struct Context {
    std::filesystem::path content;  // readable sources
    std::filesystem::path out;      // packaged data folder
};

// A step returns false (after printing why) when a source is malformed.
using Step = std::function<bool(const Context&)>;

// Whole-file text read and write for steps; both print "pack: cannot read/write PATH" on failure.
bool readText(const std::filesystem::path& path, std::string& out);
bool writeText(const std::filesystem::path& path, const std::string& text);

struct Registrar {
    Registrar(std::string name, Step step);
};

}  // namespace pack

#define PACK_STEP_CAT2(a, b) a##b
#define PACK_STEP_CAT(a, b) PACK_STEP_CAT2(a, b)
#define PACK_STEP(name, fn) static ::pack::Registrar PACK_STEP_CAT(pack_registrar_, __LINE__)(name, fn)
