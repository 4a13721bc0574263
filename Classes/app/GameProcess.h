#pragma once
// The life of the game in a process, in one place. startGameProcess sets up what the platform
// side gives before the launch (the packaged data, the writable folder, the store's file, the
// language, the bridge) and makes the director; shutDownGameProcess takes everything down
// again in an order in which nothing touches what is already gone, and resets every
// process-wide slot, so a second start in the same process begins as the first did. The host
// and every test fixture go through this pair; the launch itself (mordavelNativeStart, the
// view, applicationDidFinishLaunching) stays with the caller.
#include <functional>
#include <memory>
#include <string>
#include <vector>

class PlatformBridge;

namespace zelmo {

struct GameProcessSettings {
    std::vector<std::string> searchPaths;    // packaged data folders, the first one wins
    std::string writableFolder;              // "" keeps the engine's default
    std::string storePath;                   // the key-value store's file; "" its default
    std::string locale;                      // "" the system's
    std::shared_ptr<PlatformBridge> bridge;  // null: the bridge that answers nothing
};

// Starts afresh: a process still running is shut down first.
void startGameProcess(const GameProcessSettings& settings);

// In this order: the application object; the singletons (whose handlers may hold the caller's
// state); two frames to work off what they posted; the director (dropping work still posted);
// the singletons made meanwhile; the HTTP client, the store (committing what is pending), the
// sprite frames, the sounds, the file access (search paths and the resource-file hook); then
// the static slots: the SDK's callbacks and listeners, the bridge and its poster, the analytics
// ids and address, the bill granter, the parsed clip and skeleton files, the pinned clock, the
// language and the opened addresses. Safe to call when nothing was started.
void shutDownGameProcess();

// What a restart of the app on the same device does: the process goes as in
// shutDownGameProcess, but for the wall clock (a pinned time stays pinned), and starts again with
// the settings of the last start. The saved files stay where they are; `whileDown`, when given,
// runs between the two (a test empties the save folder there, for a fresh install).
void restartGameProcess(const std::function<void()>& whileDown = nullptr);

bool isGameProcessRunning();

}  // namespace zelmo
