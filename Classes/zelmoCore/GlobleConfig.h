#pragma once
// The framework's global configuration: the design size and centre that editor positions are
// converted with, and the path patterns of the framework's files ("%s" takes a name).
#include <string>

#include "engine/math/Geometry.h"
#include "engine/math/Vec2.h"
#include "zelmoCore/SingletonT.h"

class GlobleConfig {
public:
    static GlobleConfig* getInstance() { return SingletonT<GlobleConfig>::getInstance(); }

    void setDesignSize(const eng::Size& size) { designSize = size; }
    const eng::Size& getDesignSize() const { return designSize; }
    void setDesignCenter(const eng::Vec2& center) { designCenter = center; }
    const eng::Vec2& getDesignCenter() const { return designCenter; }

    // Fills the first "%s" of `pattern` with `name`; nothing else in the pattern is read as a
    // conversion, so names from data cannot change what the text becomes.
    static std::string formatPath(const std::string& pattern, const std::string& name);

    std::string getVfsPath(const std::string& name) const { return formatPath(vfsPathFormat, name); }
    std::string getAniPath(const std::string& name) const { return formatPath(aniPathFormat, name); }
    std::string getSpinePath(const std::string& name) const { return formatPath(spinePathFormat, name); }
    std::string getScenePath(const std::string& name) const { return formatPath(scenePathFormat, name); }
    std::string getEffectJsonPath(const std::string& name) const {
        return formatPath(effectJsonPathFormat, name);
    }
    std::string getEffectAtlasPath(const std::string& name) const {
        return formatPath(effectAtlasPathFormat, name);
    }

    eng::Size designSize{1080.f, 1920.f};
    eng::Vec2 designCenter{540.f, 960.f};

    std::string vfsPathFormat = "vfs/%s";
    std::string aniPathFormat = "ANIMATION/%s.actor";
    std::string spinePathFormat = "ANIMATION/%s.sp";
    std::string scenePathFormat = "Scene/%s.sc";
    std::string effectJsonPathFormat = "EFFECT/%s.json";
    std::string effectAtlasPathFormat = "EFFECT/%s.atlas";
    std::string effectAtlasTestPathFormat = "EFFECT/%s.atlasTest";
};
