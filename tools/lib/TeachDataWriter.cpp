/*
 * Converts the readable tutorial source to the compact JSON of the data file. Steps are copied as
 * they stand, and the finished text is run through TeachDataManager::parse before it is handed
 * out, so `out` changes only on success.
 */
#include "tools/lib/TeachDataWriter.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "zelmoCore/JsonData.h"
#include "zelmoCore/ui/TeachDataManager.h"

namespace tools {

bool buildTeachFile(const std::string& source, std::string& out, std::string& error) {
    rapidjson::Document src;
    if (!zelmo_json::parseText(src, source, error)) {
        error = "tutorial source: " + error;
        return false;
    }
    if (!src.IsObject() || !src.HasMember("tutorials") || !src["tutorials"].IsArray()) {
        error = "tutorial source has no tutorial list";
        return false;
    }
    rapidjson::Document doc(rapidjson::kObjectType);
    auto& a = doc.GetAllocator();
    doc.AddMember("format", "mordavel-teach", a);
    doc.AddMember("version", 1, a);
    rapidjson::Value tutorials(rapidjson::kArrayType);
    for (const auto& t : src["tutorials"].GetArray()) {
        rapidjson::Value tutorial(rapidjson::kObjectType);
        // An entry without steps still becomes an empty object; dropping it would renumber the
        // tutorials after it. Other members, such as the name, are not carried over.
        if (t.IsObject() && t.HasMember("steps"))
            tutorial.AddMember("steps", rapidjson::Value(t["steps"], a), a);
        tutorials.PushBack(tutorial, a);
    }
    doc.AddMember("tutorials", tutorials, a);
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    doc.Accept(writer);
    std::string text(buffer.GetString(), buffer.GetSize());
    // The reader is the judge of what the file may hold.
    std::vector<TeachDataManager::Tutorial> check;
    if (!TeachDataManager::parse(text, check, error)) return false;
    out = std::move(text);
    return true;
}

}  // namespace tools
