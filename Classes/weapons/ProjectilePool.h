#pragma once
// What the bullet and missile pools add to the object pool: a factory that the loader sets and
// the binding of every new projectile to the battle clock, so pooled projectiles pause with the
// battle. The factory answers an auto-released object (or null); the pool takes its reference.
#include <functional>

#include "common/GameManager.h"
#include "weapons/ObjectPool.h"

namespace zelmo {

template <typename T>
class ProjectilePool {
public:
    using Factory = std::function<T*()>;

    void setFactory(Factory factory) { factory_ = std::move(factory); }

    void preCreate(int count) {
        if (!factory_) return;
        for (int i = 0; i < count; ++i) pool_.addFree(make());
    }

    T* take() {
        return pool_.take([this] { return make(); });
    }

    // False when the object is not in use here (a second or foreign return).
    bool recover(T* obj, bool detachFromBatch) {
        if (!pool_.recover(obj)) return false;
        // Leaving its batch node has mostly unlinked it already.
        if (detachFromBatch && obj->getBatchNode()) obj->setBatchNode(nullptr);
        return true;
    }

    void forceRecoverAll() {
        pool_.recoverAll();
        pool_.forEachFree([](T* obj) { obj->setBatchNode(nullptr); });
    }

    size_t freeCount() const { return pool_.freeCount(); }
    size_t inUseCount() const { return pool_.inUseCount(); }

private:
    T* make() {
        if (!factory_) return nullptr;
        T* obj = factory_();
        if (obj) SingletonT<GameManager>::getInstance()->registerNodeUseCustomSchedulerAndActionManager(obj);
        return obj;
    }

    Factory factory_;
    ObjectPool<T> pool_;
};

}  // namespace zelmo
