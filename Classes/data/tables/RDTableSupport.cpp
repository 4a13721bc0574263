/*
 * Adapts the shared EditorDataManager to typed reads: the table enum becomes the integer the
 * reader expects, while row and column pass through unchanged. The picture and single-position
 * readers build on cellList and fall back to a neutral value when the cell has the wrong length.
 */
#include "data/tables/RDTableSupport.h"

#include <string>

#include "engine/base/LookupMisses.h"
#include "zelmoCore/EditorDataManager.h"
#include "zelmoCore/Tools.h"

namespace zelmo::rd {
namespace {
EditorDataManager* reader() {
    return SingletonT<EditorDataManager>::getInstance();
}
int id(GameDataTypeId type) {
    return static_cast<int>(type);
}
}  // namespace

void missedRow(GameDataTypeId type, int row) {
    eng::LookupMisses::record(eng::LookupMisses::Kind::Row, std::to_string(static_cast<int>(type)),
                              std::to_string(row));
}

int rowCount(GameDataTypeId type) {
    return reader()->getDataCountByType(id(type));
}

int cellInt(GameDataTypeId type, int row, int column) {
    return reader()->getValue<int>(id(type), row, column);
}

std::string cellText(GameDataTypeId type, int row, int column) {
    return reader()->getString(id(type), row, column);
}

std::vector<int> cellList(GameDataTypeId type, int row, int column) {
    return reader()->getVector<int>(id(type), row, column);
}

AnimationID cellPicture(GameDataTypeId type, int row, int column) {
    const std::vector<int> cell = cellList(type, row, column);
    // The size is checked before indexing, so a cell of one or three integers gives a default
    // AnimationID.
    if (cell.size() != 2) return AnimationID();
    return AnimationID(cell[0], cell[1], 0, true, 0, 0);
}

int cellListAt(GameDataTypeId type, int row, int column, std::size_t position) {
    const std::vector<int> cell = cellList(type, row, column);
    // For a cell [3, 12], position 1 gives 12 and position 2 gives 0. A caller cannot tell a
    // stored 0 from a cell that is too short.
    return position < cell.size() ? cell[position] : 0;
}

// Records keep index order, which matters to RDVipIDData::init, where a later link to the same row
// replaces an earlier one.
std::vector<LinkRecord> links(GameDataTypeId type, int row) {
    EditorDataManager* r = reader();
    const int t = id(type);
    const int n = r->getLinkDataCount(t, row);
    std::vector<LinkRecord> out;
    out.reserve(static_cast<std::size_t>(n));
    for (int j = 0; j < n; ++j)
        out.push_back({r->getLinkDataType(t, row, j), r->getLinkDataIndex(t, row, j),
                       r->getLinkDataValue1(t, row, j), r->getLinkDataValue2(t, row, j)});
    return out;
}

std::vector<int> parseWaveIds(const std::string& text) {
    std::vector<int> ids;
    for (const std::string& piece : Tools::split(text, "/")) ids.push_back(Tools::toInt(piece));
    return ids;
}

}  // namespace zelmo::rd
