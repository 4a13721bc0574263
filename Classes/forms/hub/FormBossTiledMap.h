#pragma once
// The form of layout "boss".
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormBossTiledMap : public CreateSimpleT<FormBossTiledMap, UICustomBase> {
public:
    explicit FormBossTiledMap(CustomControlCreateFuncParameters&& params);
};

}  // namespace zelmo
