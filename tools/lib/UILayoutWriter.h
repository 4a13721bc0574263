#pragma once
// Builds the two layout files ("UI/uiform.bin", "UI/uicontrol.bin") from readable layout
// sources: one JSON object per layout,
//   {"name":"poptips1","width":1080,"height":1920,"enterAction":-1,"outAction":-1,
//    "elements":[{"name":"bt1","kind":1, <control fields>, "children":[...]}]}
// The control fields are those of a control record (docs/FORMATS.md).
#include <string>
#include <vector>

namespace tools {

struct LayoutFiles {
    std::string form;     // "UI/uiform.bin"
    std::string control;  // "UI/uicontrol.bin"
};

// False with a reason naming the layout and element when a source is malformed.
bool buildLayoutFiles(const std::vector<std::string>& sources, const std::vector<std::string>& aniFiles,
                      LayoutFiles& out, std::string& error);

}  // namespace tools
