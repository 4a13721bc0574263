#pragma once
// The plane offer, pop-up "bao": one of the plane packs 8-10 (GameData::offerPlane) with its
// picture, text, contents and price, arrows to the other packs not owned yet, and a buy button
// that asks the platform side to pay the pack's bill (plane + 9). The purchase handler grants
// the pack later and closes the pop-up.
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormBuyShip : public CreateSimpleT<FormBuyShip, UICustomBase> {
public:
    static constexpr int kFirstPlane = 8;
    static constexpr int kLastPlane = 10;
    static constexpr int kPictureTag = 9527;

    explicit FormBuyShip(CustomControlCreateFuncParameters&& params);

    // The after-trial panel.
    void initUiStatus();
    void refreshShipImageAndTitle();
    // The pack's contents.
    void refreshBuff();
    void initAllButtom();

    int getPlane() const { return plane_; }

private:
    void buy();
    void step(bool next);

    int plane_ = 0;
    int drawn_ = 0;
};

}  // namespace zelmo
