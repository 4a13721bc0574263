/*
 * Builds form text, posts it to the game server and reads numbers out of the answer. A caller
 * joins its fields with formBody and passes the result to postForm, which sends it and turns the
 * engine's response into an Answer. The caller then checks the body with parseJson and readInt. No
 * request state is kept here; whatever must outlive postForm is captured by the response callback.
 */
#include "zelmoCore/ServerRequest.h"

#include <charconv>
#include <memory>
#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/HttpClient.h"
#include "zelmoCore/JsonData.h"
#include "zelmoCore/Later.h"
#include "zelmoCore/ServerFunction.h"
#include "zelmoCore/SingletonT.h"

namespace zelmo_server {

namespace {

bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string percentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (isUnreserved(c)) {
            out += static_cast<char>(c);
        } else {
            // The high and low halves of the byte each pick a hex digit: '&' is 0x26, so it
            // becomes "%26". The loop reads unsigned chars, which keeps the index within 0..15 for
            // bytes above 0x7F too.
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string formBody(std::initializer_list<Field> fields) {
    std::string body;
    for (const Field& f : fields) {
        if (!body.empty()) body += '&';
        body += f.name;
        body += '=';
        body += percentEncode(f.value);
    }
    return body;
}

std::string joinAddress(const std::string& base, std::string_view path) {
    std::string url = base;
    if (!url.empty() && url.back() != '/') url += '/';
    url += path;
    return url;
}

void postForm(std::string_view path, std::string body, std::size_t maxAnswer,
              std::function<void(const Answer&)> done) {
    const ServerFunction* server = SingletonT<ServerFunction>::getInstance();
    const std::string url = joinAddress(server->baseAddress, path);
    // Copied because the path is only a view, and the callback logs it after this call has
    // returned.
    std::string where(path);
    if (!eng::HttpClient::isWebUrl(url)) {
        ENG_LOGW("ServerFunction: %s: the server address is not http or https; not sent", where.c_str());
        // Deferred so that a refused address, like a real answer, never reaches the caller from
        // inside postForm.
        zelmo::later([done = std::move(done)] { done(Answer{}); });
        return;
    }
    auto* request = new eng::HttpRequest();
    request->setRequestType(eng::HttpRequest::Type::POST);
    request->setUrl(url);
    request->setHeaders({"Content-Type: application/x-www-form-urlencoded"});
    request->setRequestData(body.data(), body.size());
    request->setTimeoutMs(ServerFunction::answerTimeoutMs());
    request->setMaxResponseSize(maxAnswer);
    request->setResponseCallback(
        [where = std::move(where), done = std::move(done)](eng::HttpClient*, eng::HttpResponse* response) {
            Answer answer;
            answer.status = response->getResponseCode();
            // Both tests must hold, so a 204 counts as a failure; the body then stays empty but
            // the status is kept.
            answer.ok = response->isSucceed() && answer.status == 200;
            if (answer.ok)
                answer.body = response->getResponseDataString();
            else
                ENG_LOGW("ServerFunction: %s: failed (status %ld)", where.c_str(), answer.status);
            done(answer);
        });
    eng::HttpClient::getInstance()->send(request);
    request->release();
}

bool parseJson(rapidjson::Document& doc, std::string_view text) {
    std::string why;
    return zelmo_json::parseText(doc, text, why);
}

bool readInt(const rapidjson::Value& v, bool signedText, int& out) {
    if (v.IsInt()) {
        out = v.GetInt();
        return true;
    }
    if (!v.IsString()) return false;
    const std::string_view text(v.GetString(), v.GetStringLength());
    // Skips one allowed minus sign. Both "" and a lone "-" then have no digits left and fail the
    // next test.
    std::size_t at = signedText && !text.empty() && text[0] == '-' ? 1 : 0;
    if (at == text.size()) return false;
    for (std::size_t i = at; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    int n = 0;
    // Parsed into a local so `out` keeps its value on failure: "2147483648" passes the digit check
    // but is out of range here.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = n;
    return true;
}

}  // namespace zelmo_server
