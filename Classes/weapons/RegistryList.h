#pragma once
// One collection of the collision registry: unique members, walked in the order in which they
// were registered (never in address order, so the same run gives the same hits). Each member
// keeps its slot in a dense array; a removal leaves a hole that a later compaction closes (the
// owner's, between walks, or before the array grows), and an index by address (or the member
// itself) tells a member's slot. Once the
// arrays have grown to the battle's size, registering and removing allocate nothing.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/PointerIndex.h"

namespace zelmo {

// Where a list keeps its members' slots: kIndexed lists find members through an index by address;
// a list with a hook number keeps each member's slot in the member itself (registrySlot(Hook)),
// so finding one reads the member instead of a table all over memory. The hook is part of the
// type, so a removal (a bomb makes thousands) tests nothing but the member's slot. A hooked list
// reads its members: only live objects may be asked for.
constexpr int kIndexed = -1;

template <typename T, int Hook = kIndexed>
class RegistryList {
public:
    static constexpr uint32_t kNoSlot = UINT32_MAX;
    static constexpr bool kHooked = Hook != kIndexed;
    static_assert(
        !kHooked || requires(T * t) { t->setRegistrySlot(Hook, 0u); },
        "a hooked list needs members that keep their slots");

    // False when already a member.
    bool insert(T* item) {
        if (!item || slotOf(item) != kNoSlot) return false;
        // Close the holes before growing, so churn at a steady size never reallocates.
        if (items_.size() == items_.capacity() && live_ < items_.size()) compact();
        setSlot(item, static_cast<uint32_t>(items_.size()));
        items_.push_back(item);
        ++live_;
        return true;
    }

    // False when not a member. The hole stays until compactIfSparse or a growing insert.
    bool erase(T* item) {
        // A hooked member's slot is checked once, by eraseAt (kNoSlot is past every end).
        if constexpr (kHooked) return eraseAt(item, item ? item->registrySlot(Hook) : kNoSlot);
        uint32_t pos = kNoSlot;
        if (live_ == 0 || !index_.erase(item, pos)) return false;
        items_[pos] = nullptr;
        --live_;
        return true;
    }

    // The slot where a member is now (kNoSlot for none); with it, eraseAt removes the member
    // later without reading it, valid until the next insert or compaction.
    uint32_t slotOf(const T* item) const {
        if (!item) return kNoSlot;
        if constexpr (kHooked) {
            const uint32_t pos = item->registrySlot(Hook);
            return pos < items_.size() && items_[pos] == item ? pos : kNoSlot;
        } else {
            const uint32_t* pos = index_.find(item);
            return pos ? *pos : kNoSlot;
        }
    }
    bool eraseAt(const T* item, uint32_t pos) {
        if (pos >= items_.size() || items_[pos] != item) return false;
        if constexpr (!kHooked) index_.erase(item);
        items_[pos] = nullptr;
        --live_;
        return true;
    }

    // Closes the holes once they are more than the members, so walks stay short after a clear.
    // Not while the members are being walked.
    void compactIfSparse() {
        if (items_.size() >= 64 && live_ * 2 < items_.size()) compact();
    }

    bool contains(const T* item) const { return slotOf(item) != kNoSlot; }
    // The same without reading the object, which may be gone: a walk, for checks.
    bool holds(const T* item) const {
        if constexpr (!kHooked) return contains(item);
        if (!item) return false;
        for (const T* member : items_)
            if (member == item) return true;
        return false;
    }
    // Room for `count` members, so registering that many allocates nothing.
    void reserve(size_t count) {
        items_.reserve(count);
        if constexpr (!kHooked) index_.reserve(count);
    }

    bool empty() const { return live_ == 0; }
    size_t size() const { return live_; }

    void clear() {
        items_.clear();
        index_.clear();
        live_ = 0;
    }

    // Members in registration order. Members registered during the walk are not visited;
    // members removed during it are skipped.
    template <typename Fn>
    void forEach(Fn&& fn) const {
        const size_t end = items_.size();
        for (size_t i = 0; i < end && i < items_.size(); ++i) {
            // Members live all over the heap; fetch a few ahead while this one is handled.
            if (i + 4 < items_.size()) __builtin_prefetch(items_[i + 4]);
            if (T* item = items_[i]) fn(item);
        }
    }

    // Appends the members, in order, to out (whose capacity is kept between uses).
    void copyTo(std::vector<T*>& out) const {
        out.clear();
        forEach([&out](T* item) { out.push_back(item); });
    }

private:
    void setSlot(T* item, uint32_t pos) {
        if constexpr (kHooked)
            item->setRegistrySlot(Hook, pos);
        else
            index_.at(item) = pos;
    }

    void compact() {
        if (live_ == 0) {  // after a clear: nothing to renumber (stale slots read as "not a member")
            items_.clear();
            return;
        }
        uint32_t out = 0;
        for (T* item : items_) {
            if (!item) continue;
            setSlot(item, out);
            items_[out++] = item;
        }
        items_.resize(out);
    }

    std::vector<T*> items_;              // registration order; null where a member left
    eng::PointerIndex<uint32_t> index_;  // only for kIndexed
    size_t live_ = 0;
};

}  // namespace zelmo
