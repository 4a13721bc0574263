#pragma once
// The hangar and its pop-ups on the sample content, with the design tables rewritten where a
// test needs other numbers (show positions, real ids, prices), and the player state set
// directly before a form opens.
#include <functional>
#include <string>
#include <vector>

#include "forms/support/GameFormsFixture.h"
#include "tools/lib/EditorDataWriter.h"
#include "zelmoCore/AnimationID.h"

namespace zelmo {
class FormUpgrade;
class RDAirIDData;
}  // namespace zelmo

namespace formstest {

class HangarTest : public GameFormsTest {
protected:
    // Columns of the planes table (type 4) and the wingmen table (type 6).
    static constexpr int kPlanes = 4;
    static constexpr int kWingmen = 6;
    enum PlaneColumn {
        UnlockType = 3,
        UnlockValue = 4,
        GoldPrice = 5,
        DiamondPrice = 6,
        UpgradeGold = 7,
        UpgradeDiamond = 8,
        MaxLevel = 10,
        Stars = 13,
        RealId = 16,
        ShowIndex = 17
    };
    enum WingmanColumn {
        WUnlockType = 3,
        WNeed = 4,
        WGold = 5,
        WDiamond = 6,
        WChipCount = 8,
        WMaxLevel = 10,
        WStars = 18
    };

    // The battle clock for the previews, and no tutorial in the way.
    void SetUp() override;
    void TearDown() override;

    // Reloads the design tables from the sample sources after `change` has edited them.
    void designData(const std::function<void(tools::EditorDataWriter&)>& change);
    static void setCell(tools::EditorDataWriter& w, int type, int row, int column, int value);

    // Opens "upgrade" on a page, as the hub's buttons do.
    zelmo::FormUpgrade* openHangar(int page);
    zelmo::FormUpgrade* hangar() const;
    UIBase* item(int slot) const;
    UIBase* inItem(int slot, const std::string& name) const;
    // The text of a label of the item; "<none>" without it.
    std::string itemText(int slot, const std::string& name) const;
    // A real tap on the item (its row scrolled into view), then the frames its work needs.
    void tapItem(int slot);

    // The picture each row of a reward pop-up's panel shows, in row order.
    std::vector<AnimationID> listedPictures(const std::string& form, const std::string& panel,
                                            const std::string& slot) const;
    static zelmo::RDAirIDData* planeTable();

    std::string text(const std::string& form, const std::string& name) const;
    bool shown(const std::string& form, const std::string& name) const;

    void setCoins(int n);
    void setJewels(int n);
    void ownPlane(int id);

private:
    std::vector<std::uint8_t> design_;
};

}  // namespace formstest
