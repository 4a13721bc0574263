/*
 * Records each reported finger position in both spaces; the first report fills start, previous and
 * current alike, so getDelta() begins at zero.
 */
#include "engine/event/Touch.h"

namespace eng {

void Touch::setTouchInfo(int id, const Vec2& viewPoint, const Vec2& designPoint, bool first) {
    id_ = id;
    if (first) {
        start_ = previous_ = location_ = designPoint;
        startInView_ = previousInView_ = locationInView_ = viewPoint;
        return;
    }
    // The old location must be saved before it is overwritten, or every delta would be zero.
    previous_ = location_;
    location_ = designPoint;
    previousInView_ = locationInView_;
    locationInView_ = viewPoint;
}

}  // namespace eng
