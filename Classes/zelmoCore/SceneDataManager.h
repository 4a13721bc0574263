#pragma once
// The wave-scene reader: the stage objects of the wave scene loaded last, each a row of
// integer properties read and written by number. Classes come from the common scene
// configuration (SceneCommonDataManager).
#include <string>
#include <string_view>
#include <vector>

#include "zelmoCore/SingletonT.h"

// The objects of one wave-scene file: object i's property n is objects[i][n].
struct SceneDataFile {
    std::vector<std::vector<int>> objects;
    bool operator==(const SceneDataFile&) const = default;
};

class SceneDataManager {
public:
    static SceneDataManager* getInstance() { return SingletonT<SceneDataManager>::getInstance(); }

    // Loads the scene named by the id in the scene list ("Scene/%s.sc"), in place of the
    // previous one. An unknown id or a bad file leaves no objects.
    bool initWithSceneID(int sceneId);
    bool initWithFile(const std::string& path);
    bool loadFromText(std::string_view text, const std::string& source);
    void clear();

    int getSceneID() const { return sceneId_; }
    int getObjectCount() const { return static_cast<int>(file_.objects.size()); }
    // 0 for an object or a property that the scene lacks.
    int getObjectBaseInfo(int object, int property) const;
    // Ignored for an object the scene lacks; a property past the object's row widens it.
    void setObjectBaseInfo(int object, int property, int value);
    // The class of an object is its property 1.
    int getObjectClassAIID(int classId) const;
    int getObjectClassFlag(int classId) const;

    static bool parse(std::string_view text, SceneDataFile& out, std::string& why);

    // Properties an object may carry; more is a damaged file.
    static constexpr int kMaxProperties = 256;

private:
    SceneDataFile file_;
    int sceneId_ = -1;
};
