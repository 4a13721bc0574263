// Property-list text read as a shape list: any dictionary fills the list or leaves it empty,
// and every name it mentions can be asked for afterwards.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/PlistReader.h"
#include "weapons/ShapeManager.h"
#include "fuzz/QuietLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::ValueMap dict;
    if (!eng::plist::parseDictionary(reinterpret_cast<const char*>(data), size, dict, "fuzz")) return 0;
    zelmo::ShapeManager shapes;
    shapes.initWithDictionary(dict);
    const auto it = dict.find("shapes");
    if (it != dict.end() && it->second.getType() == eng::Value::Type::VECTOR) {
        for (const eng::Value& item : it->second.asValueVector()) {
            if (item.getType() != eng::Value::Type::MAP) continue;
            const auto src = item.asValueMap().find("src");
            if (src != item.asValueMap().end()) (void)shapes.getShapeSize(src->second.asString());
        }
    }
    (void)shapes.getShapeSize("");
    return 0;
}
