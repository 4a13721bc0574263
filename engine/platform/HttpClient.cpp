/*
 * Runs HTTP requests on worker threads with libcurl and hands the answers back on the main thread.
 * Sending copies the request into a job, files it by id in the `live` map and queues it. A worker
 * performs the transfer and posts the id; the posted function takes the job from the map, builds
 * the response and runs the callback. The state both sides use sits in one shared object, and
 * posted functions hold it weakly, so one that outlives the client does nothing.
 */
#include "engine/platform/HttpClient.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/platform/HttpDeliveryGate.h"

namespace eng {

namespace {

HttpClient* gInstance = nullptr;

// An answer bigger than this is cut off with an error rather than filling memory.
constexpr size_t kMaxBody = size_t(64) << 20;

struct Job {
    uint64_t id = 0;
    // Main-thread objects: retained at send, released on the main thread after delivery.
    HttpRequest* request = nullptr;
    Scheduler* scheduler = nullptr;
    // Copies the worker reads, so it never touches a Ref.
    HttpRequest::Type type = HttpRequest::Type::UNKNOWN;
    std::string url;
    std::vector<char> body;
    std::vector<std::string> headers;
    long connectTimeout = 30;
    long timeoutMs = 60000;
    size_t maxBody = kMaxBody;
    // Filled by the worker.
    bool done = false;
    bool succeed = false;
    // Stays -1 when no usable status arrived.
    long code = -1;
    std::vector<char> data;
    std::vector<char> header;
    std::string error;

    // Runs wherever the last shared_ptr goes away, so that has to be the main thread; the copy in
    // `live` sees to it.
    ~Job() {
        safeRelease(request);
        safeRelease(scheduler);
    }
};

// Owned jointly by the client and its workers. The mutex covers the queue and the `live` map;
// `stopping` is atomic because the progress callback reads it in mid-transfer without the lock.
struct Shared {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::shared_ptr<Job>> queue;
    // Every job sent and not yet delivered, by id; the posted delivery finds its job here.
    std::unordered_map<uint64_t, std::shared_ptr<Job>> live;
    std::atomic<bool> stopping{false};
    // When set, answers are handed over by the gate instead of the scheduler.
    std::shared_ptr<HttpDeliveryGate> gate;
};

// Where a transfer's body or headers go, and how much of it is allowed.
struct Sink {
    std::vector<char>* out;
    size_t cap;
};

// Serves body and headers alike, each with its own sink. With a cap of 10 and 8 bytes stored, a
// chunk of 3 is refused whole and the 8 stay.
size_t onBody(char* ptr, size_t size, size_t n, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const size_t bytes = size * n;
    if (sink->out->size() + bytes > sink->cap) return 0;  // makes curl fail the transfer
    sink->out->insert(sink->out->end(), ptr, ptr + bytes);
    return bytes;
}

std::atomic<bool>& loopbackOnly() {
    // The environment is read once, on the first call; unset, empty or "0" means off.
    // `setLoopbackOnly` changes the same flag later.
    static std::atomic<bool> on{[] {
        const char* v = std::getenv("MORDAVEL_HTTP_LOOPBACK_ONLY");
        return v && *v && std::strcmp(v, "0") != 0;
    }()};
    return on;
}

// For IPv4 any address whose first byte is 127 counts. For IPv6 only the loopback address itself
// does, so an IPv4-mapped one is refused, as is any other family.
bool isLoopbackAddress(const sockaddr* addr) {
    if (addr->sa_family == AF_INET) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(addr);
        return (ntohl(in->sin_addr.s_addr) >> 24) == 127;
    }
    if (addr->sa_family == AF_INET6) {
        const auto* in6 = reinterpret_cast<const sockaddr_in6*>(addr);
        return IN6_IS_ADDR_LOOPBACK(&in6->sin6_addr);
    }
    return false;
}

// Second line of defence for loopback-only runs: the name may resolve to another host.
curl_socket_t openLoopbackSocket(void*, curlsocktype, curl_sockaddr* address) {
    if (loopbackOnly() && !isLoopbackAddress(&address->addr)) return CURL_SOCKET_BAD;
    return socket(address->family, address->socktype, address->protocol);
}

// A nonzero result aborts the transfer, which lets the destructor join the workers without waiting
// for a slow server.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Shared*>(user)->stopping.load() ? 1 : 0;
}

// Runs on a worker and uses only the job's copies and result fields, so no lock is held during the
// transfer. The early returns leave `succeed` false and the code at -1, and the request is
// answered as a failure with that error text.
void perform(CURL* curl, Shared& shared, Job& job) {
    if (job.url.empty()) {
        job.error = "no URL";
        return;
    }
    if (job.type == HttpRequest::Type::UNKNOWN) {
        job.error = "no request type";
        return;
    }
    if (loopbackOnly() && !HttpClient::isLoopbackUrl(job.url)) {
        job.error = "refused: loopback-only run";
        return;
    }
    // The handle serves one job after another. The reset drops the old options, some of which
    // point at the previous call's locals, yet keeps open connections for reuse.
    curl_easy_reset(curl);
    char errbuf[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(curl, CURLOPT_URL, job.url.c_str());
    // Only the web: a URL from a server answer must not read local files or speak other protocols.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // No redirect is followed: an answer must come from the address asked, not from wherever
    // that server points (another port or host would speak for it). A 3xx is an error answer.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    // Signals act on the whole process, so curl must not use them for timeouts when several
    // threads run transfers.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_OPENSOCKETFUNCTION, openLoopbackSocket);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, job.connectTimeout);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, job.timeoutMs);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    Sink body{&job.data, job.maxBody};
    Sink header{&job.header, kMaxBody};
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, onBody);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &header);
    // Progress calls are off by default; without this line `onProgress` would never run and
    // shutdown could not interrupt a transfer.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &shared);

    switch (job.type) {
        case HttpRequest::Type::GET:
            curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
            break;
        case HttpRequest::Type::POST:
            curl_easy_setopt(curl, CURLOPT_POST, 1L);
            break;
        case HttpRequest::Type::PUT:
            curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "PUT");
            break;
        case HttpRequest::Type::DELETE:
            curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "DELETE");
            break;
        case HttpRequest::Type::UNKNOWN:
            break;
    }
    // Setting post fields turns the handle into a POST, whose method name PUT and DELETE override
    // above. GET has to skip this or it would be sent as a POST.
    if (job.type != HttpRequest::Type::GET) {
        // The explicit size lets a body contain zero bytes. curl keeps only the pointer to the
        // data, so the job's body must stay unchanged until the transfer ends.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.body.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, job.body.empty() ? "" : job.body.data());
    }
    curl_slist* headers = nullptr;
    for (const auto& h : job.headers) headers = curl_slist_append(headers, h.c_str());
    if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

    const CURLcode rc = curl_easy_perform(curl);
    // curl does not copy the list, so it is freed only after the transfer.
    curl_slist_free_all(headers);
    long code = -1;
    // curl reports 0 when no status was received; that becomes -1 here.
    if (curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code) != CURLE_OK || code == 0) code = -1;
    // A 200 answer broken off by the size cap also reports -1, so a partial body is not taken for
    // a complete one.
    job.code = rc == CURLE_OK ? code : -1;
    if (rc != CURLE_OK) {
        job.error = errbuf[0] ? errbuf : curl_easy_strerror(rc);
    } else if (code >= 300 && code < 400) {
        job.error = "redirect not followed (HTTP status " + std::to_string(code) + ")";
    } else if (code >= 400) {
        job.error = "HTTP status " + std::to_string(code);
    }
    // A transfer that worked can still be a failed request: a 404 keeps its code and body but gets
    // an error text and `succeed` false.
    job.succeed = rc == CURLE_OK && code > 0 && code < 300;
}

}  // namespace

struct HttpClient::Impl {
    std::shared_ptr<Shared> shared = std::make_shared<Shared>();
    std::vector<std::thread> workers;
    long connectTimeout = 30;
    long readTimeout = 60;
    uint64_t nextId = 1;

    // Threads start with the first accepted request, and later calls return at once. The global
    // curl setup has to finish before a worker creates its handle, and the static flag keeps it to
    // one run even if the client is destroyed and made again.
    void startWorkers() {
        if (!workers.empty()) return;
        static std::once_flag curlInit;
        std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        for (int i = 0; i < HttpClient::getMaxInFlight(); ++i)
            workers.emplace_back([s = shared] { workerLoop(s); });
    }

    static void workerLoop(std::shared_ptr<Shared> s) {
        // One handle per worker, because a curl handle must not be used by two threads at once.
        CURL* curl = curl_easy_init();
        for (;;) {
            std::shared_ptr<Job> job;
            {
                std::unique_lock<std::mutex> lock(s->mutex);
                s->wake.wait(lock, [&] { return s->stopping.load() || !s->queue.empty(); });
                // Tested before the queue is touched, so no further job is taken once shutdown
                // begins.
                if (s->stopping.load()) break;
                job = std::move(s->queue.front());
                s->queue.pop_front();
            }
            if (curl)
                perform(curl, *s, *job);
            else
                job->error = "cannot start a transfer";
            // Moved rather than copied: a reference left here could be the last one and would
            // destroy the job on the worker.
            deliver(s, std::move(job));
        }
        if (curl) curl_easy_cleanup(curl);
    }

    // Posts the answer to the job's main-thread scheduler. The caller's reference is dropped
    // first: the job must die on the main thread, where its references are released.
    static void deliver(const std::shared_ptr<Shared>& s, std::shared_ptr<Job>&& job) {
        Scheduler* scheduler;
        std::shared_ptr<HttpDeliveryGate> gate;
        const uint64_t id = job->id;
        {
            std::lock_guard<std::mutex> lock(s->mutex);
            // During shutdown the job stays in `live`, and the destructor releases it after
            // joining the workers.
            if (s->stopping.load()) return;
            job->done = true;
            // The raw pointer outlasts the reset below: the job in `live` keeps the scheduler
            // retained until the answer runs, and that is not posted yet.
            scheduler = job->scheduler;
            gate = s->gate;
            // `live` keeps the job until the answer has run (or the client is destroyed).
            job.reset();
        }
        std::weak_ptr<Shared> weak = s;
        if (gate)
            gate->arrived(id, [weak, id] { answer(weak, id); });
        else
            scheduler->performFunctionInMainThread([weak, id] { answer(weak, id); });
    }

    // Main thread: hands the answer to the request's callback, then drops the job.
    static void answer(const std::weak_ptr<Shared>& weak, uint64_t id) {
        auto s = weak.lock();
        if (!s) return;
        std::shared_ptr<Job> job;
        {
            std::lock_guard<std::mutex> lock(s->mutex);
            auto it = s->live.find(id);
            // A delivered job has left the map, so a second call with the same id does nothing.
            if (it == s->live.end() || !it->second->done) return;
            // The job is taken out under the lock, but the callback runs after it is released, so
            // the callback can send another request without deadlocking on this mutex.
            job = std::move(it->second);
            s->live.erase(it);
        }
        auto* response = new HttpResponse(job->request);
        response->setSucceed(job->succeed);
        response->setResponseCode(job->code);
        response->setResponseData(std::move(job->data));
        response->setResponseHeader(std::move(job->header));
        response->setErrorBuffer(std::move(job->error));
        if (!job->succeed)
            ENG_LOGD("HttpClient: %s: %s", job->url.c_str(), response->getErrorBuffer().c_str());
        // Held as a copy, so a callback that replaces itself on the request does not destroy the
        // function being run.
        const HttpRequest::Callback cb = job->request->getCallback();
        if (cb) cb(gInstance, response);
        // Gives up the creator's reference; a callback that needs the response for longer has to
        // retain it.
        response->release();
    }
};

HttpResponse::HttpResponse(HttpRequest* request) : request_(request) {
    safeRetain(request_);
}

HttpResponse::~HttpResponse() {
    safeRelease(request_);
}

HttpClient* HttpClient::getInstance() {
    if (!gInstance) gInstance = new HttpClient();
    return gInstance;
}

void HttpClient::destroyInstance() {
    delete gInstance;
    gInstance = nullptr;
}

HttpClient::HttpClient() : impl_(new Impl) {}

HttpClient::~HttpClient() {
    auto& s = *impl_->shared;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        // Set under the mutex because a worker that has just found nothing to do, but is not yet
        // asleep, would otherwise miss the wake-up and the join would hang.
        s.stopping.store(true);
        s.queue.clear();
    }
    s.wake.notify_all();
    // After the join no worker holds a job, so the references left in `live` are the last and are
    // dropped on this thread.
    for (auto& t : impl_->workers) t.join();
    if (s.gate) s.gate->clear();
    // Releases the requests and schedulers held by unanswered jobs, here on the main thread.
    std::unordered_map<uint64_t, std::shared_ptr<Job>> live;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        // Swapped out so that the releases, which may run other destructors, happen without the
        // lock.
        live.swap(s.live);
    }
    live.clear();
    delete impl_;
}

void HttpClient::setLoopbackOnly(bool on) {
    loopbackOnly() = on;
}
bool HttpClient::isLoopbackOnly() {
    return loopbackOnly();
}

// Uses curl's own parser, so this check and the transfer agree on which part of the URL is the
// host. A URL that does not parse counts as not loopback.
bool HttpClient::isLoopbackUrl(const std::string& url) {
    CURLU* h = curl_url();
    if (!h) return false;
    bool loopback = false;
    char* host = nullptr;
    if (curl_url_set(h, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(h, CURLUPART_HOST, &host, 0) == CURLUE_OK && host) {
        const std::string name = host;
        in_addr v4{};
        // curl returns an IPv6 host with its brackets. No name is looked up here: apart from
        // "localhost", only literal addresses pass.
        loopback = name == "localhost" || name == "[::1]" ||
                   (inet_pton(AF_INET, name.c_str(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127);
    }
    curl_free(host);
    curl_url_cleanup(h);
    return loopback;
}

void HttpClient::send(HttpRequest* request) {
    enqueue(request, false);
}

void HttpClient::sendImmediate(HttpRequest* request) {
    enqueue(request, true);
}

// Called on the main thread, where request and scheduler may be retained. Everything a worker
// reads is copied here, so changing the request afterwards does not affect the transfer.
void HttpClient::enqueue(HttpRequest* request, bool front) {
    if (!request) return;
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    auto job = std::make_shared<Job>();
    job->id = impl_->nextId++;
    job->request = request;
    request->retain();
    job->scheduler = scheduler;
    scheduler->retain();
    job->type = request->getRequestType();
    job->url = request->getUrl();
    job->body = request->getRequestData();
    job->headers = request->getHeaders();
    job->connectTimeout = impl_->connectTimeout;
    // A positive limit on the request wins; otherwise the client's 60 seconds become 60000 ms. The
    // limit covers the whole transfer, not a single read.
    job->timeoutMs = request->getTimeoutMs() > 0 ? request->getTimeoutMs() : impl_->readTimeout * 1000;
    const size_t cap = request->getMaxResponseSize();
    // Zero means no limit of its own, and a request cannot raise the cap above kMaxBody.
    job->maxBody = cap > 0 && cap < kMaxBody ? cap : kMaxBody;

    auto& s = impl_->shared;
    // The gate learns the id before the job is queued, so a fast worker cannot report its arrival
    // first.
    if (s->gate) s->gate->sent(job->id, job->url);
    bool full;
    {
        std::lock_guard<std::mutex> lock(s->mutex);
        // Counts waiting jobs only; those a worker has picked up have left the queue.
        full = s->queue.size() >= getMaxQueued();
        // Filed even when the queue is full, because `answer` finds the job here to report the
        // refusal.
        s->live[job->id] = job;
        if (!full) {
            if (front)
                s->queue.push_front(job);
            else
                s->queue.push_back(job);
        }
    }
    if (full) {
        ENG_LOGW("HttpClient: too many requests waiting; refused %s", job->url.c_str());
        job->error = "too many requests waiting";
        Impl::deliver(s, std::move(job));
        return;
    }
    impl_->startWorkers();
    s->wake.notify_one();
}

void HttpClient::setDeliveryGate(std::shared_ptr<HttpDeliveryGate> gate) {
    std::lock_guard<std::mutex> lock(impl_->shared->mutex);
    impl_->shared->gate = std::move(gate);
}

void HttpClient::setTimeoutForConnect(int seconds) {
    // Zero or a negative value restores the default.
    impl_->connectTimeout = seconds > 0 ? seconds : 30;
}
int HttpClient::getTimeoutForConnect() const {
    return static_cast<int>(impl_->connectTimeout);
}
void HttpClient::setTimeoutForRead(int seconds) {
    impl_->readTimeout = seconds > 0 ? seconds : 60;
}
int HttpClient::getTimeoutForRead() const {
    return static_cast<int>(impl_->readTimeout);
}

// Covers requests that are waiting, in transfer, or finished but not handed over. A job leaves the
// map just before its callback, so a callback does not count its own request.
size_t HttpClient::getPendingCount() const {
    std::lock_guard<std::mutex> lock(impl_->shared->mutex);
    return impl_->shared->live.size();
}

}  // namespace eng
