#include "shell/BillGrant.h"

#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"

namespace zelmo {

namespace {
BillGrant::Granter& granter() {
    static BillGrant::Granter g;
    return g;
}
}  // namespace

void BillGrant::install(Granter g) {
    granter() = std::move(g);
}

bool BillGrant::isInstalled() {
    return static_cast<bool>(granter());
}

float BillGrant::grant(int billId) {
    if (billId < kFirstBill || billId > kLastBill) {
        ENG_LOGW("payment for unknown bill %d grants nothing", billId);
        return 0.f;
    }
    // Copied: a granter may install another while it runs.
    const Granter g = granter();
    if (!g) {
        ENG_LOGE("payment for bill %d completed, but no goods are set up for bills", billId);
        return 0.f;
    }
    // Everything one payment grants lands together, or nothing of it.
    eng::UserDefault::Batch batch;
    return g(billId);
}

}  // namespace zelmo
