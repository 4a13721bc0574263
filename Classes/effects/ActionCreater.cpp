#include "effects/ActionCreater.h"

#include "engine/base/Log.h"

void ActionCreater::init() {
    // The action types come with the effects; until then a data action builds nothing and
    // the action data manager logs the unknown type.
    eng::logf(eng::LogLevel::Info, "ActionCreater: %d data-action types registered", registered_);
}
