#pragma once
// What GameData needs of the engine and of the framework beyond the key-value store: the clock,
// the refresh-event bus and the post to the next engine tick. Kept in one place so GameData's
// own files read as plain state changes.
#include <cstdint>
#include <functional>
#include <string>

namespace gamedata_links {

int64_t nowSeconds();
// Queues the refresh event for the next engine tick.
void fireRefresh(const std::string& name);
void postToMainThread(std::function<void()> task);

}  // namespace gamedata_links
