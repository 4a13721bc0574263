#include "forms/store/FormSuperGiftPackage.h"

#include <utility>

#include "data/GameData.h"
#include "forms/FormSupport.h"
#include "forms/store/BillId.h"
#include "forms/store/Purchases.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ui/UIAniBox.h"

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
    const GameData* data = SingletonT<GameData>::getInstance();
    const std::pair<const char*, BillId> packs[] = {{"bt1", BillId::SuperGiftSmall}, {"bt3", BillId::SuperGiftBig}};
    for (size_t pack = 0; pack < 2; ++pack) {
        auto* button = findChildByName<UIAniBox>("", packs[pack].first);
        if (!button) continue;
        if (data->superGift.test(pack)) {
            button->setEnableUserTouch(false);
            button->setAnimationIDByEditorAniID(1, 0);
        }
        const BillId bill = packs[pack].second;
        button->setTouchEndCallback([this, bill](UIBase*) {
            forms::postWhileOpen<FormSuperGiftPackage>(this, [bill](FormSuperGiftPackage*) { Purchases::request(bill); });
        });
    }
}

}  // namespace zelmo
