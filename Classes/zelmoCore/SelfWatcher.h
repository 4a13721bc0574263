#pragma once
// A liveness token. An object holds one; delayed work holds a weak copy (watch()) and checks
// it before touching the object, so work that outlives its object does nothing.
#include <memory>

class SelfWatcher {
public:
    using Weak = std::weak_ptr<const void>;

    SelfWatcher() : token_(std::make_shared<char>(0)) {}
    // A copy is a different object with a token of its own.
    SelfWatcher(const SelfWatcher&) : SelfWatcher() {}
    SelfWatcher& operator=(const SelfWatcher&) { return *this; }
    ~SelfWatcher() = default;

    // A weak copy of the token for delayed work.
    Weak watch() const { return token_; }
    // Ends the object's liveness early (before its destructor), e.g. when it returns to a pool.
    void release() { token_.reset(); }
    // A fresh token after release(); old weak copies stay dead.
    void renew() { token_ = std::make_shared<char>(0); }
    bool isAlive() const { return token_ != nullptr; }

    static bool isAlive(const Weak& weak) { return !weak.expired(); }

private:
    std::shared_ptr<const void> token_;
};
