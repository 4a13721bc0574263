#pragma once
// The remote switches that the platform side's remote configuration sets at start-up (loader
// step 7); until then the initial values hold, afterwards nothing reads them again.
#include "zelmoCore/SingletonT.h"

class abManager {
public:
    static abManager* getInstance() { return SingletonT<abManager>::getInstance(); }

    // Reads both switches; a platform side without the method gives false and 0.
    void load();

    // "show_normalAD": the result screens may show a full-screen ad.
    bool showNormalAD = true;
    // "level_starttype": non-zero takes story waves from the level's alternative wave list.
    int levelStartType = 0;
};
