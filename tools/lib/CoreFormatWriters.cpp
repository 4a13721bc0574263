/*
 * Writes the data structs of the game as compact JSON text, mostly for fixture files. Each public
 * function hands a lambda to build, which owns the buffer and the outer object; the lambda fills
 * in the members with the small helpers on top. The RapidJSON writer keeps track of the nesting,
 * so each start call needs its end call, and inside an object names and values must alternate. The
 * functions only return the text; saving it is up to the caller.
 */
#include "tools/lib/CoreFormatWriters.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace writers {
namespace {
using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// Passes the length along, so a text with a zero byte inside is written whole rather than cut
// there.
void str(Writer& w, const std::string& s) {
    w.String(s.data(), static_cast<rapidjson::SizeType>(s.size()));
}
void key(Writer& w, const char* k) {
    w.Key(k);
}
// Each float is widened to double, so 0.5f is written as 0.5 but 0.1f as about 0.10000000149;
// narrowed to float again, it is the same value.
void vec(Writer& w, std::initializer_list<float> values) {
    w.StartArray();
    for (float v : values) w.Double(v);
    w.EndArray();
}
// Four numbers in the order x, y, width, height.
void rect(Writer& w, const eng::Rect& r) {
    vec(w, {r.origin.x, r.origin.y, r.size.width, r.size.height});
}

// Opens the outer object, lets `fn` write its members and closes it. `fn` must end at the nesting
// level it started on, or EndObject would close the wrong thing. The text is copied out before the
// buffer goes away.
template <typename Fn>
std::string build(Fn fn) {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartObject();
    fn(w);
    w.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

// Leaves the object open when `close` is false, so the caller can add members.
void record(Writer& w, const ActionData& r, bool close = true) {
    w.StartObject();
    key(w, "type");
    w.Int(r.type);
    // Empty lists are left out, so an action of type 1 without keys or children is just
    // {"type":1}.
    if (!r.keys.empty()) {
        key(w, "keys");
        w.StartArray();
        for (int k : r.keys) w.Int(k);
        w.EndArray();
    }
    if (!r.children.empty()) {
        key(w, "children");
        w.StartArray();
        // Children use the default `close`, so they are complete at any depth; only the outermost
        // record can stay open.
        for (const auto& c : r.children) record(w, c);
        w.EndArray();
    }
    if (close) w.EndObject();
}
}  // namespace

std::string textIndex(const std::vector<std::string>& tags, const std::string& defaultTag) {
    return build([&](Writer& w) {
        key(w, "tags");
        w.StartArray();
        for (const auto& t : tags) str(w, t);
        w.EndArray();
        // Without a default tag the member is left out rather than written as an empty text.
        if (!defaultTag.empty()) {
            key(w, "default");
            str(w, defaultTag);
        }
    });
}

std::string texts(const std::map<std::string, std::string, std::less<>>& texts) {
    return build([&](Writer& w) {
        key(w, "texts");
        w.StartObject();
        // The map is sorted, so the same texts give the same output whatever order they were added
        // in.
        for (const auto& [k, v] : texts) {
            // In the name position of an object the writer takes a string as the member's name, so
            // str also serves for keys that are not C strings.
            str(w, k);
            str(w, v);
        }
        w.EndObject();
    });
}

// One object per sound, such as {"file":"sounds/b.mp3","gain":0.5,"music":false}. Gain and music
// are written even at their usual values.
std::string soundList(const SoundListFile& list) {
    return build([&](Writer& w) {
        key(w, "sounds");
        w.StartArray();
        for (const auto& [file, e] : list.sounds) {
            w.StartObject();
            key(w, "file");
            str(w, file);
            key(w, "gain");
            w.Double(e.gain);
            key(w, "music");
            w.Bool(e.music);
            w.EndObject();
        }
        w.EndArray();
    });
}

std::string clipFile(const AniClipFile& file) {
    return build([&](Writer& w) {
        key(w, "fps");
        w.Double(file.fps);
        key(w, "animations");
        w.StartArray();
        for (const auto& [id, clip] : file.animations) {
            w.StartObject();
            key(w, "id");
            w.Int(id);
            key(w, "frames");
            w.Int(clip.frames);
            key(w, "collision");
            rect(w, clip.collisionBox);
            key(w, "attack");
            rect(w, clip.attackBox);
            // A clip without pieces has no "pieces" member at all, not an empty list.
            if (!clip.pieces.empty()) {
                key(w, "pieces");
                w.StartArray();
                for (const AniPiece& piece : clip.pieces) {
                    w.StartObject();
                    key(w, "frame");
                    w.String(piece.frame.c_str(), static_cast<rapidjson::SizeType>(piece.frame.size()));
                    key(w, "x");
                    w.Double(piece.position.x);
                    key(w, "y");
                    w.Double(piece.position.y);
                    key(w, "rotation");
                    w.Double(piece.rotation);
                    key(w, "flipX");
                    w.Bool(piece.flipX);
                    key(w, "visible");
                    w.Bool(piece.visible);
                    key(w, "blend");
                    // The blend function is a pair of unsigned numbers, source first.
                    w.StartArray();
                    w.Uint(piece.blend.src);
                    w.Uint(piece.blend.dst);
                    w.EndArray();
                    w.EndObject();
                }
                w.EndArray();
            }
            w.EndObject();
        }
        w.EndArray();
    });
}

std::string spineFile(const SpineFile& file) {
    return build([&](Writer& w) {
        key(w, "animations");
        w.StartArray();
        for (const auto& [name, duration] : file.animations) {
            w.StartObject();
            key(w, "name");
            str(w, name);
            key(w, "duration");
            w.Double(duration);
            w.EndObject();
        }
        w.EndArray();
    });
}

std::string particleList(const ParticleListFile& list) {
    return build([&](Writer& w) {
        key(w, "particles");
        w.StartArray();
        for (const auto& [name, file] : list.particles) {
            w.StartObject();
            key(w, "name");
            str(w, name);
            key(w, "file");
            str(w, file);
            w.EndObject();
        }
        w.EndArray();
    });
}

// Writes the action trees first, then the value pools as further members of the outer object.
std::string actionData(const ActionDataFile& file) {
    return build([&](Writer& w) {
        key(w, "actions");
        w.StartArray();
        for (const auto& a : file.actions) {
            // Left open so that "init" lands inside the same object as the type, keys and
            // children; the EndObject at the end of the loop closes it.
            record(w, a.root, false);
            // Each part of init is written only if it is set. An init with no part set still
            // appears, as an empty object.
            if (a.init) {
                key(w, "init");
                w.StartObject();
                if (a.init->positionOffset) {
                    key(w, "offset");
                    vec(w, {a.init->positionOffset->x, a.init->positionOffset->y});
                }
                if (a.init->color) {
                    key(w, "color");
                    // Written as integers by hand, because vec would turn 255 into 255.0.
                    w.StartArray();
                    w.Int(a.init->color->r);
                    w.Int(a.init->color->g);
                    w.Int(a.init->color->b);
                    w.EndArray();
                }
                // Tests whether an opacity is present, not its value, so an opacity of 0 is
                // written too.
                if (a.init->opacity) {
                    key(w, "opacity");
                    w.Int(*a.init->opacity);
                }
                if (a.init->scale) {
                    key(w, "scale");
                    vec(w, {a.init->scale->x, a.init->scale->y});
                }
                if (a.init->rotation3D) {
                    key(w, "rotation");
                    vec(w, {a.init->rotation3D->x, a.init->rotation3D->y, a.init->rotation3D->z});
                }
                w.EndObject();
            }
            w.EndObject();
        }
        w.EndArray();
        // Writes one pool as an object from id to value, with the id as text because JSON names
        // must be strings: value 3 under id 7 in the ints gives "ints":{"7":3}. An empty pool is
        // left out. `write` must produce exactly one value per call, or names and values would no
        // longer alternate.
        auto pool = [&](const char* name, const auto& map, auto write) {
            if (map.empty()) return;
            key(w, name);
            w.StartObject();
            for (const auto& [k, v] : map) {
                str(w, std::to_string(k));
                write(v);
            }
            w.EndObject();
        };
        pool("ints", file.ints, [&](int v) { w.Int(v); });
        pool("floats", file.floats, [&](float v) { w.Double(v); });
        pool("vec2", file.vec2s, [&](const eng::Vec2& v) { vec(w, {v.x, v.y}); });
        pool("strings", file.strings, [&](const std::string& v) { str(w, v); });
        pool("vec3", file.vec3s, [&](const eng::Vec3& v) { vec(w, {v.x, v.y, v.z}); });
    });
}

// All three lists are written even when empty, unlike the pools of actionData, so their members
// are present in each file.
std::string sceneCommon(const SceneCommonData& data) {
    return build([&](Writer& w) {
        key(w, "scenes");
        w.StartArray();
        for (const auto& [id, name] : data.scenes) {
            w.StartObject();
            key(w, "id");
            w.Int(id);
            key(w, "name");
            str(w, name);
            w.EndObject();
        }
        w.EndArray();
        key(w, "classes");
        w.StartArray();
        for (const auto& [id, cls] : data.classes) {
            w.StartObject();
            key(w, "id");
            w.Int(id);
            key(w, "ai");
            w.Int(cls.aiId);
            key(w, "flag");
            w.Int(cls.flag);
            w.EndObject();
        }
        w.EndArray();
        key(w, "editorAnimations");
        w.StartArray();
        for (const auto& [id, number] : data.editorAnimations) {
            w.StartObject();
            key(w, "editorId");
            w.Int(id);
            key(w, "number");
            w.Int(number);
            w.EndObject();
        }
        w.EndArray();
    });
}

std::string sceneData(const SceneDataFile& file) {
    return build([&](Writer& w) {
        key(w, "objects");
        w.StartArray();
        for (const auto& o : file.objects) {
            // An object is a bare list of integers without names; a number's place in the list is
            // all that identifies it, so the order is kept as stored.
            w.StartArray();
            for (int p : o) w.Int(p);
            w.EndArray();
        }
        w.EndArray();
    });
}

// One object per record, with the map key as "id", so the records come out in rising id order. The
// params are again a plain list told apart by position.
std::string aiData(const std::map<int, AIData>& records) {
    return build([&](Writer& w) {
        key(w, "ai");
        w.StartArray();
        for (const auto& [id, r] : records) {
            w.StartObject();
            key(w, "id");
            w.Int(id);
            key(w, "name");
            str(w, r.name);
            key(w, "params");
            w.StartArray();
            for (int p : r.params) w.Int(p);
            w.EndArray();
            w.EndObject();
        }
        w.EndArray();
    });
}

}  // namespace writers
