#include "shell/FBRole.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "engine/base/Log.h"

FBRole::FBRole(const char* text) {
    praseJson(text);
}

namespace {
// FindMember answers the first occurrence of a duplicated name, which is the one that counts.
const rapidjson::Value* member(const rapidjson::Value& object, const char* name) {
    auto it = object.FindMember(name);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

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
    // Depth-bounded by the iterative parser, so a hostile profile cannot exhaust the stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(text);
    if (doc.HasParseError() || !doc.IsObject()) {
        if (doc.HasParseError())
            ENG_LOGD("profile text is not JSON: %s", rapidjson::GetParseError_En(doc.GetParseError()));
        return;
    }
    readText(doc, "id", id);
    readText(doc, "name", name);
    const rapidjson::Value* picture = member(doc, "picture");
    if (!picture) return;
    if (picture->IsString()) {
        pictureUrl.assign(picture->GetString(), picture->GetStringLength());
    } else if (picture->IsObject()) {
        const rapidjson::Value* data = member(*picture, "data");
        if (data && data->IsObject()) readText(*data, "url", pictureUrl);
    }
}
