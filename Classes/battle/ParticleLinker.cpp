/*
 * Turns a dictionary of effect links into lists per id and attaches them to a node or takes them
 * off again. Groups and bullets share one reader, which skips items of the wrong type. Removal
 * works out the child tags from the list again, so the links of an id must stay the same between
 * adding and removing.
 */
#include "battle/ParticleLinker.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Node.h"
#include "zelmoCore/Particle.h"

namespace zelmo {

namespace {

const eng::Value* member(const eng::ValueMap& map, const char* key) {
    const auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

// A missing key reads as 0, so an entry without an id is filed under id 0.
int intOf(const eng::ValueMap& map, const char* key) {
    const eng::Value* v = member(map, key);
    return v ? v->asInt() : 0;
}

// A later list of the same id replaces the earlier one.
void readLinks(const eng::ValueMap& root, const char* key, std::map<int, std::vector<ParticleInfo>>& out) {
    const eng::Value* list = member(root, key);
    // A missing or mistyped list leaves the map as it was; ids from an earlier load stay unless
    // this list names them.
    if (!list || list->getType() != eng::Value::Type::VECTOR) return;
    for (const eng::Value& item : list->asValueVector()) {
        if (item.getType() != eng::Value::Type::MAP) continue;
        const eng::ValueMap& entry = item.asValueMap();
        std::vector<ParticleInfo> infos;
        if (const eng::Value* ps = member(entry, "particles");
            ps && ps->getType() == eng::Value::Type::VECTOR) {
            for (const eng::Value& p : ps->asValueVector()) {
                if (p.getType() != eng::Value::Type::MAP) continue;
                const eng::ValueMap& pm = p.asValueMap();
                ParticleInfo info;
                if (const eng::Value* f = member(pm, "file")) info.file = f->asString();
                // Offsets go through an integer read, so they are whole numbers.
                info.position = eng::Vec2(static_cast<float>(intOf(pm, "x")), static_cast<float>(intOf(pm, "y")));
                info.zOrder = intOf(pm, "zOrder");
                infos.push_back(std::move(info));
            }
        }
        // An entry without particles still stores an empty list, which also replaces an earlier
        // one for that id.
        out[intOf(entry, "id")] = std::move(infos);
    }
}

const std::vector<ParticleInfo>& find(const std::map<int, std::vector<ParticleInfo>>& map, int id) {
    // One shared empty list gives an unknown id something to refer to after the call returns.
    static const std::vector<ParticleInfo> none;
    const auto it = map.find(id);
    return it == map.end() ? none : it->second;
}

}  // namespace

bool ParticleLinker::initWithFile(const char* path) {
    initWithDictionary(eng::FileUtils::getInstance()->getValueMapFromFile(path ? path : ""));
    eng::logf(eng::LogLevel::Info, "ParticleLinker: %s: %zu group links, %zu bullet links", path ? path : "",
              groups_.size(), bullets_.size());
    return true;
}

void ParticleLinker::initWithDictionary(const eng::ValueMap& root) {
    readLinks(root, "groups", groups_);
    readLinks(root, "bullets", bullets_);
}

const std::vector<ParticleInfo>& ParticleLinker::getLinkedGroupParticles(int id) const {
    return find(groups_, id);
}

const std::vector<ParticleInfo>& ParticleLinker::getBulletParticles(int id) const {
    return find(bullets_, id);
}

void ParticleLinker::addLinkedGroupParticles(eng::Node* owner, int id, int tagBase) const {
    if (!owner) return;
    const std::vector<ParticleInfo>& links = getLinkedGroupParticles(id);
    for (size_t i = 0; i < links.size(); ++i) {
        Particle* particle = Particle::create(links[i].file);
        if (!particle) {
            // Its tag stays free, so remove still pairs up with add.
            ENG_LOGE("ParticleLinker: link %zu of group %d: no particle \"%s\"", i, id, links[i].file.c_str());
            continue;
        }
        particle->setPosition(links[i].position);
        // With tag base 100 and three links of which the second fails to load, the children get
        // tags 100 and 102.
        owner->addChild(particle, links[i].zOrder, tagBase + static_cast<int>(i));
    }
}

void ParticleLinker::removeLinkedGroupParticles(eng::Node* owner, int id, int tagBase) const {
    if (!owner) return;
    const size_t count = getLinkedGroupParticles(id).size();
    // Counts links, not children, so a tag skipped by a failed particle is asked for as well.
    for (size_t i = 0; i < count; ++i) owner->removeChildByTag(tagBase + static_cast<int>(i), true);
}

}  // namespace zelmo
