#pragma once
// Data-driven actions ("gameaction.bin"): records of a type id, parameter keys and child
// records, plus five typed value pools the keys point into. The manager does not know what a
// type means: the game registers one creator per type id. A top-level action is built once
// and kept as a prototype; every run gets a clone of it.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "zelmoCore/SingletonT.h"

namespace eng {
class FiniteTimeAction;
class Node;
}  // namespace eng

struct ActionData {
    int type = 0;
    std::vector<int> keys;
    std::vector<ActionData> children;
    bool operator==(const ActionData&) const = default;
};

// The node state a top-level action sets before it runs; each part is optional.
struct ActionInitData {
    std::optional<eng::Vec2> positionOffset;
    std::optional<eng::Color3B> color;
    std::optional<int> opacity;  // 0..255
    std::optional<eng::Vec2> scale;
    std::optional<eng::Vec3> rotation3D;
    bool operator==(const ActionInitData&) const = default;
};

struct ActionRecord {
    ActionData root;
    std::optional<ActionInitData> init;
    bool operator==(const ActionRecord&) const = default;
};

// Everything the file holds; the action id is the index into `actions`.
struct ActionDataFile {
    std::vector<ActionRecord> actions;
    std::map<int, int> ints;
    std::map<int, float> floats;
    std::map<int, eng::Vec2> vec2s;
    std::map<int, std::string> strings;
    std::map<int, eng::Vec3> vec3s;
    bool operator==(const ActionDataFile&) const = default;
};

class ActionDataManager {
public:
    // Takes the record and its built children (non-null, in order); returns a finite-time
    // action or null. The children not used are left to the auto-release pool.
    using Creator =
        std::function<eng::FiniteTimeAction*(const ActionData&, std::vector<eng::FiniteTimeAction*>)>;
    // Turns the built action into the one that runs (a tutorial step appends its own end).
    using Wrapper = std::function<eng::FiniteTimeAction*(eng::FiniteTimeAction*)>;

    static ActionDataManager* getInstance() { return SingletonT<ActionDataManager>::getInstance(); }
    ~ActionDataManager();

    bool initWithFile(const std::string& path);
    bool loadFromText(std::string_view text, const std::string& source);
    void clear();

    void registActionCreaterFunc(int id, Creator creator);
    bool hasCreator(int id) const { return creators_.count(id) != 0; }

    int getIntDataByFindIndex(int key) const;
    float getFloatDataByFindIndex(int key) const;
    eng::Vec2 getVec2DataByFindIndex(int key) const;
    std::string getStringDataByFindIndex(int key) const;
    eng::Vec3 getVec3DataByFindIndex(int key) const;

    int getActionCount() const { return static_cast<int>(file_.actions.size()); }
    // Null for an id outside the table.
    const ActionRecord* getActionRecord(int id) const;

    // Builds the children first, then calls the creator of the record's type. A type without
    // a creator is logged and builds nothing.
    eng::FiniteTimeAction* createGameActionBy(const ActionData& record);
    // A fresh clone of the top-level action `id`; null for a bad id or an action that builds
    // to nothing.
    eng::FiniteTimeAction* getGameActionBy(int id);
    // Applies the action's initial node state (when it has one) to the node.
    void setInitDataTo(eng::Node* node, int id) const;
    // Both do nothing for a null node or a bad id. A tag of 0 or more is given to the action.
    void runActionByNode(eng::Node* node, int id, int tag);
    void runActionByNodeBy(eng::Node* node, int id, const Wrapper& wrapper, int tag);

    static bool parse(std::string_view text, ActionDataFile& out, std::string& why);
    // Nesting deeper than this is a damaged file.
    static constexpr int kMaxDepth = 32;

private:
    void dropPrototypes();

    ActionDataFile file_;
    std::map<int, Creator> creators_;
    // Built prototypes by id (retained); null when the action built to nothing.
    std::map<int, eng::FiniteTimeAction*> prototypes_;
};
