// Checks the level-map segment sources content/background/1.tmx to 8.tmx with the engine's own
// TMX reader and copies them to "background/<n>.tmx". The maps number their items by the order
// of each group, so every segment must hold exactly its map's counts, each object every
// property its group is read for, the groups in chain order (upward) and a height of 1920.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/platform/TMXReader.h"
#include "tools/pack/Pack.h"

namespace {

namespace fs = std::filesystem;

struct GroupRule {
    const char* name;
    int count;
    std::vector<const char*> properties;
};

bool bad(const fs::path& source, const std::string& why) {
    std::fprintf(stderr, "pack: %s: %s\n", source.c_str(), why.c_str());
    return false;
}

const eng::TMXObjectGroupInfo* findGroup(const eng::TMXMapInfo& info, const std::string& name) {
    for (const auto& group : info.objectGroups)
        if (group.name == name) return &group;
    return nullptr;
}

bool checkSegment(const fs::path& source, const eng::TMXMapInfo& info, bool story) {
    if (info.pixelSize().height != 1920.f) return bad(source, "a segment must be 1920 units tall");
    const int levels = story ? 6 : 4;
    const std::vector<GroupRule> rules = {
        {"obj", levels, {"AnimeID", "ClosedAnime", "OpenAnime", "OpenedAnime"}},
        {"line", levels, {"AnimeID", "ClosedAnime", "OpenAnime", "OpenedAnime", "RotationAngle"}},
        {"showboss", story ? 1 : 4, {"AnimeID", "AnimeStatusID"}},
    };
    for (const GroupRule& rule : rules) {
        const eng::TMXObjectGroupInfo* group = findGroup(info, rule.name);
        if (!group) return bad(source, std::string("no object group \"") + rule.name + "\"");
        if (static_cast<int>(group->objects.size()) != rule.count)
            return bad(source, std::string("group \"") + rule.name + "\" must hold " + std::to_string(rule.count) +
                                   " objects, not " + std::to_string(group->objects.size()));
        float lastY = -1e9f;
        for (const eng::Value& object : group->objects) {
            const eng::ValueMap& properties = object.asValueMap();
            for (const char* property : rule.properties) {
                const auto it = properties.find(property);
                if (it == properties.end() || it->second.getType() != eng::Value::Type::INTEGER)
                    return bad(source, std::string("an object of \"") + rule.name + "\" lacks the int property \"" +
                                           property + "\"");
            }
            const float y = properties.at("y").asFloat();
            if (std::string(rule.name) == "obj" && y < lastY)
                return bad(source, "the levels of \"obj\" are not listed upward in chain order");
            lastY = y;
        }
    }
    if (!findGroup(info, "decoration")) return bad(source, "no object group \"decoration\"");
    return true;
}

bool packLevelMaps(const pack::Context& ctx) {
    const fs::path dir = ctx.content / "background";
    bool ok = true;
    for (int number = 1; number <= 8; ++number) {
        const fs::path source = dir / (std::to_string(number) + ".tmx");
        std::string text;
        if (!pack::readText(source, text)) {
            ok = false;
            continue;
        }
        eng::TMXMapInfo info;
        if (!eng::tmx::parse(text.data(), text.size(), info, source.string())) {
            ok = bad(source, "not a TMX map the game can read") && ok;
            continue;
        }
        if (!checkSegment(source, info, number <= 4)) {
            ok = false;
            continue;
        }
        ok = pack::writeText(ctx.out / "background" / source.filename(), text) && ok;
    }
    return ok;
}

}  // namespace

PACK_STEP("22-levelmaps", packLevelMaps);
