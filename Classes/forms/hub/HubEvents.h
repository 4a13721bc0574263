#pragma once
// The refresh events the hub answers. Forms that change what the hub shows fire these names
// (UIManager::callUIRefreshFunctionsWithName); the hub re-reads the state on the next tick.
namespace zelmo::hub_events {

inline constexpr const char* kRedPoints = "refreshMainRedPoint";       // re-evaluate the red dots
inline constexpr const char* kOnlineGift = "showMainOnlineGift";       // online-gift countdown
inline constexpr const char* kLottery = "showMainLottery";             // wheel countdown
inline constexpr const char* kRewardAd = "showMianRewardAd";           // rewarded airdrop button
inline constexpr const char* kBox = "showMainBox";                     // box countdown
inline constexpr const char* kBoxSecond = "showMainBoxSecond";         // store-video countdown
inline constexpr const char* kSuperGift = "updateMainGift";            // super-gift pack bought
inline constexpr const char* kBuyShip = "refreshMainBuyShip";          // plane pack bought
inline constexpr const char* kHalloweenGift = "refreshMainHalloweenGift";  // seasonal pack bought
inline constexpr const char* kHeader = "refreshMainFB";                // fill the header again
inline constexpr const char* kSocialLogin = "refreshMainFbCallBack";   // take the login slot back
inline constexpr const char* kPlayer = "refreshMainPlayer";            // remove the previews
inline constexpr const char* kRightSlot = "refreshMainButtom";         // right wingman slot bought

}  // namespace zelmo::hub_events
