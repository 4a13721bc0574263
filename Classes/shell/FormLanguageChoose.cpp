/*
 * Lets the player tick a language and applies it only on confirmation. The boxes write chosenTag_,
 * which starts as the saved language; confirm compares it with GameData, switches the texts, saves
 * the tag and runs the Cover state. Box and button handlers post their work through later instead
 * of doing it inside the control's callback.
 */
#include "shell/FormLanguageChoose.h"

#include <utility>

#include "data/GameData.h"
#include "engine/base/Log.h"
#include "shell/NewGameStateManager.h"
#include "shell/ScreenSupport.h"
#include "zelmoCore/Later.h"
#include "zelmoCore/MultiLanguageManager.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ui/UICheckBox.h"

namespace zelmo {

namespace {

// Ties a control name to a language tag. The tag is compared with GameData's languageType and
// handed to changeLanguageByTag, so its exact spelling, case included, matters.
struct LanguageBox {
    const char* control;
    const char* tag;
};
constexpr LanguageBox kBoxes[] = {{"bt3", "EN"}, {"bt4", "Scn"}, {"bt5", "Tcn"}, {"bt6", "jp"}};

}  // namespace

FormLanguageChoose::FormLanguageChoose(CustomControlCreateFuncParameters&& params) {
    initWith(std::move(params));
    initUIStatus();
}

void FormLanguageChoose::initUIStatus() {
    for (const LanguageBox& box : kBoxes) {
        auto* check = findChildByName<UICheckBox>("", box.control);
        if (!check) continue;
        const std::string tag = box.tag;
        check->Delegate += [this, tag](UICheckBox*, bool ticked) {
            later(this, [tag, ticked](FormLanguageChoose* self) {
                // Only the last box ticked counts; unticking leaves the choice alone.
                if (ticked) self->chosenTag_ = tag;
            });
        };
    }

    // Starting from the saved tag makes a confirmation without any tick change nothing. A saved
    // tag that is not in kBoxes ticks no box but stays the choice.
    chosenTag_ = SingletonT<GameData>::getInstance()->languageType;
    for (const LanguageBox& box : kBoxes) {
        if (chosenTag_ != box.tag) continue;
        if (auto* check = findChildByName<UICheckBox>("", box.control)) check->setChecked(true);
    }

    if (auto* confirmButton = findChildByName<UIButton>("", "bt2")) {
        confirmButton->setTouchEndCallback([this](UIBase*) {
            later(this, [](FormLanguageChoose* self) { self->confirm(); });
        });
    }
}

void FormLanguageChoose::confirm() {
    GameData* data = SingletonT<GameData>::getInstance();
    if (chosenTag_ == data->languageType) return;
    if (!MultiLanguageManager::getInstance()->changeLanguageByTag(chosenTag_)) {
        // The texts stayed as they were: saving the tag would claim a switch that did not happen.
        ENG_LOGW("language: could not switch to '%s'; the choice is not saved", chosenTag_.c_str());
        return;
    }
    // The tag and the flag are both set before the state change below, so the Cover state finds
    // them however early it reads them.
    data->setLanguageType(chosenTag_);
    // The title screen then fills its bar without loading the resources again.
    data->languageChanged = true;
    SingletonT<NewGameStateManager>::getInstance()->setAndRunGameState(
        NewGameStateManager::GameState::Cover, NewGameStateManager::TransSenceState::None, false, nullptr);
}

}  // namespace zelmo
