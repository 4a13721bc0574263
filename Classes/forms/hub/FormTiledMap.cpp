#include "forms/hub/FormTiledMap.h"

#include <utility>

namespace zelmo {

FormTiledMap::FormTiledMap(CustomControlCreateFuncParameters&& params) { initWith(std::move(params)); }

}  // namespace zelmo
