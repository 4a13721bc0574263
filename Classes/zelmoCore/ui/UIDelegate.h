#pragma once
// A list of change handlers: `box->Delegate += handler;` adds one, firing calls them all in the
// order they were added.
#include <functional>
#include <vector>

template <typename... Args>
class UIDelegate {
public:
    using Handler = std::function<void(Args...)>;

    void add(Handler h) {
        if (h) handlers_.push_back(std::move(h));
    }
    UIDelegate& operator+=(Handler h) {
        add(std::move(h));
        return *this;
    }
    void clear() { handlers_.clear(); }
    bool empty() const { return handlers_.empty(); }
    void operator()(Args... args) const {
        // A copy: a handler may add handlers while we call.
        const auto handlers = handlers_;
        for (const auto& h : handlers) h(args...);
    }

private:
    std::vector<Handler> handlers_;
};
