#pragma once
// An HTTP server on 127.0.0.1, on a free port, answering on a thread of its own.
#include <httplib.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace shelltest {

class LocalHttp {
public:
    // `routes` registers the handlers before the server listens.
    explicit LocalHttp(const std::function<void(httplib::Server&)>& routes) {
        routes(server_);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalHttp() {
        server_.stop();
        thread_.join();
    }
    LocalHttp(const LocalHttp&) = delete;
    LocalHttp& operator=(const LocalHttp&) = delete;

    int port() const { return port_; }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

}  // namespace shelltest
