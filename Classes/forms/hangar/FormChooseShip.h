#pragma once
// The plane choice, pop-up "selectship", opened by the level panels: the 14 planes by show
// position, owned ones and locked ones with their one-run passes. Confirming an owned plane
// makes it the current plane; a locked one with a pass flies the next battle only. The panels
// hear of the choice through the engine custom event "showPlaneShip".
#include <vector>

#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormChooseShip : public CreateSimpleT<FormChooseShip, UICustomBase> {
public:
    static constexpr const char* kChosenEvent = "showPlaneShip";

    explicit FormChooseShip(CustomControlCreateFuncParameters&& params);

    // The rows in show order.
    void initPlaneRealIndex();
    // Builds the list; the selection starts on the plane of the next battle.
    void initChooseShip();
    // Every item but the one at `position` gets look 0.
    void refreshShipBtn(int position);

    int getSelection() const { return selection_; }
    const std::vector<UIBase*>& getItems() const { return items_; }
    const std::vector<int>& getRows() const { return rows_; }

    // One-run passes held for the plane of real id `id`; planes 0-2 have none.
    static int passesOf(int id);

private:
    void confirm();

    std::vector<int> rows_;
    std::vector<UIBase*> items_;  // by position; null where an item could not be built
    UIBase* currentRow_ = nullptr;
    int selection_ = 0;
};

}  // namespace zelmo
