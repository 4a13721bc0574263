// The form system's bridge to the data actions of the action data.
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "zelmoCore/ActionDataManager.h"
#include "zelmoCore/ui/UIManager.h"

void UIManager::runDataAction(eng::Node* node, int id, int tag, std::function<void()> done) {
    if (!node || id < 0) {
        if (done) done();
        return;
    }
    ActionDataManager* actions = ActionDataManager::getInstance();
    if (!done) {
        actions->runActionByNode(node, id, tag);
        return;
    }
    bool ran = false;
    actions->runActionByNodeBy(
        node, id,
        [&ran, done](eng::FiniteTimeAction* built) -> eng::FiniteTimeAction* {
            ran = true;
            return eng::Sequence::create(built, eng::CallFunc::create(done));
        },
        tag);
    // No such action: the caller's follow-up must still happen.
    if (!ran) done();
}
