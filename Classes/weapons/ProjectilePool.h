#pragma once
// The free list and in-use set shared by the bullet and missile pools. The pool owns one
// reference to every object it knows (the factory hands it over) and gives them back when the
// pool goes, so nothing pooled outlives the run unseen.
#include <functional>
#include <set>
#include <vector>

#include "engine/scene/Sprite.h"
#include "common/GameManager.h"

namespace zelmo {

template <typename T>
class ProjectilePool {
public:
    using Factory = std::function<T*()>;

    ~ProjectilePool() {
        for (T* obj : inUse_) obj->release();
        for (T* obj : free_) obj->release();
    }

    void setFactory(Factory factory) { factory_ = std::move(factory); }
    bool hasFactory() const { return static_cast<bool>(factory_); }

    void preCreate(int count) {
        if (!factory_ || count <= 0) return;
        for (int i = 0; i < count; ++i) {
            if (T* obj = make()) free_.push_back(obj);
        }
    }

    T* take() {
        T* obj = nullptr;
        if (!free_.empty()) {
            obj = free_.back();
            free_.pop_back();
        } else {
            obj = make();
        }
        if (obj) inUse_.insert(obj);
        return obj;
    }

    // False when the object was not handed out by this pool.
    bool recover(T* obj, bool detachFromBatch) {
        if (!obj || inUse_.erase(obj) == 0) return false;
        if (detachFromBatch) obj->setBatchNode(nullptr);
        free_.push_back(obj);
        return true;
    }

    void forceRecoverAll() {
        for (T* obj : inUse_) free_.push_back(obj);
        for (T* obj : free_) obj->setBatchNode(nullptr);
        inUse_.clear();
    }

    size_t freeCount() const { return free_.size(); }
    size_t inUseCount() const { return inUse_.size(); }
    const std::vector<T*>& freeList() const { return free_; }

private:
    T* make() {
        if (!factory_) return nullptr;
        T* obj = factory_();
        if (obj) SingletonT<GameManager>::getInstance()->registerNodeUseCustomSchedulerAndActionManager(obj);
        return obj;
    }

    Factory factory_;
    std::vector<T*> free_;
    std::set<T*> inUse_;
};

}  // namespace zelmo
