/*
 * Adds the finished run's result to the stored total of its mode, saves the sum, posts it to a
 * leaderboard and counts it up on screen. The constructor does all of this through initUIStatus
 * and setUp, with arena_ choosing labels, stored fields and board. The server's answer arrives
 * later in onAnswer, which swaps the waiting controls for the buttons. From there retry posts
 * total_ again, and continueToHub leaves the battle.
 */
#include "forms/battle/FormUpLoad.h"

#include <string>
#include <utility>

#include "battle/BattleSession.h"
#include "data/CappedSum.h"
#include "data/GameData.h"
#include "forms/CountUp.h"
#include "shell/NewGameStateManager.h"
#include "zelmoCore/Later.h"
#include "zelmoCore/PlatformBridge.h"
#include "zelmoCore/ServerFunction.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/Tools.h"
#include "zelmoCore/ui/UILabel.h"

namespace zelmo {

namespace {

constexpr const char* kTick = "uploadCountUp";
constexpr const char* kChallengeBoard = "challengeRank";
constexpr const char* kArenaBoard = "arenaRank";
constexpr int kReopenChallenge = 1;
constexpr int kReopenArena = 2;

GameData* gameData() {
    return SingletonT<GameData>::getInstance();
}

void show(UIBase* control, bool visible) {
    if (control) control->setVisible(visible);
}

}  // namespace

FormUpLoad::FormUpLoad(CustomControlCreateFuncParameters&& params) {
    initWith(std::move(params));
    initUIStatus();
}

void FormUpLoad::initUIStatus() {
    if (gameData()->uploadIsArena != 0)
        initArenaUI();
    else
        initChallengeUI();
}

// Runs once per finished run, because each call adds the run's result to the stored total again.
void FormUpLoad::setUp(bool arena) {
    arena_ = arena;
    GameData* data = gameData();
    UIBase* challengeTitle = findChildByName("tb6");
    UIBase* arenaTitle = findChildByName("tb1");
    auto* runLabel = findChildByName<UILabelBase>("", "tb2");
    totalLabel_ = findChildByName<UILabelBase>("", "tb3");
    waitLabel_ = findChildByName("tb8");
    // The layout's own text is the format string for showTotal, so it must be read before the
    // label is overwritten below.
    if (totalLabel_) totalFormat_ = totalLabel_->getString();
    continueButton_ = findChildByName("bt2");
    retryButton_ = findChildByName("bt1");
    waitMark_ = findChildByName("or6");

    if (challengeTitle && arenaTitle) {
        challengeTitle->setVisible(!arena);
        arenaTitle->setVisible(arena);
    }
    const int run = arena ? data->curTempScore : data->challengeHurt;
    if (runLabel) runLabel->setString(run);

    const int stored = arena ? data->arenaTotalScore : data->challengeTotalHurt;
    total_ = saved::addCapped(stored, run);
    if (totalLabel_) {
        if (arena)
            totalLabel_->setString(0);
        else
            totalLabel_->setString("");
    }
    // Saved before the post, so a failed upload loses nothing; retry sends total_ without adding
    // the run a second time.
    if (arena)
        data->setArenaTotalScore(total_);
    else
        data->setChallengeTotalHurt(total_);

    post();
    forms::runCountUp(this, kTick, forms::CountUp(total_), [this](int value) {
        totalShown_ = value;
        showTotal(value);
    });
    if (retryButton_)
        retryButton_->setTouchEndCallback(
            [this](UIBase*) { later<FormUpLoad>(this, [](FormUpLoad* self) { self->retry(); }); });
    if (continueButton_) {
        continueButton_->setVisible(false);
        continueButton_->setTouchEndCallback(
            [this](UIBase*) { later<FormUpLoad>(this, [](FormUpLoad* self) { self->continueToHub(); }); });
    }
}

void FormUpLoad::post() {
    ++posts_;
    // The answer can come after the form is gone. The weak reference then yields null, the cast
    // gives null and the answer is dropped.
    const UIWeakRef weak = getWeakRef();
    ServerFunction::postRankScore(
        total_, arena_ ? kArenaBoard : kChallengeBoard, LeaderBoradType::Day,
        [weak](bool success, const std::string&) {
            if (auto* form = dynamic_cast<FormUpLoad*>(weak.get())) form->onAnswer(success);
        },
        false, true);
}

// Continue appears after success and failure alike, so a failed upload never traps the player
// here; only failure brings up the retry button.
void FormUpLoad::onAnswer(bool success) {
    if (success)
        bridge::toast("upload successful.");
    else
        show(retryButton_, true);
    show(waitMark_, false);
    show(waitLabel_, false);
    show(continueButton_, true);
}

// Both buttons are hidden while the new post is pending, so neither can be pressed until onAnswer
// shows them.
void FormUpLoad::retry() {
    show(retryButton_, false);
    show(waitMark_, true);
    show(waitLabel_, true);
    show(continueButton_, false);
    post();
}

void FormUpLoad::continueToHub() {
    gameData()->rankBoard = arena_ ? kReopenArena : kReopenChallenge;
    BattleSession::leave(NewGameStateManager::GameState::MainMenu, BattleSession::Exit::Over);
}

void FormUpLoad::showTotal(int value) {
    if (totalLabel_) totalLabel_->setString(Tools::string_format(totalFormat_, value));
}

}  // namespace zelmo
