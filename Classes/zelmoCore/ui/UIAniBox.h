#pragma once
// Kinds 0 and 1: a control showing an editor animation with two editor looks, and the button.
#include <functional>

#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UIBase.h"

class AniPlayer;

class UIAniBox : public CreateSimpleT<UIAniBox, UIBase> {
public:
    UIAniBox(const std::string& layoutName, const std::string& elementName, const UISourceControlData& data);

    // Shows editor look 0 (normal) or 1 (alternate) with the play state; `done`, when given,
    // runs on a later tick once the look has played (at once on the next tick when the look
    // has no animation to play). Any other look is ignored.
    void setAnimationIDByEditorAniID(int look, int playState, std::function<void()> done = nullptr);
    int getEditorLook() const { return look_; }
    int getPlayState() const { return playState_; }
    // The animation the control shows now; (−1, −1) when the look has none.
    const AnimationID& getAnimationID() const { return current_; }
    // The player showing the look; null when the look names no loadable animation.
    AniPlayer* getAniPlayer() const { return player_; }

private:
    void show(int playState, std::function<void()> done);

    AniPlayer* player_ = nullptr;  // a child
    int look_ = 0;
    int playState_ = 0;
    AnimationID current_;
};

class UIButton : public CreateSimpleT<UIButton, UIAniBox> {
public:
    UIButton(const std::string& layoutName, const std::string& elementName, const UISourceControlData& data);

protected:
    bool wantsTouch() const override { return true; }
};
