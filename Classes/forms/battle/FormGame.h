#pragma once
// The form of layout "battle".
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormGame : public CreateSimpleT<FormGame, UICustomBase> {
public:
    explicit FormGame(CustomControlCreateFuncParameters&& params);

    void update(float dt) override;

    // Frames since the form was built (+1 per update); the return from the background only
    // pauses a battle once it is at least 61.
    int frameCount = 0;
};

}  // namespace zelmo
