/*
 * Counts failed lookups by name in one shared table guarded by a mutex. A miss is first checked
 * against the declared exceptions, then it either raises the count of a known entry or appends a
 * new one, and only a new one reaches the listener. The map stores positions in the vector, so
 * finding goes by name while the vector keeps the order of first misses. Readers get copies made
 * under the lock.
 */
#include "engine/base/LookupMisses.h"

#include <mutex>
#include <utility>

namespace eng {

namespace {

using Key = std::pair<LookupMisses::Kind, std::string>;

// Ordered by kind, then name; a string_view finds a key without building a string.
struct KeyLess {
    using is_transparent = void;
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
        if (a.first != b.first) return a.first < b.first;
        return std::string_view(a.second) < std::string_view(b.second);
    }
};

struct State {
    std::mutex mutex;
    // The positions stay valid because misses only grows, until clear empties both together.
    std::map<Key, size_t, KeyLess> index;  // into misses
    std::vector<LookupMisses::Miss> misses;
    std::map<Key, std::string, KeyLess> expected;
    LookupMisses::Listener listener;
    int total = 0;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

const char* LookupMisses::kindName(Kind kind) {
    switch (kind) {
        case Kind::Control:
            return "control";
        case Kind::Image:
            return "image";
        case Kind::Tutorial:
            return "tutorial";
        case Kind::Script:
            return "script";
        case Kind::Row:
            return "row";
    }
    return "?";
}

void LookupMisses::record(Kind kind, std::string_view name) {
    State& s = state();
    Listener listener;
    Miss first;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        const std::pair<Kind, std::string_view> key{kind, name};
        // A declared miss leaves before the total is raised, so it shows in neither count.
        if (s.expected.find(key) != s.expected.end()) return;
        ++s.total;
        if (auto it = s.index.find(key); it != s.index.end()) {
            ++s.misses[it->second].count;
            return;
        }
        // The size before the push is the new entry's position: with two misses held, the third is
        // filed under 2.
        s.index.emplace(Key{kind, std::string(name)}, s.misses.size());
        s.misses.push_back({kind, std::string(name), 1});
        first = s.misses.back();
        listener = s.listener;
    }
    // Called with the lock released, on a copy, so a listener may call back into this class
    // without deadlocking on the mutex.
    if (listener) listener(first);
}

void LookupMisses::record(Kind kind, std::string_view scope, std::string_view name) {
    // Built in a buffer that keeps its capacity, so a repeated miss allocates nothing.
    thread_local std::string joined;
    joined.assign(scope);
    joined += '/';
    joined += name;
    record(kind, joined);
}

// Declaring a name again replaces its reason. Misses counted before the declaration stay counted.
void LookupMisses::expect(Kind kind, std::string name, std::string reason) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.expected[Key{kind, std::move(name)}] = std::move(reason);
}

bool LookupMisses::isExpected(Kind kind, std::string_view name) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.expected.find(std::pair<Kind, std::string_view>{kind, name}) != s.expected.end();
}

std::vector<std::pair<LookupMisses::Miss, std::string>> LookupMisses::expected() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    std::vector<std::pair<Miss, std::string>> out;
    for (const auto& [key, reason] : s.expected) out.push_back({Miss{key.first, key.second, 0}, reason});
    return out;
}

std::vector<LookupMisses::Miss> LookupMisses::misses() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.misses;
}

int LookupMisses::total() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.total;
}

void LookupMisses::setListener(Listener listener) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.listener = std::move(listener);
}

// The listener stays set, and a name seen before counts as new again and is reported once more.
void LookupMisses::clear() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.index.clear();
    s.misses.clear();
    s.total = 0;
}

}  // namespace eng
