#pragma once
// The hangar, pop-up "upgrade": three tabs (left wingman, plane, right wingman), each with a
// list of items and a detail panel beside it, and a live preview of the selected plane or
// wingman firing its guns.
//
// A plane has three names that are never mixed: its row in the planes table (every table
// lookup), its real id (every saved plane field, the bills) and its list slot (rows ordered by
// their show position). A wingman is its index 0-7 everywhere.
//
// The frame (construction, tabs, lists, red dots, preview, analytics, back) is in
// FormUpgrade.cpp, the item routines in FormUpgradeItems.cpp, the button wiring and the plane
// panel in FormUpgradePlane.cpp, the wingman panel in FormUpgradeWingman.cpp.
#include <string>
#include <vector>

#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

class AniPlayer;
class WingmanManager;

namespace eng {
class Node;
}

namespace zelmo {

class FormUpgrade : public CreateSimpleT<FormUpgrade, UICustomBase> {
public:
    static constexpr int kLeftTab = 0;
    static constexpr int kPlaneTab = 1;
    static constexpr int kRightTab = 2;
    static constexpr int kPlaneSlots = 14;
    // The level badge, the top-level tip and the red-dot limit use this, whatever the table's
    // maximum says.
    static constexpr int kPlaneTopLevel = 25;
    static constexpr int kWingmanTopLevel = 10;

    explicit FormUpgrade(CustomControlCreateFuncParameters&& params);
    ~FormUpgrade() override;

    // ---- frame ------------------------------------------------------------------------
    // The player header: nothing of it unless all four of its controls exist.
    void initUIInfo();
    // The tab chosen by the opener, its list, tutorials and analytics, and the tab handlers.
    void initCheckBox();
    // Shows the wingman panel and builds the wingman list of the current side.
    void initUpgrateLeft();
    // Shows the plane panel and builds the plane list.
    void initUpgratePlane();
    // Fills the slot order: rows by ascending show position, the first row of a repeated one.
    void initPlaneRealIndex();
    // Rebuilds the preview in `holder`: the first call 0.2 s later, every later one next tick.
    void refreshCurRole(UIBase* holder);
    void refreshRedPoint();
    // The upgrade analytics of the selected item.
    void sdkTrackEvent();

    // ---- item routines ------------------------------------------------------------------
    // Whether the unlock condition of the item in `slot` holds; -1 is the selected slot.
    bool judgeIsCanBuy(int slot);
    // Fills the star row of `item` (a wingman index on the wingman tabs, a slot on the plane tab).
    void initStarts(UIBase* item, int index);
    void refreshLeftWingmanBtn(int slot);
    void refreshLuck(int slot);
    void refreshCheckMark(int slot);

    // ---- panels -------------------------------------------------------------------------
    // Finds the panels and binds every button.
    void initUIStatus();
    // Hides every action button and the condition text.
    void setButtonVisible();
    void refreshPlaneShowUI();
    void refreshLeftWingmanShowUI();
    // One more video watched for the selected plane.
    void refreshCurWatchAdCount();
    // The hangar's purchase listener, called after a granted purchase.
    void onPaid(int bill);

    // ---- state the panels and the tests read ----------------------------------------------
    int getCurrentTab() const { return currentTab_; }
    int getSelectedSlot() const { return selectedSlot_; }
    int getSelectedWingman() const { return selectedWingman_; }
    int getSelectedPlane() const { return selectedPlane_; }
    int getInUseId() const { return inUseId_; }
    const std::vector<UIBase*>& getItems() const { return items_; }
    const std::vector<int>& getSlotOrder() const { return slotOrder_; }
    eng::Node* getPlanePreview() const { return planePreview_; }
    eng::Node* getWingmanPreview() const { return wingmanPreview_; }

    // The row of a slot of the plane list; -1 outside it.
    int rowOfSlot(int slot) const;
    // The slot that shows the plane of real id `id`; -1 when none does.
    int slotOfPlane(int id) const;
    // The real id of a row; -1 (logged) for an id outside 0-13, which no saved plane field holds.
    static int realIdOf(int row);

private:
    void selectTab(int tab);
    void buildItem(UIBase* item, int slot, float& rowsHeight);
    void finishList(float rowsHeight, bool layoutFirst);
    void onItemTap(int slot);
    void showPreview(UIBase* holder);
    void bindButtons();
    void bindBack();
    void runTutorials(int tab);
    bool planeDot(int row) const;
    bool wingmanDot(int wingman, bool right) const;
    void setLevelBadge(int slot, int level);
    void playUpgradeEffect();

    // What both panels show and do for a locked item.
    void showStarsNeeded(int missing);
    void showUnlockButtons(int jewels, int coins);
    // A seven-day item: only its note (`noteRow`), else as a star condition.
    void showSevenDayOffer(bool noteOnly, int noteRow, int missing, int jewels, int coins);
    // The tip of an unmet star condition: "poptips1" with `text` in its rich text.
    void showStarsShortTip(int tip, const std::string& text);
    // Spends the price when the balance holds it; else the shortfall tip and false.
    bool payUnlock(bool jewels, int price);
    // The unlocked item alone in "DB_AD".
    void showUnlocked(int rewardCode, int multiple, bool plane);

    // Plane panel steps.
    void unlockPlane(bool jewels);
    void upgradePlane(bool jewels);
    void buyPlane();
    void usePlane();
    void askVideo();
    void onVideoWatched();
    void showVideoButton(UIBase* button);
    // Wingman panel steps.
    void unlockWingman(bool jewels);
    void buyWingman();
    void levelUpWingman();
    void equipWingman();
    void unequipWingman();
    void showWingmanChips(int index, int level, int max);
    void showChipIcon(const char* holderName, AniPlayer*& icon, int goods);

    WingmanManager* wingmen_ = nullptr;
    UIBase* wingmanPanel_ = nullptr;
    UIBase* planePanel_ = nullptr;
    UIBase* listView_ = nullptr;
    UIBase* currentRow_ = nullptr;
    int selectedWingman_ = -1;
    int selectedPlane_ = 0;
    int inUseId_ = -1;
    std::vector<UIBase*> items_;
    int selectedSlot_ = 0;
    int currentTab_ = kPlaneTab;
    eng::Node* wingmanPreview_ = nullptr;
    eng::Node* planePreview_ = nullptr;
    eng::Node* bulletNode_ = nullptr;
    std::vector<UIBase*> redDots_;
    std::vector<int> slotOrder_;
    bool firstRefresh_ = true;
    AniPlayer* ownChipIcon_ = nullptr;
    AniPlayer* universalChipIcon_ = nullptr;
};

}  // namespace zelmo
