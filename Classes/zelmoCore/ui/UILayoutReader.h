#pragma once
// Reader of the two layout files. Both are JSON documents of ours (see docs/FORMATS.md):
//   "UI/uiform.bin"    {"format":"mordavel-uiform","version":1,"aniFiles":[...],
//                       "layouts":[{"name","width","height","enterAction","outAction",
//                                   "blocks":[{"name","kind","control","children":[...]}]}]}
//   "UI/uicontrol.bin" {"format":"mordavel-uicontrol","version":1,
//                       "layouts":{"<layout>":[<control record>, ...]}}
// A block names its control record by index in its layout's record list. Bad data never
// stops the reader: a malformed file reads as empty, a malformed layout, block or record is
// skipped or defaulted, each with one log line.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "zelmoCore/ui/UILayoutData.h"

namespace UILayoutReader {

struct Block {
    std::string name;
    int kind = -1;
    int control = -1;
    std::vector<Block> children;
};

struct FormLayout {
    std::string name;
    float width = 0, height = 0;
    int enterAction = -1, outAction = -1;
    std::vector<Block> blocks;
};

struct FormFile {
    std::vector<std::string> aniFiles;
    std::vector<FormLayout> layouts;
};

// Control records per layout name; a record leaves name, kind and children empty.
using ControlFile = std::map<std::string, std::vector<UISourceControlData>>;

// Deepest block nesting accepted; deeper blocks are dropped.
constexpr int kMaxDepth = 32;

// False (after a log line) when the text is not a layout file at all; `out` is then empty.
bool readFormFile(std::string_view text, FormFile& out);
bool readControlFile(std::string_view text, ControlFile& out);

// Joins blocks with their control records. A block without a record keeps default data.
std::map<std::string, std::shared_ptr<const UIFormData>> join(const FormFile& forms, const ControlFile& controls);

}  // namespace UILayoutReader
