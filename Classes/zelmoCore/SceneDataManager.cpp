/*
 * Loads the stage objects of one wave scene and gives access to their properties by object and
 * property number. initWithSceneID takes the scene's name from SceneCommonDataManager, so that
 * configuration has to be loaded first; the path then goes through initWithFile and loadFromText
 * to parse. Changes made with setObjectBaseInfo live in memory only and are gone after the next
 * load or clear.
 */
#include "zelmoCore/SceneDataManager.h"

#include "zelmoCore/GlobleConfig.h"
#include "zelmoCore/JsonData.h"
#include "zelmoCore/SceneCommonDataManager.h"

namespace {
constexpr const char* kWho = "SceneDataManager";
}

bool SceneDataManager::parse(std::string_view text, SceneDataFile& out, std::string& why) {
    using namespace zelmo_json;
    return readInto(text, out, why, [](const Value& doc, SceneDataFile& data, Problem& problem) {
        const auto* objects = getArray(doc, "objects", problem);
        if (!objects) return;
        data.objects.reserve(objects->Size());
        for (const auto& o : objects->GetArray()) {
            if (!o.IsArray()) {
                problem.set("an object is not a list of properties");
                return;
            }
            // Tested before the row is reserved, so an oversized list costs no memory here: 256
            // properties pass, 257 end the parse. setObjectBaseInfo keeps the same limit.
            if (o.Size() > static_cast<unsigned>(kMaxProperties)) {
                problem.set("an object has more than " + std::to_string(kMaxProperties) + " properties");
                return;
            }
            std::vector<int> row;
            row.reserve(o.Size());
            for (const auto& p : o.GetArray()) row.push_back(asInt(p, problem, "objects"));
            if (problem.any()) return;
            data.objects.push_back(std::move(row));
        }
    });
}

void SceneDataManager::clear() {
    file_ = {};
    sceneId_ = -1;
}

bool SceneDataManager::initWithSceneID(int sceneId) {
    clear();
    const std::string name = SceneCommonDataManager::getInstance()->getSceneName(sceneId);
    if (name.empty()) {
        zelmo_json::logProblem(kWho, "scene " + std::to_string(sceneId), "not in the scene list");
        return false;
    }
    const bool ok = initWithFile(GlobleConfig::getInstance()->getScenePath(name));
    // Set last because initWithFile calls clear(), which puts the id back to -1 and would wipe an
    // earlier assignment. A failed load, or one made directly by path, therefore leaves -1.
    if (ok) sceneId_ = sceneId;
    return ok;
}

bool SceneDataManager::initWithFile(const std::string& path) {
    clear();
    const auto text = zelmo_json::readFileOrLog(kWho, path);
    return text && loadFromText(*text, path);
}

bool SceneDataManager::loadFromText(std::string_view text, const std::string& source) {
    clear();
    return zelmo_json::parseOrLog(kWho, source, text, file_, &SceneDataManager::parse);
}

int SceneDataManager::getObjectBaseInfo(int object, int property) const {
    if (object < 0 || object >= getObjectCount() || property < 0) return 0;
    const auto& row = file_.objects[static_cast<size_t>(object)];
    // Rows may differ in length, so the property is checked against its own row: in a row of 4,
    // property 4 answers 0.
    return static_cast<size_t>(property) < row.size() ? row[static_cast<size_t>(property)] : 0;
}

void SceneDataManager::setObjectBaseInfo(int object, int property, int value) {
    if (object < 0 || object >= getObjectCount() || property < 0 || property >= kMaxProperties) return;
    auto& row = file_.objects[static_cast<size_t>(object)];
    // The gap is filled with zeros, which is what getObjectBaseInfo answered for those properties
    // before: writing property 6 in a row of 3 makes 7 entries, with 3 to 5 at 0.
    if (static_cast<size_t>(property) >= row.size()) row.resize(static_cast<size_t>(property) + 1, 0);
    row[static_cast<size_t>(property)] = value;
}

int SceneDataManager::getObjectClassAIID(int classId) const {
    return SceneCommonDataManager::getInstance()->getObjectClassAIID(classId);
}

int SceneDataManager::getObjectClassFlag(int classId) const {
    return SceneCommonDataManager::getInstance()->getObjectClassFlag(classId);
}
