/*
 * Reads action trees and pools of keyed values from JSON and turns the trees into engine actions.
 * Loading fills file_; getGameActionBy builds a tree once through the creators registered by type,
 * keeps it as a prototype and hands out clones, and runActionByNodeBy applies the record's initial
 * node state before it runs one. Creators must be registered before an action is built. Prototypes
 * depend on both file_ and the creators, so a change to either drops them, while the creators
 * themselves survive a new load.
 */
#include "zelmoCore/ActionDataManager.h"

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "zelmoCore/JsonData.h"

namespace {
constexpr const char* kWho = "ActionDataManager";
using zelmo_json::Problem;
using zelmo_json::Value;

// Fills exactly n floats or fails. On failure out may be partly written, so callers use it only
// after true; a problem noted earlier in the document also gives false.
bool readVec(const Value& v, Problem& problem, const char* what, float* out, unsigned n) {
    if (!v.IsArray() || v.Size() != n) {
        problem.set(std::string("\"") + what + "\" is not a list of " + std::to_string(n) + " numbers");
        return false;
    }
    for (unsigned i = 0; i < n; ++i) out[i] = zelmo_json::asFloat(v[i], problem, what);
    return !problem.any();
}

void readRecord(const Value& v, ActionData& out, int depth, Problem& problem) {
    // The root is depth 0, and a record at exactly kMaxDepth is still read. The limit bounds the
    // recursion, so a deeply nested document ends in a problem and not in an exhausted stack.
    if (depth > ActionDataManager::kMaxDepth) {
        problem.set("actions nest deeper than " + std::to_string(ActionDataManager::kMaxDepth));
        return;
    }
    if (!v.IsObject()) {
        problem.set("an action record is not an object");
        return;
    }
    out.type = zelmo_json::getInt(v, "type", problem);
    if (const auto* keys = zelmo_json::getArray(v, "keys", problem, false)) {
        out.keys.reserve(keys->Size());
        for (const auto& k : keys->GetArray()) out.keys.push_back(zelmo_json::asInt(k, problem, "keys"));
    }
    if (const auto* children = zelmo_json::getArray(v, "children", problem, false)) {
        // Sized once before the recursion, so the references passed down stay valid while the
        // children are filled in place.
        out.children.resize(children->Size());
        for (unsigned i = 0; i < children->Size() && !problem.any(); ++i)
            readRecord((*children)[i], out.children[i], depth + 1, problem);
    }
}

// Sets only the fields whose keys are present; the others stay empty, which setInitDataTo takes as
// leaving the node's own value alone.
void readInit(const Value& v, ActionInitData& init, Problem& problem) {
    float f[3];
    if (auto it = v.FindMember("offset"); it != v.MemberEnd() && readVec(it->value, problem, "offset", f, 2))
        init.positionOffset = eng::Vec2(f[0], f[1]);
    if (auto it = v.FindMember("scale"); it != v.MemberEnd() && readVec(it->value, problem, "scale", f, 2))
        init.scale = eng::Vec2(f[0], f[1]);
    if (auto it = v.FindMember("rotation");
        it != v.MemberEnd() && readVec(it->value, problem, "rotation", f, 3))
        init.rotation3D = eng::Vec3(f[0], f[1], f[2]);
    if (auto it = v.FindMember("color"); it != v.MemberEnd()) {
        int c[3] = {0, 0, 0};
        if (!it->value.IsArray() || it->value.Size() != 3) {
            problem.set("\"color\" is not a list of 3 integers");
        } else {
            for (unsigned i = 0; i < 3; ++i) {
                c[i] = zelmo_json::asInt(it->value[i], problem, "color");
                // Checked before the cast to eight bits below, where 256 would wrap round to 0.
                if (c[i] < 0 || c[i] > 255) problem.set("\"color\" is outside 0..255");
            }
            if (!problem.any())
                init.color = eng::Color3B(static_cast<uint8_t>(c[0]), static_cast<uint8_t>(c[1]),
                                          static_cast<uint8_t>(c[2]));
        }
    }
    if (v.HasMember("opacity")) {
        const int o = zelmo_json::getInt(v, "opacity", problem);
        if (o < 0 || o > 255)
            problem.set("\"opacity\" is outside 0..255");
        else
            init.opacity = o;
    }
}

// Walks a pool object {"key": value}; `read` converts one value.
template <typename T, typename Read>
void readPool(const Value& doc, const char* name, std::map<int, T>& pool, Problem& problem, Read read) {
    const Value* obj = zelmo_json::getObject(doc, name, problem, false);
    if (!obj) return;
    for (const auto& m : obj->GetObject()) {
        int key = 0;
        // JSON object keys are strings, so each one must be parsed as an integer; the explicit
        // length saves measuring the name again.
        if (!zelmo_json::parseIntKey(std::string_view(m.name.GetString(), m.name.GetStringLength()), key)) {
            problem.set(std::string("pool \"") + name + "\" has a key that is not an integer");
            return;
        }
        T value{};
        // The reader has already noted the problem when it answers false, so the walk just ends.
        if (!read(m.value, value)) return;
        // A key that occurs twice keeps its last value, unlike a repeated id in the AI data, which
        // is a problem.
        pool[key] = std::move(value);
    }
}
}  // namespace

bool ActionDataManager::parse(std::string_view text, ActionDataFile& out, std::string& why) {
    return zelmo_json::readInto(text, out, why, [](const Value& doc, ActionDataFile& file, Problem& problem) {
        if (const auto* actions = zelmo_json::getArray(doc, "actions", problem)) {
            // An action's id is its position in this list, so inserting an entry in the data
            // renumbers all that follow it.
            file.actions.resize(actions->Size());
            for (unsigned i = 0; i < actions->Size() && !problem.any(); ++i) {
                const Value& a = (*actions)[i];
                readRecord(a, file.actions[i].root, 0, problem);
                if (problem.any()) break;
                // The initial state belongs to the top-level record alone; children are read
                // without one.
                if (const auto* init = zelmo_json::getObject(a, "init", problem, false)) {
                    ActionInitData data;
                    readInit(*init, data, problem);
                    file.actions[i].init = data;
                }
            }
        }
        readPool(doc, "ints", file.ints, problem, [&](const Value& v, int& o) {
            o = zelmo_json::asInt(v, problem, "ints");
            return !problem.any();
        });
        readPool(doc, "floats", file.floats, problem, [&](const Value& v, float& o) {
            o = zelmo_json::asFloat(v, problem, "floats");
            return !problem.any();
        });
        readPool(doc, "vec2", file.vec2s, problem, [&](const Value& v, eng::Vec2& o) {
            float f[2];
            if (!readVec(v, problem, "vec2", f, 2)) return false;
            o = eng::Vec2(f[0], f[1]);
            return true;
        });
        readPool(doc, "strings", file.strings, problem, [&](const Value& v, std::string& o) {
            o = zelmo_json::asString(v, problem, "strings");
            return !problem.any();
        });
        readPool(doc, "vec3", file.vec3s, problem, [&](const Value& v, eng::Vec3& o) {
            float f[3];
            if (!readVec(v, problem, "vec3", f, 3)) return false;
            o = eng::Vec3(f[0], f[1], f[2]);
            return true;
        });
    });
}

ActionDataManager::~ActionDataManager() {
    dropPrototypes();
}

void ActionDataManager::dropPrototypes() {
    // An entry may be null, kept for an action that could not be built.
    for (auto& [id, action] : prototypes_) eng::safeRelease(action);
    prototypes_.clear();
}

void ActionDataManager::clear() {
    // The prototypes were built from the records in file_ and must not answer for ids of the next
    // file.
    dropPrototypes();
    file_ = {};
}

bool ActionDataManager::initWithFile(const std::string& path) {
    clear();
    const auto text = zelmo_json::readFileOrLog(kWho, path);
    return text && loadFromText(*text, path);
}

bool ActionDataManager::loadFromText(std::string_view text, const std::string& source) {
    clear();
    return zelmo_json::parseOrLog(kWho, source, text, file_, &ActionDataManager::parse);
}

void ActionDataManager::registActionCreaterFunc(int id, Creator creator) {
    creators_[id] = std::move(creator);
    // A prototype built by the old creator would outlive it.
    dropPrototypes();
}

// An absent key gives 0, which a caller cannot tell from a stored 0; the four getters below answer
// a zero or empty value in the same way.
int ActionDataManager::getIntDataByFindIndex(int key) const {
    auto it = file_.ints.find(key);
    return it == file_.ints.end() ? 0 : it->second;
}
float ActionDataManager::getFloatDataByFindIndex(int key) const {
    auto it = file_.floats.find(key);
    return it == file_.floats.end() ? 0.f : it->second;
}
eng::Vec2 ActionDataManager::getVec2DataByFindIndex(int key) const {
    auto it = file_.vec2s.find(key);
    return it == file_.vec2s.end() ? eng::Vec2() : it->second;
}
std::string ActionDataManager::getStringDataByFindIndex(int key) const {
    auto it = file_.strings.find(key);
    return it == file_.strings.end() ? std::string() : it->second;
}
eng::Vec3 ActionDataManager::getVec3DataByFindIndex(int key) const {
    auto it = file_.vec3s.find(key);
    return it == file_.vec3s.end() ? eng::Vec3() : it->second;
}

// The pointer leads into file_ and ends with the next load or clear.
const ActionRecord* ActionDataManager::getActionRecord(int id) const {
    if (id < 0 || id >= getActionCount()) return nullptr;
    return &file_.actions[static_cast<size_t>(id)];
}

// Builds from the leaves up, because a creator receives its children ready made. A child that
// cannot be built is left out and the rest close up: if the second of three fails, the creator
// gets two, with the third at index 1.
eng::FiniteTimeAction* ActionDataManager::createGameActionBy(const ActionData& record) {
    std::vector<eng::FiniteTimeAction*> children;
    children.reserve(record.children.size());
    for (const auto& child : record.children)
        if (auto* built = createGameActionBy(child)) children.push_back(built);
    auto it = creators_.find(record.type);
    if (it == creators_.end() || !it->second) {
        ENG_LOGE("%s: no creator for action type %d", kWho, record.type);
        return nullptr;
    }
    return it->second(record, std::move(children));
}

eng::FiniteTimeAction* ActionDataManager::getGameActionBy(int id) {
    const ActionRecord* record = getActionRecord(id);
    if (!record) return nullptr;
    auto it = prototypes_.find(id);
    if (it == prototypes_.end()) {
        // A failed build is stored as null as well, so an id without a creator is logged on its
        // first request and then answers null quietly until the prototypes are dropped.
        eng::FiniteTimeAction* built = createGameActionBy(record->root);
        // The map keeps its own reference for as long as the prototype is stored; dropPrototypes
        // gives it back.
        eng::safeRetain(built);
        it = prototypes_.emplace(id, built).first;
    }
    if (!it->second) return nullptr;
    // Running actions carry their own target and progress, so each caller gets a copy and the
    // prototype is never run itself.
    auto* copy = it->second->clone();
    auto* timed = dynamic_cast<eng::FiniteTimeAction*>(copy);
    if (!timed && copy) copy->release();
    return timed;
}

void ActionDataManager::setInitDataTo(eng::Node* node, int id) const {
    const ActionRecord* record = getActionRecord(id);
    if (!node || !record || !record->init) return;
    const ActionInitData& init = *record->init;
    // The offset is added to the present position, while the values below replace the node's own.
    // Applying the same id twice moves a node at (100, 50) with offset (10, 0) to (110, 50) and
    // then to (120, 50).
    if (init.positionOffset) node->setPosition(node->getPosition() + *init.positionOffset);
    if (init.color) node->setColor(*init.color);
    // The cast loses nothing, as readInit admits only 0 to 255.
    if (init.opacity) node->setOpacity(static_cast<uint8_t>(*init.opacity));
    if (init.scale) node->setScale(init.scale->x, init.scale->y);
    if (init.rotation3D) node->setRotation3D(*init.rotation3D);
}

void ActionDataManager::runActionByNode(eng::Node* node, int id, int tag) {
    runActionByNodeBy(node, id, nullptr, tag);
}

void ActionDataManager::runActionByNodeBy(eng::Node* node, int id, const Wrapper& wrapper, int tag) {
    if (!node || !getActionRecord(id)) return;
    // Comes before the action is built and started, so the action begins from this state; the node
    // keeps it even when no action can be built.
    setInitDataTo(node, id);
    eng::FiniteTimeAction* action = getGameActionBy(id);
    // The wrapper may put the action inside another one, and whatever it answers is run in its
    // place; a null answer runs nothing.
    if (action && wrapper) action = wrapper(action);
    if (!action) return;
    // Set after wrapping, so the tag sits on the action the node really runs and can be found
    // there. A negative tag leaves the action's own tag unchanged.
    if (tag >= 0) action->setTag(tag);
    node->runAction(action);
}
