/*
 * Fills a profile from JSON text, taking each usable field on its own. Null, unparsable or
 * non-object text changes nothing, and a field of the wrong type is skipped without stopping the
 * others.
 */
#include "shell/FBRole.h"

#include <rapidjson/document.h>

#include "engine/base/Log.h"
#include "zelmoCore/JsonData.h"

FBRole::FBRole(const char* text) {
    praseJson(text);
}

namespace {
// FindMember answers the first occurrence of a duplicated name, which is the one that counts.
const rapidjson::Value* member(const rapidjson::Value& object, const char* name) {
    auto it = object.FindMember(name);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

// Writes out only on success, so a missing or non-string value leaves the earlier one in place.
bool readText(const rapidjson::Value& object, const char* name, std::string& out) {
    const rapidjson::Value* v = member(object, name);
    if (!v || !v->IsString()) return false;
    out.assign(v->GetString(), v->GetStringLength());
    return true;
}
}  // namespace

void FBRole::praseJson(const char* text) {
    if (!text) return;
    rapidjson::Document doc;
    std::string why;
    if (!zelmo_json::parseText(doc, text, why) || !doc.IsObject()) {
        if (!why.empty()) ENG_LOGD("profile text: %s", why.c_str());
        return;
    }
    readText(doc, "id", id);
    readText(doc, "name", name);
    const rapidjson::Value* picture = member(doc, "picture");
    if (!picture) return;
    // The address may stand directly, as in "picture": "u", or nested, as in "picture": {"data":
    // {"url": "u"}}; both give "u".
    if (picture->IsString()) {
        pictureUrl.assign(picture->GetString(), picture->GetStringLength());
    } else if (picture->IsObject()) {
        const rapidjson::Value* data = member(*picture, "data");
        if (data && data->IsObject()) readText(*data, "url", pictureUrl);
    }
}
