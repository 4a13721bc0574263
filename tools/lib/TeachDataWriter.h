#pragma once
// Builds the tutorial data file ("teachData.bin") from its readable source,
//   {"tutorials":[{"name":"...","steps":[{"kind":0,"params":[{"rect":[x,y,w,h]},{"list":1},null]}]}]}
// where a tutorial's place in the list is its number. Cells: {"int"}, {"float"}, {"string"},
// {"rect":[4]}, {"vec2":[2]}, {"list"}, {"action"}, {"ani":[ints]} or null (absent).
#include <string>

namespace tools {

// False with a reason when the source is malformed.
bool buildTeachFile(const std::string& source, std::string& out, std::string& error);

}  // namespace tools
