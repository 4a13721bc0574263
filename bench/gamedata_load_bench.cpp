// Loading a design-data file of 200,000 cells and filling the store from it: the loader does
// this once, inside one frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "data/RunDataManager.h"
#include "tools/lib/EditorDataWriter.h"
#include "zelmoCore/EditorDataManager.h"

namespace {
using Kind = tools::EditorDataWriter::Kind;

// Column layouts of the biggest tables, with rows enough for 200,000 cells in all.
std::vector<std::uint8_t> bigFile(int& cells) {
    // Builds the file in memory and returns its bytes. The number of cells goes out through the
    // parameter; an empty result means that the writer failed.
    tools::EditorDataWriter w;
    struct Layout {
        GameDataTypeId type;
        std::vector<Kind> kinds;
    };
    // Columns start as Int and the listed indexes are then overwritten, lists last. kinds(3, {0},
    // {2}) gives Text, Int, IntList. Indexes are not checked, so each must be below n.
    auto kinds = [](int n, std::vector<int> texts, std::vector<int> lists) {
        std::vector<Kind> k(std::size_t(n), Kind::Int);
        for (int c : texts) k[std::size_t(c)] = Kind::Text;
        for (int c : lists) k[std::size_t(c)] = Kind::IntList;
        return k;
    };
    const Layout layouts[] = {
        {GameDataTypeId::Normal, kinds(19, {0, 1, 5, 6, 7}, {11, 12, 13, 17, 18})},
        {GameDataTypeId::Air, kinds(18, {1, 12}, {2, 15})},
        {GameDataTypeId::Wingman, kinds(19, {1, 13, 14}, {2, 7, 9, 16, 17})},
        {GameDataTypeId::Achievement, kinds(8, {0}, {2, 5, 7})},
        {GameDataTypeId::Wave, kinds(3, {}, {})},
        {GameDataTypeId::Text, kinds(1, {0}, {})},
        {GameDataTypeId::Vip, kinds(3, {0}, {2})},
    };
    int columns = 0;
    for (const auto& l : layouts) columns += int(l.kinds.size());
    // The layouts have 71 columns together, so 200000 / 71 + 1 gives 2817 rows per table and
    // 200007 cells. The added 1 makes up for the division rounding down.
    const int rows = 200000 / columns + 1;
    cells = 0;
    for (const auto& l : layouts) {
        auto& t = w.addTable(static_cast<int>(l.type), l.kinds);
        for (int r = 0; r < rows; ++r) {
            std::vector<tools::EditorDataWriter::Cell> row;
            for (std::size_t c = 0; c < l.kinds.size(); ++c) {
                switch (l.kinds[c]) {
                    case Kind::Int:
                        row.emplace_back(int(r * 7 + int(c)));
                        break;
                    case Kind::Text:
                        row.emplace_back(std::string("text ") + std::to_string(r) + "/" + std::to_string(c));
                        break;
                    case Kind::IntList:
                        // The second number cycles through 0 to 65, so list contents vary from row
                        // to row while their length stays at two.
                        row.emplace_back(std::vector<int>{9, r % 66});
                        break;
                }
            }
            // The two groups of four numbers passed along with the row are extra load for the
            // reader and are not counted in cells.
            t.addRow(std::move(row), {{9, r % 66, 100, r % 2}, {29, 3, 5, 0}});
            cells += int(l.kinds.size());
        }
    }
    std::vector<std::uint8_t> bytes;
    std::string error;
    // A partly written buffer is dropped, so the caller has only emptiness to test.
    if (!w.write(bytes, error)) bytes.clear();
    return bytes;
}

void BM_LoadAndFillStore(benchmark::State& state) {
    int cells = 0;
    const std::vector<std::uint8_t> bytes = bigFile(cells);
    // SkipWithError does not leave the function by itself, so the return is needed to keep the
    // loop from running on an empty file.
    if (bytes.empty()) {
        state.SkipWithError("could not write the design-data file");
        return;
    }
    for (auto _ : state) {
        EditorDataManager* reader = SingletonT<EditorDataManager>::getInstance();
        // The reader has to hold the file before initDatas runs, since the store is filled from
        // it.
        reader->initGameDataWithData(bytes.data(), bytes.size());
        SingletonT<zelmo::RunDataManager>::getInstance()->initDatas();
        state.PauseTiming();
        // Both singletons are destroyed with the timer stopped, so the next iteration creates and
        // fills them anew, as at a first start. Without this, later iterations would load into
        // objects that are already full.
        destroyAllSingletons();
        state.ResumeTiming();
    }
    state.counters["cells"] = cells;
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_LoadAndFillStore)->Unit(benchmark::kMillisecond);

}  // namespace
