#pragma once
// Deferred work on the main thread. Everything posted here goes to the director scheduler's post
// queue, which a frame works off once, after its updates and timers and before a requested
// scene change (see engine/director/Director.h). Work runs in the order it was posted, and
// exactly once, unless the director goes first: then it is dropped unrun and what it captured
// is destroyed (a reference it holds is given back).
//
// When posted work runs, by where it was posted from:
// - from input (touch and key handlers, the platform side's reports, which arrive between
//   frames): in the next frame, after that frame's updates and timers;
// - from an update, a timer or an action step (inside a frame's scheduler tick): later in the
//   same frame, once the frame's timers have run. It is not the next frame;
// - from posted work: in the next frame (the queue runs what was posted before it started);
// - from a scene's enter or exit, drawing or the pool drain (after the tick): in the next frame.
//
// So "later" means: once the code that posted has returned to the frame, never inside it.
// Posting is safe from another thread (the platform side's reports) while the director exists;
// the work itself always runs on the main thread.
#include <functional>
#include <utility>

#include "zelmoCore/SelfWatcher.h"

namespace eng {
class Node;
}

namespace zelmo {

// Posts `work`.
void later(std::function<void()> work);

// Posts `work`; it runs only if the token is still alive when its turn comes. The token waits
// beside the work, so work that captures no more than two pointers posts without allocating.
void later(SelfWatcher::Weak alive, std::function<void()> work);

// Posts `work(object)`; it runs only if the object (anything with getSelfWatcher()) still lives.
// A capture-free `work` posts without allocating.
template <typename T, typename Work>
void later(T* object, Work work) {
    later(object->getSelfWatcher().watch(), [object, work = std::move(work)] { work(object); });
}

// Takes over one reference of `node` (the caller retained it) and removes the node from its
// parent later. The reference travels with the posted work, so it is given back even when the
// work is dropped unrun.
void removeLater(eng::Node* node);

}  // namespace zelmo
