#pragma once
// The framework's singleton template: the instance is made on first use and destroyed at exit.
// Tests can destroy every singleton at once to simulate a restart of the app.
#include <functional>

namespace zelmo_detail {
// Registers a destroyer; destroyers run in reverse order of creation.
void registerSingletonDestroyer(std::function<void()> destroyer);
}  // namespace zelmo_detail

// Destroys every singleton made so far (newest first). The next getInstance makes a fresh one.
void destroyAllSingletons();

template <typename T>
class SingletonT {
public:
    static T* getInstance() {
        if (!instance_) {
            instance_ = new T();
            zelmo_detail::registerSingletonDestroyer([] { destroyInstance(); });
        }
        return instance_;
    }
    static bool hasInstance() { return instance_ != nullptr; }
    static void destroyInstance() {
        T* old = instance_;
        instance_ = nullptr;
        delete old;
    }

protected:
    SingletonT() = default;
    ~SingletonT() = default;

private:
    static inline T* instance_ = nullptr;
};
