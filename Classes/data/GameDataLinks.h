#pragma once
// What GameData needs of the engine and of the framework beyond the key-value store and deferred
// work (zelmoCore/Later.h): the clock and the refresh-event queue. Kept in one place so
// GameData's own files read as plain state changes.
#include <cstdint>
#include <string>

namespace gamedata_links {

int64_t nowSeconds();
// Queues the refresh event (see zelmoCore/EventQueue.h).
void fireRefresh(const std::string& name);

}  // namespace gamedata_links
