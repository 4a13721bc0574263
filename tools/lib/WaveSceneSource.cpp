/*
 * Turns a wave-scene JSON text into plain integer lists, one per entry of "objects", for the scene
 * writer and reader to work on. An entry given as an array is taken over number by number. An
 * entry given as an object goes through a helper that starts from default slots, fills them by
 * name, and lets raw "p<number>" keys have the last word. The first malformed entry ends the read
 * with an error text.
 */
#include "tools/lib/WaveSceneSource.h"

#include <rapidjson/document.h>

#include "tools/lib/JsonFields.h"

namespace tools {

namespace {

// Named properties and their numbers.
const std::pair<const char*, int> kProperties[] = {
    {"class", 1},       {"scriptRow", 5}, {"x", 7},     {"y", 8},        {"mapSpeed", 14},
    {"scrollSpeed", 15}, {"distance", 15}, {"mapSpeedAtBegin", 16}, {"lock", 16}, {"kind", 18},
    {"group", 22},
};
// Each value is a separate bit, so a list of names can share the one integer in slot 2.
const Names kFlags = {{"inWave", 2}, {"scriptAlways", 4}, {"scriptOnScreen", 8}, {"dead", 64}};

bool readNamed(const rapidjson::Value& v, const std::string& where, std::vector<int>& p, std::string& error) {
    // Defaults go in first because the steps for "boss", "box" and the raw keys write only the
    // slots the source mentions.
    p.assign(31, 0);
    p[5] = -1;
    p[16] = -1;
    p[30] = 1;
    Fields f(v, where, error);
    // Two names may share a slot: "scrollSpeed" and "distance" are both 15, "mapSpeedAtBegin" and
    // "lock" both 16. Table order is reading order, so the later name is read last.
    for (const auto& [name, n] : kProperties) f.integer(name, p[size_t(n)], -32768, 65535);
    if (const rapidjson::Value* flags = f.find("flags"); flags && flags->IsArray()) f.nameSet("flags", kFlags, false, p[2]);
    else f.integer("flags", p[2], 0, 65535);
    if (const rapidjson::Value* boss = f.find("boss")) {
        if (!boss->IsBool()) return f.fail("\"boss\" must be true or false");
        // The stored value is inverted: true gives 0, and false gives 1, the same as the default.
        p[30] = boss->GetBool() ? 0 : 1;
    }
    if (const rapidjson::Value* box = f.find("box")) {
        if (!box->IsArray() || box->Size() != 4) return f.fail("\"box\" must be [left, top, right, bottom]");
        for (rapidjson::SizeType i = 0; i < 4; ++i) {
            if (!(*box)[i].IsInt()) return f.fail("\"box\" must be four integers");
            // The box fills slots 9 to 12 in order, so [10, 20, 30, 40] puts 10 in slot 9 and 40
            // in slot 12.
            p[9 + i] = (*box)[i].GetInt();
        }
    }
    // Runs after the named fields, so "p7" replaces what "x" put in slot 7. A key such as "pos" is
    // skipped because something other than digits follows the p.
    for (auto it = v.MemberBegin(); it != v.MemberEnd(); ++it) {
        const std::string key = it->name.GetString();
        if (key.size() < 2 || key[0] != 'p' || key.find_first_not_of("0123456789", 1) != std::string::npos) continue;
        const int n = std::stoi(key.substr(1));
        if (n >= SceneDataManager::kMaxProperties || !it->value.IsInt()) return f.fail("\"" + key + "\" must be an integer property below 256");
        // Slots between the old end and the new one become 0: "p40" on the default 31 slots grows
        // the list to 41 and zeroes 31 to 39.
        if (size_t(n) >= p.size()) p.resize(size_t(n) + 1, 0);
        p[size_t(n)] = it->value.GetInt();
    }
    return f.ok();
}

}  // namespace

bool readWaveSceneJson(const std::string& json, SceneDataFile& out, std::string& error) {
    rapidjson::Document doc;
    if (!parseJson(json, doc, error)) return false;
    auto objects = doc.IsObject() ? doc.FindMember("objects") : doc.MemberEnd();
    if (!doc.IsObject() || objects == doc.MemberEnd() || !objects->value.IsArray())
        return error = "a wave scene needs a list \"objects\"", false;
    // Cleared only once the document has the right shape. If a later entry fails, the ones before
    // it stay in `out`, so use the result only when true comes back.
    out.objects.clear();
    for (rapidjson::SizeType i = 0; i < objects->value.Size(); ++i) {
        const rapidjson::Value& v = objects->value[i];
        const std::string where = "objects[" + std::to_string(i) + "]";
        std::vector<int> p;
        if (v.IsObject()) {
            if (!readNamed(v, where, p, error)) return false;
        } else if (v.IsArray()) {
            // The list form gets no defaults and keeps its length as written, so [1, 2, 3] gives
            // exactly three properties.
            for (const auto& n : v.GetArray()) {
                if (!n.IsInt()) return error = where + ": properties must be integers", false;
                p.push_back(n.GetInt());
            }
        } else {
            return error = where + ": an object is a list of properties or named properties", false;
        }
        if (p.size() > size_t(SceneDataManager::kMaxProperties)) return error = where + ": too many properties", false;
        out.objects.push_back(std::move(p));
    }
    return true;
}

}  // namespace tools
