// Reads the readable effect sources content/effects/*.json into a library source.
#include <rapidjson/document.h>

#include <functional>
#include <map>

#include "tools/lib/EffectLibraryWriter.h"
#include "zelmoCore/JsonData.h"

namespace tools {
namespace {
using Value = rapidjson::Value;

// Thrown inside the parser, answered as the reason.
struct SourceError {
    // Holds the place as well as the problem, for example "source.groups.Fire.x: expected a
    // number".
    std::string why;
};

// Ends the whole parse, however deeply the handlers are nested; parseEffectSource catches it. The
// noreturn mark lets timeLineType finish without a return after its loop.
[[noreturn]] void fail(const std::string& where, const std::string& what) { throw SourceError{where + ": " + what}; }

// Hands the same value back, so the check can stand in front of GetObject, which may be called on
// an object alone.
const Value& object(const Value& v, const std::string& where) {
    if (!v.IsObject()) fail(where, "expected an object");
    return v;
}
// Takes whole numbers as well as fractions and narrows them to float.
float number(const Value& v, const std::string& where) {
    if (!v.IsNumber()) fail(where, "expected a number");
    return static_cast<float>(v.GetDouble());
}
// Refuses a number written with a fraction, even 2.0, and one outside the 32-bit signed range.
// Numbers are not rounded to fit.
int integer(const Value& v, const std::string& where) {
    if (!v.IsInt()) fail(where, "expected an integer");
    return v.GetInt();
}
bool boolean(const Value& v, const std::string& where) {
    if (!v.IsBool()) fail(where, "expected true or false");
    return v.GetBool();
}
std::string text(const Value& v, const std::string& where) {
    if (!v.IsString()) fail(where, "expected a text");
    // Built with its length, so an embedded NUL does not cut the text short.
    return {v.GetString(), v.GetStringLength()};
}
// A size of 0 means that any length will do, the empty array included. Callers that index the
// result with fixed positions pass the exact size, which makes those accesses valid.
const Value& array(const Value& v, const std::string& where, size_t size = 0) {
    if (!v.IsArray() || (size && v.Size() != size))
        fail(where, size ? "expected an array of " + std::to_string(size) : "expected an array");
    return v;
}
template <size_t N>
void numbers(const Value& v, const std::string& where, float (&out)[N]) {
    // N comes from the target array, so a three-component field takes exactly three numbers;
    // neither a shorter nor a longer list is accepted.
    const Value& a = array(v, where, N);
    for (size_t i = 0; i < N; ++i) out[i] = number(a[static_cast<rapidjson::SizeType>(i)], where);
}

// Calls the handler of each member by name; a member without one is an error.
using Handlers = std::map<std::string, std::function<void(const Value&, const std::string&)>>;
// Runs the handlers in the order of the source, not of the map. A field absent from the source
// calls nothing, so the record keeps its default. A repeated plain field is assigned again and the
// last value stays.
void members(const Value& v, const std::string& where, const Handlers& handlers) {
    for (const auto& m : object(v, where).GetObject()) {
        const std::string name(m.name.GetString(), m.name.GetStringLength());
        auto it = handlers.find(name);
        // An unknown name stops the parse, so a misspelt field is reported instead of quietly
        // leaving a default in place.
        if (it == handlers.end()) fail(where, "unknown field \"" + name + "\"");
        // The place grows by one name per level, which is how a nested error can report its full
        // path.
        it->second(m.value, where + "." + name);
    }
}
template <typename Fn>
void forEachNamed(const Value& v, const std::string& where, Fn fn) {
    // Here the member names are data, such as a group's or a clip's name, so none is refused. A
    // name repeated in the source reaches fn twice.
    for (const auto& m : object(v, where).GetObject()) {
        const std::string name(m.name.GetString(), m.name.GetStringLength());
        fn(name, m.value, where + "." + name);
    }
}

// Handlers for the placement every tree record has.
template <typename Record>
Handlers placement(Record& r) {
    // The handlers keep a reference to r. The record must outlive them and may be moved away only
    // after members has run.
    return {{"x", [&r](const Value& v, const std::string& w) { r.x = number(v, w); }},
            {"y", [&r](const Value& v, const std::string& w) { r.y = number(v, w); }},
            {"z", [&r](const Value& v, const std::string& w) { r.zOrder = integer(v, w); }},
            {"path", [&r](const Value& v, const std::string& w) { r.pathName = text(v, w); }}};
}

// Fills out with the emitters found at one level and calls itself for "children". Paths are joined
// with a backslash: parent "Fire\Core" and name "spark" give "Fire\Core\spark".
void readEmitters(const Value& v, const std::string& where, const std::string& parentPath,
                  std::map<std::string, ParticleEmitterEditorData>& out) {
    forEachNamed(v, where, [&](const std::string& name, const Value& value, const std::string& w) {
        ParticleEmitterEditorData e;
        e.name = name;
        // Has to be set before members runs, because the children handler passes it down as the
        // parent path.
        e.namePath = parentPath + "\\" + name;
        Handlers h = placement(e);
        // Added to the placement handlers rather than replacing them, so an emitter accepts x, y,
        // z, path and children.
        h["children"] = [&](const Value& c, const std::string& cw) { readEmitters(c, cw, e.namePath, e.children); };
        members(value, w, h);
        // The move comes last, when no handler will touch e again. With a repeated name emplace
        // keeps the first emitter.
        out.emplace(name, std::move(e));
    });
}

EventData readEvent(const Value& v, const std::string& where) {
    EventData e;
    // Each field is optional. The callback must be written as an integer although the record
    // stores it as a float.
    members(v, where,
            {{"callback", [&](const Value& x, const std::string& w) { e.callbackId = float(integer(x, w)); }},
             {"percent", [&](const Value& x, const std::string& w) { e.percent = number(x, w); }},
             {"text1", [&](const Value& x, const std::string& w) { e.text1 = text(x, w); }},
             {"int", [&](const Value& x, const std::string& w) { e.intValue = integer(x, w); }},
             {"float", [&](const Value& x, const std::string& w) { e.floatValue = number(x, w); }},
             {"text2", [&](const Value& x, const std::string& w) { e.text2 = text(x, w); }}});
    return e;
}

std::vector<EventData> readEvents(const Value& v, const std::string& where) {
    std::vector<EventData> out;
    // Events keep their order. The place passed on is that of the list, so an error names the
    // field but not the position of the event.
    for (const auto& e : array(v, where).GetArray()) out.push_back(readEvent(e, where));
    return out;
}

// The index found is the number that the writer stores for the timeline, so the order of
// TIMELINE_TYPE_NAMES is part of the file format. The comparison is exact, including case.
int timeLineType(const std::string& name, const std::string& where) {
    for (int i = 0; i < ExtendParticleData::TIMELINE_TYPE_COUNT; ++i)
        if (name == ExtendParticleData::TIMELINE_TYPE_NAMES[i]) return i;
    fail(where, "unknown timeline type");
}

ExtendParticleData readParticleData(const std::string& key, const Value& v, const std::string& where) {
    ExtendParticleData d;
    // Slashes in the key become backslashes, the separator used in emitter paths: "fire/spark" is
    // stored as "fire\spark".
    for (char c : key) d.namePath += c == '/' ? '\\' : c;
    // These three helpers make a handler from a pointer to a member, one for each field type, so
    // the table below needs one short entry per plain field.
    auto str = [&d](std::string ExtendParticleData::*field) {
        // The field pointer is captured by value because the helper's parameter is gone once it
        // returns; d is captured by reference and lives until members has finished.
        return [&d, field](const Value& x, const std::string& w) { d.*field = text(x, w); };
    };
    auto flag = [&d](bool ExtendParticleData::*field) {
        return [&d, field](const Value& x, const std::string& w) { d.*field = boolean(x, w); };
    };
    auto whole = [&d](int ExtendParticleData::*field) {
        return [&d, field](const Value& x, const std::string& w) { d.*field = integer(x, w); };
    };
    // The whole handler table is built anew for each record, since its entries refer to this
    // particular d.
    members(v, where,
            {{"label", str(&ExtendParticleData::label)},
             {"path", str(&ExtendParticleData::pathName)},
             {"texture", str(&ExtendParticleData::textureFile)},
             {"packed", str(&ExtendParticleData::packedName)},
             {"deathGroup", str(&ExtendParticleData::deathGroupName)},
             {"zone", str(&ExtendParticleData::createZoneName)},
             {"animation", str(&ExtendParticleData::dynamicTextureName)},
             {"emitterMode", whole(&ExtendParticleData::emitterMode)},
             {"zoneShape", whole(&ExtendParticleData::zoneShape)},
             {"positionType", whole(&ExtendParticleData::positionType)},
             {"endColorMode", whole(&ExtendParticleData::endColorMode)},
             {"loopCount", whole(&ExtendParticleData::loopCount)},
             {"totalParticles", whole(&ExtendParticleData::totalParticles)},
             {"zoneOutlineOnly", flag(&ExtendParticleData::zoneOutlineOnly)},
             {"oneStartColorPerBatch", flag(&ExtendParticleData::oneStartColorPerBatch)},
             {"oneStartSizePerBatch", flag(&ExtendParticleData::oneStartSizePerBatch)},
             {"constantSize", flag(&ExtendParticleData::constantSize)},
             {"inheritAngle", flag(&ExtendParticleData::inheritAngle)},
             {"inheritSpeed", flag(&ExtendParticleData::inheritSpeed)},
             {"inheritColor", flag(&ExtendParticleData::inheritColor)},
             {"evenSpread", flag(&ExtendParticleData::evenSpread)},
             {"loopForever", flag(&ExtendParticleData::loopForever)},
             {"rotationIsDir", flag(&ExtendParticleData::rotationIsDir)},
             {"separateXYSize", flag(&ExtendParticleData::separateXYSize)},
             {"autoRemoveOnFinish", flag(&ExtendParticleData::autoRemoveOnFinish)},
             {"continuousEmission", flag(&ExtendParticleData::continuousEmission)},
             {"duration", [&](const Value& x, const std::string& w) { d.duration = number(x, w); }},
             {"blend",
              [&](const Value& x, const std::string& w) {
                  // Exactly two integers, the first for src and the second for dst as the struct
                  // orders them.
                  const Value& a = array(x, w, 2);
                  d.blendFunc = {static_cast<uint32_t>(integer(a[0], w)), static_cast<uint32_t>(integer(a[1], w))};
                  // The copy is set together with the original so that both start out equal.
                  d.blendFuncCopy = d.blendFunc;
              }},
             {"timelines",
              [&](const Value& x, const std::string& w) {
                  forEachNamed(x, w, [&](const std::string& name, const Value& points, const std::string& pw) {
                      // Only the points come from the source; extra1 and extra2 keep the defaults
                      // of the struct.
                      ExtendParticleData::TimeLine line;
                      for (const auto& p : array(points, pw).GetArray()) {
                          // A point is a pair such as [0.5, 20]; any other length is an error.
                          float pv[2];
                          numbers(p, pw, pv);
                          line.points.push_back({pv[0], pv[1]});
                      }
                      // An unknown timeline name is noticed here, after its points have been read.
                      // If a name is repeated, the first timeline stays.
                      d.timeLines.emplace(timeLineType(name, pw), std::move(line));
                  });
              }},
             {"systemEvents", [&](const Value& x, const std::string& w) { d.systemEvents = readEvents(x, w); }},
             {"particleEvents", [&](const Value& x, const std::string& w) { d.particleEvents = readEvents(x, w); }}});
    return d;
}

// A path point's sub-track: present means on.
template <size_t N>
Handlers track(const std::string&, bool& on, bool& relative, int& ease, float (&value)[N], float (&spread)[N]) {
    // Switched on while the handler table is being built, before any member is read. An empty
    // object such as "rotate": {} is therefore enough to turn the sub-track on with its default
    // values.
    on = true;
    return {{"relative", [&relative](const Value& x, const std::string& w) { relative = boolean(x, w); }},
            {"ease", [&ease](const Value& x, const std::string& w) { ease = integer(x, w); }},
            {"value", [&value](const Value& x, const std::string& w) { numbers(x, w, value); }},
            {"spread", [&spread](const Value& x, const std::string& w) { numbers(x, w, spread); }}};
}

PathPointData readPathPoint(const Value& v, const std::string& where) {
    PathPointData p;
    // out is itself a reference, so the inner capture refers to the array inside p and remains
    // valid after vec3 has returned.
    auto vec3 = [](float (&out)[3]) { return [&out](const Value& x, const std::string& w) { numbers(x, w, out); }; };
    members(v, where,
            {{"kind", [&](const Value& x, const std::string& w) { p.moveKind = integer(x, w); }},
             {"duration", [&](const Value& x, const std::string& w) { p.duration = number(x, w); }},
             {"durationSpread", [&](const Value& x, const std::string& w) { p.durationSpread = number(x, w); }},
             {"ease", [&](const Value& x, const std::string& w) { p.easeType = integer(x, w); }},
             {"move", vec3(p.move)},
             {"moveSpread", vec3(p.moveSpread)},
             {"control1", vec3(p.control1)},
             {"control1Spread", vec3(p.control1Spread)},
             {"control2", vec3(p.control2)},
             {"control2Spread", vec3(p.control2Spread)},
             {"rotate",
              [&](const Value& x, const std::string& w) {
                  // The braces of the sub-track are read by a nested members call, so a misspelt
                  // name inside "rotate" is refused too, with its full place.
                  members(x, w, track(w, p.rotateOn, p.rotateRelative, p.rotateEase, p.rotate, p.rotateSpread));
              }},
             {"scale",
              [&](const Value& x, const std::string& w) {
                  members(x, w, track(w, p.scaleOn, p.scaleRelative, p.scaleEase, p.scale, p.scaleSpread));
              }},
             {"skew",
              [&](const Value& x, const std::string& w) {
                  // The skew arrays have two components, so N is deduced as 2 and lists of three
                  // are refused here.
                  members(x, w, track(w, p.skewOn, p.skewRelative, p.skewEase, p.skew, p.skewSpread));
              }},
             {"events", [&](const Value& x, const std::string& w) { p.events = readEvents(x, w); }}});
    return p;
}

// Sorts the root's sections into the lists of out, behind what is already there. The version and
// header text are not among the fields, so a source naming either is refused and out keeps its
// own.
void readSource(const Value& root, EffectLibrarySource& out) {
    members(root, "source",
            {{"groups",
              [&](const Value& v, const std::string& where) {
                  forEachNamed(v, where, [&](const std::string& name, const Value& gv, const std::string& gw) {
                      // Each record is built as a local, filled by members and then moved into its
                      // list, so a record that fails half-way does not reach out.
                      ParticleGroupEditorData g;
                      g.name = name;
                      Handlers h = placement(g);
                      h["layers"] = [&](const Value& lv, const std::string& lw) {
                          // Three levels of lambdas refer to locals of the enclosing ones. That
                          // works because members runs each handler before the local it refers to
                          // goes out of scope.
                          forEachNamed(lv, lw, [&](const std::string& ln, const Value& layer, const std::string& w) {
                              ParticleLayerEditorData l;
                              l.name = ln;
                              // The group's name starts the path, so layer "Core" of group "Fire"
                              // gets "Fire\Core", and its emitters continue from there.
                              l.namePath = name + "\\" + ln;
                              Handlers lh = placement(l);
                              lh["emitters"] = [&](const Value& ev, const std::string& ew) {
                                  readEmitters(ev, ew, l.namePath, l.emitters);
                              };
                              members(layer, w, lh);
                              // Layers go into a container keyed by name, where a repeated name
                              // keeps the first. The groups themselves go into a vector, which
                              // keeps both.
                              g.layers.emplace(ln, std::move(l));
                          });
                      };
                      members(gv, gw, h);
                      out.groups.push_back(std::move(g));
                  });
              }},
             {"particles",
              [&](const Value& v, const std::string& where) {
                  forEachNamed(v, where, [&](const std::string& key, const Value& pv, const std::string& w) {
                      // The key is passed on whole, since it is the record's path and not just its
                      // name.
                      out.particleDatas.push_back(readParticleData(key, pv, w));
                  });
              }},
             {"zones",
              [&](const Value& v, const std::string& where) {
                  forEachNamed(v, where, [&](const std::string& name, const Value& zv, const std::string& w) {
                      ParticleCustomCreateZoneData z;
                      z.name = name;
                      members(zv, w,
                              {{"originX", [&](const Value& x, const std::string& xw) { z.originX = float(integer(x, xw)); }},
                               {"originY", [&](const Value& x, const std::string& xw) { z.originY = float(integer(x, xw)); }},
                               {"points", [&](const Value& x, const std::string& xw) {
                                    for (const auto& p : array(x, xw).GetArray()) {
                                        const Value& a = array(p, xw, 2);
                                        // Converted to unsigned before the shift, so negative
                                        // coordinates wrap in a defined way.
                                        const auto px = static_cast<uint32_t>(integer(a[0], xw));
                                        const auto py = static_cast<uint32_t>(integer(a[1], xw));
                                        // x takes the high half and y the low one: [3, 5] gives
                                        // 0x00030005 and [-1, 2] gives 0xFFFF0002. Each coordinate
                                        // has 16 bits, and higher bits are lost.
                                        z.words.push_back((px << 16) | (py & 0xFFFFu));
                                    }
                                }}});
                      out.createZones.push_back(std::move(z));
                  });
              }},
             {"clips",
              [&](const Value& v, const std::string& where) {
                  forEachNamed(v, where, [&](const std::string& name, const Value& cv, const std::string& w) {
                      ParticleClipTextureData c;
                      c.name = name;
                      members(cv, w,
                              {{"image", [&](const Value& x, const std::string& xw) { c.imageFile = text(x, xw); }},
                               {"columns", [&](const Value& x, const std::string& xw) { c.columns = integer(x, xw); }},
                               {"rows", [&](const Value& x, const std::string& xw) { c.rows = integer(x, xw); }}});
                      out.clipTextures.push_back(std::move(c));
                  });
              }},
             {"animations",
              [&](const Value& v, const std::string& where) {
                  forEachNamed(v, where, [&](const std::string& name, const Value& av, const std::string& w) {
                      ParticleDynamicTextrueData d;
                      d.name = name;
                      members(av, w,
                              {{"clip", [&](const Value& x, const std::string& xw) { d.textureName = text(x, xw); }},
                               {"playMode", [&](const Value& x, const std::string& xw) { d.playMode = integer(x, xw); }},
                               {"randomStartFrame",
                                [&](const Value& x, const std::string& xw) { d.randomStartFrame = boolean(x, xw); }},
                               {"sequence", [&](const Value& x, const std::string& xw) {
                                    for (const auto& s : array(x, xw).GetArray()) {
                                        const Value& a = array(s, xw, 2);
                                        // Each step is a pair of integers. The steps stay in the
                                        // order of the source, and the same pair may occur more
                                        // than once.
                                        d.sequence.push_back({integer(a[0], xw), integer(a[1], xw)});
                                    }
                                }}});
                      out.dynamicTextures.push_back(std::move(d));
                  });
              }},
             {"packed",
              [&](const Value& v, const std::string& where) {
                  forEachNamed(v, where, [&](const std::string& name, const Value& pv, const std::string& w) {
                      PackedInfo p;
                      p.name = name;
                      members(pv, w,
                              {{"image", [&](const Value& x, const std::string& xw) { p.imageFile = text(x, xw); }},
                               {"frames", [&](const Value& x, const std::string& xw) {
                                    // Each frame name leads to an array of rectangles, so even a
                                    // frame with one rectangle needs the outer brackets: [[0, 0,
                                    // 32, 32]].
                                    forEachNamed(x, xw, [&](const std::string& frame, const Value& rv, const std::string& rw) {
                                        std::vector<PackedInfo::Rect> rects;
                                        for (const auto& r : array(rv, rw).GetArray()) {
                                            // Requiring four elements makes the fixed indices
                                            // below valid.
                                            const Value& a = array(r, rw, 4);
                                            rects.push_back({integer(a[0], rw), integer(a[1], rw), integer(a[2], rw),
                                                             integer(a[3], rw)});
                                        }
                                        p.frames.emplace(frame, std::move(rects));
                                    });
                                }}});
                      out.packedTextures.push_back(std::move(p));
                  });
              }},
             {"paths", [&](const Value& v, const std::string& where) {
                  forEachNamed(v, where, [&](const std::string& name, const Value& pv, const std::string& w) {
                      PathData p;
                      p.name = name;
                      members(pv, w,
                              {{"loopForever", [&](const Value& x, const std::string& xw) { p.loopForever = boolean(x, xw); }},
                               {"repeatCount", [&](const Value& x, const std::string& xw) { p.repeatCount = integer(x, xw); }},
                               {"randomEachCycle",
                                [&](const Value& x, const std::string& xw) { p.randomEachCycle = boolean(x, xw); }},
                               {"ease", [&](const Value& x, const std::string& xw) { p.easeType = integer(x, xw); }},
                               {"startOffset", [&](const Value& x, const std::string& xw) { numbers(x, xw, p.startOffset); }},
                               {"startSpread", [&](const Value& x, const std::string& xw) { numbers(x, xw, p.startSpread); }},
                               {"points", [&](const Value& x, const std::string& xw) {
                                    // The points are read one by one into their own records, in
                                    // source order. An empty array is accepted and leaves the path
                                    // without points.
                                    for (const auto& pt : array(x, xw).GetArray()) p.points.push_back(readPathPoint(pt, xw));
                                }}});
                      out.paths.push_back(std::move(p));
                  });
              }}});
}
}  // namespace

// Adds to out rather than replacing it, so several sources can be read into one library. On false,
// records finished before the error remain in out, and why tells the reason.
bool parseEffectSource(const std::string& json, EffectLibrarySource& out, std::string& why) {
    rapidjson::Document doc;
    // Malformed JSON is reported by parseText itself; the try block below deals with well-formed
    // JSON of the wrong shape.
    if (!zelmo_json::parseText(doc, json, why)) return false;
    try {
        // Texts are copied into the records as std::string, so nothing in out depends on doc after
        // it is destroyed.
        readSource(doc, out);
    } catch (const SourceError& e) {
        // Turns the exception into the plain false-and-reason result, so callers never meet
        // SourceError, a type private to this parser.
        why = e.why;
        return false;
    }
    return true;
}

}  // namespace tools
