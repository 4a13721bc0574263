#pragma once
// The framework's design-data reader: typed tables of rows (int, text and int-list cells)
// with an ordered list of link records per row, read from "gamedata.bin".
// Every lookup that misses answers 0, an empty text or an empty list; a bad file is logged
// once and reads as a file without tables. The format is described in docs/FORMATS.md.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "zelmoCore/InputStream.h"
#include "zelmoCore/SingletonT.h"

class EditorDataManager {
public:
    enum class CellKind : std::uint8_t { Int = 0, Text = 1, IntList = 2 };

    EditorDataManager() = default;

    // Reads the file through the engine's file utilities; replaces what was held before.
    // Returns false (after one log line) when the file is missing or malformed.
    bool initGameDataWithFile(const std::string& path);
    // The same from bytes in memory (the bytes are copied).
    bool initGameDataWithData(const std::uint8_t* bytes, std::size_t size);
    void clear();

    int getDataCountByType(int type) const;

    template <typename T>
    T getValue(int type, int row, int column) const;
    std::string getString(int type, int row, int column) const;
    template <typename T>
    std::vector<T> getVector(int type, int row, int column) const;

    int getLinkDataCount(int type, int row) const;
    int getLinkDataType(int type, int row, int link) const;
    int getLinkDataIndex(int type, int row, int link) const;
    int getLinkDataValue1(int type, int row, int link) const;
    int getLinkDataValue2(int type, int row, int link) const;

private:
    // A cell points into the file bytes: an int holds its value in `a`; a text is (offset, length);
    // an int list is (offset, count) of big-endian 32-bit values.
    struct Cell {
        std::uint32_t a = 0;
        std::uint32_t b = 0;
    };
    struct Link {
        std::int32_t type = 0;
        std::int32_t row = 0;
        std::int32_t value1 = 0;
        std::int32_t value2 = 0;
    };
    struct Table {
        int rows = 0;
        int columns = 0;
        std::vector<CellKind> kinds;
        std::vector<Cell> cells;               // rows x columns
        std::vector<std::uint32_t> linkStart;  // rows + 1 entries into links
        std::vector<Link> links;
    };

    const Table* table(int type) const;
    const Cell* cell(int type, int row, int column, CellKind kind) const;
    const Link* link(int type, int row, int index) const;
    bool parse(InputStream& in, std::string& error);
    bool load(InputStream in, const std::string& source);

    InputStream file_;
    std::unordered_map<int, Table> tables_;
};

template <>
int EditorDataManager::getValue<int>(int type, int row, int column) const;
template <>
std::vector<int> EditorDataManager::getVector<int>(int type, int row, int column) const;
