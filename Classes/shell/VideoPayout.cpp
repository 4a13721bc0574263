/*
 * Remembers per event name which form asked for a video and in which frame it was paid, so that
 * several listeners share one reward.
 */
#include "shell/VideoPayout.h"

#include "engine/director/Director.h"
#include "zelmoCore/ui/UIManager.h"

namespace zelmo {

void VideoPayout::ask(const std::string& event, UIBase* form) {
    waiting_[event].asker = form ? form->getWeakRef() : UIWeakRef();
}

bool VideoPayout::claim(const std::string& event, UIBase* form) {
    Waiting& waiting = waiting_[event];
    // A delivery runs every hook within one frame.
    const unsigned long long frame = eng::Director::getInstance()->getFrameNumber();
    // Paid in frame 500, a second hook of frame 500 gets false.
    if (waiting.paidFrame == frame) return false;
    UIBase* asker = waiting.asker.get();
    if (asker && asker != form && SingletonT<UIManager>::getInstance()->hasUIRefreshFunction(event, asker))
        return false;
    waiting.paidFrame = frame;
    waiting.asker = UIWeakRef();
    return true;
}

}  // namespace zelmo
