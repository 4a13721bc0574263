#pragma once
// What GameData needs of the engine and of the framework beyond the key-value store: the clock,
// the refresh-event queue and deferred work (zelmoCore/Later.h). Kept in one place so GameData's
// own files read as plain state changes.
#include <cstdint>
#include <functional>
#include <string>

namespace gamedata_links {

int64_t nowSeconds();
// Queues the refresh event (see zelmoCore/EventQueue.h).
void fireRefresh(const std::string& name);
void postToMainThread(std::function<void()> task);

}  // namespace gamedata_links
