#pragma once
// XML property lists: the engine's dictionary format, read into Values and written back.
#include <cstddef>
#include <string>

#include "engine/base/Value.h"

namespace eng::plist {

// The root dictionary (or array) of a property-list text. Malformed text gives an empty
// container, `false` and a log line naming `source`.
bool parseDictionary(const char* text, size_t size, ValueMap& out, const std::string& source);
bool parseArray(const char* text, size_t size, ValueVector& out, const std::string& source);

std::string writeDictionary(const ValueMap& dict);

}  // namespace eng::plist
