#pragma once
// Reads a readable wave-scene source content/scenes/waves/<name>.json. An object is either the
// reader's own list of properties or an object of named properties (see docs/FORMATS.md), which
// reads better; both become the reader's form.
#include <string>

#include "zelmoCore/SceneDataManager.h"

namespace tools {

bool readWaveSceneJson(const std::string& json, SceneDataFile& out, std::string& error);

}  // namespace tools
