/*
 * Parses a whole design-data file once into tables of small cell records, then answers lookups
 * from those records. Int cells carry their value, while text and int-list cells keep an offset
 * into the file bytes, so the stream owning those bytes is held in file_ as long as the tables
 * are. Both entry points go through load, which clears, parses, and keeps the stream only on
 * success. The getters lean on shared lookups that check bounds and kind and answer null on a
 * miss, which becomes zero or empty.
 */
#include "zelmoCore/EditorDataManager.h"

#include <cstring>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {
constexpr char kMagic[4] = {'M', 'D', 'G', 'D'};
constexpr std::uint16_t kVersion = 1;

// Shifts in unsigned arithmetic so a set top bit never moves through a signed int; the bytes FF FF
// FF FE come out as -2.
std::int32_t beInt32(const unsigned char* p) {
    return static_cast<std::int32_t>((std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) |
                                     (std::uint32_t(p[2]) << 8) | std::uint32_t(p[3]));
}
}  // namespace

bool EditorDataManager::initGameDataWithFile(const std::string& path) {
    // Read through the engine's file utilities so an enciphered twin applies; an empty read
    // is a missing file.
    eng::Data data = eng::FileUtils::getInstance()->getDataFromFile(path);
    if (data.empty()) {
        // load is not reached on this path, so the tables held before have to be dropped here.
        clear();
        ENG_LOGE("EditorDataManager: cannot read %s; design tables are empty", path.c_str());
        return false;
    }
    return load(InputStream(data.takeBuffer()), path);
}

// Null or zero-size input gives an empty stream that is still ok(); parse then refuses it at the
// magic.
bool EditorDataManager::initGameDataWithData(const std::uint8_t* bytes, std::size_t size) {
    return load(InputStream(bytes, size), "design data in memory");
}

// Tables and bytes go together, because the offsets in text and list cells mean nothing without
// the bytes they were measured in.
void EditorDataManager::clear() {
    tables_.clear();
    file_ = InputStream();
}

bool EditorDataManager::load(InputStream in, const std::string& source) {
    clear();
    if (!in.ok()) {
        ENG_LOGE("EditorDataManager: cannot read %s; design tables are empty", source.c_str());
        return false;
    }
    std::string error;
    if (!parse(in, error)) {
        ENG_LOGE("EditorDataManager: %s is malformed (%s at byte %zu); design tables are empty",
                 source.c_str(), error.c_str(), in.position());
        // parse stores each table as it finishes, so a failure in the third leaves two behind.
        // Their offsets would have no bytes, since file_ is still empty here.
        tables_.clear();
        return false;
    }
    // Cells hold offsets from the start of the bytes, not pointers, so they stay right after the
    // move.
    file_ = std::move(in);
    return true;
}

// Layout (big-endian): "MDGD", u16 version, u32 table count, then per table: i32 type,
// u16 column count, one kind byte per column, u32 row count, and per row its cells in column
// order followed by a u16 link count and that many links of four i32.
bool EditorDataManager::parse(InputStream& in, std::string& error) {
    char magic[4] = {};
    if (!in.readBytes(magic, 4) || std::memcmp(magic, kMagic, 4) != 0) {
        error = "not a design-data file";
        return false;
    }
    const std::uint16_t version = in.readUInt16();
    if (!in.ok() || version != kVersion) {
        error = "unknown version " + std::to_string(version);
        return false;
    }
    const std::uint32_t tableCount = in.readUInt32();
    // Ten bytes is the smallest table: type 4, column count 2, row count 4. With 40 bytes left, a
    // count of 5 is refused.
    if (!in.checkCount(tableCount, 10)) {
        error = "bad table count";
        return false;
    }
    for (std::uint32_t t = 0; t < tableCount; ++t) {
        const std::int32_t type = in.readInt32();
        const std::uint16_t columns = in.readUInt16();
        if (!in.ok() || type < 0) {
            error = "bad table type";
            return false;
        }
        if (tables_.count(type)) {
            error = "table type " + std::to_string(type) + " appears twice";
            return false;
        }
        Table table;
        table.columns = columns;
        table.kinds.resize(columns);
        std::size_t minRowBytes = 2;  // the link count
        for (auto& kind : table.kinds) {
            // A read past the end gives 0, which passes as Int; the row count check below then
            // fails because the stream already has.
            const std::uint8_t k = in.readUInt8();
            if (k > static_cast<std::uint8_t>(CellKind::IntList)) {
                error = "unknown cell kind " + std::to_string(k);
                return false;
            }
            kind = static_cast<CellKind>(k);
            // Adds the least a cell can take: a text its 2-byte length, an int its value, a list
            // its 4-byte count. Columns Int, Text, IntList give 2 + 4 + 2 + 4 = 12 bytes a row.
            minRowBytes += kind == CellKind::Text ? 2 : 4;
        }
        const std::uint32_t rows = in.readUInt32();
        // Bounds the resize below by the bytes really left; the second test keeps the count within
        // the int that holds it.
        if (!in.checkCount(rows, minRowBytes) || rows > 0x7fffffffu) {
            error = "bad row count in table type " + std::to_string(type);
            return false;
        }
        table.rows = static_cast<int>(rows);
        table.cells.resize(std::size_t(rows) * columns);
        table.linkStart.reserve(std::size_t(rows) + 1);
        Cell* cell = table.cells.data();
        for (std::uint32_t r = 0; r < rows; ++r) {
            for (std::uint16_t c = 0; c < columns; ++c, ++cell) {
                switch (table.kinds[c]) {
                    case CellKind::Int:
                        cell->a = in.readUInt32();
                        break;
                    case CellKind::Text: {
                        const std::uint16_t length = in.readUInt16();
                        // Taken after the length and before the skip, so it marks the first byte
                        // of the text: a length stored at byte 100 gives offset 102.
                        cell->a = static_cast<std::uint32_t>(in.position());
                        cell->b = length;
                        in.skip(length);
                        break;
                    }
                    case CellKind::IntList: {
                        const std::uint32_t count = in.readUInt32();
                        // This leaves only the switch. The rest of the row is still walked, and
                        // the link count check below ends the row loop.
                        if (!in.checkCount(count, 4)) break;
                        cell->a = static_cast<std::uint32_t>(in.position());
                        cell->b = count;
                        in.skip(std::size_t(count) * 4);
                        break;
                    }
                }
            }
            // Noted before the row's links are added: link counts 2, 0, 3 give starts 0, 2, 2, and
            // the closing entry after the loop is 5.
            table.linkStart.push_back(static_cast<std::uint32_t>(table.links.size()));
            const std::uint16_t linkCount = in.readUInt16();
            if (!in.checkCount(linkCount, 16)) break;
            for (std::uint16_t j = 0; j < linkCount; ++j) {
                Link link;
                link.type = in.readInt32();
                link.row = in.readInt32();
                link.value1 = in.readInt32();
                link.value2 = in.readInt32();
                table.links.push_back(link);
            }
            if (!in.ok()) break;
        }
        if (!in.ok()) {
            error = "truncated table type " + std::to_string(type);
            return false;
        }
        // The extra entry gives the last row an end too, so readers can use linkStart[row + 1]
        // without a special case.
        table.linkStart.push_back(static_cast<std::uint32_t>(table.links.size()));
        tables_.emplace(type, std::move(table));
    }
    if (!in.atEnd()) {
        error = "trailing bytes";
        return false;
    }
    return true;
}

const EditorDataManager::Table* EditorDataManager::table(int type) const {
    auto it = tables_.find(type);
    return it == tables_.end() ? nullptr : &it->second;
}

// A wrong kind is a miss just like a bad index, so a text's offset is not handed out as a number.
// Row 2, column 1 of a 4-column table is cell 2 * 4 + 1 = 9.
const EditorDataManager::Cell* EditorDataManager::cell(int type, int row, int column, CellKind kind) const {
    const Table* t = table(type);
    if (!t || row < 0 || row >= t->rows || column < 0 || column >= t->columns) return nullptr;
    if (t->kinds[static_cast<std::size_t>(column)] != kind) return nullptr;
    return &t->cells[std::size_t(row) * std::size_t(t->columns) + std::size_t(column)];
}

const EditorDataManager::Link* EditorDataManager::link(int type, int row, int index) const {
    const Table* t = table(type);
    if (!t || row < 0 || row >= t->rows || index < 0) return nullptr;
    const std::uint32_t begin = t->linkStart[std::size_t(row)];
    const std::uint32_t end = t->linkStart[std::size_t(row) + 1];
    // With begin 2 and end 5, indexes 0 to 2 pass; negative ones were refused before the unsigned
    // cast.
    if (std::uint32_t(index) >= end - begin) return nullptr;
    return &t->links[begin + std::uint32_t(index)];
}

int EditorDataManager::getDataCountByType(int type) const {
    const Table* t = table(type);
    return t ? t->rows : 0;
}

// A stored 0 and a miss look the same to the caller.
template <>
int EditorDataManager::getValue<int>(int type, int row, int column) const {
    const Cell* c = cell(type, row, column, CellKind::Int);
    return c ? static_cast<std::int32_t>(c->a) : 0;
}

std::string EditorDataManager::getString(int type, int row, int column) const {
    const Cell* c = cell(type, row, column, CellKind::Text);
    if (!c) return {};
    return std::string(reinterpret_cast<const char*>(file_.data()) + c->a, c->b);
}

template <>
std::vector<int> EditorDataManager::getVector<int>(int type, int row, int column) const {
    const Cell* c = cell(type, row, column, CellKind::IntList);
    if (!c) return {};
    std::vector<int> values(c->b);
    // parse checked that the whole list lies within the bytes, so the loop needs no bounds test.
    const unsigned char* p = file_.data() + c->a;
    for (std::uint32_t i = 0; i < c->b; ++i, p += 4) values[i] = beInt32(p);
    return values;
}

int EditorDataManager::getLinkDataCount(int type, int row) const {
    const Table* t = table(type);
    if (!t || row < 0 || row >= t->rows) return 0;
    return static_cast<int>(t->linkStart[std::size_t(row) + 1] - t->linkStart[std::size_t(row)]);
}

int EditorDataManager::getLinkDataType(int type, int row, int index) const {
    const Link* l = link(type, row, index);
    return l ? l->type : 0;
}

// The row is given as stored; a lookup with a row outside the target table counts as a miss.
int EditorDataManager::getLinkDataIndex(int type, int row, int index) const {
    const Link* l = link(type, row, index);
    return l ? l->row : 0;
}

int EditorDataManager::getLinkDataValue1(int type, int row, int index) const {
    const Link* l = link(type, row, index);
    return l ? l->value1 : 0;
}

int EditorDataManager::getLinkDataValue2(int type, int row, int index) const {
    const Link* l = link(type, row, index);
    return l ? l->value2 : 0;
}
