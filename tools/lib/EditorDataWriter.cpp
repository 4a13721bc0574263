/*
 * Turns tables of typed cells, built in code or parsed from JSON, into one big-endian byte image
 * and saves it. JSON passes through addJson to readTable, which checks each cell against its
 * column's kind before the row joins the writer's table list; code callers fill the same list
 * directly with addTable and addRow. That direct path checks nothing, so write repeats the kind
 * checks and adds the limits set by the widths of the format's counts. Failures come back as false
 * with a message that places them by table type, row or column.
 */
#include "tools/lib/EditorDataWriter.h"

#include <rapidjson/document.h>

#include <fstream>
#include <set>

#include "zelmoCore/JsonData.h"

namespace tools {
namespace {

void putU8(std::vector<std::uint8_t>& out, std::uint8_t v) {
    out.push_back(v);
}
// High byte first, so 0x1234 goes out as 12 34. The casts keep the low eight bits of each shifted
// value.
void putU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(std::uint8_t(v >> 8));
    out.push_back(std::uint8_t(v));
}
void putU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(std::uint8_t(v >> 24));
    out.push_back(std::uint8_t(v >> 16));
    out.push_back(std::uint8_t(v >> 8));
    out.push_back(std::uint8_t(v));
}
// The unsigned conversion wraps modulo 2^32, which gives two's complement bytes: -1 becomes FF FF
// FF FF.
void putI32(std::vector<std::uint8_t>& out, int v) {
    putU32(out, static_cast<std::uint32_t>(v));
}

// Matches the exact lower-case spelling. On false, kind is left unassigned, so the caller has to
// test the result before it uses the value.
bool kindFromName(const std::string& name, EditorDataWriter::Kind& kind) {
    if (name == "int")
        kind = EditorDataWriter::Kind::Int;
    else if (name == "text")
        kind = EditorDataWriter::Kind::Text;
    else if (name == "list")
        kind = EditorDataWriter::Kind::IntList;
    else
        return false;
    return true;
}

// Accepts just numbers that rapidjson holds as 32-bit integers; 3.0 and 3000000000 are both
// refused.
bool isInt(const rapidjson::Value& v) {
    return v.IsInt();
}

// Reads one table object and appends it to the writer. Rows are added as soon as they pass, so a
// false return can leave a partly filled table behind in the writer.
bool readTable(const rapidjson::Value& src, EditorDataWriter& writer, std::string& error) {
    // The order of the tests matters: HasMember may be asked of an object alone, and GetInt below
    // relies on the IsInt test made here.
    if (!src.IsObject() || !src.HasMember("type") || !src["type"].IsInt() || !src.HasMember("columns") ||
        !src["columns"].IsArray()) {
        error = "a table needs an int \"type\" and a \"columns\" array";
        return false;
    }
    const int type = src["type"].GetInt();
    const std::string where = "table type " + std::to_string(type);
    std::vector<EditorDataWriter::Kind> kinds;
    for (const auto& col : src["columns"].GetArray()) {
        // A column is either a plain string such as "int" or an object whose "kind" holds that
        // string. Other members of the object, such as a name, are not looked at.
        const rapidjson::Value* kindName = col.IsString() ? &col : nullptr;
        if (col.IsObject() && col.HasMember("kind") && col["kind"].IsString()) kindName = &col["kind"];
        EditorDataWriter::Kind kind;
        if (!kindName || !kindFromName(kindName->GetString(), kind)) {
            error = where + ": a column kind is not one of \"int\", \"text\", \"list\"";
            return false;
        }
        kinds.push_back(kind);
    }
    // This reference points into the writer's table vector. It stays valid through the row loop
    // because no table is added or removed there.
    auto& table = writer.addTable(type, kinds);
    if (!src.HasMember("rows")) return true;
    if (!src["rows"].IsArray()) {
        error = where + ": \"rows\" is not an array";
        return false;
    }
    int r = 0;
    for (const auto& row : src["rows"].GetArray()) {
        const std::string at = where + " row " + std::to_string(r++);
        // A row is either a bare array of cells or an object with optional "cells" and "links". An
        // object with neither becomes an empty row, which write fills with defaults.
        const rapidjson::Value* cells = row.IsArray() ? &row : nullptr;
        const rapidjson::Value* links = nullptr;
        if (row.IsObject()) {
            if (row.HasMember("cells")) cells = &row["cells"];
            if (row.HasMember("links")) links = &row["links"];
        }
        std::vector<EditorDataWriter::Cell> outCells;
        if (cells) {
            // A short row is fine, but a longer one would index past the end of kinds in the
            // switch below.
            if (!cells->IsArray() || cells->Size() > kinds.size()) {
                error = at + ": cells must be an array no longer than the columns";
                return false;
            }
            for (rapidjson::SizeType c = 0; c < cells->Size(); ++c) {
                const auto& v = (*cells)[c];
                switch (kinds[c]) {
                    case EditorDataWriter::Kind::Int:
                        if (!isInt(v)) {
                            error = at + " column " + std::to_string(c) + ": expected an int";
                            return false;
                        }
                        outCells.emplace_back(v.GetInt());
                        break;
                    case EditorDataWriter::Kind::Text:
                        if (!v.IsString()) {
                            error = at + " column " + std::to_string(c) + ": expected a text";
                            return false;
                        }
                        // The explicit length keeps texts that contain a NUL character whole.
                        outCells.emplace_back(std::string(v.GetString(), v.GetStringLength()));
                        break;
                    case EditorDataWriter::Kind::IntList: {
                        std::vector<int> list;
                        if (!v.IsArray()) {
                            error = at + " column " + std::to_string(c) + ": expected a list of ints";
                            return false;
                        }
                        for (const auto& e : v.GetArray()) {
                            if (!isInt(e)) {
                                error = at + " column " + std::to_string(c) + ": expected a list of ints";
                                return false;
                            }
                            list.push_back(e.GetInt());
                        }
                        outCells.emplace_back(std::move(list));
                        break;
                    }
                }
            }
        }
        std::vector<EditorDataWriter::Link> outLinks;
        if (links) {
            if (!links->IsArray()) {
                error = at + ": \"links\" is not an array";
                return false;
            }
            for (const auto& l : links->GetArray()) {
                // The size is tested before the elements, since indexing past the end of a
                // rapidjson array is not allowed. One wrong link rejects the whole source.
                if (!l.IsArray() || l.Size() != 4 || !isInt(l[0]) || !isInt(l[1]) || !isInt(l[2]) ||
                    !isInt(l[3])) {
                    error = at + ": a link is [table type, row, value1, value2]";
                    return false;
                }
                outLinks.push_back({l[0].GetInt(), l[1].GetInt(), l[2].GetInt(), l[3].GetInt()});
            }
        }
        table.addRow(std::move(outCells), std::move(outLinks));
    }
    return true;
}

}  // namespace

// The returned reference lasts until the next addRow on the same table, which may move the rows.
EditorDataWriter::Row& EditorDataWriter::Table::addRow(std::vector<Cell> cells, std::vector<Link> links) {
    rows.push_back(Row{std::move(cells), std::move(links)});
    return rows.back();
}

// Erases each match, as addTable lets a type occur more than once. References and pointers from
// addTable or table() must not be used afterwards.
void EditorDataWriter::removeTable(int type) {
    std::erase_if(tables_, [type](const Table& t) { return t.type == type; });
}

// The new table starts without rows. A later addTable may reallocate the vector, so fill this
// table through the reference before starting another.
EditorDataWriter::Table& EditorDataWriter::addTable(int type, std::vector<Kind> columns) {
    tables_.push_back(Table{type, std::move(columns), {}});
    return tables_.back();
}

// With repeated types the first one added wins; null means there is no such table.
EditorDataWriter::Table* EditorDataWriter::table(int type) {
    for (Table& t : tables_)
        if (t.type == type) return &t;
    return nullptr;
}

bool EditorDataWriter::addJson(const std::string& json, std::string& error) {
    rapidjson::Document doc;
    if (!zelmo_json::parseText(doc, json, error)) return false;
    // An object with "tables" is taken as a wrapper even if it has a "type" too. Anything else
    // goes to readTable, which reports what it lacks.
    if (doc.IsObject() && doc.HasMember("tables")) {
        if (!doc["tables"].IsArray()) {
            error = "\"tables\" is not an array";
            return false;
        }
        for (const auto& t : doc["tables"].GetArray())
            if (!readTable(t, *this, error)) return false;
        return true;
    }
    return readTable(doc, *this, error);
}

// Appends piece by piece to out, which is cleared first. After a false return out holds the bytes
// up to the point of failure and is not a usable file.
bool EditorDataWriter::write(std::vector<std::uint8_t>& out, std::string& error) const {
    out.clear();
    for (char c : {'M', 'D', 'G', 'D'}) putU8(out, std::uint8_t(c));
    putU16(out, 1);
    // The header takes ten bytes: four letters, a 16-bit 1 and this table count. Tables follow in
    // the order they were added.
    putU32(out, static_cast<std::uint32_t>(tables_.size()));
    std::set<int> seen;
    for (const auto& table : tables_) {
        const std::string where = "table type " + std::to_string(table.type);
        // insert answers false in second when the type is already in the set, so this one test
        // finds repeats as well as recording new types.
        if (table.type < 0 || !seen.insert(table.type).second) {
            error = where + ": negative or repeated";
            return false;
        }
        // The count is stored in 16 bits; without this limit 65536 columns would be written as 0.
        if (table.columns.size() > 0xffff) {
            error = where + ": too many columns";
            return false;
        }
        putI32(out, table.type);
        putU16(out, static_cast<std::uint16_t>(table.columns.size()));
        // The enum's numeric values are themselves part of the file, so renumbering Kind changes
        // the format.
        for (Kind k : table.columns) putU8(out, static_cast<std::uint8_t>(k));
        putU32(out, static_cast<std::uint32_t>(table.rows.size()));
        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            const Row& row = table.rows[r];
            // The loop below runs over the columns and would drop surplus cells without a word.
            if (row.cells.size() > table.columns.size()) {
                error = where + " row " + std::to_string(r) + ": more cells than columns";
                return false;
            }
            // Each column gets a value in each row. With columns int, text, list and the single
            // cell 7, the row's cells are 00 00 00 07, then 00 00, then 00 00 00 00.
            for (std::size_t c = 0; c < table.columns.size(); ++c) {
                const Cell* cell = c < row.cells.size() ? &row.cells[c] : nullptr;
                switch (table.columns[c]) {
                    case Kind::Int:
                        // Checked before std::get, which throws when the variant holds another
                        // type.
                        if (cell && !std::holds_alternative<int>(*cell)) {
                            error = where + " row " + std::to_string(r) + ": column " + std::to_string(c) +
                                    " is int";
                            return false;
                        }
                        putI32(out, cell ? std::get<int>(*cell) : 0);
                        break;
                    case Kind::Text: {
                        if (cell && !std::holds_alternative<std::string>(*cell)) {
                            error = where + " row " + std::to_string(r) + ": column " + std::to_string(c) +
                                    " is text";
                            return false;
                        }
                        const std::string text = cell ? std::get<std::string>(*cell) : std::string();
                        if (text.size() > 0xffff) {
                            error = where + " row " + std::to_string(r) + ": text longer than 65535 bytes";
                            return false;
                        }
                        // The prefix counts bytes, not characters, and no terminator follows the
                        // text.
                        putU16(out, static_cast<std::uint16_t>(text.size()));
                        out.insert(out.end(), text.begin(), text.end());
                        break;
                    }
                    case Kind::IntList: {
                        if (cell && !std::holds_alternative<std::vector<int>>(*cell)) {
                            error = where + " row " + std::to_string(r) + ": column " + std::to_string(c) +
                                    " is list";
                            return false;
                        }
                        // A shared empty list lets the reference below bind without copying the
                        // cell's vector.
                        static const std::vector<int> none;
                        const auto& list = cell ? std::get<std::vector<int>>(*cell) : none;
                        putU32(out, static_cast<std::uint32_t>(list.size()));
                        for (int v : list) putI32(out, v);
                        break;
                    }
                }
            }
            if (row.links.size() > 0xffff) {
                error = where + " row " + std::to_string(r) + ": too many links";
                return false;
            }
            putU16(out, static_cast<std::uint16_t>(row.links.size()));
            // Links have no per-link header: four 32-bit values, 16 bytes each. A row with one
            // link therefore ends in 18 bytes, count included.
            for (const Link& l : row.links) {
                putI32(out, l.type);
                putI32(out, l.row);
                putI32(out, l.value1);
                putI32(out, l.value2);
            }
        }
    }
    return true;
}

bool EditorDataWriter::writeFile(const std::string& path, std::string& error) const {
    std::vector<std::uint8_t> bytes;
    // Serialising comes before opening, so tables that fail the checks leave an existing file at
    // path untouched.
    if (!write(bytes, error)) return false;
    // Binary mode is needed because text mode on Windows would expand each 0A byte to 0D 0A and
    // shift all that follows.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace tools
