#pragma once
// One collection of the collision registry: unique members, walked in the order in which they
// were registered (never in address order, so the same run gives the same hits). Each member
// keeps its slot in a dense array; a removal leaves a hole that a later compaction closes, and a
// small open-addressing index finds a member's slot. Once the arrays have grown to the battle's
// size, registering and removing allocate nothing.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zelmo {

template <typename T>
class RegistryList {
public:
    // False when already a member.
    bool insert(T* item) {
        if (!item || find(item) != kNone) return false;
        if ((live_ + 1) * 2 > index_.size()) rehash(index_.empty() ? 64 : index_.size() * 2);
        // Close the holes before growing, so churn at a steady size never reallocates.
        if (items_.size() == items_.capacity() && live_ < items_.size()) compact();
        place(item, static_cast<uint32_t>(items_.size()));
        items_.push_back(item);
        ++live_;
        return true;
    }

    // False when not a member.
    bool erase(T* item) {
        const size_t at = findIndexSlot(item);
        if (at == kNoSlot) return false;
        items_[index_[at].pos] = nullptr;
        unplace(at);
        --live_;
        if (items_.size() >= 64 && live_ * 2 < items_.size()) compact();
        return true;
    }

    bool contains(const T* item) const { return find(item) != kNone; }
    bool empty() const { return live_ == 0; }
    size_t size() const { return live_; }

    void clear() {
        items_.clear();
        for (Entry& e : index_) e = Entry{};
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
    static constexpr uint32_t kNone = UINT32_MAX;
    static constexpr size_t kNoSlot = SIZE_MAX;

    struct Entry {
        const T* key = nullptr;
        uint32_t pos = 0;
    };

    size_t home(const T* key) const {
        auto h = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key));
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdULL;
        h ^= h >> 33;
        return static_cast<size_t>(h) & (index_.size() - 1);
    }

    size_t findIndexSlot(const T* key) const {
        if (!key || index_.empty()) return kNoSlot;
        for (size_t i = home(key);; i = (i + 1) & (index_.size() - 1)) {
            if (index_[i].key == key) return i;
            if (!index_[i].key) return kNoSlot;
        }
    }

    uint32_t find(const T* key) const {
        const size_t at = findIndexSlot(key);
        return at == kNoSlot ? kNone : index_[at].pos;
    }

    void place(const T* key, uint32_t pos) {
        size_t i = home(key);
        while (index_[i].key) i = (i + 1) & (index_.size() - 1);
        index_[i] = Entry{key, pos};
    }

    // Backward-shift deletion keeps every probe chain unbroken without tombstones.
    void unplace(size_t hole) {
        const size_t mask = index_.size() - 1;
        index_[hole] = Entry{};
        for (size_t i = (hole + 1) & mask; index_[i].key; i = (i + 1) & mask) {
            const size_t want = home(index_[i].key);
            const bool movable = hole <= i ? (want <= hole || want > i) : (want <= hole && want > i);
            if (movable) {
                index_[hole] = index_[i];
                index_[i] = Entry{};
                hole = i;
            }
        }
    }

    void rehash(size_t capacity) {
        index_.assign(capacity, Entry{});
        for (uint32_t pos = 0; pos < items_.size(); ++pos)
            if (items_[pos]) place(items_[pos], pos);
    }

    void compact() {
        size_t out = 0;
        for (T* item : items_)
            if (item) items_[out++] = item;
        items_.resize(out);
        rehash(index_.size());
    }

    std::vector<T*> items_;  // registration order; null where a member left
    std::vector<Entry> index_;
    size_t live_ = 0;
};

}  // namespace zelmo
