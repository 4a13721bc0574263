#pragma once
// Named refresh events: the event bus between forms and managers. An owner (any object, by
// address) registers at most one handler per name; firing a name queues it, and its delivery
// (posted with zelmo::later) calls the handlers registered under it when the delivery starts,
// in the order they were registered, each once however often the name was fired. The name stays
// queued until its delivery ends, so a firing from inside it is lost. An owner's handlers go
// when it unsubscribes (a control leaving the scene does).
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "zelmoCore/SelfWatcher.h"
#include "zelmoCore/SingletonT.h"

namespace zelmo {

class EventQueue {
public:
    using Owner = const void*;

    static EventQueue* getInstance() { return SingletonT<EventQueue>::getInstance(); }
    static bool hasInstance() { return SingletonT<EventQueue>::hasInstance(); }

    // A second registration of the same (name, owner) is ignored: the first handler stays.
    void subscribe(const std::string& name, Owner owner, std::function<void()> handler);
    // Drops every handler of the owner, under every name.
    void unsubscribe(Owner owner);
    bool isSubscribed(const std::string& name, Owner owner) const;

    // Queues the name for delivery later (see zelmoCore/Later.h for when that is); with
    // `deferred` false it is delivered before the call returns.
    void fire(const std::string& name, bool deferred = true);
    bool isPending(const std::string& name) const { return pending_.count(name) != 0; }

private:
    struct Handler {
        std::uint64_t serial;  // registration order
        Owner owner;
        std::function<void()> call;
    };
    void deliver(const std::string& name);

    std::map<std::string, std::vector<Handler>> handlers_;  // each list in registration order
    std::unordered_map<Owner, std::vector<std::string>> namesOf_;  // looked up only, never walked
    std::set<std::string> pending_;
    std::uint64_t nextSerial_ = 0;
    SelfWatcher watcher_;  // deliveries posted before the queue went do nothing
};

}  // namespace zelmo
