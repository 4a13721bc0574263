#include "zelmoCore/SingletonT.h"

#include "engine/base/AutoreleasePool.h"

#include <cstdlib>
#include <mutex>
#include <vector>

namespace {
struct Registry {
    std::vector<std::function<void()>> destroyers;
    ~Registry() {
        // At exit, objects still waiting in the auto-release pool go first, while the
        // singletons their destructors may reach are still alive.
        for (int round = 0; round < 16 && eng::AutoreleasePool::current().size() > 0; ++round)
            eng::AutoreleasePool::current().clear();
        destroyAll();
    }
    void destroyAll() {
        // A destroyer may itself reach for a singleton; take the list first.
        while (!destroyers.empty()) {
            auto d = std::move(destroyers.back());
            destroyers.pop_back();
            d();
        }
    }
};
Registry& registry() {
    static Registry r;
    return r;
}
}  // namespace

namespace zelmo_detail {
void registerSingletonDestroyer(std::function<void()> destroyer) {
    registry().destroyers.push_back(std::move(destroyer));
}
}  // namespace zelmo_detail

void destroyAllSingletons() { registry().destroyAll(); }
