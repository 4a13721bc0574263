#pragma once
// The one pool behind the bullet, missile, particle and sprite pools: a free list used last in,
// first out, and the objects handed out, each in its own slot. The pool holds one reference to
// every object it knows: it takes it when an object first arrives (from the maker) and gives it
// back when it forgets the object (clear, destruction). A warm take or return allocates nothing:
// every array has room for all known objects, and a returned object is found through an index
// by address, not by a node-based set.
#include <cstdint>
#include <vector>

#include "engine/base/PointerIndex.h"

namespace zelmo {

template <typename T>
class ObjectPool {
public:
    ObjectPool() = default;
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;
    ~ObjectPool() { clear(); }

    // Adds a newly made object to the free list, taking the pool's reference. False for null
    // or an object the pool already knows.
    bool addFree(T* obj) {
        if (!obj || find(obj) != kNone) return false;
        free_.push_back(adopt(obj));
        return true;
    }

    // Pops the last free object, or when none is free adopts what make() answers (an object
    // the pool does not hold yet, or null). Null when there is nothing to hand out.
    template <typename Make>
    T* take(Make&& make) {
        uint32_t slot = kNone;
        if (!free_.empty()) {
            slot = free_.back();
            free_.pop_back();
        } else {
            T* made = make();
            if (!made || find(made) != kNone) return nullptr;
            slot = adopt(made);
        }
        slots_[slot].inUseAt = static_cast<int32_t>(inUse_.size());
        inUse_.push_back(slot);
        return slots_[slot].obj;
    }

    // Puts an object handed out by this pool back on the free list. False (and nothing done)
    // for an object that is free already or that the pool never handed out.
    bool recover(T* obj) {
        const uint32_t slot = find(obj);
        if (slot == kNone || slots_[slot].inUseAt < 0) return false;
        const auto at = static_cast<uint32_t>(slots_[slot].inUseAt);
        const uint32_t last = inUse_.back();
        inUse_[at] = last;
        slots_[last].inUseAt = static_cast<int32_t>(at);
        inUse_.pop_back();
        slots_[slot].inUseAt = -1;
        free_.push_back(slot);
        return true;
    }

    // Every object in use goes back on the free list, in the order in which the in-use list
    // holds them.
    void recoverAll() {
        for (uint32_t slot : inUse_) {
            slots_[slot].inUseAt = -1;
            free_.push_back(slot);
        }
        inUse_.clear();
    }

    // Forgets every object and gives back the pool's reference to each.
    void clear() {
        std::vector<Slot> gone;
        gone.swap(slots_);
        free_.clear();
        inUse_.clear();
        byAddress_.clear();
        for (const Slot& s : gone) {
            // No longer held here (a bullet then keeps itself alive through its frame again).
            if constexpr (requires { s.obj->setPoolSlotHint(kNone); }) s.obj->setPoolSlotHint(kNone);
            s.obj->release();
        }
    }

    template <typename Fn>
    void forEachFree(Fn&& fn) const {
        for (uint32_t slot : free_) fn(slots_[slot].obj);
    }

    bool isInUse(const T* obj) const {
        const uint32_t slot = find(obj);
        return slot != kNone && slots_[slot].inUseAt >= 0;
    }
    size_t freeCount() const { return free_.size(); }
    size_t inUseCount() const { return inUse_.size(); }
    size_t size() const { return slots_.size(); }

private:
    static constexpr uint32_t kNone = UINT32_MAX;

    struct Slot {
        T* obj;
        int32_t inUseAt;  // position in inUse_, -1 while free
    };

    uint32_t adopt(T* obj) {
        obj->retain();
        const auto slot = static_cast<uint32_t>(slots_.size());
        slots_.push_back(Slot{obj, -1});
        byAddress_.at(obj) = slot;
        if constexpr (requires { obj->setPoolSlotHint(slot); }) obj->setPoolSlotHint(slot);
        // Room for every known object, so later takes and returns never grow these.
        free_.reserve(slots_.capacity());
        inUse_.reserve(slots_.capacity());
        return slot;
    }

    uint32_t find(const T* obj) const {
        // An object that keeps its slot (a bullet) is found without the index: a bomb returns
        // thousands, and the index lies all over memory.
        if constexpr (requires { obj->poolSlotHint(); }) {
            if (!obj) return kNone;
            const uint32_t hint = obj->poolSlotHint();
            if (hint < slots_.size() && slots_[hint].obj == obj) return hint;
        }
        const uint32_t* slot = byAddress_.find(obj);
        return slot ? *slot : kNone;
    }

    std::vector<Slot> slots_;                // in order of arrival
    eng::PointerIndex<uint32_t> byAddress_;  // lookup only; never walked
    std::vector<uint32_t> free_;
    std::vector<uint32_t> inUse_;
};

}  // namespace zelmo
