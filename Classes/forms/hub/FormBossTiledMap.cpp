#include "forms/hub/FormBossTiledMap.h"

#include <utility>

namespace zelmo {

FormBossTiledMap::FormBossTiledMap(CustomControlCreateFuncParameters&& params) { initWith(std::move(params)); }

}  // namespace zelmo
