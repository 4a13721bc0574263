#pragma once
// The reward pop-up "dailybox": lists the pending rewards (which the opener has granted) and
// empties the list; its close button leads on through the daily pop-ups of the hub.
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormGetReward : public CreateSimpleT<FormGetReward, UICustomBase> {
public:
    explicit FormGetReward(CustomControlCreateFuncParameters&& params);

    void initUIStatus();

    // What closing a reward pop-up leads to, run on the tick after the close: the seven-day
    // gift the player kind uses is closed and, without today's sign-in, the calendar opens;
    // with `toSubscription` (only "dailybox"), closing the calendar once a day offers the
    // subscription. Reads only the player state and the pop-up stack.
    static void runCloseChain(bool toSubscription);
};

}  // namespace zelmo
