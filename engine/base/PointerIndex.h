#pragma once
// A small open-addressing map from an object's address to a value, for finding an object's
// slot in a dense array in constant time. Only lookups go by address: nothing is ever walked in
// address order. It grows when half full and keeps its room when emptied, so churn at a steady
// size allocates nothing.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

template <typename V>
class PointerIndex {
public:
    // The value of `key`, or null.
    V* find(const void* key) {
        const size_t at = slotOf(key);
        return at == kNoSlot ? nullptr : &entries_[at].value;
    }
    const V* find(const void* key) const { return const_cast<PointerIndex*>(this)->find(key); }

    // The value of `key`, made with `fresh` when absent.
    V& at(const void* key, const V& fresh = V{}) {
        if (V* v = find(key)) return *v;
        if ((size_ + 1) * 2 > entries_.size()) rehash(entries_.empty() ? 64 : entries_.size() * 2);
        return insertNew(key, fresh);
    }
    // The same for an owner that leaves the entries of departed keys in place, with a value that
    // `idle` tells (a found idle entry is as good as a fresh one to it): they are dropped when the
    // table would otherwise grow, so a key that comes back (a pooled object) costs no removal
    // and no insertion. The table still grows when dropping freed less than an eighth of it, so
    // the drops stay constant time per insertion however the live keys and the idle ones mix.
    template <typename Idle>
    V& at(const void* key, Idle&& idle, const V& fresh = V{}) {
        if (V* v = find(key)) return *v;
        if ((size_ + 1) * 2 > entries_.size()) {
            if (!entries_.empty()) dropIdle(idle);
            if ((size_ + 1) * 8 > entries_.size() * 3) rehash(entries_.empty() ? 64 : entries_.size() * 2);
        }
        return insertNew(key, fresh);
    }

    // False when absent.
    bool erase(const void* key) {
        const size_t at = slotOf(key);
        if (at == kNoSlot) return false;
        eraseSlot(at);
        return true;
    }
    // The same, handing the value over first: one probe where find and erase would take two.
    bool erase(const void* key, V& value) {
        const size_t at = slotOf(key);
        if (at == kNoSlot) return false;
        value = entries_[at].value;
        eraseSlot(at);
        return true;
    }

    // Starts fetching the place where `key` would be, for a lookup a little later.
    void prefetch(const void* key) const {
        if (!entries_.empty()) __builtin_prefetch(&entries_[home(key)]);
    }

    // Room for `count` keys, so inserting up to that many allocates nothing.
    void reserve(size_t count) {
        size_t capacity = entries_.empty() ? 64 : entries_.size();
        while (count * 2 > capacity) capacity *= 2;
        if (capacity > entries_.size()) rehash(capacity);
    }

    void clear() {
        for (Entry& e : entries_) e = Entry{};
        size_ = 0;
    }
    size_t size() const { return size_; }

private:
    static constexpr size_t kNoSlot = SIZE_MAX;
    struct Entry {
        const void* key = nullptr;
        V value{};
    };

    size_t home(const void* key) const {
        auto h = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key));
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdULL;
        h ^= h >> 33;
        return static_cast<size_t>(h) & (entries_.size() - 1);
    }
    size_t next(size_t i) const { return (i + 1) & (entries_.size() - 1); }

    size_t slotOf(const void* key) const {
        if (!key || entries_.empty()) return kNoSlot;
        for (size_t i = home(key);; i = next(i)) {
            if (entries_[i].key == key) return i;
            if (!entries_[i].key) return kNoSlot;
        }
    }

    void eraseSlot(size_t hole) {
        // Backward-shift deletion keeps every probe chain unbroken without tombstones.
        entries_[hole] = Entry{};
        for (size_t i = next(hole); entries_[i].key; i = next(i)) {
            const size_t want = home(entries_[i].key);
            const bool movable = hole <= i ? (want <= hole || want > i) : (want <= hole && want > i);
            if (movable) {
                entries_[hole] = entries_[i];
                entries_[i] = Entry{};
                hole = i;
            }
        }
        --size_;
    }

    V& insertNew(const void* key, const V& fresh) {
        size_t i = home(key);
        while (entries_[i].key) i = next(i);
        entries_[i] = Entry{key, fresh};
        ++size_;
        return entries_[i].value;
    }

    template <typename Idle>
    void dropIdle(Idle&& idle) {
        // A removal may shift a later entry into the freed place: look at that place again.
        for (size_t i = 0; i < entries_.size();) {
            if (entries_[i].key && idle(entries_[i].value))
                eraseSlot(i);
            else
                ++i;
        }
    }

    void rehash(size_t capacity) {
        std::vector<Entry> old(capacity);
        old.swap(entries_);
        for (const Entry& e : old) {
            if (!e.key) continue;
            size_t i = home(e.key);
            while (entries_[i].key) i = next(i);
            entries_[i] = e;
        }
    }

    std::vector<Entry> entries_;
    size_t size_ = 0;
};

}  // namespace eng
