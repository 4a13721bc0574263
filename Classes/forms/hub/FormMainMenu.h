#pragma once
// The form of layout "Mainmenu".
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormMainMenu : public CreateSimpleT<FormMainMenu, UICustomBase> {
public:
    explicit FormMainMenu(CustomControlCreateFuncParameters&& params);
    ~FormMainMenu() override;

    // The hub form while it is alive, else null.
    static FormMainMenu* getMainForm();
    // A one-off showcase effect emitter in the plane preview; the preview comes with the hub.
    void addEmitterEffect(int emitterIndex, const eng::Vec2& position, bool playerSide, int z, int angleOffset,
                          int ownerId, int attack, float scale);
};

}  // namespace zelmo
