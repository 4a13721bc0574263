#pragma once
// The request and answer plumbing of the game-server client: form text with every value
// percent-encoded, POSTed to the configured base address plus a path, and the answer handed
// over exactly once, on the engine thread, never from inside the call that sent it.
//
// An answer counts only with HTTP status 200 and a body within the request's cap; anything
// else (a refused connection, a timeout, another status, a longer body) is a failure. What the
// body must hold is the caller's to check, with `parseJson` and the number rules below.
#include <rapidjson/document.h>

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace zelmo_server {

// Every byte but the unreserved ones (letters, digits, '-', '.', '_', '~') as %XX, so a value
// can never add a field of its own ("&uid=" in a player name stays one value).
std::string percentEncode(std::string_view text);

struct Field {
    const char* name;
    std::string value;
};
// "name=value&name=value" with each value percent-encoded; the names are ours and plain.
std::string formBody(std::initializer_list<Field> fields);

// The base address with the path appended, one '/' between them.
std::string joinAddress(const std::string& base, std::string_view path);

struct Answer {
    bool ok = false;   // status 200 and a body within the cap
    long status = -1;  // -1 when no answer came
    std::string body;
};

// POSTs `body` (form text) to the server's base address + `path`. `done` runs once with the
// answer, on the engine thread, in a later frame. The log names the path and the status,
// never the body. An address that is not http or https is a failure that never leaves.
void postForm(std::string_view path, std::string body, std::size_t maxAnswer,
              std::function<void(const Answer&)> done);

// Parses an answer with RapidJSON's iterative parser (no recursion, so deep nesting cannot
// exhaust the stack); false when it is not JSON.
bool parseJson(rapidjson::Document& doc, std::string_view text);

// An int given as a JSON integer or as decimal text within int range: digits only, with one
// leading '-' when `signedText`; no blanks, no '+', no exponent, no fraction.
bool readInt(const rapidjson::Value& v, bool signedText, int& out);

}  // namespace zelmo_server
