#include "shell/BillGrant.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"

namespace zelmo {

namespace {
BillGrant::Granter& granter() {
    static BillGrant::Granter g;
    return g;
}
BillGrant::Settler& settler() {
    static BillGrant::Settler s;
    return s;
}
}  // namespace

void BillGrant::install(Granter g, Settler s) {
    granter() = std::move(g);
    settler() = std::move(s);
}

bool BillGrant::settle(int result, int billId) {
    const Settler s = settler();
    return !s || s(result, billId);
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
