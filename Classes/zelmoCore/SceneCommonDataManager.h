#pragma once
// The common scene configuration ("Scene/scene.config"): the wave-scene list (scene id to the
// name that fills "Scene/%s.sc"), the stage-object classes (AI id and flag set) and the map
// from editor animation id to animation number used by the level maps.
#include <map>
#include <string>
#include <string_view>

#include "zelmoCore/SingletonT.h"

struct SceneObjectClass {
    int aiId = -1;
    int flag = 0;
    bool operator==(const SceneObjectClass&) const = default;
};

// What the configuration file holds; also what the writer in tools/ takes.
struct SceneCommonData {
    std::map<int, std::string> scenes;        // scene id -> scene name
    std::map<int, SceneObjectClass> classes;  // class id -> class
    std::map<int, int> editorAnimations;      // editor animation id -> animation number
    bool operator==(const SceneCommonData&) const = default;
};

class SceneCommonDataManager {
public:
    static SceneCommonDataManager* getInstance() { return SingletonT<SceneCommonDataManager>::getInstance(); }

    bool initWithFile(const std::string& path);
    bool loadFromText(std::string_view text, const std::string& source);
    void clear() { data_ = {}; }

    // The scene name of an id; empty when the id is not listed.
    std::string getSceneName(int sceneId) const;
    int getSceneCount() const { return static_cast<int>(data_.scenes.size()); }
    // -1 for a class that is not listed.
    int getObjectClassAIID(int classId) const;
    // 0 for a class that is not listed.
    int getObjectClassFlag(int classId) const;
    // The animation number of an editor animation id; -1 when absent.
    int getAnimationNumberByEditorAniID(int editorAniId) const;

    const SceneCommonData& getData() const { return data_; }

    // Parses the file format into `out`; false with the reason in `why`.
    static bool parse(std::string_view text, SceneCommonData& out, std::string& why);

private:
    SceneCommonData data_;
};
