#include "forms/rewards/FormBox.h"

#include <utility>

#include "forms/PlayerHeader.h"

namespace zelmo {

FormBox::FormBox(CustomControlCreateFuncParameters&& params) {
    initWith(std::move(params));
    initHeader();
}

void FormBox::initHeader() {
    PlayerHeader header(this, PlayerHeader::boxWheelStore({{"bt1", 0}, {"bt2", 1}}, "box"));
    header.fill();
    header.bindStoreButtons();
}

}  // namespace zelmo
