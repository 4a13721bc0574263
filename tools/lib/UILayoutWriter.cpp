/*
 * Splits layout sources into two JSON documents, one with the tree of named elements and one with
 * their control fields. For each source, buildLayoutFiles starts a new record list and lets
 * Builder::element walk the elements depth first, filling records and blocks together. A block's
 * "control" number is the index of its record within the same layout, so the two files belong
 * together and must be written from the same run. `out` is set after all sources have passed; an
 * error leaves it as it was.
 */
#include "tools/lib/UILayoutWriter.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <set>

#include "zelmoCore/JsonData.h"

namespace tools {
namespace {

using rapidjson::Document;
using rapidjson::Value;

// Bounds the recursion of Builder::element. Top elements have depth 0, so depths 0 to 31 are
// accepted.
constexpr int kMaxDepth = 32;

struct Builder {
    Document::AllocatorType* alloc = nullptr;
    Value* records = nullptr;  // this layout's control records
    std::string layout;
    std::string error;

    // Adds one record to the layout's list and one block to `blocks`, then does the same for the
    // children, whose blocks go into a list of their own. A failure can leave records behind, so
    // the caller has to give up the whole build.
    bool element(const Value& e, Value& blocks, int depth) {
        if (depth >= kMaxDepth) return fail("elements nested too deep");
        if (!e.IsObject()) return fail("an element is not an object");
        auto name = e.FindMember("name");
        auto kind = e.FindMember("kind");
        if (name == e.MemberEnd() || !name->value.IsString() || name->value.GetStringLength() == 0) {
            return fail("an element has no name");
        }
        const std::string elementName = name->value.GetString();
        if (kind == e.MemberEnd() || !kind->value.IsInt())
            return fail("element \"" + elementName + "\" has no int kind");

        Value record(rapidjson::kObjectType);
        for (auto m = e.MemberBegin(); m != e.MemberEnd(); ++m) {
            const std::string key = m->name.GetString();
            // These three shape the block in the form file; the remaining members are control
            // fields and go to the record unchecked.
            if (key == "name" || key == "kind" || key == "children") continue;
            // Name and value are copied because the source document is destroyed before the result
            // is written.
            record.AddMember(Value(m->name, *alloc), Value(m->value, *alloc), *alloc);
        }
        // The index is taken and the record stored before the children are visited, so numbering
        // runs parent first: A with a child B, followed by C, gives 0, 1 and 2. PushBack also
        // moves the record away, leaving `record` null.
        const int index = static_cast<int>(records->Size());
        records->PushBack(record, *alloc);

        Value block(rapidjson::kObjectType);
        block.AddMember("name", Value(name->value, *alloc), *alloc);
        block.AddMember("kind", kind->value.GetInt(), *alloc);
        block.AddMember("control", index, *alloc);
        auto children = e.FindMember("children");
        // Without this member the block gets no "children" at all, while an empty list is kept as
        // an empty list.
        if (children != e.MemberEnd()) {
            if (!children->value.IsArray()) return fail("children of \"" + elementName + "\" are not a list");
            Value list(rapidjson::kArrayType);
            for (const Value& c : children->value.GetArray()) {
                if (!element(c, list, depth + 1)) return false;
            }
            block.AddMember("children", list, *alloc);
        }
        blocks.PushBack(block, *alloc);
        return true;
    }

    bool fail(const std::string& why) {
        error = "layout \"" + layout + "\": " + why;
        return false;
    }
};

std::string toText(const Document& doc) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    doc.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace

bool buildLayoutFiles(const std::vector<std::string>& sources, const std::vector<std::string>& aniFiles,
                      LayoutFiles& out, std::string& error) {
    Document form(rapidjson::kObjectType);
    Document control(rapidjson::kObjectType);
    auto& fa = form.GetAllocator();
    auto& ca = control.GetAllocator();
    form.AddMember("format", "mordavel-uiform", fa);
    form.AddMember("version", 1, fa);
    Value ani(rapidjson::kArrayType);
    for (const std::string& a : aniFiles) ani.PushBack(Value(a.c_str(), fa), fa);
    form.AddMember("aniFiles", ani, fa);
    Value layouts(rapidjson::kArrayType);
    control.AddMember("format", "mordavel-uicontrol", ca);
    control.AddMember("version", 1, ca);
    Value controlLayouts(rapidjson::kObjectType);

    std::set<std::string> seen;
    for (const std::string& text : sources) {
        Document src;
        if (!zelmo_json::parseText(src, text, error)) {
            error = "layout source: " + error;
            return false;
        }
        if (!src.IsObject() || !src.HasMember("name") || !src["name"].IsString() ||
            src["name"].GetStringLength() == 0) {
            error = "layout source without a name";
            return false;
        }
        const std::string name = src["name"].GetString();
        // The control file keys its layouts by name, so a second one of the same name would be
        // ambiguous.
        if (!seen.insert(name).second) {
            error = "layout \"" + name + "\" is defined twice";
            return false;
        }
        Value layout(rapidjson::kObjectType);
        layout.AddMember("name", Value(name.c_str(), fa), fa);
        for (const char* key : {"width", "height", "enterAction", "outAction"}) {
            // These settings are optional: a missing one is left out of the form file, with no
            // default put in its place.
            if (!src.HasMember(key)) continue;
            const Value& v = src[key];
            if (!v.IsNumber()) {
                error = "layout \"" + name + "\": " + key + " is not a number";
                return false;
            }
            layout.AddMember(Value(key, fa), Value(v, fa), fa);
        }
        Value records(rapidjson::kArrayType);
        Value blocks(rapidjson::kArrayType);
        Builder b{&fa, nullptr, name, {}};
        // Records live in the control document; build them with its allocator.
        b.alloc = &ca;
        b.records = &records;
        // Builder has a single allocator, now the control document's, so the blocks are first
        // built in that memory too.
        Value tmpBlocks(rapidjson::kArrayType);
        if (src.HasMember("elements")) {
            const Value& elements = src["elements"];
            if (!elements.IsArray()) {
                error = "layout \"" + name + "\": elements are not a list";
                return false;
            }
            for (const Value& e : elements.GetArray()) {
                if (!b.element(e, tmpBlocks, 0)) {
                    error = b.error;
                    return false;
                }
            }
        }
        // The deep copy moves the blocks over to the form's allocator, so that the form document
        // does not point into memory owned by the control document.
        blocks.CopyFrom(tmpBlocks, fa);
        layout.AddMember("blocks", blocks, fa);
        layouts.PushBack(layout, fa);
        // AddMember takes over the contents of `records`, so this has to come after the element
        // walk that fills it through `b.records`.
        controlLayouts.AddMember(Value(name.c_str(), ca), records, ca);
    }
    form.AddMember("layouts", layouts, fa);
    control.AddMember("layouts", controlLayouts, ca);
    out.form = toText(form);
    out.control = toText(control);
    return true;
}

}  // namespace tools
