#pragma once
// Asynchronous HTTP(S) requests on a few libcurl worker threads. A request's answer (status,
// body, error) is handed to its callback on the main thread, through the scheduler's
// performFunctionInMainThread, so game code never sees a worker thread; or, with a delivery
// gate set, at the frames the gate defines (HttpDeliveryGate.h).
//
// At most `getMaxInFlight()` transfers run at once; further requests wait in a bounded queue,
// and a request sent while the queue is full is answered at once with an error. Redirects are
// never followed: every answer comes from the address that was asked.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Ref.h"

namespace eng {

class HttpClient;
class HttpDeliveryGate;
class HttpResponse;

class HttpRequest : public Ref {
public:
    enum class Type { GET, POST, PUT, DELETE, UNKNOWN };
    using Callback = std::function<void(HttpClient*, HttpResponse*)>;

    HttpRequest() = default;

    void setRequestType(Type t) { type_ = t; }
    Type getRequestType() const { return type_; }
    void setUrl(const std::string& url) { url_ = url; }
    const std::string& getUrl() const { return url_; }
    void setRequestData(const char* data, size_t size) { data_.assign(data, data + size); }
    const std::vector<char>& getRequestData() const { return data_; }
    // Each entry a whole header line, as "Content-Type: application/json".
    void setHeaders(const std::vector<std::string>& headers) { headers_ = headers; }
    const std::vector<std::string>& getHeaders() const { return headers_; }
    void setTag(const std::string& tag) { tag_ = tag; }
    const std::string& getTag() const { return tag_; }
    // Seconds for the whole transfer; 0 uses the client's read timeout.
    void setTimeout(int seconds) { timeoutMs_ = seconds > 0 ? seconds * 1000 : 0; }
    int getTimeout() const { return timeoutMs_ / 1000; }
    // The same in milliseconds, for callers whose deadline is not whole seconds.
    void setTimeoutMs(int millis) { timeoutMs_ = millis > 0 ? millis : 0; }
    int getTimeoutMs() const { return timeoutMs_; }
    // An answer body longer than this fails the transfer as it arrives; 0 keeps the client's
    // own cap (64 MiB), and a larger value is held to it.
    void setMaxResponseSize(size_t bytes) { maxResponseSize_ = bytes; }
    size_t getMaxResponseSize() const { return maxResponseSize_; }
    void setResponseCallback(Callback cb) { callback_ = std::move(cb); }
    const Callback& getCallback() const { return callback_; }

private:
    Type type_ = Type::UNKNOWN;
    std::string url_;
    std::vector<char> data_;
    std::vector<std::string> headers_;
    std::string tag_;
    int timeoutMs_ = 0;
    size_t maxResponseSize_ = 0;
    Callback callback_;
};

class HttpResponse : public Ref {
public:
    explicit HttpResponse(HttpRequest* request);
    ~HttpResponse() override;

    HttpRequest* getHttpRequest() const { return request_; }
    // True when the transfer completed with a 1xx or 2xx status; a redirect (3xx) is not
    // followed and fails like an error status.
    bool isSucceed() const { return succeed_; }
    // The HTTP status, or -1 when no answer came (timeout, refused, bad address).
    long getResponseCode() const { return code_; }
    std::vector<char>* getResponseData() { return &data_; }
    std::string getResponseDataString() const { return {data_.begin(), data_.end()}; }
    std::vector<char>* getResponseHeader() { return &header_; }
    const std::string& getErrorBuffer() const { return error_; }

    void setSucceed(bool s) { succeed_ = s; }
    void setResponseCode(long c) { code_ = c; }
    void setResponseData(std::vector<char> d) { data_ = std::move(d); }
    void setResponseHeader(std::vector<char> h) { header_ = std::move(h); }
    void setErrorBuffer(std::string e) { error_ = std::move(e); }

private:
    HttpRequest* request_;
    bool succeed_ = false;
    long code_ = -1;
    std::vector<char> data_;
    std::vector<char> header_;
    std::string error_;
};

class HttpClient {
public:
    static HttpClient* getInstance();
    // Cancels what is queued or running (their callbacks are not called) and joins the workers.
    static void destroyInstance();

    // Queues the request (retained until its callback has run). Main thread only.
    void send(HttpRequest* request);
    // Same, for a request whose answer should come before queued ones (jumps the queue).
    void sendImmediate(HttpRequest* request);

    // Answers are handed over by `gate` (at frames it defines) instead of as they arrive;
    // null puts it back. Main thread, with no request in flight.
    void setDeliveryGate(std::shared_ptr<HttpDeliveryGate> gate);

    void setTimeoutForConnect(int seconds);
    int getTimeoutForConnect() const;
    void setTimeoutForRead(int seconds);
    int getTimeoutForRead() const;

    // Loopback only: requests to any host but 127.0.0.0/8, localhost or [::1] are answered at
    // once with an error and never leave the machine. Tests and the headless desktop run use it;
    // the environment variable MORDAVEL_HTTP_LOOPBACK_ONLY=1 turns it on at start.
    static void setLoopbackOnly(bool on);
    static bool isLoopbackOnly();
    static bool isLoopbackUrl(const std::string& url);
    // The only addresses the client fetches: http:// and https://.
    static bool isWebUrl(std::string_view url) {
        return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    }

    static constexpr int getMaxInFlight() { return 4; }
    static constexpr size_t getMaxQueued() { return 256; }
    // Requests sent but not yet answered on the main thread.
    size_t getPendingCount() const;

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

private:
    struct Impl;
    HttpClient();
    ~HttpClient();
    void enqueue(HttpRequest* request, bool front);

    Impl* impl_;
};

}  // namespace eng
