/*
 * Forwards GameData's clock reads and named refresh events to the engine clock and event queue.
 */
#include "data/GameDataLinks.h"

#include "engine/platform/Clock.h"
#include "zelmoCore/EventQueue.h"

namespace gamedata_links {

int64_t nowSeconds() { return eng::Clock::now(); }

void fireRefresh(const std::string& name) { zelmo::EventQueue::getInstance()->fire(name); }

}  // namespace gamedata_links
