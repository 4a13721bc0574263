/*
 * Turns the two JSON layout texts into finished layout trees in two stages. readFormFile and
 * readControlFile each parse one text on its own, checking its header and replacing bad values
 * with defaults; join then pairs the results by layout name and copies each block's control record
 * into the element built for it. Blocks find their records by list index, so the readers must keep
 * list positions even where an entry is bad. Nothing here keeps state between calls.
 */
#include "zelmoCore/ui/UILayoutReader.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Log.h"
#include "zelmoCore/JsonData.h"

namespace UILayoutReader {
namespace {

using rapidjson::Value;

// The gate for both files: valid JSON, an object at the root, the expected format string and
// version 1. The readers go on only after it returns true, so they can treat doc as an object.
bool parse(std::string_view text, rapidjson::Document& doc, const char* what, const char* format) {
    std::string why;
    if (!zelmo_json::parseText(doc, text, why)) {
        ENG_LOGE("%s: %s", what, why.c_str());
        return false;
    }
    // Presence and type are tested before each access, because rapidjson asserts on a missing
    // member or a wrong type.
    if (!doc.IsObject() || !doc.HasMember("format") || !doc["format"].IsString() ||
        std::string_view(doc["format"].GetString()) != format) {
        ENG_LOGE("%s: not a %s file", what, format);
        return false;
    }
    if (!doc.HasMember("version") || !doc["version"].IsInt() || doc["version"].GetInt() != 1) {
        ENG_LOGE("%s: unsupported version", what);
        return false;
    }
    return true;
}

const Value* member(const Value& obj, const char* key) {
    // Lets callers pass list entries of any type: looking up a member in a non-object would
    // assert, here it just reads as missing.
    if (!obj.IsObject()) return nullptr;
    auto it = obj.FindMember(key);
    return it == obj.MemberEnd() ? nullptr : &it->value;
}

int intOr(const Value& obj, const char* key, int fallback) {
    const Value* v = member(obj, key);
    // A value of the wrong type counts as missing. That includes 2.0, which rapidjson holds as a
    // double and not as an int.
    return v && v->IsInt() ? v->GetInt() : fallback;
}

float floatOr(const Value& obj, const char* key, float fallback) {
    const Value* v = member(obj, key);
    if (!v || !v->IsNumber()) return fallback;
    const double d = v->GetDouble();
    // The range is checked while the value is still a double, since narrowing one that is out of
    // float range is undefined.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return fallback;
    return static_cast<float>(d);
}

bool boolOr(const Value& obj, const char* key, bool fallback) {
    const Value* v = member(obj, key);
    return v && v->IsBool() ? v->GetBool() : fallback;
}

std::string stringOr(const Value& obj, const char* key) {
    const Value* v = member(obj, key);
    return v && v->IsString() ? std::string(v->GetString(), v->GetStringLength()) : std::string();
}

// [a, b] of two numbers into out; false leaves out alone.
bool pair(const Value& obj, const char* key, float& a, float& b) {
    const Value* v = member(obj, key);
    // The size is tested before the elements are touched, so a shorter list is refused and not
    // read past its end.
    if (!v || !v->IsArray() || v->Size() != 2 || !(*v)[0].IsNumber() || !(*v)[1].IsNumber()) return false;
    a = static_cast<float>((*v)[0].GetDouble());
    b = static_cast<float>((*v)[1].GetDouble());
    return std::isfinite(a) && std::isfinite(b);
}

void readLooks(const Value& rec, UISourceControlData& out) {
    const Value* looks = member(rec, "looks");
    if (!looks || !looks->IsArray()) return;
    // Extra entries are ignored, as looks has two slots. A bad entry leaves its own slot at the
    // default and does not shift the next one.
    for (rapidjson::SizeType i = 0; i < looks->Size() && i < 2; ++i) {
        const Value& l = (*looks)[i];
        if (l.IsArray() && l.Size() == 2 && l[0].IsInt() && l[1].IsInt()) {
            out.looks[i] = AnimationID(l[0].GetInt(), l[1].GetInt());
        }
    }
}

// Appends the usable entries in file order. A bad entry is logged and dropped alone, so the other
// actions of the same element still get through.
void readTapActions(const Value& rec, UISourceControlData& out, const std::string& where) {
    const Value* taps = member(rec, "tap");
    if (!taps) return;
    if (!taps->IsArray()) {
        ENG_LOGW("%s: \"tap\" is not a list; ignored", where.c_str());
        return;
    }
    for (const Value& t : taps->GetArray()) {
        const std::string op = stringOr(t, "op");
        UIDataAction a;
        a.form = stringOr(t, "form");
        a.actionId = intOr(t, "id", -1);
        if (op == "closePopUp") a.kind = UIDataAction::Kind::ClosePopUp;
        else if (op == "removePopUp") a.kind = UIDataAction::Kind::RemovePopUpByName;
        else if (op == "popUp") a.kind = UIDataAction::Kind::PopUpForm;
        else if (op == "runWith") a.kind = UIDataAction::Kind::RunWithForm;
        else if (op == "action") a.kind = UIDataAction::Kind::RunGameAction;
        else {
            ENG_LOGW("%s: unknown tap action \"%s\"; ignored", where.c_str(), op.c_str());
            continue;
        }
        // Closing the current pop-up and running a data action work without a form name; the other
        // three kinds act on a named form and mean nothing without one.
        const bool needsForm = a.kind == UIDataAction::Kind::RemovePopUpByName ||
                               a.kind == UIDataAction::Kind::PopUpForm || a.kind == UIDataAction::Kind::RunWithForm;
        if (needsForm && a.form.empty()) {
            ENG_LOGW("%s: tap action \"%s\" names no form; ignored", where.c_str(), op.c_str());
            continue;
        }
        out.tapActions.push_back(std::move(a));
    }
}

// Fills everything but name, kind and children, which come from the block in joinBlock. Anything
// missing from the record gets the default given here.
void readRecord(const Value& rec, UISourceControlData& out, const std::string& where) {
    if (!rec.IsObject()) {
        ENG_LOGW("%s: control record is not an object; defaults used", where.c_str());
        return;
    }
    out.x = floatOr(rec, "x", 0);
    out.y = floatOr(rec, "y", 0);
    // Negative sizes become 0.
    out.width = std::max(0.f, floatOr(rec, "w", 0));
    out.height = std::max(0.f, floatOr(rec, "h", 0));
    pair(rec, "anchor", out.anchorX, out.anchorY);
    pair(rec, "scale", out.scaleX, out.scaleY);
    out.rotation = floatOr(rec, "rotation", 0);
    out.zOrder = intOr(rec, "z", 0);
    // Kept to 0-255: 300 reads as 255 and -5 as 0.
    out.opacity = std::clamp(intOr(rec, "opacity", 255), 0, 255);
    out.visible = boolOr(rec, "visible", true);
    out.touchEnabled = boolOr(rec, "touch", false);
    out.swallowTouches = boolOr(rec, "swallow", true);
    readLooks(rec, out);
    out.text = stringOr(rec, "text");
    out.font = stringOr(rec, "font");
    out.fontSize = floatOr(rec, "fontSize", 24);
    if (const Value* props = member(rec, "props"); props && props->IsObject()) {
        for (const auto& m : props->GetObject()) {
            std::string key(m.name.GetString(), m.name.GetStringLength());
            // The order of the tests matters: a whole number is also a number, and taken as a
            // double 5 would be stored as "5.000000" instead of "5". Booleans become "1" or "0",
            // so propInt can read them.
            if (m.value.IsString()) out.props[key] = std::string(m.value.GetString(), m.value.GetStringLength());
            else if (m.value.IsInt64()) out.props[key] = std::to_string(m.value.GetInt64());
            else if (m.value.IsNumber()) out.props[key] = std::to_string(m.value.GetDouble());
            else if (m.value.IsBool()) out.props[key] = m.value.GetBool() ? "1" : "0";
            else ENG_LOGW("%s: property \"%s\" is not a plain value; ignored", where.c_str(), key.c_str());
        }
    }
    readTapActions(rec, out, where);
    out.enterAction = intOr(rec, "enterAction", -1);
    out.outAction = intOr(rec, "outAction", -1);
}

// Reads one level of blocks and calls itself for the children with depth + 1. Top-level blocks are
// at depth 0, so depths 0 to 31 are accepted; the limit also bounds the recursion of joinBlock,
// which walks the same tree.
void readBlocks(const Value& list, std::vector<Block>& out, const std::string& layout, int depth) {
    if (!list.IsArray()) {
        ENG_LOGW("layout \"%s\": blocks are not a list; ignored", layout.c_str());
        return;
    }
    if (depth >= kMaxDepth) {
        ENG_LOGW("layout \"%s\": blocks nested deeper than %d; dropped", layout.c_str(), kMaxDepth);
        return;
    }
    for (const Value& b : list.GetArray()) {
        Block block;
        block.name = stringOr(b, "name");
        const Value* kind = member(b, "kind");
        // Name and kind are required. Skipping a block drops its children too, as they are read
        // further down.
        if (block.name.empty() || !kind || !kind->IsInt()) {
            ENG_LOGW("layout \"%s\": block without a name or kind; skipped", layout.c_str());
            continue;
        }
        block.kind = kind->GetInt();
        block.control = intOr(b, "control", -1);
        // Children are read before the block is moved into the list; afterwards the local block no
        // longer holds them.
        if (const Value* children = member(b, "children")) readBlocks(*children, block.children, layout, depth + 1);
        out.push_back(std::move(block));
    }
}

// Builds one element and, recursively, its subtree. The record is copied, so several blocks may
// name the same one.
UISourceControlData joinBlock(const Block& b, const std::vector<UISourceControlData>* records, const std::string& layout) {
    UISourceControlData data;
    // An index of -1 means no record and quietly keeps the defaults; an index past the end keeps
    // them too, but is logged. With 3 records, 0 to 2 are valid.
    if (records && b.control >= 0 && static_cast<size_t>(b.control) < records->size()) {
        data = (*records)[static_cast<size_t>(b.control)];
    } else if (records && b.control >= 0) {
        ENG_LOGW("layout \"%s\": element \"%s\" names missing control record %d", layout.c_str(), b.name.c_str(),
                 b.control);
    }
    // Set after the copy, which would otherwise overwrite them with the record's empty values.
    data.name = b.name;
    data.kind = b.kind;
    data.children.clear();
    data.children.reserve(b.children.size());
    for (const Block& c : b.children) data.children.push_back(joinBlock(c, records, layout));
    return data;
}

}  // namespace

bool readFormFile(std::string_view text, FormFile& out) {
    // Cleared first, so a refused file leaves nothing of an earlier read behind.
    out = FormFile{};
    rapidjson::Document doc;
    if (!parse(text, doc, "layout file", "mordavel-uiform")) return false;
    if (const Value* ani = member(doc, "aniFiles"); ani && ani->IsArray()) {
        for (const Value& a : ani->GetArray()) {
            // An entry that is not a string still takes its place as an empty name, so the names
            // after it keep their index.
            out.aniFiles.push_back(a.IsString() ? std::string(a.GetString(), a.GetStringLength()) : std::string());
        }
    }
    const Value* layouts = member(doc, "layouts");
    if (!layouts || !layouts->IsArray()) {
        ENG_LOGW("layout file: no layout list");
        // The header was right, so this counts as a valid file with no layouts, not as a failure.
        return true;
    }
    for (const Value& l : layouts->GetArray()) {
        FormLayout layout;
        layout.name = stringOr(l, "name");
        if (layout.name.empty()) {
            ENG_LOGW("layout file: layout without a name; skipped");
            continue;
        }
        layout.width = std::max(0.f, floatOr(l, "width", 0));
        layout.height = std::max(0.f, floatOr(l, "height", 0));
        layout.enterAction = intOr(l, "enterAction", -1);
        layout.outAction = intOr(l, "outAction", -1);
        if (const Value* blocks = member(l, "blocks")) readBlocks(*blocks, layout.blocks, layout.name, 0);
        out.layouts.push_back(std::move(layout));
    }
    return true;
}

bool readControlFile(std::string_view text, ControlFile& out) {
    out.clear();
    rapidjson::Document doc;
    if (!parse(text, doc, "control file", "mordavel-uicontrol")) return false;
    const Value* layouts = member(doc, "layouts");
    if (!layouts || !layouts->IsObject()) {
        ENG_LOGW("control file: no layout table");
        return true;
    }
    for (const auto& m : layouts->GetObject()) {
        const std::string name(m.name.GetString(), m.name.GetStringLength());
        if (!m.value.IsArray()) {
            ENG_LOGW("control file: records of \"%s\" are not a list; skipped", name.c_str());
            continue;
        }
        auto& records = out[name];
        // A JSON object can repeat a key. Clearing makes the last list win, where appending would
        // shift the indexes that blocks use.
        records.clear();
        records.reserve(m.value.Size());
        const std::string where = "control file, layout \"" + name + "\"";
        for (const Value& r : m.value.GetArray()) {
            // The record is added before it is read, so one that is not an object stays as a
            // default entry and later records keep their index.
            records.emplace_back();
            readRecord(r, records.back(), where);
        }
    }
    return true;
}

// Result has one tree per layout name, shared as const so that holders can keep a layout without
// copying it. Neither input is changed.
std::map<std::string, std::shared_ptr<const UIFormData>> join(const FormFile& forms, const ControlFile& controls) {
    std::map<std::string, std::shared_ptr<const UIFormData>> result;
    for (const FormLayout& l : forms.layouts) {
        if (result.count(l.name)) {
            ENG_LOGW("layout file: layout \"%s\" appears twice; the first is kept", l.name.c_str());
            continue;
        }
        auto data = std::make_shared<UIFormData>();
        data->name = l.name;
        data->width = l.width;
        data->height = l.height;
        data->enterAction = l.enterAction;
        data->outAction = l.outAction;
        auto it = controls.find(l.name);
        // Null when the control file has no entry for this layout; joinBlock then gives every
        // element default data.
        const std::vector<UISourceControlData>* records = it == controls.end() ? nullptr : &it->second;
        // An empty control table is one not read yet: the layouts keep default data quietly.
        if (!records && !controls.empty()) {
            ENG_LOGW("control file: no records for layout \"%s\"; defaults used", l.name.c_str());
        }
        for (const Block& b : l.blocks) data->elements.push_back(joinBlock(b, records, l.name));
        result.emplace(l.name, std::move(data));
    }
    return result;
}

}  // namespace UILayoutReader
