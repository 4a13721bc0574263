#pragma once
// The settings and profile pop-up "xinxi": name, stars and avatar with social login and
// logout, the two volume sliders, the touch-follow option, the collection of planes and
// wingmen, and the community page. While open it owns the social-login result slot of the
// bridge holder and hands it back to the hub when it goes.
#include <string>
#include <vector>

#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace eng {
class Texture2D;
}

namespace zelmo {

class FormPersonalSetUp : public CreateSimpleT<FormPersonalSetUp, UICustomBase> {
public:
    explicit FormPersonalSetUp(CustomControlCreateFuncParameters&& params);
    ~FormPersonalSetUp() override;

    static constexpr int kPlaneCount = 14;
    static constexpr int kWingmanCount = 8;
    static constexpr int kPictureTag = 9527;
    static constexpr std::size_t kNameBytes = 16;

    // Where the community button leads (a setting).
    static inline std::string communityPageAddress = "https://community.mordavel.example/";

    void initPlaneRealIndex();
    void initUiStatus();
    void initCheckBox();
    void initPlaneUi();
    void initWingManUi();
    void initAllButtom();
    // Shows the social profile's name and picture.
    void updateFbBlockInfo();

    // Planes-table rows in the order the collection shows them.
    const std::vector<int>& getPlaneDisplayOrder() const { return planeDisplayOrder_; }

private:
    void logout();
    void onSocialLogin(int kind, bool success);
    // Fills the collection with planes or wingmen.
    void fillCollection(bool planes);
    void showPicture(eng::Texture2D* texture);

    std::vector<int> planeDisplayOrder_;
};

}  // namespace zelmo
