#pragma once
// Holds the references handed over by `Ref::autorelease` until `clear`, which the director calls
// once a frame after every update, timer, posted task and scene switch.
#include <vector>

namespace eng {

class Ref;

class AutoreleasePool {
public:
    // The pool that `autorelease` adds to (there is one, for the main thread).
    static AutoreleasePool& current();

    AutoreleasePool() = default;
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;
    // Objects still held at process exit are released, so nothing that was handed over leaks.
    ~AutoreleasePool() {
        for (int round = 0; round < 16 && !objects_.empty(); ++round) clear();
    }

    void add(Ref* obj);
    // Releases every held reference; objects autoreleased while clearing wait for the next clear.
    void clear();
    bool contains(const Ref* obj) const;
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
    std::vector<Ref*> draining_;
};

}  // namespace eng
