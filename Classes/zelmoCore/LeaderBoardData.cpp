/*
 * Turns the server's JSON answers into board entries or a yes/no for a posted score. Both readers
 * check the size before parsing, then the root's type, then the members, and give up at the first
 * mismatch. Entries are gathered in a local list, so the caller's list changes only after the
 * whole array was read.
 */
#include "zelmoCore/LeaderBoardData.h"

#include <rapidjson/document.h>

#include <utility>

#include "zelmoCore/ServerRequest.h"

namespace zelmo_server {

namespace {

bool readText(const rapidjson::Value& entry, const char* key, std::string& out) {
    const auto it = entry.FindMember(key);
    if (it == entry.MemberEnd() || !it->value.IsString()) return false;
    // Passing the length keeps text that contains a zero character whole.
    out.assign(it->value.GetString(), it->value.GetStringLength());
    return true;
}

bool readNumber(const rapidjson::Value& entry, const char* key, int& out) {
    const auto it = entry.FindMember(key);
    return it != entry.MemberEnd() && readInt(it->value, true, out);
}

}  // namespace

bool readRankAnswer(std::string_view text, std::vector<LeaderBoardData>& out) {
    if (text.size() > kMaxRankAnswer) return false;
    rapidjson::Document doc;
    if (!parseJson(doc, text) || !doc.IsObject()) return false;
    const auto data = doc.FindMember("data");
    if (data == doc.MemberEnd() || !data->value.IsArray()) return false;
    std::vector<LeaderBoardData> entries;
    for (const rapidjson::Value& v : data->value.GetArray()) {
        LeaderBoardData e;
        if (!v.IsObject() || !readNumber(v, "r", e.rank) || !readNumber(v, "s", e.score) ||
            !readText(v, "u", e.name) || !readText(v, "i", e.info))
            return false;
        // Entries past the limit are still checked above, so a malformed 22nd entry refuses the
        // answer although it would not have been kept.
        if (entries.size() < kMaxRankEntries) entries.push_back(std::move(e));
    }
    out = std::move(entries);
    return true;
}

bool readScoreAnswer(std::string_view text) {
    if (text.size() > kMaxRankAnswer) return false;
    rapidjson::Document doc;
    if (!parseJson(doc, text) || !doc.IsObject()) return false;
    int code = -1;
    return readNumber(doc, "code", code) && code == 0;
}

}  // namespace zelmo_server
