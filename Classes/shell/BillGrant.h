#pragma once
// The goods of a completed purchase, by bill id (1-28). The store installs the granter at
// start-up; the purchase handler of the title form calls it for every successful result.
#include <functional>

namespace zelmo {

class BillGrant {
public:
    // Grants the goods of the bill: records them in GameData's pending rewards, opens the
    // reward pop-up, calls the GameData payment listener the bill belongs to (and saves the day
    // and week after the weekly pack). Answers the bill's price tag in US dollars, 0 for none.
    using Granter = std::function<float(int billId)>;

    static constexpr int kFirstBill = 1;
    static constexpr int kLastBill = 28;

    // Tells whether a payment result answers a purchase this app asked for: it closes the
    // request it answers (whatever the result) and says whether the result may be handled.
    using Settler = std::function<bool(int result, int billId)>;

    // A new granter replaces the old one; an empty one removes it. The settler is installed
    // with it (none: every result is handled, as on a build without purchase requests).
    static void install(Granter granter, Settler settler = nullptr);
    static bool isInstalled();
    // Whether the result may be handled (true without a settler).
    static bool settle(int result, int billId);
    // The bill's price tag; 0 with a log line when no granter is installed or the id is not a
    // bill.
    static float grant(int billId);
};

}  // namespace zelmo
