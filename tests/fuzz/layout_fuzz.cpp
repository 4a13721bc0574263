// Feeds arbitrary bytes to the layout readers as either file, and to the tutorial reader: each
// must answer or refuse, never crash, hang or over-read; what it answers must join and build.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"
#include "zelmoCore/ui/TeachDataManager.h"
#include "zelmoCore/ui/UILayoutReader.h"
#include "fuzz/QuietLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    UILayoutReader::FormFile forms;
    UILayoutReader::ControlFile controls;
    UILayoutReader::readFormFile(text, forms);
    UILayoutReader::readControlFile(text, controls);
    // A control file whose records the fuzzed form file points into.
    UILayoutReader::ControlFile some;
    for (const auto& l : forms.layouts) some[l.name].resize(3);
    for (const auto* c : {&controls, &some}) {
        const auto layouts = UILayoutReader::join(forms, *c);
        for (const auto& [name, layout] : layouts) {
            for (const auto& e : layout->elements) (void)layout->findElement(e.name);
        }
    }

    std::vector<TeachDataManager::Tutorial> tutorials;
    std::string why;
    TeachDataManager::parse(text, tutorials, why);
    return 0;
}
