#include "forms/store/FormBuyShip.h"

#include <utility>

#include "data/GameData.h"
#include "zelmoCore/SingletonT.h"

namespace zelmo {

FormBuyShip::FormBuyShip(CustomControlCreateFuncParameters&& params) {
    initWith(std::move(params));
    // The offer after a trial run is made once.
    SingletonT<GameData>::getInstance()->trialPlayed = false;
}

}  // namespace zelmo
