#include "forms/store/FormShop.h"

#include <utility>

#include "forms/PlayerHeader.h"

namespace zelmo {

FormShop::FormShop(CustomControlCreateFuncParameters&& params) {
    initWith(std::move(params));
    initUIStatus();
}

void FormShop::initUIStatus() {
    PlayerHeader header(this, PlayerHeader::boxWheelStore({}));
    header.fill();
    header.bindStoreButtons();
}

}  // namespace zelmo
