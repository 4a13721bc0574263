#pragma once
// The prop purchase, pop-up "firepower", opened by the level panels for a fire-power prop out of
// stock (GameData::buyPropIndex): packs of 1, 3 and 5 of that prop for coins (fire-power x3) or
// jewels (x5, x10). A purchase adds the props, chooses that prop alone for the next battle,
// fires "propShow" for the panel, closes the pop-up and lists the props in "dailybox".
#include <array>

#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormBuyProp : public CreateSimpleT<FormBuyProp, UICustomBase> {
public:
    static constexpr std::array<int, 3> kPackSizes = {1, 3, 5};

    explicit FormBuyProp(CustomControlCreateFuncParameters&& params);

    // Pictures, prices, the buttons of the prop's currency and their bindings.
    void initUIInfo();

    int getProp() const { return prop_; }
    // The price of pack k (0-2) of prop p (0-2); -1 for no such pack.
    static int price(int prop, int pack);

private:
    void buy(int pack);

    int prop_ = 0;
};

}  // namespace zelmo
