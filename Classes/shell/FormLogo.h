#pragma once
// The title screen (layout "title"): preloads the resource list one entry per frame behind a
// progress bar, then lets the start button "bt3" lead to the hub. It also installs the two
// process-wide handlers of the platform side's answers (full-screen ad closed, payment result),
// which outlive the form.
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

class UIProgressBar;

namespace zelmo {

class FormLogo : public CreateSimpleT<FormLogo, UICustomBase> {
public:
    // Seconds per step of the short progress run after a language change (100 steps).
    static constexpr float kShortStepSeconds = 0.03f;
    // Accumulated spend in US dollars at which "pay_20usd" is reported.
    static constexpr float kPay20Dollars = 20.0f;

    explicit FormLogo(CustomControlCreateFuncParameters&& params);

    // Hides "tb3", shows "or2", holds "bt3" and preloads the resource list; when the list is
    // done, the other way round. Does nothing when "tb3" or "or2" is missing.
    void loadReasource();

    // The purchase handler installed in ZelmoSDK::paymentCallback_. A result that settles a
    // request (BillGrant::settle) and is 0 empties the pending rewards, grants the bill's goods
    // (BillGrant), in the same commit as the settling, and queues the spend tracking with the
    // bill's price tag; other results grant nothing. Needs no title form.
    static void onPaymentResult(int result, int billId);
    // Queues the spend tracking with zelmo::later: the first purchase's "Pay1".."Pay8" by the
    // top story level, and "pay_20usd" once the accumulated spend reaches 20 dollars.
    static void sdkTrackEvent(float priceUsd);
    // Today's day of the month and weekday (0 Sunday) as "day:weekday" in "buyWeekDayWeek".
    static void saveDayAndWeek();
    // Installs the purchase handler and hands it the results that arrived before it.
    static void installPaymentHandler();
    // The first-purchase event of a top story level; null for 0 or less.
    static const char* firstPayEventOf(int topLevel);

    int getStepCount() const { return stepCount_; }

private:
    void runShortProgress();
    void setReady(bool ready);

    UIBase* startButton_ = nullptr;  // "bt3"
    UIBase* readyLabel_ = nullptr;   // "tb3"
    UIProgressBar* bar_ = nullptr;   // "or2"
    int stepCount_ = 0;
};

}  // namespace zelmo
