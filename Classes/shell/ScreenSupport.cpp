/*
 * Shared helpers for the shell's dialogs: tip texts, ticket prices, settings controls, a one-time
 * reward and byte-limited text. They keep no state of their own; they read and change the
 * singletons for game data, sound and currency, so a setting changed on one screen is what the
 * next screen starts from.
 */
#include "shell/ScreenSupport.h"

#include "data/ECOManager.h"
#include "data/GameData.h"
#include "data/RewardType.h"
#include "data/RunDataManager.h"
#include "engine/platform/UserDefault.h"
#include "shell/SoundManager.h"
#include "zelmoCore/Later.h"
#include "zelmoCore/MultiLanguageManager.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ui/UICheckBox.h"
#include "zelmoCore/ui/UIInputControls.h"
#include "zelmoCore/ui/UIManager.h"

namespace zelmo::screens {

std::string plainTipText(int row) {
    return SingletonT<RunDataManager>::getInstance()->getTable<RDTextIDData>()->getDescription(row);
}

// The table's description serves as the lookup key for the localized text, not as the text to
// show.
std::string localizedTipFormat(int row) {
    return MultiLanguageManager::getInstance()->getString(plainTipText(row), 0, true);
}

// The price rises as tickets run out: with 5 left the next costs 1, with 1 left it costs 8. With 0
// left the answer is 0, which differs from the -1 for an invalid count.
int ticketPrice(int left) {
    static constexpr int kPrices[] = {0, 8, 6, 4, 2, 1};
    if (left < 0 || left > 5) return -1;
    return kPrices[left];
}

void wireSettingsControls(UIBase* form, const SettingsControls& names) {
    GameData* data = SingletonT<GameData>::getInstance();
    if (auto* music = form->findChildByName<UISlider>("", names.music)) {
        music->setPercent(data->musicswitchVolume);
        // Sliders work in whole percent and the player in fractions, so 50 is applied as 0.5 but
        // saved as 50.
        music->addPercentChangedEvent([](UISlider*, int percent) {
            SoundManager::getInstance()->setMusicVolume(static_cast<float>(percent) / 100.0f);
            SingletonT<GameData>::getInstance()->setMusic(percent);
        });
    }
    if (auto* sound = form->findChildByName<UISlider>("", names.sound)) {
        sound->setPercent(data->soundswitchVolume);
        sound->addPercentChangedEvent([](UISlider*, int percent) {
            SoundManager::getInstance()->setSoundVolume(static_cast<float>(percent) / 100.0f);
            SingletonT<GameData>::getInstance()->setSound(percent);
        });
    }
    // Both boxes share this setter. It captures only the new value and fetches the game data when
    // it runs, so it does not depend on the form still existing.
    auto setTouchFollow = [](bool on) {
        later([on] { SingletonT<GameData>::getInstance()->setIsCoincide(on); });
    };
    if (auto* on = form->findChildByName<UICheckBox>("", names.touchOn)) {
        on->setChecked(data->TouchCoincide);
        on->Delegate += [setTouchFollow](UICheckBox*, bool ticked) { setTouchFollow(ticked); };
    }
    if (auto* off = form->findChildByName<UICheckBox>("", names.touchOff)) {
        off->setChecked(!data->TouchCoincide);
        off->Delegate += [setTouchFollow](UICheckBox*, bool ticked) { setTouchFollow(!ticked); };
    }
}

// The order matters: pending rewards are cleared before the jewels are recorded, and the pop-up
// opens last so that the list is ready for it.
void grantFirstLoginReward() {
    // The flag and the jewels are saved as one.
    eng::UserDefault::Batch batch;
    GameData* data = SingletonT<GameData>::getInstance();
    data->setIsFirsetFBLogIn(false);
    // The reward pop-up lists this reward only.
    data->pendingRewards.clear();
    SingletonT<ECOManager>::getInstance()->plusJewel(kFirstLoginJewels);
    data->setRewardTypeAndNum(static_cast<int>(RewardType::Jewel), kFirstLoginJewels);
    SingletonT<UIManager>::getInstance()->popUpFormByName("dailybox");
}

// With "aé" (3 bytes) and a limit of 2, byte 2 is a continuation byte, so the cut steps back to 1
// and leaves "a". The size test above keeps text[cut] in range.
std::string cutAtCharBoundary(const std::string& text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    std::size_t cut = maxBytes;
    // Step back over continuation bytes (10xxxxxx) so the cut lands before a lead byte.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut);
}

}  // namespace zelmo::screens
