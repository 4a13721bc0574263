#pragma once
// One collection of the collision registry: unique members, walked in the order in which they
// were registered (never in address order, so the same run gives the same hits). Each member
// keeps its slot in a dense array; a removal leaves a hole that a later compaction closes (the
// owner's, between walks, or before the array grows), and an index by address finds a member's slot. Once the
// arrays have grown to the battle's size, registering and removing allocate nothing.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/PointerIndex.h"

namespace zelmo {

template <typename T>
class RegistryList {
public:
    // False when already a member.
    bool insert(T* item) {
        if (!item || index_.find(item)) return false;
        // Close the holes before growing, so churn at a steady size never reallocates.
        if (items_.size() == items_.capacity() && live_ < items_.size()) compact();
        index_.at(item) = static_cast<uint32_t>(items_.size());
        items_.push_back(item);
        ++live_;
        return true;
    }

    // False when not a member. The hole stays until compactIfSparse or a growing insert.
    bool erase(T* item) {
        uint32_t pos = 0;
        if (live_ == 0 || !index_.erase(item, pos)) return false;
        items_[pos] = nullptr;
        --live_;
        return true;
    }

    // Closes the holes once they are more than the members, so walks stay short after a clear.
    // Not while the members are being walked.
    void compactIfSparse() {
        if (items_.size() >= 64 && live_ * 2 < items_.size()) compact();
    }

    bool contains(const T* item) const { return index_.find(item) != nullptr; }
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
    void compact() {
        uint32_t out = 0;
        for (T* item : items_) {
            if (!item) continue;
            *index_.find(item) = out;
            items_[out++] = item;
        }
        items_.resize(out);
    }

    std::vector<T*> items_;  // registration order; null where a member left
    eng::PointerIndex<uint32_t> index_;
    size_t live_ = 0;
};

}  // namespace zelmo
