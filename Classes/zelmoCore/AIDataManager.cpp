/*
 * Turns JSON text into AI records held in a map by id and answers lookups from it. Both loaders
 * empty the map first, so a file that cannot be read leaves no records of an earlier one behind.
 * Pointers from getAIData end with the next load or clear.
 */
#include "zelmoCore/AIDataManager.h"

#include "zelmoCore/JsonData.h"

namespace {
constexpr const char* kWho = "AIDataManager";
}

bool AIDataManager::parse(std::string_view text, std::map<int, AIData>& out, std::string& why) {
    using namespace zelmo_json;
    return readInto(text, out, why, [](const Value& doc, std::map<int, AIData>& records, Problem& problem) {
        const auto* list = getArray(doc, "ai", problem);
        if (!list) return;
        for (const auto& r : list->GetArray()) {
            AIData data;
            data.id = getInt(r, "id", problem);
            data.name = getString(r, "name", problem, false);
            if (const auto* params = getArray(r, "params", problem, false)) {
                data.params.reserve(params->Size());
                for (const auto& p : params->GetArray()) data.params.push_back(asInt(p, problem, "params"));
            }
            // The readers above note a problem instead of stopping, so the record is checked once
            // here, before it enters the map.
            if (problem.any()) return;
            // Taken before the move, because the message below still needs the id.
            const int id = data.id;
            // A repeated id is reported as a problem and ends the reading; emplace leaves the
            // first record in place.
            if (!records.emplace(id, std::move(data)).second) {
                problem.set("AI id " + std::to_string(id) + " twice");
                return;
            }
        }
    });
}

bool AIDataManager::initWithFile(const std::string& path) {
    clear();
    const auto text = zelmo_json::readFileOrLog(kWho, path);
    return text && loadFromText(*text, path);
}

bool AIDataManager::loadFromText(std::string_view text, const std::string& source) {
    clear();
    return zelmo_json::parseOrLog(kWho, source, text, records_, &AIDataManager::parse);
}

const AIData* AIDataManager::getAIData(int id) const {
    auto it = records_.find(id);
    return it == records_.end() ? nullptr : &it->second;
}

int AIDataManager::getAIParam(int id, int n) const {
    const AIData* d = getAIData(id);
    // With three parameters n may be 0 to 2. A stored 0 looks the same as an absent parameter;
    // getAIData tells an absent id apart.
    if (!d || n < 0 || static_cast<size_t>(n) >= d->params.size()) return 0;
    return d->params[static_cast<size_t>(n)];
}
