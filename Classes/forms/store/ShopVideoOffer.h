#pragma once
// The free videos of the store and the box pop-up, one budget for both: 5 a day
// ("shopWatchAdCount", restored by the day rollover), 1800 s apart ("shopWatchAdTime").
#include <string>

class UIBase;

namespace zelmo {

// The controls of a video offer, any of them absent: the button, the count label and the note
// shown in its place while offline.
struct ShopVideoControls {
    UIBase* button = nullptr;
    UIBase* count = nullptr;
    UIBase* offline = nullptr;

    // Touchable with look 0, or untouchable with look 1.
    void setButton(bool on) const;
    // What the platform side offers now: the button on for a ready video (reporting
    // "ShopVideo_show" after a cool-down, else "ShowVideoShopAD"), off without one, and
    // offline also the note in place of the count.
    void showOffer(bool countdownEnded) const;
    // On a network change: the count online, the note offline, and the button.
    void showNetwork(bool online, bool buttonOn) const;
};

class ShopVideoOffer {
public:
    static constexpr int kDailyVideos = 5;
    static constexpr int kCooldownSeconds = 1800;

    enum class Offer { Ready, NoVideo, Offline };

    static int left();
    // Seconds since the last video reward.
    static int elapsed();
    static bool coolingDown() { return elapsed() < kCooldownSeconds; }
    // "(3/5)", and with the cool-down left "(3/5)\n28:20".
    static std::string countText();
    static std::string countdownText();
    // What the platform side offers now: a video ready, none, or no network.
    static Offer offer();
    // One video taken: one less today, the cool-down starts now.
    static void spend();
};

}  // namespace zelmo
