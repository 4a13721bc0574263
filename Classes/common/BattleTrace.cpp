/*
 * Passes trace lines to one replaceable callback; while none is set, line drops its text.
 */
#include "common/BattleTrace.h"

#include <utility>

namespace zelmo::battle_trace {

namespace {
Sink& sink() {
    static Sink s;
    return s;
}
}  // namespace

void setSink(Sink s) {
    sink() = std::move(s);
}

void line(const std::string& text) {
    if (const Sink& s = sink()) s(text);
}

}  // namespace zelmo::battle_trace
