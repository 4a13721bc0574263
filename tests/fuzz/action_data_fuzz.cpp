// Feeds arbitrary bytes to the action data reader: it must answer or refuse, never crash or
// over-read. What it accepts is then built, every action, with the game's creators.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "effects/ActionCreater.h"
#include "engine/actions/Action.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "zelmoCore/ActionDataManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        eng::setLogSink([](eng::LogLevel, std::string_view) {});
        ActionCreater::getInstance()->init();
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ActionDataFile file;
    std::string why;
    if (!ActionDataManager::parse(text, file, why)) return 0;
    ActionDataManager* actions = ActionDataManager::getInstance();
    if (!actions->loadFromText(text, "fuzz")) return 0;
    for (int id = 0; id < std::min(actions->getActionCount(), 64); ++id) {
        if (eng::FiniteTimeAction* action = actions->getGameActionBy(id)) (void)action->getDuration();
    }
    actions->clear();
    eng::AutoreleasePool::current().clear();
    return 0;
}
