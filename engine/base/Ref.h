#pragma once
// Reference-counted base of every engine object. An object starts with one reference held by
// its creator; `autorelease` hands that reference to the current auto-release pool, which the
// director drains once a frame after all updates.
#include <cassert>
#include <cstdint>

namespace eng {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    // Inline: every walk and every removal holds its nodes, often thousands a frame.
    void retain() {
        assert(refCount_ > 0 && "retain on a released object");
        ++refCount_;
    }
    // Deletes the object when the last reference goes.
    void release() {
        assert(refCount_ > 0 && "release on a released object");
        if (--refCount_ == 0) delete this;
    }
    Ref* autorelease();
    uint32_t getReferenceCount() const { return refCount_; }

protected:
    Ref() = default;

private:
    uint32_t refCount_ = 1;
};

// Builds T with `args`, runs its virtual `init`, and returns it auto-released, or null when
// `init` fails. This is the `create` convention of every scene-graph object.
template <typename T, typename... Args>
T* createAutoreleased(Args&&... args) {
    T* obj = new T(static_cast<Args&&>(args)...);
    if (obj->init()) {
        obj->autorelease();
        return obj;
    }
    delete obj;
    return nullptr;
}

// Null-safe helpers.
inline void safeRetain(Ref* r) {
    if (r) r->retain();
}
inline void safeRelease(Ref* r) {
    if (r) r->release();
}

}  // namespace eng
