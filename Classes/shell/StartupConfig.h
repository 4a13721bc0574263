#pragma once
// The screen shape chosen at start-up: layouts shift their positions on tall screens.
#include "zelmoCore/SingletonT.h"

class StartupConfig {
public:
    enum ResolutonType : int {
        Standard = 0,
        // Nothing stores 1 or 3; they stay for layouts that test for them.
        Type1 = 1,
        // Height at least twice the width.
        Tall = 2,
        Type3 = 3,
    };

    // Type 2 when the view's frame height / width is at least 2.0, else 0.
    void init();
    void setResolutionType(int type) { resolutionType_ = type; }
    int getResolutionType() const { return resolutionType_; }

    // The rule itself, for a frame of the given size.
    static int typeForFrame(float width, float height);

private:
    int resolutionType_ = Standard;
};
