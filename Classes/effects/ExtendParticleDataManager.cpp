/*
 * Parses the binary effect library in one forward pass and turns its records into particle groups
 * and path actions. initWithFile hands the bytes to initWithData, which has readLibrary fill a
 * fresh library and installs it whole, or an empty one on failure. The lookups hand out pointers
 * into the installed library, so the next load ends their life. runPathToNode picks how a path
 * repeats, getPathAction builds one pass of it and createEaseAction wraps the parts. Events met on
 * the way go to firePathEvent, which finds their callback by id in a table kept apart from the
 * library.
 */
#include "effects/ExtendParticleDataManager.h"

#include <algorithm>

#include "effects/ParticleGroup.h"
#include "effects/ParticleSystemExtend.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "zelmoCore/InputStream.h"
#include "zelmoCore/SoundPlayer.h"
#include "zelmoCore/ui/UIMiscControls.h"

namespace {

// Versions that add fields (see docs/FORMATS.md, "Effect library").
constexpr int V_ZONES = 101;
// Gates two places: the dynamic texture name and event lists inside each parameter set, and the
// tables of clip and dynamic textures after the zones.
constexpr int V_EVENTS = 102;
// Gates the path name in group, layer and emitter records as well as the path table at the end of
// the file.
constexpr int V_PATHS = 103;
// Gates a single bool in each path record, between the easing and the point count.
constexpr int V_RANDOM_CYCLE = 104;
// Gates the header text right after the version and the seven flags in each parameter set.
constexpr int V_FLAGS = 105;
constexpr int V_PACKED = 106;

// A count of records each at least one byte long: false (stream failed) when negative or
// larger than what is left.
bool checkedCount(InputStream& in, int64_t count) { return in.checkCount(count, 1); }

// The layout of emitter and particle events. Events of path points are stored differently and are
// read in readPathPoint.
void readEvent(InputStream& in, EventData& e) {
    e.callbackId = static_cast<float>(in.readInt32());
    e.percent = in.readDec();
    e.text1 = in.readString();
    e.intValue = in.readInt32();
    e.floatValue = in.readDec();
    e.text2 = in.readString();
}

// False means the count was refused or the stream failed part-way; the caller must then stop
// reading its record.
bool readEvents(InputStream& in, std::vector<EventData>& out) {
    const int32_t n = in.readInt32();
    if (!checkedCount(in, n)) return false;
    out.resize(static_cast<size_t>(n));
    for (EventData& e : out) readEvent(in, e);
    // Firing looks for the first event by halving, so the lists go by rising percent.
    std::stable_sort(out.begin(), out.end(),
                     [](const EventData& a, const EventData& b) { return a.percent < b.percent; });
    return in.ok();
}

// Makes a timeline safe to look up: rising percents (of equal ones the later point stays), a
// first point at 0 or below (a later first point holds its value before it), and two points
// at least (one point is a constant).
void repairTimeLine(ExtendParticleData::TimeLine& line) {
    // Example: points (50, 1), (50, 2), (80, 3) become (0, 2), (50, 2), (80, 3). The second point
    // at 50 wins, and its value is also put at 0 to cover the time before it.
    auto& pts = line.points;
    if (pts.empty()) return;
    // The sort must be stable: points of equal percent keep their file order, and the loop below
    // relies on that to let the later one win.
    std::stable_sort(pts.begin(), pts.end(),
                     [](const auto& a, const auto& b) { return a.percent < b.percent; });
    // Compacts in place: the first `kept` points have strictly rising percents. Without that,
    // valueAtPercent could divide by a zero width between two neighbours.
    size_t kept = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        if (kept > 0 && pts[kept - 1].percent == pts[i].percent)
            pts[kept - 1] = pts[i];
        else
            pts[kept++] = pts[i];
    }
    pts.resize(kept);
    // A lone point above 0 gets its second point here, so the next line adds one just for a lone
    // point at 0 or below.
    if (pts.front().percent > 0.f) pts.insert(pts.begin(), {0.f, pts.front().value});
    // A lone (0, 5) becomes (0, 5), (100, 5), which valueAt answers with its shortcut for two
    // equal values.
    if (pts.size() == 1) pts.push_back({pts.front().percent + 100.f, pts.front().value});
}

void readPoint3(InputStream& in, float (&v)[3]) {
    for (float& f : v) f = in.readDec();
}

// Reads the fields in file order, which differs from the order of the struct: all the bools,
// easings and vectors are present whether or not their part is switched on, so none may be
// skipped.
void readPathPoint(InputStream& in, PathPointData& p) {
    p.moveKind = in.readInt8();
    p.duration = in.readDec();
    p.durationSpread = in.readDec();
    p.easeType = in.readInt8();
    readPoint3(in, p.move);
    readPoint3(in, p.moveSpread);
    readPoint3(in, p.control1);
    readPoint3(in, p.control1Spread);
    readPoint3(in, p.control2);
    readPoint3(in, p.control2Spread);
    p.rotateRelative = in.readBool();
    p.rotateOn = in.readBool();
    p.rotateEase = in.readInt8();
    readPoint3(in, p.rotate);
    readPoint3(in, p.rotateSpread);
    p.scaleRelative = in.readBool();
    p.scaleOn = in.readBool();
    p.scaleEase = in.readInt8();
    readPoint3(in, p.scale);
    readPoint3(in, p.scaleSpread);
    p.skewRelative = in.readBool();
    p.skewOn = in.readBool();
    p.skewEase = in.readInt8();
    for (float& f : p.skew) f = in.readDec();
    for (float& f : p.skewSpread) f = in.readDec();
    // A refused count leaves the stream failed. This function returns nothing, so readLibrary
    // notices it through in.ok().
    const int16_t events = in.readInt16();
    if (!checkedCount(in, events)) return;
    p.events.resize(static_cast<size_t>(events));
    // These events carry no percent, and their intValue is read with readInt32LE where readEvent
    // uses readInt32. The percent stays 0, as they all fire when the point starts.
    for (EventData& e : p.events) {
        e.callbackId = static_cast<float>(in.readInt32());
        e.text1 = in.readString();
        e.intValue = in.readInt32LE();
        e.floatValue = in.readDec();
        e.text2 = in.readString();
    }
}

// Fields of later versions sit in the middle of the record, so each must be read at exactly this
// place. A file too old to hold a field leaves it at the default from ExtendParticleData. An early
// return happens with the stream failed, which makes readLibrary reject the whole library.
void readParticleData(InputStream& in, int v, ExtendParticleData& d) {
    d.label = in.readString();
    d.namePath = in.readString();
    d.pathName = in.readString();
    d.textureFile = in.readString();
    if (v >= V_PACKED) d.packedName = in.readString();
    d.deathGroupName = in.readString();
    if (v >= V_ZONES) d.createZoneName = in.readString();
    d.rotationIsDir = in.readBool();
    d.loopForever = in.readBool();
    d.emitterMode = in.readInt8();
    d.positionType = in.readInt8();
    d.totalParticles = in.readInt32();
    d.duration = in.readDec();
    d.loopCount = in.readInt32();
    d.zoneShape = in.readInt8();
    d.zoneOutlineOnly = in.readBool();
    d.autoRemoveOnFinish = in.readBool();
    d.separateXYSize = in.readBool();
    d.blendFunc.src = static_cast<uint32_t>(in.readInt16());
    d.blendFunc.dst = static_cast<uint32_t>(in.readInt16());
    d.blendFuncCopy = d.blendFunc;
    d.continuousEmission = in.readBool();
    if (v >= V_ZONES) d.endColorMode = in.readInt8();
    // The seven bools came in together; reading one more or one fewer would shift all that
    // follows.
    if (v >= V_FLAGS) {
        d.oneStartColorPerBatch = in.readBool();
        d.oneStartSizePerBatch = in.readBool();
        d.constantSize = in.readBool();
        d.evenSpread = in.readBool();
        d.inheritAngle = in.readBool();
        d.inheritSpeed = in.readBool();
        d.inheritColor = in.readBool();
    }
    if (v >= V_EVENTS) {
        d.dynamicTextureName = in.readString();
        if (!readEvents(in, d.systemEvents) || !readEvents(in, d.particleEvents)) return;
    }
    const int16_t lines = in.readInt16();
    if (!checkedCount(in, lines)) return;
    for (int i = 0; i < lines && in.ok(); ++i) {
        // The id is kept as a plain number and not compared with TIMELINE_TYPE_COUNT. One that
        // matches no TimeLineType stays in the map, and getTimeLineByType does not find it.
        const int type = in.readInt16();
        ExtendParticleData::TimeLine line;
        line.extra1 = in.readDec();
        line.extra2 = in.readDec();
        const int32_t points = in.readInt32();
        if (!checkedCount(in, points)) return;
        line.points.resize(static_cast<size_t>(points));
        for (auto& p : line.points) {
            p.percent = in.readDec();
            p.value = in.readDec();
        }
        // Repaired before it is stored, so what getTimeLineByType returns is either empty or has
        // at least two rising points.
        repairTimeLine(line);
        // Of two timelines with the same type the first one stays, as emplace does not overwrite.
        d.timeLines.emplace(type, std::move(line));
    }
}

// Sound of text2, once.
void playSoundEvent(int, const std::string&, int, float, const std::string& text2, eng::Node*, eng::Node*, float,
                    float) {
    SoundPlayer::getInstance()->playSound(text2, false, 1.f);
}

}  // namespace

// Installs the group builder before it looks at the file, so particle boxes have one even when the
// load fails; they then get null for names that are not found. The builder asks the singleton at
// each call and so uses whatever library is loaded at that time.
bool ExtendParticleDataManager::initWithFile(const std::string& path) {
    // The framework's particle box builds its groups from the game's library.
    UIParticleBox::setGroupBuilder([](const std::string& name) -> eng::Node* {
        return SingletonT<ExtendParticleDataManager>::getInstance()->createParticleGroupByName(name);
    });
    InputStream in = InputStream::fromFile(path);
    // Does the same resets as initWithData, but an absent file is logged as a warning and a
    // damaged one as an error.
    if (in.size() == 0) {
        editorPreview_ = false;
        ParticleSystemExtend::ParticleDebugShowOpacity = 0;
        library_ = ExtendParticleLibrary();
        ++generation_;
        registerBuiltInCallbacks();
        eng::logf(eng::LogLevel::Warn, "ExtendParticleDataManager: %s: missing or empty, no effects", path.c_str());
        return false;
    }
    // The stream lives to the end of this call, so the bytes it owns stay valid while initWithData
    // reads them.
    return initWithData(in.data(), in.size(), path);
}

bool ExtendParticleDataManager::initWithData(const void* data, size_t size, const std::string& what) {
    editorPreview_ = false;
    ParticleSystemExtend::ParticleDebugShowOpacity = 0;
    InputStream in(data, size);
    // Read into a local first: a file that breaks off half-way never shows its first half through
    // the lookups. The former library is not kept either; a failed load leaves an empty one.
    ExtendParticleLibrary lib;
    const bool ok = readLibrary(in, lib);
    library_ = ok ? std::move(lib) : ExtendParticleLibrary();
    // Rises on every load, failed ones included, because library_ has been replaced either way.
    ++generation_;
    registerBuiltInCallbacks();
    if (!ok) {
        eng::logf(eng::LogLevel::Error, "ExtendParticleDataManager: %s: damaged or cut short at byte %zu of %zu, no effects",
                  what.c_str(), in.position(), size);
        return false;
    }
    eng::logf(eng::LogLevel::Info, "ExtendParticleDataManager: %s: version %d, %zu groups, %zu parameter sets",
              what.c_str(), library_.version, library_.groups.size(), library_.particleDatas.size());
    return true;
}

// The sections follow one another without markers: atlases, groups, parameter sets, zones, clip
// and dynamic textures, paths. Their order here is the file format. On false, `lib` may be partly
// filled and the caller drops it.
bool ExtendParticleDataManager::readLibrary(InputStream& in, ExtendParticleLibrary& lib) {
    lib.version = in.readInt16();
    // Picks the layout, while lib.version keeps the number as read. A file newer than
    // NEWEST_VERSION is read with the newest layout known here, one older than OLDEST_VERSION with
    // the oldest.
    const int v = std::clamp(lib.version, OLDEST_VERSION, NEWEST_VERSION);
    // Kept in a member for recursionInitEmitterData, which does not get the version as a
    // parameter.
    readingVersion_ = v;
    emitterDepth_ = 0;
    if (v >= V_FLAGS) lib.headerText = in.readString();

    if (v >= V_PACKED) {
        const int32_t n = in.readInt32();
        if (!checkedCount(in, n)) return false;
        for (int i = 0; i < n && in.ok(); ++i) {
            PackedInfo info;
            info.name = in.readString();
            info.imageFile = in.readString();
            const int32_t frames = in.readInt32();
            if (!checkedCount(in, frames)) return false;
            for (int f = 0; f < frames && in.ok(); ++f) {
                std::string frameName = in.readString();
                const int32_t rects = in.readInt32();
                if (!checkedCount(in, rects)) return false;
                std::vector<PackedInfo::Rect> list(static_cast<size_t>(rects));
                for (auto& r : list) {
                    // Each word packs two numbers. For example a = 0x00100020 gives x 16 and y 32,
                    // and b = 0x00400030 gives width 64 and height 48.
                    const int32_t a = in.readInt32();
                    const int32_t b = in.readInt32();
                    r = {a >> 16, a & 0xFFFF, b >> 16, b & 0xFFFF};
                }
                info.frames.emplace(std::move(frameName), std::move(list));
            }
            // The key is copied from info.name before the value is moved into the map, so the name
            // is not lost. A second record of the same name is dropped. The other tables below are
            // filled in the same way.
            lib.packedTextures.emplace(info.name, std::move(info));
        }
    }

    const int32_t groups = in.readInt32();
    if (!checkedCount(in, groups)) return false;
    for (int i = 0; i < groups && in.ok(); ++i) {
        ParticleGroupEditorData g;
        g.name = in.readString();
        // The value is not needed, but the string must be consumed to keep the stream in step. The
        // layer record has one in the same place.
        in.readString();
        g.x = in.readDec();
        g.y = in.readDec();
        g.zOrder = in.readInt32();
        if (v >= V_PATHS) g.pathName = in.readString();
        const int32_t layers = in.readInt32();
        if (!checkedCount(in, layers)) return false;
        for (int l = 0; l < layers && in.ok(); ++l) {
            ParticleLayerEditorData layer;
            layer.name = in.readString();
            in.readString();
            layer.x = in.readDec();
            layer.y = in.readDec();
            layer.zOrder = in.readInt32();
            if (v >= V_PATHS) layer.pathName = in.readString();
            // Must be set before the emitters are read, as it is the prefix of their own paths.
            // Layer "b" of group "a" gives "a\b", and its emitter "c" gives "a\b\c".
            layer.namePath = g.name + "\\" + layer.name;
            recursionInitEmitterData(in, layer.emitters, layer.namePath);
            g.layers.emplace(layer.name, std::move(layer));
        }
        lib.groups.emplace(g.name, std::move(g));
    }

    const int32_t sets = in.readInt32();
    if (!checkedCount(in, sets)) return false;
    for (int i = 0; i < sets && in.ok(); ++i) {
        ExtendParticleData d;
        readParticleData(in, v, d);
        // Keyed by the path stored in the record and not by its label.
        lib.particleDatas.emplace(d.namePath, std::move(d));
    }

    if (v >= V_ZONES) {
        const int16_t n = in.readInt16();
        if (!checkedCount(in, n)) return false;
        for (int i = 0; i < n && in.ok(); ++i) {
            ParticleCustomCreateZoneData z;
            z.name = in.readString();
            // Stored as 16-bit whole numbers and widened to float here.
            z.originX = in.readInt16();
            z.originY = in.readInt16();
            const int32_t words = in.readInt32();
            // The words take 4 bytes each, so the count is held to a tighter limit: 100 words need
            // 400 bytes left. This comes before the resize, so a wild count cannot ask for a huge
            // block.
            if (!in.checkCount(words, 4)) return false;
            z.words.resize(static_cast<size_t>(words));
            for (uint32_t& w : z.words) w = in.readUInt32LE();
            lib.createZones.emplace(z.name, std::move(z));
        }
    }

    if (v >= V_EVENTS) {
        const int16_t clips = in.readInt16();
        if (!checkedCount(in, clips)) return false;
        for (int i = 0; i < clips && in.ok(); ++i) {
            ParticleClipTextureData c;
            c.name = in.readString();
            c.imageFile = in.readString();
            c.columns = in.readInt32();
            c.rows = in.readInt32();
            lib.clipTextures.emplace(c.name, std::move(c));
        }
        const int16_t dynamics = in.readInt16();
        if (!checkedCount(in, dynamics)) return false;
        for (int i = 0; i < dynamics && in.ok(); ++i) {
            ParticleDynamicTextrueData d;
            d.name = in.readString();
            d.textureName = in.readString();
            d.playMode = in.readInt8();
            d.randomStartFrame = in.readBool();
            const int32_t steps = in.readInt32();
            if (!checkedCount(in, steps)) return false;
            d.sequence.resize(static_cast<size_t>(steps));
            for (auto& s : d.sequence) {
                s.cell = in.readInt16();
                s.ticks = in.readInt16();
            }
            lib.dynamicTextures.emplace(d.name, std::move(d));
        }
    }

    if (v >= V_PATHS) {
        const int16_t n = in.readInt16();
        if (!checkedCount(in, n)) return false;
        for (int i = 0; i < n && in.ok(); ++i) {
            PathData p;
            p.name = in.readString();
            readPoint3(in, p.startOffset);
            readPoint3(in, p.startSpread);
            p.loopForever = in.readBool();
            p.repeatCount = in.readInt32();
            p.easeType = in.readInt8();
            // Older files leave this false, so their paths draw their random values once and
            // repeat them.
            if (v >= V_RANDOM_CYCLE) p.randomEachCycle = in.readBool();
            const int32_t points = in.readInt32();
            if (!checkedCount(in, points)) return false;
            p.points.resize(static_cast<size_t>(points));
            for (auto& point : p.points) readPathPoint(in, point);
            lib.paths.emplace(p.name, std::move(p));
        }
    }
    // The record readers that return nothing report a failure only through the stream, so this
    // last check decides for them.
    return in.ok();
}

// Reads one list of emitters and, inside each record, the list of its children. Every record ends
// with a child count, which is 0 for a leaf.
void ExtendParticleDataManager::recursionInitEmitterData(InputStream& in,
                                                         std::map<std::string, ParticleEmitterEditorData>& emitters,
                                                         const std::string& parentNamePath) {
    const int32_t n = in.readInt32();
    if (!checkedCount(in, n)) return;
    // Bounds the recursion, and so the stack, against deeply nested input. Only a list with
    // entries counts: an emitter at the deepest level is still accepted when its child count is 0.
    // Failing the stream makes the loops of all outer levels stop too.
    if (n > 0 && emitterDepth_ >= MAX_EMITTER_DEPTH) {
        in.fail();
        return;
    }
    // Raised after the early returns above, so each raise is matched by the decrement at the end.
    ++emitterDepth_;
    for (int i = 0; i < n && in.ok(); ++i) {
        ParticleEmitterEditorData e;
        e.name = in.readString();
        e.namePath = parentNamePath + "\\" + e.name;
        e.x = in.readDec();
        e.y = in.readDec();
        e.zOrder = in.readInt32();
        if (readingVersion_ >= V_PATHS) e.pathName = in.readString();
        // The children come last in the record and must be read before `e` is moved into the map.
        recursionInitEmitterData(in, e.children, e.namePath);
        emitters.emplace(e.name, std::move(e));
    }
    --emitterDepth_;
}

// Stores a copy. A path already in the library under that name stays as it is, and an added path
// is gone after the next load.
void ExtendParticleDataManager::addPathData(const PathData& path) { library_.paths.emplace(path.name, path); }

namespace {
// Null when the key is absent. The pointer leads to the map's own entry, which later insertions do
// not move.
template <typename Map>
const typename Map::mapped_type* find(const Map& map, const typename Map::key_type& key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}
}  // namespace

const ExtendParticleData* ExtendParticleDataManager::getParticleDataByNamePath(const std::string& namePath) const {
    return find(library_.particleDatas, namePath);
}
const PackedInfo* ExtendParticleDataManager::getPackedData(const std::string& name) const {
    return find(library_.packedTextures, name);
}
const ParticleDynamicTextrueData* ExtendParticleDataManager::getParticleDynamicTextrueData(
    const std::string& name) const {
    return find(library_.dynamicTextures, name);
}
const ParticleClipTextureData* ExtendParticleDataManager::getClipTextureData(const std::string& name) const {
    return find(library_.clipTextures, name);
}
const ParticleCustomCreateZoneData* ExtendParticleDataManager::getCreateZoneData(const std::string& name) const {
    return find(library_.createZones, name);
}
const PathData* ExtendParticleDataManager::getPathData(const std::string& name) const {
    return find(library_.paths, name);
}
const ParticleGroupEditorData* ExtendParticleDataManager::getGroupData(const std::string& name) const {
    return find(library_.groups, name);
}
// The callbacks are not part of the library, so a load does not clear them.
const ExtendParticleDataManager::EventCallback* ExtendParticleDataManager::getGlobleParticleEventCallBack(
    int id) const {
    return find(eventCallbacks_, id);
}

// False when the id is taken; the earlier callback then stays in place.
bool ExtendParticleDataManager::registerEventCallback(int id, EventCallback callback) {
    return eventCallbacks_.emplace(id, std::move(callback)).second;
}

// Runs on every load. As registerEventCallback does not overwrite, repeats change nothing, and a
// callback registered for id 0 or 1 before the first load takes the place of the built-in one.
void ExtendParticleDataManager::registerBuiltInCallbacks() {
    registerEventCallback(0, playSoundEvent);
    // A group named by text1, one z-order step above the target, beside it.
    registerEventCallback(1, [this](int id, const std::string& text1, int, float, const std::string&, eng::Node*,
                                    eng::Node* target, float x, float y) {
        // firePathEvent passes a null target when the node is not a ParticleNode, and the group
        // needs the target's parent to be added to.
        if (!target || !target->getParent() || !getGroupData(text1)) return;
        ParticleGroup* group = createParticleGroupByName(text1);
        if (!group) return;
        group->setTag(SPAWNED_GROUP_TAG);
        group->setPosition(x, y);
        // The position is in the space of the target's parent, which is why the group is added
        // there. The z-order step is the event id itself, which is 1 here.
        target->getParent()->addChild(group, target->getLocalZOrder() + id);
    });
}

ParticleGroup* ExtendParticleDataManager::createParticleGroupByName(const std::string& name) {
    const ParticleGroupEditorData* record = getGroupData(name);
    return record ? record->createParticleGroup() : nullptr;
}

namespace {
// A uniform draw from base +- spread.
float spread(float base, float s) { return eng::RandomHelper::randomReal(base - s, base + s); }
// Each axis has a draw of its own: base 10 with spread 3 gives a value from 7 to 13.
eng::Vec3 spread3(const float (&base)[3], const float (&s)[3]) {
    return {spread(base[0], s[0]), spread(base[1], s[1]), spread(base[2], s[2])};
}
// The highest easing id in createEaseAction. The two must grow together, or getPathAction leaves
// out points that use a new easing.
constexpr int LAST_EASE = 30;
}  // namespace

// Puts the node at its origin plus a random offset, then runs the path in one of four forms, by
// loopForever and randomEachCycle. Does nothing for a null node or an unknown path. When no action
// can be built the node has still been moved to its start.
void ExtendParticleDataManager::runPathToNode(const std::string& pathName, ParticleNode* node) {
    const PathData* path = getPathData(pathName);
    if (!node || !path) return;
    const eng::Vec3 offset = spread3(path->startOffset, path->startSpread);
    node->setPosition3D({node->origin.x + offset.x, node->origin.y + offset.y, node->origin.z + offset.z});
    eng::Action* run = nullptr;
    if (path->loopForever && path->randomEachCycle) {
        // Every cycle starts again from the authored origin, with new draws.
        eng::FiniteTimeAction* once = getPathAction(pathName, node);
        if (!once) return;
        // A repeated action would reuse the draws made when it was built, so the last step calls
        // this function again to build the next cycle.
        run = eng::Sequence::create(once, eng::CallFunc::create([this, pathName, node] { runPathToNode(pathName, node); }),
                                    nullptr);
    } else if (path->loopForever) {
        // Built once: every cycle has the same draws, and the start position set above is applied
        // only before the first.
        eng::ActionInterval* once = getPathAction(pathName, node);
        if (!once) return;
        run = eng::RepeatForever::create(once);
    } else if (path->randomEachCycle) {
        std::vector<eng::FiniteTimeAction*> cycles;
        // Each pass builds its own action, so a repeatCount of 3 gives three cycles with separate
        // draws. A count of 0 or below leaves the list empty and nothing runs.
        for (int i = 0; i < path->repeatCount; ++i)
            if (eng::ActionInterval* once = getPathAction(pathName, node)) cycles.push_back(once);
        if (cycles.empty()) return;
        run = createEaseAction(path->easeType, eng::Sequence::create(cycles));
    } else {
        eng::ActionInterval* once = getPathAction(pathName, node);
        if (!once || path->repeatCount < 1) return;
        run = eng::Repeat::create(once, static_cast<unsigned>(path->repeatCount));
    }
    if (!run) return;
    run->setTag(PATH_ACTION_TAG);
    node->runAction(run);
}

// Runs the callback registered for the event; an id without one is ignored.
void ExtendParticleDataManager::firePathEvent(const EventData& event, eng::Node* node) {
    const int id = static_cast<int>(event.callbackId);
    const EventCallback* callback = getGlobleParticleEventCallBack(id);
    if (!callback) return;
    eng::Node* target = nullptr;
    eng::Vec2 at;
    auto* particleNode = dynamic_cast<ParticleNode*>(node);
    // Id 0, the built-in sound, needs no place and gets no target. For other ids the target is the
    // node's owner, and the node's position goes through world space into that of the owner's
    // parent, where a new sibling of the owner can use it directly.
    if (particleNode && event.callbackId != 0.f) {
        target = particleNode->owner;
        const eng::Vec2 world = node->convertToWorldSpace(eng::Vec2{0.f, 0.f});
        at = target && target->getParent() ? target->getParent()->convertToNodeSpace(world) : world;
    }
    (*callback)(id, event.text1, event.intValue, event.floatValue, event.text2, node, target, at.x, at.y);
}

// Builds one pass of the path as a sequence with a step for each usable point. All random values
// are drawn here, while building, so each call gives a different pass when the path has spreads.
// Null for a null node, an unknown path or one without usable points.
eng::ActionInterval* ExtendParticleDataManager::getPathAction(const std::string& pathName, eng::Node* node) {
    const PathData* path = getPathData(pathName);
    if (!node || !path || path->points.empty()) return nullptr;
    std::vector<eng::FiniteTimeAction*> steps;
    for (const PathPointData& point : path->points) {
        // A point that names no easing or no kind of move is left out; the rest still play.
        if (point.easeType < 0 || point.easeType > LAST_EASE || (point.moveKind != 0 && point.moveKind != 1)) continue;
        // A wide spread can draw a negative time: 0.2 with spread 0.5 reaches -0.3, which becomes
        // 0.
        const float d = std::max(0.f, spread(point.duration, point.durationSpread));
        eng::ActionInterval* move = nullptr;
        if (point.moveKind == 0) {
            move = eng::MoveBy::create(d, spread3(point.move, point.moveSpread));
        } else {
            // For a curve, `move` holds the end point and not a vector to travel along. The curve
            // is flat: the z values of the record are not used.
            eng::BezierConfig curve;
            curve.controlPoint_1 = {spread(point.control1[0], point.control1Spread[0]),
                                    spread(point.control1[1], point.control1Spread[1])};
            curve.controlPoint_2 = {spread(point.control2[0], point.control2Spread[0]),
                                    spread(point.control2[1], point.control2Spread[1])};
            curve.endPosition = {spread(point.move[0], point.moveSpread[0]), spread(point.move[1], point.moveSpread[1])};
            move = eng::BezierBy::create(d, curve);
        }
        move = createEaseAction(point.easeType, move);
        // A point that only moves needs no Spawn around it.
        if (point.events.empty() && !point.rotateOn && !point.scaleOn && !point.skewOn) {
            steps.push_back(move);
            continue;
        }
        // The parts run side by side with the same duration `d`, so they end together, but each
        // has its own easing.
        std::vector<eng::FiniteTimeAction*> together{move};
        if (point.rotateOn) {
            const eng::Vec3 r = spread3(point.rotate, point.rotateSpread);
            eng::ActionInterval* turn = point.rotateRelative ? static_cast<eng::ActionInterval*>(eng::RotateBy::create(d, r))
                                                             : eng::RotateTo::create(d, r);
            together.push_back(createEaseAction(point.rotateEase, turn));
        }
        if (point.scaleOn) {
            const eng::Vec3 k = spread3(point.scale, point.scaleSpread);
            eng::ActionInterval* grow = point.scaleRelative
                                            ? static_cast<eng::ActionInterval*>(eng::ScaleBy::create(d, k.x, k.y, k.z))
                                            : eng::ScaleTo::create(d, k.x, k.y, k.z);
            together.push_back(createEaseAction(point.scaleEase, grow));
        }
        if (point.skewOn) {
            const float kx = spread(point.skew[0], point.skewSpread[0]);
            const float ky = spread(point.skew[1], point.skewSpread[1]);
            eng::ActionInterval* skew = point.skewRelative ? static_cast<eng::ActionInterval*>(eng::SkewBy::create(d, kx, ky))
                                                           : eng::SkewTo::create(d, kx, ky);
            together.push_back(createEaseAction(point.skewEase, skew));
        }
        // The point's events fire as its segment starts (the library keeps them alive).
        for (const EventData& event : point.events)
            together.push_back(eng::CallFunc::create([this, &event, node] { firePathEvent(event, node); }));
        steps.push_back(eng::Spawn::create(together));
    }
    // Reached when every point was left out by the check at the top of the loop.
    if (steps.empty()) return nullptr;
    // The path's easing spans the whole pass and comes on top of the easings of the single points.
    return createEaseAction(path->easeType, eng::Sequence::create(steps));
}

// Wraps the action in the easing with that id, or returns it unchanged for 0 and unknown ids; null
// stays null. The ids come from the library file, so they must not be renumbered. Within each
// family the order is In, InOut, Out (1, 2, 3 for Back), unlike DataActionType, which puts InOut
// last. Only a point's move easing is checked beforehand; an unknown one for rotation, scale, skew
// or the whole path just plays without easing.
eng::ActionInterval* ExtendParticleDataManager::createEaseAction(int easeType, eng::ActionInterval* action) {
    using namespace eng;
    if (!action) return nullptr;
    switch (easeType) {
        case 1: return EaseBackIn::create(action);
        case 2: return EaseBackInOut::create(action);
        case 3: return EaseBackOut::create(action);
        case 4: return EaseBounceIn::create(action);
        case 5: return EaseBounceInOut::create(action);
        case 6: return EaseBounceOut::create(action);
        case 7: return EaseCircleActionIn::create(action);
        case 8: return EaseCircleActionInOut::create(action);
        case 9: return EaseCircleActionOut::create(action);
        case 10: return EaseCubicActionIn::create(action);
        case 11: return EaseCubicActionInOut::create(action);
        case 12: return EaseCubicActionOut::create(action);
        case 13: return EaseElasticIn::create(action, 0.3f);
        case 14: return EaseElasticInOut::create(action, 0.3f);
        case 15: return EaseElasticOut::create(action, 0.3f);
        case 16: return EaseExponentialIn::create(action);
        case 17: return EaseExponentialInOut::create(action);
        case 18: return EaseExponentialOut::create(action);
        case 19: return EaseQuadraticActionIn::create(action);
        case 20: return EaseQuadraticActionInOut::create(action);
        case 21: return EaseQuadraticActionOut::create(action);
        case 22: return EaseQuarticActionIn::create(action);
        case 23: return EaseQuarticActionInOut::create(action);
        case 24: return EaseQuarticActionOut::create(action);
        case 25: return EaseQuinticActionIn::create(action);
        case 26: return EaseQuinticActionInOut::create(action);
        case 27: return EaseQuinticActionOut::create(action);
        case 28: return EaseSineIn::create(action);
        case 29: return EaseSineInOut::create(action);
        case 30: return EaseSineOut::create(action);
        default: return action;  // 0 (none), and easings the table does not name
    }
}
