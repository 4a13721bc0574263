#pragma once
// The plane trial offer "shiyong", opened by the story level panel once the day's counted
// defeats reach 4: one free run of the level with the first of planes 8, 9 and 10 the player
// does not own. Accepting starts the level at once with that plane, spending no pass and
// reporting no level start.
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormUsePlane : public CreateSimpleT<FormUsePlane, UICustomBase> {
public:
    explicit FormUsePlane(CustomControlCreateFuncParameters&& params);
    ~FormUsePlane() override;

    void initUiStatus();
    // The plane offered: the first of 8, 9 and 10 not owned; 8 when all are.
    static int offeredPlane();

private:
    static void trialStart(int plane);
};

}  // namespace zelmo
