/*
 * Shows one of a control's two editor looks through a child player. The look is chosen in
 * setAnimationIDByEditorAniID, and show() then reuses, replaces or hides the player. Completion
 * callbacks go through postDone, which waits for a later tick and drops the call if the control
 * has gone by then.
 */
#include "zelmoCore/ui/UIAniBox.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "zelmoCore/AniPlayer.h"
#include "zelmoCore/Later.h"
#include "zelmoCore/ui/UIManager.h"

namespace {
void postDone(const UIWeakRef& self, const std::function<void()>& done) {
    zelmo::later([self, done] {
        if (self) done();
    });
}
}  // namespace

UIAniBox::UIAniBox(const std::string& layoutName, const std::string& elementName, const UISourceControlData& data)
    : CreateSimpleT(layoutName, elementName, data), current_(data.looks[0]) {
    if (current_.fileId >= 0) show(0, nullptr);
}

void UIAniBox::show(int playState, std::function<void()> done) {
    const UIWeakRef self = getWeakRef();
    const std::string file =
        current_.fileId >= 0 ? SingletonT<UIManager>::getInstance()->getAniFileNameByUIAniID(current_.fileId) : "";
    // The player is only hidden, so a later look from the same file can use it again.
    if (file.empty() || current_.animId < 0) {
        if (player_) player_->setVisible(false);
        if (done) postDone(self, done);
        return;
    }
    // Within one file it is enough to switch the action; another file needs a new player.
    if (player_ && player_->getFileName() == file) {
        player_->setVisible(true);
        player_->setActionID(current_.animId, true, 0);
        player_->setPlayState(playState, true);
    } else {
        if (player_) player_->removeFromParent();
        // When creation fails player_ becomes null, so the removed player is not kept as a
        // dangling pointer.
        player_ = AniPlayer::create(file, current_.animId, 0, true, playState, 0);
        if (!player_) {
            if (done) postDone(self, done);
            return;
        }
        // Centred in the control, and at −1 so that children with order 0 or more are drawn over
        // it.
        player_->setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
        addChild(player_, -1);
    }
    if (!done) {
        // A reused player may still hold the previous look's callback, which must not fire for
        // this one.
        player_->setPlayOverFunction(nullptr);
        return;
    }
    // A looping look reports every cycle; the caller hears of the first one only, and never
    // from inside the player's own report.
    auto fired = std::make_shared<bool>(false);
    player_->setPlayOverFunction([self, fired, done] {
        if (*fired) return;
        *fired = true;
        postDone(self, done);
    });
}

void UIAniBox::setAnimationIDByEditorAniID(int look, int playState, std::function<void()> done) {
    if (look != 0 && look != 1) {
        ENG_LOGW("UIAniBox \"%s\": no editor look %d", getElementName().c_str(), look);
        return;
    }
    look_ = look;
    playState_ = playState;
    const UISourceControlData* data = getControlData();
    current_ = data ? data->looks[look] : AnimationID();
    show(playState, std::move(done));
}

UIButton::UIButton(const std::string& layoutName, const std::string& elementName, const UISourceControlData& data)
    : CreateSimpleT(layoutName, elementName, data) {}
