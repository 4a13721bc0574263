#pragma once
// The saved state's value encodings, and the entry types of its one key table
// (data/SavedKeys.h). An entry ties a store key, or a family of numbered keys, to the field that
// holds its value, with the value's kind, its default and, for counts, where an add stops.
// Loading and writing go through the entry, so no key string is written anywhere else.
#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/CappedSum.h"
#include "engine/platform/UserDefault.h"

// Value encodings (see "Saved state" in docs/FORMATS.md).
namespace saved {

// Times are kept as 64-bit seconds and saved as the low 32 bits printed with "%d".
std::string timeToText(int64_t seconds);
// Decimal text to integer: optional blanks and sign, then digits; anything else ends the number.
int64_t timeFromText(const std::string& text);
// now - then with both cut to 32 bits, so the difference survives the 2^31 wrap.
int elapsed32(int64_t now, int64_t then);

// Flag sets are N characters '0'/'1', highest bit first (the last character is bit 0).
template <std::size_t N>
std::string flagsToText(const std::bitset<N>& flags) {
    return flags.to_string('0', '1');
}
// The first min(L, N) characters give bits min(L, N)-1 down to 0; higher bits stay 0, so a short
// default such as "0" reads as the empty set. Any character but '1' reads as 0.
template <std::size_t N>
std::bitset<N> flagsFromText(const std::string& text) {
    std::bitset<N> flags;
    const std::size_t n = text.size() < N ? text.size() : N;
    for (std::size_t i = 0; i < n; ++i) {
        if (text[i] == '1') flags.set(n - 1 - i);
    }
    return flags;
}

// Lists are items each preceded by ","; split at every "," keeping empty pieces, the piece after
// the last separator always counts ("" gives one empty piece).
std::vector<std::string> splitList(const std::string& text);

// "%s%d" and "%s%d%d" keys of the numbered key families.
std::string key1(const char* prefix, int a);
std::string key2(const char* prefix, int a, int b);

// ---- Kinds ----

// The kinds of the key tables in docs/FORMATS.md. A list is text to the store.
enum class Kind { Int, Bool, Real, Time, Text, List, Flags };

// How a field type is read and written; `holds` says which table kinds it may carry.
template <class T>
struct Codec;

template <>
struct Codec<int> {
    using Default = int;
    static constexpr bool holds(Kind k) { return k == Kind::Int; }
    static int read(eng::UserDefault& s, std::string_view key, int def) {
        return s.getIntegerForKey(key, def);
    }
    static void write(eng::UserDefault& s, std::string_view key, int v) { s.setIntegerForKey(key, v); }
};

template <>
struct Codec<bool> {
    using Default = bool;
    static constexpr bool holds(Kind k) { return k == Kind::Bool; }
    static bool read(eng::UserDefault& s, std::string_view key, bool def) {
        return s.getBoolForKey(key, def);
    }
    static void write(eng::UserDefault& s, std::string_view key, bool v) { s.setBoolForKey(key, v); }
};

template <>
struct Codec<float> {
    using Default = float;
    static constexpr bool holds(Kind k) { return k == Kind::Real; }
    static float read(eng::UserDefault& s, std::string_view key, float def) {
        return s.getFloatForKey(key, def);
    }
    static void write(eng::UserDefault& s, std::string_view key, float v) { s.setFloatForKey(key, v); }
};

template <>
struct Codec<int64_t> {
    using Default = int64_t;
    static constexpr bool holds(Kind k) { return k == Kind::Time; }
    static int64_t read(eng::UserDefault& s, std::string_view key, int64_t def) {
        return timeFromText(s.getStringForKey(key, timeToText(def)));
    }
    static void write(eng::UserDefault& s, std::string_view key, int64_t v) {
        s.setStringForKey(key, timeToText(v));
    }
};

template <>
struct Codec<std::string> {
    using Default = const char*;
    static constexpr bool holds(Kind k) { return k == Kind::Text || k == Kind::List; }
    static std::string read(eng::UserDefault& s, std::string_view key, const char* def) {
        return s.getStringForKey(key, def);
    }
    static void write(eng::UserDefault& s, std::string_view key, const std::string& v) {
        s.setStringForKey(key, v);
    }
};

template <std::size_t N>
struct Codec<std::bitset<N>> {
    using Default = const char*;
    static constexpr bool holds(Kind k) { return k == Kind::Flags; }
    static std::bitset<N> read(eng::UserDefault& s, std::string_view key, const char* def) {
        return flagsFromText<N>(s.getStringForKey(key, def));
    }
    static void write(eng::UserDefault& s, std::string_view key, const std::bitset<N>& v) {
        s.setStringForKey(key, flagsToText(v));
    }
};

// Where an add stops: every saved count at the ends of the int range, an amount held that
// cannot go below nothing at 0 as well.
struct Clamp {
    int lo = std::numeric_limits<int>::min();
    int hi = std::numeric_limits<int>::max();
    int add(int value, int64_t amount) const {
        const int sum = addCapped(value, amount);
        return sum < lo ? lo : sum > hi ? hi : sum;
    }
};
inline constexpr Clamp kNotNegative{0, std::numeric_limits<int>::max()};

// ---- Entries ----
// Every entry that the loader walks answers size() (its number of keys), keyAt(i) and at(owner,
// i) (the value of key i); one element of it is named by entry(indices...).

template <class E>
struct Slot {
    using Value = typename E::Value;
    const E& entry;
    std::size_t index;
};

template <class E>
Slot<E> slotOf(const E& entry) {
    return {entry, 0};
}
template <class E>
Slot<E> slotOf(const Slot<E>& slot) {
    return slot;
}

// One key, one field.
template <class Owner, class T>
struct Field {
    using Value = T;
    const char* key;
    T Owner::*member;
    typename Codec<T>::Default def;
    Clamp clamp{};

    static constexpr std::size_t size() { return 1; }
    std::string_view keyAt(std::size_t) const { return key; }
    template <class O>
    auto& at(O& owner, std::size_t) const {
        return owner.*member;
    }
};

// The keys of a numbered family: a prefix followed by the element's number, or one listed key
// per element.
struct KeyName {
    const char* prefix = nullptr;
    const char* const* names = nullptr;
    constexpr KeyName(const char* p) : prefix(p) {}
    template <std::size_t N>
    constexpr KeyName(const std::array<const char*, N>& list) : names(list.data()) {}
};

// Element i of an array field under prefix + i (or under the i-th listed key).
template <class Owner, class T, std::size_t N>
struct Numbered {
    using Value = T;
    KeyName key;
    std::array<T, N> Owner::*member;
    typename Codec<T>::Default def;
    Clamp clamp{};

    static constexpr std::size_t size() { return N; }
    std::string keyAt(std::size_t i) const {
        return key.names ? std::string(key.names[i]) : key1(key.prefix, static_cast<int>(i));
    }
    template <class O>
    auto& at(O& owner, std::size_t i) const {
        return (owner.*member)[i];
    }
    Slot<Numbered> operator()(int i) const { return {*this, static_cast<std::size_t>(i)}; }
};

// Element [a][b] of a table field under prefix + a + b.
template <class Owner, class T, std::size_t N, std::size_t M>
struct Numbered2 {
    using Value = T;
    const char* key;
    std::array<std::array<T, M>, N> Owner::*member;
    typename Codec<T>::Default def;
    Clamp clamp{};

    static constexpr std::size_t size() { return N * M; }
    std::string keyAt(std::size_t i) const {
        return key2(key, static_cast<int>(i / M), static_cast<int>(i % M));
    }
    template <class O>
    auto& at(O& owner, std::size_t i) const {
        return (owner.*member)[i / M][i % M];
    }
    Slot<Numbered2> operator()(int a, int b) const {
        return {*this, static_cast<std::size_t>(a) * M + static_cast<std::size_t>(b)};
    }
};

// prefix + a + b keys whose numbers come from the design tables: the owner reads and writes
// them itself through keyOf, so the loader's walk has none.
template <class Owner, class C>
struct Open {
    using Value = int;
    const char* key;
    C Owner::*member;
    int def;

    static constexpr std::size_t size() { return 0; }
    std::string keyOf(int a, int b) const { return key2(key, a, b); }
};

// The entry type of a field: by its type, a plain key, a numbered family or an open one.
template <class Owner, class M>
struct EntryFor {
    using type = Field<Owner, M>;
};
template <class Owner, class T, std::size_t N>
struct EntryFor<Owner, std::array<T, N>> {
    using type = Numbered<Owner, T, N>;
};
template <class Owner, class T, std::size_t N, std::size_t M>
struct EntryFor<Owner, std::array<std::array<T, M>, N>> {
    using type = Numbered2<Owner, T, N, M>;
};
template <class Owner, class T>
struct EntryFor<Owner, std::vector<T>> {
    using type = Open<Owner, std::vector<T>>;
};
template <class Owner, class K, class V, std::size_t N>
struct EntryFor<Owner, std::array<std::unordered_map<K, V>, N>> {
    using type = Open<Owner, std::array<std::unordered_map<K, V>, N>>;
};

// Reads every key of the entry into the owner's field; a missing key reads as the default.
template <class E, class O>
void load(const E& entry, eng::UserDefault& store, O& owner) {
    if constexpr (E::size() != 0) {
        for (std::size_t i = 0; i < E::size(); ++i) {
            entry.at(owner, i) = Codec<typename E::Value>::read(store, entry.keyAt(i), entry.def);
        }
    }
}

// Writes the slot's key with the owner's value; the caller flushes.
template <class E, class O>
void write(const Slot<E>& slot, eng::UserDefault& store, const O& owner) {
    Codec<typename E::Value>::write(store, slot.entry.keyAt(slot.index), slot.entry.at(owner, slot.index));
}

}  // namespace saved
