#pragma once
// A game server on 127.0.0.1 for the client's tests: it records every request (path, raw body and
// the decoded form fields) and answers each path with what the test set for it, after an
// optional delay, or with a redirect. Paths with no answer set get 404.
#include <httplib.h>

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "shell/support/local_http.h"

namespace shelltest {

class GameServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        std::string type = "application/json";
        int delayMs = 0;
        std::string location{};  // sent as the "Location" header when set
    };
    struct Seen {
        std::string path;
        std::string body;
        std::map<std::string, std::string> fields;
        std::string field(const std::string& name) const {
            auto it = fields.find(name);
            return it == fields.end() ? std::string() : it->second;
        }
    };
    using Handler = std::function<Reply(const Seen&)>;

    // The base address the client is configured with (ends in '/').
    std::string base() const { return http_.base() + "/"; }

    // Both board requests succeed with nothing on the board: what a fixture sets up so that a
    // board opened on the way meets a working server.
    void answerEmptyBoards() {
        answer("/api/Index/setRaktype", Reply{200, "{\"code\":0}"});
        answer("/api/Index/getUserRakInfo", Reply{200, "{\"data\":[]}"});
    }

    void answer(const std::string& path, Reply reply) {
        on(path, [reply](const Seen&) { return reply; });
    }
    void on(const std::string& path, Handler handler) {
        std::lock_guard<std::mutex> lock(mutex_);
        handlers_[path] = std::move(handler);
    }
    std::vector<Seen> seen() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return seen_;
    }
    std::vector<Seen> seen(const std::string& path) const {
        std::vector<Seen> out;
        for (const Seen& s : seen())
            if (s.path == path) out.push_back(s);
        return out;
    }

private:
    Reply handle(const httplib::Request& req) {
        Seen s{req.path, req.body, {}};
        for (const auto& [name, value] : req.params) s.fields[name] = value;
        Handler handler;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            seen_.push_back(s);
            auto it = handlers_.find(req.path);
            if (it != handlers_.end()) handler = it->second;
        }
        return handler ? handler(s) : Reply{404, "not here", "text/plain", 0};
    }

    mutable std::mutex mutex_;
    std::map<std::string, Handler> handlers_;
    std::vector<Seen> seen_;
    // Last, so that it stops before what its handler reaches goes.
    LocalHttp http_{[this](httplib::Server& server) {
        const auto reply = [this](const httplib::Request& req, httplib::Response& res) {
            const Reply r = handle(req);
            if (r.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(r.delayMs));
            res.status = r.status;
            if (!r.location.empty()) res.set_header("Location", r.location);
            res.set_content(r.body, r.type);
        };
        server.Post(".*", reply);
        // A client that follows a 302 asks the new address with GET: answered the same way.
        server.Get(".*", reply);
    }};
};

}  // namespace shelltest
