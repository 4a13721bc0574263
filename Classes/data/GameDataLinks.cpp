#include "data/GameDataLinks.h"

#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/platform/Clock.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ui/UIManager.h"

namespace gamedata_links {

int64_t nowSeconds() { return eng::Clock::now(); }

void fireRefresh(const std::string& name) { SingletonT<UIManager>::getInstance()->callUIRefreshFunctionsWithName(name, true); }

void postToMainThread(std::function<void()> task) {
    eng::Director::getInstance()->getScheduler()->performFunctionInMainThread(std::move(task));
}

}  // namespace gamedata_links
