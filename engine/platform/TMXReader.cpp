/*
 * Reads the sizes, layer names and objects of an orthogonal TMX map into a TMXMapInfo, turning
 * object positions from y-down to y-up. parse() checks the root and the sizes, then
 * Reader::readLayers() descends through the group layers and readObject() builds one ValueMap for
 * each object, filling gaps from a template file where one is named. Templates are fetched through
 * the caller's FileReader and cached for the duration of the parse. The first failure clears
 * Reader's ok flag, and parse() then gives back an empty map.
 */
#include "engine/platform/TMXReader.h"

#include <tinyxml2.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <memory>

#include "engine/base/Log.h"

namespace eng::tmx {

// Resolves `reference` against the folder of `mapPath`: "maps/town/a.tmx" with "../obj/b.tx" gives
// "maps/obj/b.tx". An empty result means the reference was refused. Dropping "." and empty parts
// lets different spellings of one path share a template cache entry.
std::string pathBeside(const std::string& mapPath, const std::string& reference) {
    if (reference.empty() || reference[0] == '/' || reference[0] == '\\') return "";
    std::vector<std::string> parts;
    const auto split = [&parts](const std::string& path, bool climbs) {
        size_t from = 0;
        // After the last part `from` is one past the size, which ends the loop; a path ending in
        // '/' gives one more empty part, which is skipped.
        while (from <= path.size()) {
            size_t to = path.find('/', from);
            if (to == std::string::npos) to = path.size();
            const std::string part = path.substr(from, to - from);
            from = to + 1;
            if (part.empty() || part == ".") continue;
            if (part == ".." && climbs) {
                // Nothing is left to climb out of, as with "a.tmx" and "../b.tx", so the reference
                // is refused.
                if (parts.empty()) return false;
                parts.pop_back();
            } else {
                parts.push_back(part);
            }
        }
        return true;
    };
    const size_t slash = mapPath.rfind('/');
    // ".." in the map's own path is kept as an ordinary part, so this call cannot fail and its
    // result is not looked at.
    if (slash != std::string::npos) split(mapPath.substr(0, slash), false);
    if (!split(reference, true)) return "";
    // Splitting drops the leading slash of an absolute map path, so it is put back here.
    std::string out = !mapPath.empty() && mapPath[0] == '/' ? "/" : "";
    for (size_t i = 0; i < parts.size(); ++i) out += (i ? "/" : "") + parts[i];
    return out;
}

namespace {

bool is(const tinyxml2::XMLElement* e, const char* name) {
    return std::strcmp(e->Name(), name) == 0;
}

// State of one parse. parse() initialises it by position, so a field that is added or moved must
// be matched there.
struct Reader {
    const std::string& source;
    const FileReader& readFile;
    float mapHeight = 0.f;
    bool ok = true;
    size_t objects = 0;
    // Keyed by resolved path. The documents own the elements templateObject() returns, so they
    // have to outlive the objects being read.
    std::map<std::string, std::unique_ptr<tinyxml2::XMLDocument>> templates;

    // Logs the first failure alone; later ones follow from a parse that is already given up.
    void fail(const std::string& what, const tinyxml2::XMLElement* at) {
        if (ok) ENG_LOGE("tmx %s: %s (line %d)", source.c_str(), what.c_str(), at ? at->GetLineNum() : 0);
        ok = false;
    }

    // An int attribute in [lo, hi]; absent gives `fallback`.
    int intAttribute(const tinyxml2::XMLElement* e, const char* name, int fallback, int lo, int hi) {
        const char* t = e->Attribute(name);
        if (!t) return fallback;
        // strtol reports overflow through errno but does not reset it on success.
        errno = 0;
        char* end = nullptr;
        const long v = std::strtol(t, &end, 10);
        // `end == t` means no digits were found, and a character left at `end` means trailing
        // text: "12.5" stops at the '.' and fails.
        if (end == t || *end != '\0' || errno == ERANGE || v < lo || v > hi) {
            fail("a size is not a whole number in range", e);
            return fallback;
        }
        return static_cast<int>(v);
    }

    // A finite float; absent gives 0.
    float number(const char* t, const tinyxml2::XMLElement* at) {
        if (!t) return 0.f;
        char* end = nullptr;
        const double v = std::strtod(t, &end);
        // Magnitudes above 1e9 are refused too, so the narrowing to float cannot overflow.
        if (end == t || *end != '\0' || !std::isfinite(v) || std::fabs(v) > 1e9) {
            fail("a coordinate is not a finite number", at);
            return 0.f;
        }
        return static_cast<float>(v);
    }

    // Turns one <property> into a Value of its declared type. Int and float texts must be numbers
    // throughout; a missing or different type, such as "color", is kept as a string.
    Value property(const tinyxml2::XMLElement* p) {
        const char* type = p->Attribute("type");
        const char* value = p->Attribute("value");
        // The value may also stand as the element's text; with neither, it is an empty string.
        if (!value) value = p->GetText() ? p->GetText() : "";
        if (type && std::strcmp(type, "int") == 0) {
            errno = 0;
            char* end = nullptr;
            const long v = std::strtol(value, &end, 10);
            // Where long has 64 bits, ERANGE does not catch a number too large for int, hence the
            // explicit range test.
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
        // Exactly "true" is true; other texts, "1" and "True" among them, give false without
        // failing.
        if (type && std::strcmp(type, "bool") == 0) return Value(std::strcmp(value, "true") == 0);
        return Value(std::string(value));
    }

    void readProperties(const tinyxml2::XMLElement* e, ValueMap& object) {
        // `e` may be null: readObject() passes the template object here even when there is none.
        const auto* props = e ? e->FirstChildElement("properties") : nullptr;
        if (!props) return;
        for (auto* p = props->FirstChildElement("property"); p && ok; p = p->NextSiblingElement("property")) {
            const char* name = p->Attribute("name");
            if (!name || !*name) {
                fail("a property without a name", p);
                return;
            }
            object[name] = property(p);
        }
    }

    // The object of the template file `reference` names, read once per map.
    const tinyxml2::XMLElement* templateObject(const char* reference, const tinyxml2::XMLElement* at) {
        // `source` serves as the map's path here as well as in log lines, so it has to be the real
        // path for templates to be found.
        const std::string path = pathBeside(source, reference);
        if (path.empty()) {
            fail(std::string("the template path \"") + reference + "\" leaves the map's folder", at);
            return nullptr;
        }
        if (!readFile) {
            fail(std::string("an object uses the template \"") + reference +
                     "\" and templates are not read here",
                 at);
            return nullptr;
        }
        auto it = templates.find(path);
        if (it == templates.end()) {
            // The limit counts distinct files; a template already in the cache can be used by
            // further objects.
            if (templates.size() >= kMaxTemplates) {
                fail("too many templates", at);
                return nullptr;
            }
            std::string text;
            auto doc = std::make_unique<tinyxml2::XMLDocument>();
            if (!readFile(path, text)) {
                fail("the template " + path + " cannot be read", at);
                return nullptr;
            }
            if (doc->Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
                fail("the template " + path + " is malformed XML: " + doc->ErrorStr(), at);
                return nullptr;
            }
            it = templates.emplace(path, std::move(doc)).first;
        }
        const tinyxml2::XMLElement* root = it->second->RootElement();
        // The object is looked for only under a <template> root; another root, or a template
        // without an object, fails the map.
        const tinyxml2::XMLElement* object =
            root && is(root, "template") ? root->FirstChildElement("object") : nullptr;
        if (!object) fail("the template " + path + " holds no object", at);
        return object;
    }

    void readObject(const tinyxml2::XMLElement* e, TMXObjectGroupInfo& group) {
        // Counted over the whole map, not per group, so splitting objects among groups does not
        // raise the limit.
        if (++objects > kMaxObjects) {
            fail("too many objects", e);
            return;
        }
        const tinyxml2::XMLElement* base = nullptr;
        if (const char* reference = e->Attribute("template")) {
            base = templateObject(reference, e);
            // templateObject() has already recorded the failure.
            if (!base) return;
        }
        // What the object leaves out, its template gives.
        const auto attribute = [e, base](const char* name) {
            const char* own = e->Attribute(name);
            return own || !base ? own : base->Attribute(name);
        };
        // Reads "type" and falls back to "class". As it is asked for the object first and the
        // template second, an object's own class wins over its template's type.
        const auto typeOf = [](const tinyxml2::XMLElement* o) {
            const char* type = o ? o->Attribute("type") : nullptr;
            return type || !o ? type : o->Attribute("class");
        };
        ValueMap object;
        // Read ahead of the other fields because y depends on it.
        const float height = number(attribute("height"), e);
        // A tile object stands on its TMX y; a shape hangs from it.
        const bool tile = attribute("gid") != nullptr;
        object["x"] = Value(number(attribute("x"), e));
        // TMX measures y downwards from the top, the result upwards from the bottom, to the
        // object's lower edge. With a map 320 high, y 100 and height 32, a shape gets 320 - 100 -
        // 32 = 188 and a tile object 220.
        object["y"] = Value(mapHeight - number(attribute("y"), e) - (tile ? 0.f : height));
        object["width"] = Value(number(attribute("width"), e));
        object["height"] = Value(height);
        // Rotation, name and type are set only when given, so readers of the object must allow for
        // their absence; position and size are always present.
        if (const char* rotation = attribute("rotation")) object["rotation"] = Value(number(rotation, e));
        if (const char* name = attribute("name")) object["name"] = Value(std::string(name));
        const char* type = typeOf(e);
        if (!type) type = typeOf(base);
        if (type) object["type"] = Value(std::string(type));
        // The order decides who wins: the object's own properties overwrite the template's. Both
        // come after the built-in fields, so a property named "x" would replace the position.
        readProperties(base, object);
        readProperties(e, object);
        group.objects.push_back(Value(std::move(object)));
    }

    // Tile layers and object groups of `parent` in file order; those inside group layers are
    // named by their path.
    void readLayers(const tinyxml2::XMLElement* parent, const std::string& prefix, int depth,
                    TMXMapInfo& info) {
        for (auto* e = parent->FirstChildElement(); e && ok; e = e->NextSiblingElement()) {
            const char* attr = e->Attribute("name");
            // A layer "walls" inside the group "town" is named "town/walls"; an unnamed layer
            // there is named "town/".
            const std::string name = prefix + (attr ? attr : "");
            if (is(e, "layer")) {
                // A layer gives its name and its size in tiles; the tile data itself is not read.
                TMXLayerInfo layer;
                layer.name = name;
                layer.layerSize = Size(static_cast<float>(intAttribute(e, "width", 0, 0, kMaxTiles)),
                                       static_cast<float>(intAttribute(e, "height", 0, 0, kMaxTiles)));
                info.layers.push_back(std::move(layer));
            } else if (is(e, "objectgroup")) {
                TMXObjectGroupInfo group;
                group.name = name;
                for (auto* o = e->FirstChildElement("object"); o && ok; o = o->NextSiblingElement("object"))
                    readObject(o, group);
                // A group cut short by a failed object is still added, but parse() then discards
                // the whole result.
                info.objectGroups.push_back(std::move(group));
            } else if (is(e, "group")) {
                // Limits the recursion, so a deeply nested file cannot exhaust the stack.
                if (depth >= kMaxGroupDepth) {
                    fail("group layers nested too deeply", e);
                    return;
                }
                readLayers(e, name + "/", depth + 1, info);
            }
            // Tilesets, image layers and properties of the map and its layers are not read.
        }
    }
};

}  // namespace

bool parse(const char* text, size_t size, TMXMapInfo& out, const std::string& source,
           const FileReader& readFile) {
    // Reset first, so each early return below leaves an empty map behind.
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
    if (!map || !is(map, "map")) {
        ENG_LOGE("tmx %s: the root is not a map", source.c_str());
        return false;
    }
    // Other orientations place tiles and objects by other formulas.
    const char* orientation = map->Attribute("orientation");
    // A map that names no orientation is taken as orthogonal.
    if (orientation && std::strcmp(orientation, "orthogonal") != 0) {
        ENG_LOGE("tmx %s: the orientation \"%s\" is not read, only orthogonal maps are", source.c_str(),
                 orientation);
        return false;
    }
    Reader r{source, readFile, 0.f, true, 0, {}};
    TMXMapInfo info;
    info.mapSize = Size(static_cast<float>(r.intAttribute(map, "width", 0, 0, kMaxTiles)),
                        static_cast<float>(r.intAttribute(map, "height", 0, 0, kMaxTiles)));
    info.tileSize = Size(static_cast<float>(r.intAttribute(map, "tilewidth", 0, 0, kMaxTileSize)),
                         static_cast<float>(r.intAttribute(map, "tileheight", 0, 0, kMaxTileSize)));
    // Must be set before readLayers(), because readObject() measures y from it; left at 0, objects
    // would land below the map.
    r.mapHeight = info.pixelSize().height;
    r.readLayers(map, "", 0, info);
    // The size attributes are covered by this check too: a bad one clears `ok`, and readLayers()
    // then reads nothing.
    if (!r.ok) return false;
    out = std::move(info);
    return true;
}

}  // namespace eng::tmx
