/*
 * Loads the emitter definitions and then the emitter groups from two binary streams and hands them
 * out by index or name. Emitters come first because a group entry turns an emitter name into a
 * pointer through the name map that loadEmitters builds at its end. Those pointers aim straight
 * into the emitter vector, so loading emitters again empties the groups, and these must then be
 * loaded again too.
 */
#include "weapons/BulletManager.h"

#include "data/DataInputStreamEx.h"
#include "engine/base/Log.h"
#include "weapons/BulletDataText.h"

namespace zelmo {

namespace {

// The fewest bytes a record can take; counts are capped by them before anything is reserved.
constexpr int kMinEmitterRecordBytes = 78;
// A group whose texts and lists are all empty: five two-byte fields, namely the skipped text, the
// script-group count, the entry count, the effect list and the sound.
constexpr int kMinGroupRecordBytes = 10;
constexpr int kMinEntryBytes = 14;

// With 780 bytes left and 78 per record, a count of 30000 reserves 10. The callers pass no
// negative count, which the cast to size_t would turn into a huge one.
size_t reservable(const DataInputStreamEx& in, int count, int minBytes) {
    const int64_t fits = (in.getSize() - in.getCurPos()) / minBytes;
    return static_cast<size_t>(count < fits ? count : fits);
}

bool isTrue(const std::string& text) { return text == "true"; }

}  // namespace

bool BulletManager::initWithBin(const char* emitterPath, const char* groupPath) {
    const char* ep = emitterPath ? emitterPath : "";
    const char* gp = groupPath ? groupPath : "";
    {
        DataInputStreamEx emitters(ep);
        emitterBytes_ = emitters.getSize();
        // A missing file has already said so; only damage needs a line of its own.
        if (!loadEmitters(emitters) && emitterBytes_ > 0) ENG_LOGE("BulletManager: \"%s\" is cut short; no emitter definitions", ep);
        emitters.close();
    }
    DataInputStreamEx groups(gp);
    groupBytes_ = groups.getSize();
    if (!loadGroups(groups) && groupBytes_ > 0) ENG_LOGE("BulletManager: \"%s\" is cut short; no group definitions", gp);
    groups.close();
    eng::logf(eng::LogLevel::Info, "BulletManager: %s: %d emitters, %s: %d groups", ep, getEmitterCount(), gp,
              getGroupCount());
    return true;
}

bool BulletManager::loadEmitters(DataInputStreamEx& in) {
    // Groups point into the emitter array, so they go with it.
    groups_.clear();
    byName_.clear();
    emitters_.clear();
    const int count = in.readShort();
    if (count > 0) {
        emitters_.reserve(reservable(in, count, kMinEmitterRecordBytes));
        for (int i = 0; i < count; ++i) {
            BulletEmitterM& e = emitters_.emplace_back();
            e.name = in.readUTF();
            e.index = i;
            if (!e.initWithBin(in)) {
                // byName_ is still empty here, so no name can point into the cleared array.
                emitters_.clear();
                return false;
            }
        }
    }
    if (in.hasOverrun()) {
        emitters_.clear();
        return false;
    }
    // The array is complete, so these pointers stay valid for the rest of the run.
    for (const BulletEmitterM& e : emitters_) byName_.emplace(e.name, &e);
    return true;
}

bool BulletManager::readGroup(DataInputStreamEx& in, BulletEmitterGroupM& out, std::string& why) const {
    in.skipUTF();
    if (!readScriptGroups(in, out.scriptGroups)) return false;
    const int entries = in.readShort();
    int mains = 0;
    if (entries >= 1) out.subEmitters.reserve(reservable(in, entries - 1, kMinEntryBytes));
    for (int i = 0; i < entries; ++i) {
        BulletEmitterEntryM entry;
        const std::string name = in.readUTF();
        entry.emitter = findEmitterM(name);
        entry.offset.x = static_cast<float>(in.readShort());
        entry.offset.y = static_cast<float>(in.readShort());
        entry.movable = isTrue(in.readUTF());
        entry.startInactive = isTrue(in.readUTF());
        const bool isMain = isTrue(in.readUTF());
        if (!readScriptGroups(in, entry.scriptGroups)) return false;
        // Later entries get a higher z and the last one gets -2: three entries take -4, -3 and -2.
        // The main entry uses up its number like the rest.
        entry.z = i - entries - 1;
        // Only the first problem is kept, and reading goes on, because the stream must stand at
        // the next record when this one is dropped.
        if (!entry.emitter && why.empty()) why = "names the missing emitter \"" + name + "\"";
        if (isMain) {
            // A second main entry is counted but stored nowhere; the count is what gets the group
            // dropped.
            if (++mains == 1) out.mainEmitter = std::move(entry);
        } else {
            out.subEmitters.push_back(std::move(entry));
        }
    }
    out.dieEffects = bulletdata::toIntList(in.readUTF());
    out.dieSound = in.readUTF();
    if (in.hasOverrun()) return false;
    if (why.empty() && mains != 1) why = mains == 0 ? "has no main emitter" : "has more than one main emitter";
    return true;
}

bool BulletManager::loadGroups(DataInputStreamEx& in) {
    groups_.clear();
    const int count = in.readShort();
    if (count > 0) {
        groups_.reserve(reservable(in, count, kMinGroupRecordBytes));
        for (int i = 0; i < count; ++i) {
            BulletEmitterGroupM& g = groups_.emplace_back();
            std::string why;
            if (!readGroup(in, g, why)) {
                groups_.clear();
                return false;
            }
            if (!why.empty()) {
                ENG_LOGW("BulletManager: group %d %s; dropped", i, why.c_str());
                // Emptied in place, not erased, and numbered afterwards, since the reset also
                // wipes the index. The empty main emitter is what getGroupM recognises a dropped
                // group by.
                g = BulletEmitterGroupM();
            }
            g.index = i;
        }
    }
    if (in.hasOverrun()) {
        groups_.clear();
        return false;
    }
    return true;
}

const BulletEmitterM* BulletManager::getEmitterM(int index) const {
    // Checked as int, since a negative index cast to size_t would become a huge one.
    if (index < 0 || index >= getEmitterCount()) return nullptr;
    return &emitters_[static_cast<size_t>(index)];
}

const BulletEmitterM* BulletManager::findEmitterM(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const BulletEmitterGroupM* BulletManager::getGroupM(int index) const {
    if (index < 0 || index >= getGroupCount()) return nullptr;
    const BulletEmitterGroupM& g = groups_[static_cast<size_t>(index)];
    return g.mainEmitter.emitter ? &g : nullptr;
}

}  // namespace zelmo
