/*
 * Draws the two super-gift packs through showOncePacks and draws them again when the payment
 * listener reports one of their bills, so a pack bought while the form is open turns grey at once.
 */
#include "forms/store/FormSuperGiftPackage.h"

#include <utility>

#include "data/GameData.h"
#include "forms/store/OncePacks.h"
#include "zelmoCore/SingletonT.h"

namespace zelmo {

FormSuperGiftPackage::FormSuperGiftPackage(CustomControlCreateFuncParameters&& params) {
    initWith(std::move(params));
    initUIStatus();
    const UIWeakRef weak = getWeakRef();
    SingletonT<GameData>::getInstance()->storePayListener = [weak](int bill) {
        auto* self = static_cast<FormSuperGiftPackage*>(weak.get());
        if (self && (bill == 23 || bill == 24)) self->initUIStatus();
    };
}

FormSuperGiftPackage::~FormSuperGiftPackage() {
    if (SingletonT<GameData>::hasInstance()) SingletonT<GameData>::getInstance()->storePayListener = nullptr;
}

void FormSuperGiftPackage::initUIStatus() {
    // The order is the bit order of superGift: bit 0 for bill 23, bit 1 for bill 24, the same
    // numbers the grant passes to setSuperGift.
    static constexpr OncePack kPacks[] = {{"bt1", BillId::SuperGiftSmall}, {"bt3", BillId::SuperGiftBig}};
    showOncePacks(this, kPacks, SingletonT<GameData>::getInstance()->superGift);
}

}  // namespace zelmo
