#pragma once
// The form of layout "stage".
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormTiledMap : public CreateSimpleT<FormTiledMap, UICustomBase> {
public:
    explicit FormTiledMap(CustomControlCreateFuncParameters&& params);
};

}  // namespace zelmo
