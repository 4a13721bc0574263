#pragma once
// The free videos of the store and the box pop-up, one budget for both: 5 a day
// ("shopWatchAdCount", restored by the day rollover), 1800 s apart ("shopWatchAdTime").
#include <string>

namespace zelmo {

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
