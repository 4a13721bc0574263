/*
 * Turns tutorial JSON into a table of tutorials, steps and typed cells, and answers typed lookups
 * on it. Loading goes from initWithFile through initWithText to parse, which checks the header and
 * reads each parameter with readCell; the first misfit rejects the whole text and leaves the list
 * empty. The parameter getters go through cell(), which does the bounds checks, and then compare
 * the cell's type before they touch its value.
 */
#include "zelmoCore/ui/TeachDataManager.h"

#include <rapidjson/document.h>

#include <cmath>

#include "engine/base/Log.h"
#include "zelmoCore/JsonData.h"

namespace {
using rapidjson::Value;

// The range is tested on the double, before narrowing: 1e39 is a valid double but too large for a
// float, so it is refused here instead of overflowing in the cast.
bool number(const Value& v, float& out) {
    if (!v.IsNumber()) return false;
    const double d = v.GetDouble();
    if (!std::isfinite(d) || std::fabs(d) > 3.0e38) return false;
    out = static_cast<float>(d);
    return true;
}

// Writes as it goes, so a bad third number leaves the first two in `out`; the caller must discard
// the cell on false.
bool numbers(const Value& v, size_t count, float* out) {
    if (!v.IsArray() || v.Size() != count) return false;
    for (rapidjson::SizeType i = 0; i < count; ++i) {
        if (!number(v[i], out[i])) return false;
    }
    return true;
}

// One typed cell; false for a cell of no known shape.
bool readCell(const Value& v, TeachDataManager::Cell& c) {
    using T = TeachDataManager::Cell::Type;
    // A null cell keeps type None but still takes up a number: in [{"int":180},null,{"list":1}]
    // the list is parameter 2.
    if (v.IsNull()) return true;
    // Exactly one member, so that the key alone decides the type and MemberBegin() is valid to
    // read.
    if (!v.IsObject() || v.MemberCount() != 1) return false;
    const auto& m = *v.MemberBegin();
    const std::string key(m.name.GetString(), m.name.GetStringLength());
    const Value& x = m.value;
    // These three share the field `i`, so only the type tells {"int":1} from {"list":1}.
    if (key == "int" || key == "list" || key == "action") {
        // IsInt() refuses 1.0 as well as values outside the int range.
        if (!x.IsInt()) return false;
        c.type = key == "int" ? T::Int : key == "list" ? T::List : T::Action;
        c.i = x.GetInt();
    } else if (key == "float") {
        if (!number(x, c.f[0])) return false;
        c.type = T::Float;
    } else if (key == "string") {
        if (!x.IsString()) return false;
        c.type = T::String;
        c.s.assign(x.GetString(), x.GetStringLength());
    } else if (key == "rect") {
        if (!numbers(x, 4, c.f)) return false;
        c.type = T::Rect;
    } else if (key == "vec2") {
        if (!numbers(x, 2, c.f)) return false;
        c.type = T::Vec2;
    } else if (key == "ani") {
        // An empty list is accepted and gives an Ani cell without entries.
        if (!x.IsArray()) return false;
        for (const Value& a : x.GetArray()) {
            if (!a.IsInt()) return false;
            c.ani.push_back(a.GetInt());
        }
        c.type = T::Ani;
    } else {
        return false;
    }
    return true;
}
}  // namespace

bool TeachDataManager::parse(std::string_view text, std::vector<Tutorial>& out, std::string& why) {
    out.clear();
    rapidjson::Document doc;
    if (!zelmo_json::parseText(doc, text, why)) return false;
    // Presence and type are tested before each read, because rapidjson asserts on a missing member
    // or a wrong type.
    if (!doc.IsObject() || !doc.HasMember("format") || !doc["format"].IsString() ||
        std::string_view(doc["format"].GetString()) != "mordavel-teach") {
        why = "not a tutorial file";
        return false;
    }
    if (!doc.HasMember("version") || !doc["version"].IsInt() || doc["version"].GetInt() != 1) {
        why = "unsupported version";
        return false;
    }
    if (!doc.HasMember("tutorials") || !doc["tutorials"].IsArray()) {
        why = "no tutorial list";
        return false;
    }
    for (const Value& t : doc["tutorials"].GetArray()) {
        Tutorial tutorial;
        // The tutorial joins `out` only when all its steps are read, so the size is its own number
        // until then.
        const size_t number = out.size();
        if (!t.IsObject() || !t.HasMember("steps") || !t["steps"].IsArray()) {
            why = "tutorial " + std::to_string(number) + " has no step list";
            out.clear();
            return false;
        }
        for (const Value& s : t["steps"].GetArray()) {
            Step step;
            if (!s.IsObject() || !s.HasMember("kind") || !s["kind"].IsInt()) {
                why = "tutorial " + std::to_string(number) + ": a step has no int kind";
                out.clear();
                return false;
            }
            step.kind = s["kind"].GetInt();
            // A step without "params" is valid and simply has no cells.
            if (s.HasMember("params")) {
                const Value& params = s["params"];
                if (!params.IsArray()) {
                    why = "tutorial " + std::to_string(number) + ": params are not a list";
                    out.clear();
                    return false;
                }
                for (const Value& p : params.GetArray()) {
                    Cell c;
                    if (!readCell(p, c)) {
                        // Both sizes are the numbers of the items being read, since each is
                        // appended only on success: a bad second cell in the first step reports
                        // step 0, parameter 1.
                        why = "tutorial " + std::to_string(number) + ", step " +
                              std::to_string(tutorial.size()) + ": parameter " +
                              std::to_string(step.params.size()) + " is not a typed cell";
                        out.clear();
                        return false;
                    }
                    step.params.push_back(std::move(c));
                }
            }
            tutorial.push_back(std::move(step));
        }
        out.push_back(std::move(tutorial));
    }
    return true;
}

bool TeachDataManager::initWithFile(const std::string& path) {
    std::string text;
    if (!zelmo_json::readFile(path, text)) {
        ENG_LOGE("TeachDataManager: \"%s\" is missing", path.c_str());
        // parse() is not reached on this path, so the earlier tutorials are dropped here to give
        // the same empty result as a malformed text.
        tutorials_.clear();
        return false;
    }
    return initWithText(text);
}

bool TeachDataManager::initWithText(std::string_view text) {
    std::string why;
    // Parses straight into the live list: earlier tutorials are gone even when the new text is
    // refused, and pointers from cell() no longer hold.
    if (!parse(text, tutorials_, why)) {
        ENG_LOGE("TeachDataManager: %s; no tutorials", why.c_str());
        return false;
    }
    return true;
}

int TeachDataManager::getTeachStepCount(int teach) const {
    // Answering 0 for an unknown tutorial lets callers test only the step: no step is below 0
    // steps, so they never index tutorials_ with a bad number.
    if (teach < 0 || teach >= getTeachCount()) return 0;
    return static_cast<int>(tutorials_[static_cast<size_t>(teach)].size());
}

int TeachDataManager::getTeachDataSourceTypeByIndex(int teach, int step) const {
    if (step < 0 || step >= getTeachStepCount(teach)) return -1;
    return tutorials_[static_cast<size_t>(teach)][static_cast<size_t>(step)].kind;
}

// The pointer leads into tutorials_ and is good only until the next load, which is why the public
// getters return values.
const TeachDataManager::Cell* TeachDataManager::cell(int teach, int step, int param) const {
    if (step < 0 || step >= getTeachStepCount(teach) || param < 0) return nullptr;
    const Step& s = tutorials_[static_cast<size_t>(teach)][static_cast<size_t>(step)];
    if (static_cast<size_t>(param) >= s.params.size()) return nullptr;
    return &s.params[static_cast<size_t>(param)];
}

int TeachDataManager::getTeachIntDataBy(int teach, int step, int param) const {
    const Cell* c = cell(teach, step, param);
    // The conditional binds last, so both a null cell and a cell of another type take the default.
    return c && c->type == Cell::Type::Int ? c->i : 0;
}

float TeachDataManager::getTeachFloatDataBy(int teach, int step, int param) const {
    const Cell* c = cell(teach, step, param);
    if (!c) return 0;
    if (c->type == Cell::Type::Float) return c->f[0];
    // Whole numbers may be written as int cells: {"int":180} reads as 180.0 here, whereas
    // {"float":180} reads as 0 through the int getter.
    if (c->type == Cell::Type::Int) return static_cast<float>(c->i);
    return 0;
}

std::string TeachDataManager::getTeachStringDataBy(int teach, int step, int param) const {
    const Cell* c = cell(teach, step, param);
    return c && c->type == Cell::Type::String ? c->s : std::string();
}

eng::Rect TeachDataManager::getTeachRectDataBy(int teach, int step, int param) const {
    const Cell* c = cell(teach, step, param);
    return c && c->type == Cell::Type::Rect ? eng::Rect(c->f[0], c->f[1], c->f[2], c->f[3]) : eng::Rect::ZERO;
}

eng::Vec2 TeachDataManager::getTeachVec2DataBy(int teach, int step, int param) const {
    const Cell* c = cell(teach, step, param);
    return c && c->type == Cell::Type::Vec2 ? eng::Vec2(c->f[0], c->f[1]) : eng::Vec2();
}

int TeachDataManager::getTeachListDataBy(int teach, int step, int param) const {
    const Cell* c = cell(teach, step, param);
    // The default is −1 because 0 can be a stored value: {"list":0} must differ from an absent
    // cell.
    return c && c->type == Cell::Type::List ? c->i : -1;
}

int TeachDataManager::getTeachActionDataBy(int teach, int step, int param) const {
    const Cell* c = cell(teach, step, param);
    return c && c->type == Cell::Type::Action ? c->i : -1;
}

std::vector<int> TeachDataManager::getTeachAniDataBy(int teach, int step, int param) const {
    const Cell* c = cell(teach, step, param);
    // An absent cell and an empty "ani" list look the same to the caller.
    return c && c->type == Cell::Type::Ani ? c->ani : std::vector<int>();
}
