#include "engine/base/Ref.h"

#include <algorithm>

#include "engine/base/AutoreleasePool.h"

namespace eng {

Ref::~Ref() = default;

Ref* Ref::autorelease() {
    AutoreleasePool::current().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::current() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::add(Ref* obj) {
    objects_.push_back(obj);
}

void AutoreleasePool::clear() {
    // Swap first: releasing may autorelease more objects, which belong to the next clear.
    draining_.swap(objects_);
    for (Ref* obj : draining_) obj->release();
    draining_.clear();
}

bool AutoreleasePool::contains(const Ref* obj) const {
    return std::find(objects_.begin(), objects_.end(), obj) != objects_.end();
}

}  // namespace eng
