#pragma once
// The player header many forms show: the local name, or the social profile's name with its
// picture in an avatar frame; the jewel and coin counts, kept current by "updateJewelUI" and
// "updateCoinUI"; optionally the VIP grade and the social-login button; and the buttons that
// open the store on a page. Each form configures one with its own control names and with what
// its copy does differently, and fills it while it is built.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

class UIAniBox;
class UIBase;

namespace eng {
class Texture2D;
}

namespace zelmo {

class PlayerHeader {
public:
    static constexpr int kPictureTag = 9527;
    static constexpr std::size_t kNameBytes = 16;

    struct StoreButton {
        std::string control;
        int page = 0;  // GameData::storeTab: 0 jewels, 1 coins, 2 items
    };

    struct Config {
        // Editor names; an empty name is a control the form does not have.
        std::string nameLabel;
        std::string avatar;  // two looks: 1 while a picture shows, 0 otherwise
        std::string jewelLabel;
        std::string coinLabel;
        std::string vipLabel;  // shows "VIP %d"
        // The social-login button and the hint beside it; the hint is hidden once the
        // first-login reward has been paid.
        std::string loginButton;
        std::vector<std::string> loginHints;
        std::vector<StoreButton> storeButtons;
        // A pop-up closed before the store opens (a form that gives way to the store).
        std::string closeBeforeStore;
        // Nothing of the header shows unless the name, avatar, jewel and coin controls all exist.
        bool requireAll = false;
        // A frame that already holds a picture keeps it (a header filled more than once).
        bool pictureOnce = false;
        // Logged out: the frame goes back to look 0 and loses its picture.
        bool restoreOnLogout = false;
        // The tag the picture is added under, and whether the frame turns to look 1 for it.
        int pictureTag = kPictureTag;
        bool pictureLook = true;
    };

    // The copy of the box, wheel and store: name "tb1" with avatar "or3", jewels "tb2", coins
    // "tb3", and the given store buttons.
    static Config boxWheelStore(std::vector<StoreButton> storeButtons, std::string closeBeforeStore = "");

    PlayerHeader(UIBase* form, Config config) : form_(form), config_(std::move(config)) {}

    // Name, picture, login button, VIP grade, both counts and their refresh hooks. The name
    // and the avatar are filled only when both controls exist.
    void fill();
    // Wires the store buttons (each posts its work to the next tick; a form given way to the
    // store is closed first).
    void bindStoreButtons();

    const Config& config() const { return config_; }
    // False when the form lacks a control that `requireAll` asks for: then nothing shows.
    bool shown() const;

private:
    void showProfilePicture(const std::string& address);
    void showPicture(UIAniBox* frame, eng::Texture2D* texture) const;
    void bindLoginButton(UIBase* button) const;
    void fillCounts();

    UIBase* form_;
    Config config_;
};

}  // namespace zelmo
