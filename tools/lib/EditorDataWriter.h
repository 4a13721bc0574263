#pragma once
// Writes the design-data file "gamedata.bin" that EditorDataManager reads, from tables built
// in code or from the readable JSON sources under content/gamedata/.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace tools {

class EditorDataWriter {
public:
    enum class Kind : std::uint8_t { Int = 0, Text = 1, IntList = 2 };
    using Cell = std::variant<int, std::string, std::vector<int>>;
    struct Link {
        int type = 0;
        int row = 0;
        int value1 = 0;
        int value2 = 0;
    };
    struct Row {
        std::vector<Cell> cells;  // missing trailing cells are written as their column's default
        std::vector<Link> links;
    };
    struct Table {
        int type = 0;
        std::vector<Kind> columns;
        std::vector<Row> rows;

        Row& addRow(std::vector<Cell> cells, std::vector<Link> links = {});
    };

    // Starts a table; a type given twice is an error at write time.
    Table& addTable(int type, std::vector<Kind> columns);
    // Drops the table of that type, if there is one (to replace a source's table with another).
    void removeTable(int type);
    const std::vector<Table>& tables() const { return tables_; }

    // Adds the tables of one JSON source text:
    //   {"type": 4, "name": "planes", "columns": [{"name": "groupId", "kind": "int"}, ...],
    //    "rows": [{"cells": [10, "Falcon", [3, 0]], "links": [[8, 0, 1, 0]]}, ...]}
    // or {"tables": [ ...tables as above... ]}. On a bad source sets error and returns false.
    bool addJson(const std::string& json, std::string& error);

    // The file bytes; false with error when a cell does not fit its column or a type repeats.
    bool write(std::vector<std::uint8_t>& out, std::string& error) const;
    bool writeFile(const std::string& path, std::string& error) const;

private:
    std::vector<Table> tables_;
};

}  // namespace tools
