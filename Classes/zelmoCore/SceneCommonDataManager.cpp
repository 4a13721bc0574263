/*
 * Turns the text of the common scene configuration into three maps and answers lookups from them
 * by id. Loading runs from initWithFile through loadFromText to parse, the one place that knows
 * the format. Both loaders empty the maps first, so entries of an earlier load never mix with the
 * next one. Lookups for an id that is not listed give a fallback value instead of an error.
 */
#include "zelmoCore/SceneCommonDataManager.h"

#include "zelmoCore/JsonData.h"

namespace {
constexpr const char* kWho = "SceneCommonDataManager";
// A scene name fills the path pattern of its file.
constexpr std::size_t kMaxSceneName = 64;
}  // namespace

bool SceneCommonDataManager::parse(std::string_view text, SceneCommonData& out, std::string& why) {
    using namespace zelmo_json;
    return readInto(text, out, why, [](const Value& doc, SceneCommonData& data, Problem& problem) {
        if (const auto* scenes = getArray(doc, "scenes", problem)) {
            for (const auto& s : scenes->GetArray()) {
                const int id = getInt(s, "id", problem);
                std::string name = getString(s, "name", problem);
                // The break leaves this loop only; the later sections still run, and with the
                // problem set their own checks stop them at the first element, before anything is
                // stored.
                if (problem.any()) break;
                // emplace keeps the first entry and answers false for a second one with the same
                // id, so a list with id 3 twice fails instead of one scene hiding the other.
                if (!isPlainName(name, kMaxSceneName))
                    problem.set("scene name \"" + name + "\" is not a plain name");
                else if (!data.scenes.emplace(id, std::move(name)).second)
                    problem.set("scene id " + std::to_string(id) + " twice");
                if (problem.any()) break;
            }
        }
        if (const auto* classes = getArray(doc, "classes", problem, false)) {
            for (const auto& c : classes->GetArray()) {
                const int id = getInt(c, "id", problem);
                SceneObjectClass cls{getInt(c, "ai", problem), getInt(c, "flag", problem, false, 0)};
                if (problem.any()) break;
                if (!data.classes.emplace(id, cls).second)
                    problem.set("class id " + std::to_string(id) + " twice");
                if (problem.any()) break;
            }
        }
        if (const auto* anis = getArray(doc, "editorAnimations", problem, false)) {
            for (const auto& a : anis->GetArray()) {
                const int id = getInt(a, "editorId", problem);
                const int number = getInt(a, "number", problem);
                if (problem.any()) break;
                // Plain assignment, unlike the two maps above: a repeated editor id is no error
                // and the last one wins, so 5 to 10 followed by 5 to 12 leaves 12.
                data.editorAnimations[id] = number;
            }
        }
    });
}

bool SceneCommonDataManager::initWithFile(const std::string& path) {
    clear();
    const auto text = zelmo_json::readFileOrLog(kWho, path);
    return text && loadFromText(*text, path);
}

bool SceneCommonDataManager::loadFromText(std::string_view text, const std::string& source) {
    clear();
    return zelmo_json::parseOrLog(kWho, source, text, data_, &SceneCommonDataManager::parse);
}

std::string SceneCommonDataManager::getSceneName(int sceneId) const {
    auto it = data_.scenes.find(sceneId);
    return it == data_.scenes.end() ? std::string() : it->second;
}

int SceneCommonDataManager::getObjectClassAIID(int classId) const {
    auto it = data_.classes.find(classId);
    return it == data_.classes.end() ? -1 : it->second.aiId;
}

int SceneCommonDataManager::getObjectClassFlag(int classId) const {
    auto it = data_.classes.find(classId);
    // An unlisted class answers the same 0 as a listed class without flags; the AI id is what can
    // tell them apart.
    return it == data_.classes.end() ? 0 : it->second.flag;
}

int SceneCommonDataManager::getAnimationNumberByEditorAniID(int editorAniId) const {
    auto it = data_.editorAnimations.find(editorAniId);
    return it == data_.editorAnimations.end() ? -1 : it->second;
}
