#pragma once
// What every design table shares: rows kept by position, the default record for a row the
// table lacks, and the cell readers over the framework's design-data reader.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/tables/GameDataTypeId.h"
#include "zelmoCore/AnimationID.h"

namespace zelmo {

namespace rd {
// Counts a lookup of a row the table lacks, named "TYPE/ROW".
void missedRow(GameDataTypeId type, int row);
}  // namespace rd

// Rows of one table keyed by their position. A lookup of an absent row is counted as a missed
// lookup, then stores and returns the default record, so every later lookup of that row
// answers the same.
template <typename Record>
class RDRows {
public:
    Record& at(int row) {
        auto it = records_.find(row);
        if (it != records_.end()) return it->second;
        rd::missedRow(type_, row);
        return records_[row];
    }
    void put(int row, Record record) { records_[row] = std::move(record); }
    // The table the rows come from, named when a lookup misses.
    void setType(GameDataTypeId type) { type_ = type; }
    std::size_t size() const { return records_.size(); }
    bool empty() const { return records_.empty(); }

private:
    std::map<int, Record> records_;
    GameDataTypeId type_{};
};

namespace rd {

struct LinkRecord {
    int type = 0;  // linked table type (GameDataTypeId::Goods for goods links)
    int row = 0;   // linked row
    int value1 = 0;
    int value2 = 0;
};

constexpr int kGoodsType = static_cast<int>(GameDataTypeId::Goods);

int rowCount(GameDataTypeId type);
int cellInt(GameDataTypeId type, int row, int column);
std::string cellText(GameDataTypeId type, int row, int column);
std::vector<int> cellList(GameDataTypeId type, int row, int column);
// A picture cell: exactly two integers a, b give (a, b, 0, true, 0, 0); anything else none.
AnimationID cellPicture(GameDataTypeId type, int row, int column);
// One integer of a list cell (a reference cell reads position 1); 0 when the cell is shorter.
int cellListAt(GameDataTypeId type, int row, int column, std::size_t position);
std::vector<LinkRecord> links(GameDataTypeId type, int row);
// "12/13/14" -> [12, 13, 14]; every piece between separators counts, "" -> [0].
std::vector<int> parseWaveIds(const std::string& text);

// Fills `rows` with one record per row of the table type, each built by `read` from the
// default record.
template <typename Record>
void fillRows(GameDataTypeId type, RDRows<Record>& rows, const std::function<void(int, Record&)>& read) {
    rows.setType(type);
    const int n = rowCount(type);
    for (int r = 0; r < n; ++r) {
        Record record{};
        read(r, record);
        rows.put(r, std::move(record));
    }
}

}  // namespace rd
}  // namespace zelmo
