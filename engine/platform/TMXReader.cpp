#include "engine/platform/TMXReader.h"

#include <tinyxml2.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "engine/base/Log.h"

namespace eng::tmx {

namespace {

struct Reader {
    const std::string& source;
    bool ok = true;
    size_t objects = 0;

    void fail(const char* what, const tinyxml2::XMLElement* at) {
        if (ok) ENG_LOGE("tmx %s: %s (line %d)", source.c_str(), what, at ? at->GetLineNum() : 0);
        ok = false;
    }

    // An int attribute in [lo, hi]; absent gives `fallback`.
    int intAttribute(const tinyxml2::XMLElement* e, const char* name, int fallback, int lo, int hi) {
        const char* t = e->Attribute(name);
        if (!t) return fallback;
        errno = 0;
        char* end = nullptr;
        const long v = std::strtol(t, &end, 10);
        if (end == t || *end != '\0' || errno == ERANGE || v < lo || v > hi) {
            fail("a size is not a whole number in range", e);
            return fallback;
        }
        return static_cast<int>(v);
    }

    // A finite float attribute; absent gives 0.
    float floatAttribute(const tinyxml2::XMLElement* e, const char* name) {
        const char* t = e->Attribute(name);
        if (!t) return 0.f;
        char* end = nullptr;
        const double v = std::strtod(t, &end);
        if (end == t || *end != '\0' || !std::isfinite(v) || std::fabs(v) > 1e9) {
            fail("a coordinate is not a finite number", e);
            return 0.f;
        }
        return static_cast<float>(v);
    }

    Value property(const tinyxml2::XMLElement* p) {
        const char* type = p->Attribute("type");
        const char* value = p->Attribute("value");
        if (!value) value = p->GetText() ? p->GetText() : "";
        if (type && std::strcmp(type, "int") == 0) {
            errno = 0;
            char* end = nullptr;
            const long v = std::strtol(value, &end, 10);
            if (end == value || *end != '\0' || errno == ERANGE || v < std::numeric_limits<int>::min() ||
                v > std::numeric_limits<int>::max()) {
                fail("an int property is not a whole number", p);
                return Value(0);
            }
            return Value(static_cast<int>(v));
        }
        if (type && std::strcmp(type, "float") == 0) {
            char* end = nullptr;
            const double v = std::strtod(value, &end);
            if (end == value || *end != '\0' || !std::isfinite(v)) {
                fail("a float property is not a finite number", p);
                return Value(0.f);
            }
            return Value(static_cast<float>(v));
        }
        if (type && std::strcmp(type, "bool") == 0) return Value(std::strcmp(value, "true") == 0);
        return Value(std::string(value));
    }

    void readObject(const tinyxml2::XMLElement* e, float mapHeight, TMXObjectGroupInfo& group) {
        if (++objects > kMaxObjects) {
            fail("too many objects", e);
            return;
        }
        ValueMap object;
        const float height = floatAttribute(e, "height");
        object["x"] = Value(floatAttribute(e, "x"));
        object["y"] = Value(mapHeight - floatAttribute(e, "y") - height);
        object["width"] = Value(floatAttribute(e, "width"));
        object["height"] = Value(height);
        if (const char* name = e->Attribute("name")) object["name"] = Value(std::string(name));
        if (const char* type = e->Attribute("type")) object["type"] = Value(std::string(type));
        if (const auto* props = e->FirstChildElement("properties")) {
            for (auto* p = props->FirstChildElement("property"); p && ok;
                 p = p->NextSiblingElement("property")) {
                const char* name = p->Attribute("name");
                if (!name || !*name) {
                    fail("a property without a name", p);
                    return;
                }
                object[name] = property(p);
            }
        }
        group.objects.push_back(Value(std::move(object)));
    }
};

}  // namespace

bool parse(const char* text, size_t size, TMXMapInfo& out, const std::string& source) {
    out = TMXMapInfo{};
    if (!text || size == 0) {
        ENG_LOGE("tmx %s: empty", source.c_str());
        return false;
    }
    tinyxml2::XMLDocument doc;
    if (doc.Parse(text, size) != tinyxml2::XML_SUCCESS) {
        ENG_LOGE("tmx %s: malformed XML: %s", source.c_str(), doc.ErrorStr());
        return false;
    }
    const tinyxml2::XMLElement* map = doc.RootElement();
    if (!map || std::strcmp(map->Name(), "map") != 0) {
        ENG_LOGE("tmx %s: the root is not a map", source.c_str());
        return false;
    }
    Reader r{source};
    TMXMapInfo info;
    info.mapSize = Size(static_cast<float>(r.intAttribute(map, "width", 0, 0, kMaxTiles)),
                        static_cast<float>(r.intAttribute(map, "height", 0, 0, kMaxTiles)));
    info.tileSize = Size(static_cast<float>(r.intAttribute(map, "tilewidth", 0, 0, kMaxTileSize)),
                         static_cast<float>(r.intAttribute(map, "tileheight", 0, 0, kMaxTileSize)));
    const float mapHeight = info.pixelSize().height;
    for (auto* e = map->FirstChildElement(); e && r.ok; e = e->NextSiblingElement()) {
        if (std::strcmp(e->Name(), "layer") == 0) {
            TMXLayerInfo layer;
            if (const char* name = e->Attribute("name")) layer.name = name;
            layer.layerSize = Size(static_cast<float>(r.intAttribute(e, "width", 0, 0, kMaxTiles)),
                                   static_cast<float>(r.intAttribute(e, "height", 0, 0, kMaxTiles)));
            info.layers.push_back(std::move(layer));
        } else if (std::strcmp(e->Name(), "objectgroup") == 0) {
            TMXObjectGroupInfo group;
            if (const char* name = e->Attribute("name")) group.name = name;
            for (auto* o = e->FirstChildElement("object"); o && r.ok; o = o->NextSiblingElement("object"))
                r.readObject(o, mapHeight, group);
            info.objectGroups.push_back(std::move(group));
        }
        // Tilesets, image layers and map properties are not read.
    }
    if (!r.ok) return false;
    out = std::move(info);
    return true;
}

}  // namespace eng::tmx
