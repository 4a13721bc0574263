/*
 * Draws three one-time packs from the purchase flags in GameData and draws them again when one of
 * their bills is paid.
 */
#include "forms/store/FormHalloweenGift.h"

#include <utility>

#include "data/GameData.h"
#include "forms/store/OncePacks.h"
#include "zelmoCore/SingletonT.h"

namespace zelmo {

FormHalloweenGift::FormHalloweenGift(CustomControlCreateFuncParameters&& params) {
    initWith(std::move(params));
    initUIStatus();
    const UIWeakRef weak = getWeakRef();
    // The listener is stored outside the form, so it holds a weak reference and does nothing once
    // the form is gone.
    SingletonT<GameData>::getInstance()->storePayListener = [weak](int bill) {
        auto* self = static_cast<FormHalloweenGift*>(weak.get());
        if (self && bill >= 25 && bill <= 27) self->initUIStatus();
    };
}

FormHalloweenGift::~FormHalloweenGift() {
    // The check avoids reaching for GameData when it was torn down first.
    if (SingletonT<GameData>::hasInstance()) SingletonT<GameData>::getInstance()->storePayListener = nullptr;
}

void FormHalloweenGift::initUIStatus() {
    static constexpr OncePack kPacks[] = {
        {"bt1", BillId::HalloweenGift1}, {"bt2", BillId::HalloweenGift2}, {"bt4", BillId::HalloweenGift3}};
    showOncePacks(this, kPacks, SingletonT<GameData>::getInstance()->halloweenGift);
}

}  // namespace zelmo
