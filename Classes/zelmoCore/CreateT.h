#pragma once
// The framework's creation templates. Both make the object, run its virtual init, and answer
// it auto-released, or null when init fails (the object is then deleted).
//   CreateT<T, Base>::create(args...)        constructs T(), then calls init(args...).
//   CreateSimpleT<T, Base>::create(args...)  constructs T(args...), then calls init().
// Base is the engine class (a scene, a node, a form base); its constructors are inherited.
#include <new>
#include <utility>

template <typename T, typename Base>
class CreateT : public Base {
public:
    using Base::Base;

    template <typename... Args>
    static T* create(Args&&... args) {
        T* obj = new (std::nothrow) T();
        if (!obj) return nullptr;
        if (obj->init(std::forward<Args>(args)...)) {
            obj->autorelease();
            return obj;
        }
        delete obj;
        return nullptr;
    }
};

template <typename T, typename Base>
class CreateSimpleT : public Base {
public:
    using Base::Base;

    template <typename... Args>
    static T* create(Args&&... args) {
        T* obj = new (std::nothrow) T(std::forward<Args>(args)...);
        if (!obj) return nullptr;
        if (obj->init()) {
            obj->autorelease();
            return obj;
        }
        delete obj;
        return nullptr;
    }
};
