#pragma once
// The effect library "ParticleEx/particle.bin", read once at start-up into tables of records
// that the effect nodes keep pointers into, and the event callbacks that effects fire.
#include <cstddef>
#include <functional>
#include <map>
#include <string>

#include "effects/ExtendParticleData.h"
#include "zelmoCore/SingletonT.h"

class InputStream;
class ParticleGroup;
class ParticleNode;
namespace eng {
class Action;
class ActionInterval;
class Node;
}  // namespace eng

class ExtendParticleDataManager {
public:
    static constexpr int OLDEST_VERSION = 100;
    static constexpr int NEWEST_VERSION = 106;
    // Tag of a group spawned by an event or a particle's death.
    static constexpr int SPAWNED_GROUP_TAG = 678;
    // Tag of every action that moves a node along a path.
    static constexpr int PATH_ACTION_TAG = 345;

    // (id, text1, intValue, floatValue, text2, node, target, x, y)
    using EventCallback = std::function<void(int, const std::string&, int, float, const std::string&,
                                             eng::Node*, eng::Node*, float, float)>;

    // Reads the library through the hooked data read (an enciphered twin is taken). A missing
    // file, or one that is cut short or damaged anywhere, leaves the library empty with one log
    // line: all of it is read, or nothing.
    bool initWithFile(const std::string& path);
    // The same over bytes in memory; `what` names them in the log.
    bool initWithData(const void* data, size_t size, const std::string& what);
    void recursionInitEmitterData(InputStream& stream, std::map<std::string, ParticleEmitterEditorData>& emitters,
                                  const std::string& parentNamePath);
    // Stores the path unless one of its name is present.
    void addPathData(const PathData& path);

    const ExtendParticleData* getParticleDataByNamePath(const std::string& namePath) const;
    bool isPackedDataExist(const std::string& name) const { return library_.packedTextures.count(name) != 0; }
    const PackedInfo* getPackedData(const std::string& name) const;
    const ParticleDynamicTextrueData* getParticleDynamicTextrueData(const std::string& name) const;
    const ParticleClipTextureData* getClipTextureData(const std::string& name) const;
    const ParticleCustomCreateZoneData* getCreateZoneData(const std::string& name) const;
    const PathData* getPathData(const std::string& name) const;
    const ParticleGroupEditorData* getGroupData(const std::string& name) const;
    // The callback registered under id, or null.
    const EventCallback* getGlobleParticleEventCallBack(int id) const;
    // Registers a callback under an id that is free; false when the id is taken.
    bool registerEventCallback(int id, EventCallback callback);

    // A new group of that name (auto-released, not yet in a parent), or null.
    ParticleGroup* createParticleGroupByName(const std::string& name);
    // Places the node at its path start and runs the path on it (tagged PATH_ACTION_TAG);
    // nothing for no node or an unknown path.
    void runPathToNode(const std::string& pathName, ParticleNode* node);
    // One traversal of the path with fresh draws, or null (no node, no path, no usable point).
    eng::ActionInterval* getPathAction(const std::string& pathName, eng::Node* node);
    // The action wrapped in the easing of `easeType` (0 and unknown types: unchanged); null
    // for no action.
    eng::ActionInterval* createEaseAction(int easeType, eng::ActionInterval* action);

    const ExtendParticleLibrary& getLibrary() const { return library_; }
    int getVersion() const { return library_.version; }
    const std::string& getHeaderText() const { return library_.headerText; }
    // True until a library is read: an effect preview without a library hides finished
    // groups and emitters instead of removing them.
    bool isEditorPreview() const { return editorPreview_; }
    // Counts the libraries read (or emptied): what was built from an earlier one keeps pointers
    // into records that are gone.
    unsigned getGeneration() const { return generation_; }

    // Editor-preview selection, consulted only while isEditorPreview(); nothing sets it in
    // the game.
    std::string selectedEmitter;
    int zoneShowKey = 0;
    float previewPercent = 0.f;

private:
    bool readLibrary(InputStream& in, ExtendParticleLibrary& lib);
    void firePathEvent(const EventData& event, eng::Node* node);
    void registerBuiltInCallbacks();

    static constexpr int MAX_EMITTER_DEPTH = 32;

    ExtendParticleLibrary library_;
    int readingVersion_ = OLDEST_VERSION;
    int emitterDepth_ = 0;
    bool editorPreview_ = true;
    unsigned generation_ = 0;
    std::map<int, EventCallback> eventCallbacks_;
};
