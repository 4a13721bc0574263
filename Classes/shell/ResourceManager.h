#pragma once
// The list of resources the title screen preloads ("resourceConfig.json"): paths kept by
// loader kind, handed to a FrameLoader in rising kind order.
#include <string>
#include <string_view>
#include <vector>

#include "zelmoCore/SingletonT.h"

class FrameLoader;

class ResourceManager {
public:
    static ResourceManager* getInstance() { return SingletonT<ResourceManager>::getInstance(); }

    // Members "plist" (kind 1), "music" (4), "png" (7), "jpg" (8) and "skeleton" (10): arrays
    // of paths, appended to their lists (kept lists are not emptied). Other members, a member
    // that is no array and elements that are no text add nothing. A missing or damaged file
    // logs one line and adds nothing. Answers whether the file was read.
    bool loadResourceConfig(const std::string& path);
    bool loadResourceConfigText(std::string_view text, const std::string& source);

    // Adds every listed path, kind by kind in rising order, each list in its order.
    void initFrameLoader(FrameLoader* loader) const;

    // The paths of one kind (0 to 10), or of one member name ("music" ...).
    const std::vector<std::string>& getList(int kind) const;
    const std::vector<std::string>& getResources(const std::string& member) const;
    size_t getResourceCount() const;
    // Empties every list (tests that simulate a restart).
    void clear();

private:
    void ensureLists();

    std::vector<std::vector<std::string>> lists_;
};
