#include "forms/hangar/FormUpgrade.h"

#include <utility>

#include "forms/PlayerHeader.h"

namespace zelmo {

FormUpgrade::FormUpgrade(CustomControlCreateFuncParameters&& params) {
    initWith(std::move(params));
    initUIInfo();
}

void FormUpgrade::initUIInfo() {
    PlayerHeader::Config config;
    config.nameLabel = "tb44";
    config.avatar = "or39";
    config.jewelLabel = "tb1";
    config.coinLabel = "tb2";
    config.storeButtons = {{"bt1", 0}, {"bt2", 1}, {"bt3", 2}};
    config.requireAll = true;
    PlayerHeader header(this, std::move(config));
    header.fill();
    header.bindStoreButtons();
}

}  // namespace zelmo
