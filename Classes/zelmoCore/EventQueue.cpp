#include "zelmoCore/EventQueue.h"

#include <algorithm>

#include "zelmoCore/Later.h"

namespace zelmo {

void EventQueue::subscribe(const std::string& name, Owner owner, std::function<void()> handler) {
    if (!owner || !handler || isSubscribed(name, owner)) return;
    handlers_[name].push_back(Handler{nextSerial_++, owner, std::move(handler)});
    namesOf_[owner].push_back(name);
}

void EventQueue::unsubscribe(Owner owner) {
    auto names = namesOf_.find(owner);
    if (names == namesOf_.end()) return;
    for (const std::string& name : names->second) {
        auto list = handlers_.find(name);
        if (list == handlers_.end()) continue;
        auto& v = list->second;
        v.erase(std::remove_if(v.begin(), v.end(), [owner](const Handler& h) { return h.owner == owner; }),
                v.end());
        if (v.empty()) handlers_.erase(list);
    }
    namesOf_.erase(names);
}

bool EventQueue::isSubscribed(const std::string& name, Owner owner) const {
    auto list = handlers_.find(name);
    if (list == handlers_.end()) return false;
    return std::any_of(list->second.begin(), list->second.end(),
                       [owner](const Handler& h) { return h.owner == owner; });
}

void EventQueue::fire(const std::string& name, bool deferred) {
    if (!pending_.insert(name).second) return;
    if (!deferred) {
        deliver(name);
        return;
    }
    later(watcher_.watch(), [this, name] { deliver(name); });
}

void EventQueue::deliver(const std::string& name) {
    // Handlers may open or close forms, and so register or drop handlers, while we call: walk by
    // registration serial, finding the next one afresh each time, up to the last one registered
    // before the delivery began.
    const std::uint64_t end = nextSerial_;
    std::uint64_t next = 0;
    for (;;) {
        auto list = handlers_.find(name);
        if (list == handlers_.end()) break;
        const auto& v = list->second;
        auto h = std::lower_bound(v.begin(), v.end(), next,
                                  [](const Handler& a, std::uint64_t serial) { return a.serial < serial; });
        if (h == v.end() || h->serial >= end) break;
        next = h->serial + 1;
        const std::function<void()> call = h->call;  // the handler may drop itself
        call();
    }
    pending_.erase(name);
}

}  // namespace zelmo
