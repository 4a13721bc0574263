#include "forms/rewards/FormLottery.h"

#include <utility>

#include "forms/PlayerHeader.h"

namespace zelmo {

FormLottery::FormLottery(CustomControlCreateFuncParameters&& params) {
    initWith(std::move(params));
    initInfoUI();
}

void FormLottery::initInfoUI() {
    PlayerHeader header(this, PlayerHeader::boxWheelStore({{"bt1", 0}, {"bt2", 1}}));
    header.fill();
    header.bindStoreButtons();
}

}  // namespace zelmo
