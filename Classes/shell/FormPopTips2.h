#pragma once
// The question "poptips3": the text of GameData::tipId and an OK button that carries out the
// tip's action (open the store on a page, buy a ticket or the right-wingman slot, open the
// hangar, start an endless run); its second button lets the revive countdown go on.
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormPopTips2 : public CreateSimpleT<FormPopTips2, UICustomBase> {
public:
    explicit FormPopTips2(CustomControlCreateFuncParameters&& params);
    ~FormPopTips2() override;

    // Sets the text from the tip id and binds the buttons; run again on the open dialog when
    // a purchase lacks jewels and the dialog turns into tip 1.
    void initUIStatus();

    // Jewels the ticket of tip 13 or 55 costs, as shown.
    int getTicketPrice() const { return ticketPrice_; }

    static constexpr int kRightSlotPrice = 50;

private:
    void onOk();
    // A ticket purchase of tip 13 (challenge) or 55 (arena).
    void buyTicket(bool arena);
    void buyRightSlot();
    // The purchase lacks jewels: the same dialog shows tip 1 later (zelmo::later).
    void turnIntoJewelTip();

    int ticketPrice_ = 0;
};

}  // namespace zelmo
