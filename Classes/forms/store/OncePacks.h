#pragma once
// Gift packs that can be bought once each ("gift", "gift1"): a bought pack shows its bought look
// and takes no touches; a tap on any other asks the platform side to pay its bill.
#include <span>

#include "forms/FormSupport.h"
#include "forms/store/BillId.h"
#include "forms/store/Purchases.h"
#include "zelmoCore/ui/UIAniBox.h"

namespace zelmo {

struct OncePack {
    const char* button;
    BillId bill;
};

// Pack n is bought when bit n of `bought` is set. A missing button leaves its pack out.
template <typename Form, typename Bits>
void showOncePacks(Form* form, std::span<const OncePack> packs, const Bits& bought) {
    for (size_t pack = 0; pack < packs.size(); ++pack) {
        auto* button = form->template findChildByName<UIAniBox>("", packs[pack].button);
        if (!button) continue;
        if (bought.test(pack)) {
            button->setEnableUserTouch(false);
            button->setAnimationIDByEditorAniID(1, 0);
        }
        const BillId bill = packs[pack].bill;
        button->setTouchEndCallback([form, bill](UIBase*) {
            forms::postWhileOpen<Form>(form, [bill](Form*) { Purchases::request(bill); });
        });
    }
}

}  // namespace zelmo
