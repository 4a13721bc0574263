// Reading the layout files and building a form from them: both happen when a scene starts or
// a pop-up opens, inside one frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "app/FormRegistry.h"
#include "tools/lib/UILayoutWriter.h"
#include "zelmoCore/ui/UILayoutReader.h"
#include "zelmoCore/ui/UIManager.h"

namespace {

// `layouts` layouts of `rows` rows, each row a button with a label and an image.
tools::LayoutFiles makeFiles(int layouts, int rows) {
    // Each entry is one whole layout as JSON text; buildLayoutFiles turns them all into the form
    // and control files at the end.
    std::vector<std::string> sources;
    for (int l = 0; l < layouts; ++l) {
        // The name ends in the layout's index, so the first layout is "L0", the name BM_BuildForm
        // asks for.
        std::string s = R"({"name":"L)" + std::to_string(l) + R"(","width":1080,"height":1920,"elements":[)";
        for (int r = 0; r < rows; ++r) {
            // A comma goes before each row but the first, which keeps the element list valid JSON
            // for any row count, zero included.
            if (r) s += ",";
            const std::string n = std::to_string(r);
            // Rows start 30 apart from y = 100, so with 50 rows the last has y = 100 + 49 * 30 =
            // 1570, still inside the 1920 height.
            s += R"({"name":"bt)" + n + R"(","kind":1,"x":540,"y":)" + std::to_string(100 + r * 30) +
                 R"(,"w":300,"h":100,"tap":[{"op":"closePopUp"}],"children":[{"name":"tb)" + n +
                 R"(","kind":2,"text":"row","fontSize":30},{"name":"or)" + n + R"(","kind":0,"w":80,"h":80}]})";
        }
        sources.push_back(s + "]}");
    }
    tools::LayoutFiles files;
    std::string error;
    tools::buildLayoutFiles(sources, {"NewUI2"}, files, error);
    return files;
}

void BM_ReadAndJoinLayouts(benchmark::State& state) {
    eng::setLogLevel(eng::LogLevel::Error);
    // Made once outside the loop, so only reading is timed. With Arg(50) that is 60 * 50 = 3000
    // rows, each a button with two children: 9000 elements.
    const tools::LayoutFiles files = makeFiles(60, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Declared inside the loop so that each iteration reads into empty objects; their
        // construction and destruction are timed too.
        UILayoutReader::FormFile forms;
        UILayoutReader::ControlFile controls;
        UILayoutReader::readFormFile(files.form, forms);
        UILayoutReader::readControlFile(files.control, controls);
        auto layouts = UILayoutReader::join(forms, controls);
        benchmark::DoNotOptimize(layouts);
    }
    // One iteration reads both files once, so their summed size is the bytes per iteration.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(files.form.size() + files.control.size()));
}
BENCHMARK(BM_ReadAndJoinLayouts)->Arg(20)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_BuildForm(benchmark::State& state) {
    eng::setLogLevel(eng::LogLevel::Error);
    const tools::LayoutFiles files = makeFiles(1, static_cast<int>(state.range(0)));
    UIManager ui;
    // The kinds are registered before createFormByName has to make controls from the numeric kinds
    // in the layout.
    zelmo::FormRegistry::registerControlKinds(ui);
    ui.initUIDataWithText(files.form);
    ui.initUIControlDataWithText(files.control);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ui.createFormByName("L0", false));
        // No director frame runs in this loop, so autoreleased objects would pile up from one
        // iteration to the next. The cost of releasing them is therefore part of the measured
        // time.
        eng::AutoreleasePool::current().clear();
    }
}
BENCHMARK(BM_BuildForm)->Arg(20)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
