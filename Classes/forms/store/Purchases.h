#pragma once
// Real-money purchases from request to grant. A form pays only through request(), which keeps
// the request in the saved ledger "payRequests", durably, before the platform side is asked;
// when the store cannot save it the platform side is not asked. A payment result is handled
// only when it answers an outstanding request of this app: it closes the oldest request of its
// bill, whatever the result, in the same commit as the goods it grants, so a paid purchase is
// granted exactly once, also across a crash or a restart (the platform side delivers an
// unfinished one again).
#include <optional>
#include <string>
#include <vector>

#include "forms/store/BillId.h"

namespace zelmo {

class Purchases {
public:
    static constexpr const char* kRequestsKey = "payRequests";

    struct Request {
        int bill = 0;
        int page = -1;  // the hangar page, for the wingman bills 21 and 22; else -1
        bool operator==(const Request&) const = default;
    };

    // Asks the platform side to pay `bill`: stamps the ad clock, saves the request, then calls
    // pay. A bill no form offers (14-16) or outside 1-28 is refused with a log line, and so is
    // a request the store could not commit; a platform side without pay, or a refusal, leaves
    // no request. Answers whether the platform side took it. Called outside any Batch: inside
    // one the request could not be committed before the platform side is asked.
    static bool request(int bill);
    static bool request(BillId bill) { return request(static_cast<int>(bill)); }

    // The outstanding requests, oldest first.
    static std::vector<Request> outstanding();

    // The purchase handler's test: closes the oldest outstanding request of the bill and answers
    // whether there was one (logged when not). Saved with the grant when the caller holds a
    // batch.
    static bool settle(int result, int bill);

    // Grants the goods of a bill whose result was a success, opens its reward pop-up, notifies
    // its listener slot and fires its hub events; answers its price tag in US dollars.
    static float grant(int bill);

    // The bill's price tag (0 for bills without one and ids outside 1-28).
    static float priceTag(int bill);

    // Puts grant and settle into the purchase handler's slot (start-up).
    static void install();

private:
    // Answers whether the ledger is durable (inside a batch: whether the store can write).
    static bool save(const std::vector<Request>& requests);
    static std::string text(const std::vector<Request>& requests);
    static std::vector<Request> parse(const std::string& text);

    // The request the result being handled closed (its page decides a wingman's side).
    static inline std::optional<Request> settled_;
};

}  // namespace zelmo
