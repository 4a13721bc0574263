/*
 * Writes tile maps as TMX text, builds sample level segments and checks that a parsed segment has
 * the shape the level maps need. levelSegment makes a TmxMap that writeTmx can turn into text;
 * checkLevelSegment works on the engine's parsed form instead. The group names and int properties
 * in the builder and in the check's rules must stay in step. A segment built with 6 levels and 1
 * boss has the counts of a story segment, and one with 4 and 4 those of the other sort.
 */
#include "tools/lib/TileMapWriter.h"

#include <cstdio>

#include "engine/platform/TMXReader.h"

namespace tools {

namespace {

std::string number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

}  // namespace

std::string writeTmx(const TmxMap& map) {
    const float mapHeight = static_cast<float>(map.height * map.tileHeight);
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<map version=\"1.10\" orientation=\"orthogonal\" width=\"" + std::to_string(map.width) +
           "\" height=\"" + std::to_string(map.height) + "\" tilewidth=\"" + std::to_string(map.tileWidth) +
           "\" tileheight=\"" + std::to_string(map.tileHeight) + "\">\n";
    out += " <layer name=\"ground\" width=\"" + std::to_string(map.width) + "\" height=\"" +
           std::to_string(map.height) + "\"><data encoding=\"csv\"></data></layer>\n";
    // The counter runs on across the groups, so no two objects in the map share an id.
    int id = 1;
    for (const TmxGroup& group : map.groups) {
        out += " <objectgroup name=\"" + group.name + "\">\n";
        for (const TmxObject& o : group.objects) {
            // TMX measures y downward to the top edge, so it is flipped here: in a map 1920 tall,
            // an object at y 150 and 60 high is written at 1920 - 150 - 60 = 1710.
            out += "  <object id=\"" + std::to_string(id++) + "\" x=\"" + number(o.x) + "\" y=\"" +
                   number(mapHeight - o.y - o.height) + "\" width=\"" + number(o.width) + "\" height=\"" +
                   number(o.height) + "\">";
            if (!o.ints.empty()) {
                out += "<properties>";
                for (const auto& [name, value] : o.ints)
                    out += "<property name=\"" + name + "\" type=\"int\" value=\"" + std::to_string(value) +
                           "\"/>";
                out += "</properties>";
            }
            out += "</object>\n";
        }
        out += " </objectgroup>\n";
    }
    out += "</map>\n";
    return out;
}

TmxMap levelSegment(int levels, int bosses) {
    TmxMap map;
    TmxGroup obj{"obj", {}}, line{"line", {}}, boss{"showboss", {}}, decoration{"decoration", {}};
    // Spreads the levels over the segment's height: 6 levels are 320 apart, at 150, 470 and so on
    // up to 1750. A count of zero or less divides by 1 instead, and the loop then adds nothing.
    const float step = 1920.f / static_cast<float>(levels > 0 ? levels : 1);
    for (int k = 0; k < levels; ++k) {
        const float y = 150.f + step * static_cast<float>(k);
        const float x = k % 2 ? 500.f : 180.f;
        obj.objects.push_back(
            {x, y, 60, 60, {{"AnimeID", 10}, {"ClosedAnime", 0}, {"OpenAnime", 1}, {"OpenedAnime", 2}}});
        // The path piece sits half a step above its level, at 310 for the level at 150 when the
        // step is 320. Its angle changes sign with the side the level is on.
        line.objects.push_back({340,
                                y + step / 2,
                                40,
                                40,
                                {{"AnimeID", 11},
                                 {"ClosedAnime", 0},
                                 {"OpenAnime", 1},
                                 {"OpenedAnime", 2},
                                 {"RotationAngle", k % 2 ? -45 : 45}}});
    }
    for (int k = 0; k < bosses; ++k)
        boss.objects.push_back(
            {880, 200.f + 400.f * static_cast<float>(k), 100, 100, {{"AnimeID", 14}, {"AnimeStatusID", 0}}});
    map.groups = {obj, line, boss, decoration};
    return map;
}

namespace {

// Returns the first group of that name, or null. The pointer leads into `info`, so it must not
// outlive it.
const eng::TMXObjectGroupInfo* findGroup(const eng::TMXMapInfo& info, const std::string& name) {
    for (const auto& group : info.objectGroups)
        if (group.name == name) return &group;
    return nullptr;
}

}  // namespace

bool checkLevelSegment(const eng::TMXMapInfo& info, bool story, std::string& why) {
    struct Rule {
        const char* name;
        size_t count;
        std::vector<const char*> properties;
    };
    const size_t levels = story ? 6 : 4;
    const Rule rules[] = {
        {"obj", levels, {"AnimeID", "ClosedAnime", "OpenAnime", "OpenedAnime"}},
        {"line", levels, {"AnimeID", "ClosedAnime", "OpenAnime", "OpenedAnime", "RotationAngle"}},
        {"showboss", story ? 1u : 4u, {"AnimeID", "AnimeStatusID"}},
    };
    // The exact comparison works because whole sizes such as 16 * 120 are held exactly in a float.
    if (info.pixelSize().height != 1920.f) {
        why = "a segment must be 1920 units tall";
        return false;
    }
    for (const Rule& rule : rules) {
        const eng::TMXObjectGroupInfo* group = findGroup(info, rule.name);
        if (!group) {
            why = std::string("no object group \"") + rule.name + "\"";
            return false;
        }
        // The count must match exactly, so a surplus object fails as a missing one does.
        if (group->objects.size() != rule.count) {
            why = std::string("group \"") + rule.name + "\" must hold " + std::to_string(rule.count) +
                  " objects, not " + std::to_string(group->objects.size());
            return false;
        }
        // Starts far below any level position, so the first object passes the order test.
        float lastY = -1e9f;
        for (const eng::Value& object : group->objects) {
            const eng::ValueMap& properties = object.asValueMap();
            for (const char* property : rule.properties) {
                const auto it = properties.find(property);
                // The type has to be an integer too; a property that is present as text is
                // reported as lacking.
                if (it == properties.end() || it->second.getType() != eng::Value::Type::INTEGER) {
                    why = std::string("an object of \"") + rule.name + "\" lacks the int property \"" +
                          property + "\"";
                    return false;
                }
            }
            const auto y = properties.find("y");
            const float at = y == properties.end() ? 0.f : y->second.asFloat();
            // Just the levels must be in order. 150 then 470 passes and 470 then 150 fails, while
            // two equal heights pass because the test is strict.
            if (std::string(rule.name) == "obj" && at < lastY) {
                why = "the levels of \"obj\" are not listed upward in chain order";
                return false;
            }
            lastY = at;
        }
    }
    // This group has no rule above because it may be empty; it just has to exist.
    if (!findGroup(info, "decoration")) {
        why = "no object group \"decoration\"";
        return false;
    }
    return true;
}

}  // namespace tools
