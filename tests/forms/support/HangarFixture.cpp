#include "forms/support/HangarFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/GameManager.h"
#include "data/ECOManager.h"
#include "data/GameData.h"
#include "data/RewardType.h"
#include "data/RunDataManager.h"
#include "data/WingmanManager.h"
#include "forms/hangar/FormUpgrade.h"
#include "zelmoCore/AniPlayer.h"
#include "zelmoCore/EditorDataManager.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ui/UILabel.h"
#include "zelmoCore/ui/UIListView.h"

namespace formstest {

void HangarTest::SetUp() {
    GameFormsTest::SetUp();
    SingletonT<zelmo::GameManager>::getInstance()->init();
    gameData()->isSkipTeach = true;
}

void HangarTest::TearDown() {
    GameFormsTest::TearDown();
    // Cleared only after the base teardown, because designData gave the data manager a bare
    // pointer into this buffer.
    design_.clear();
}

// A failed ASSERT leaves only this function, so the test body runs on unless it checks
// HasFatalFailure itself.
void HangarTest::designData(const std::function<void(tools::EditorDataWriter&)>& change) {
    tools::EditorDataWriter w;
    std::vector<std::filesystem::path> sources;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(MORDAVEL_CONTENT_DIR) + "/gamedata"))
        if (entry.path().extension() == ".json") sources.push_back(entry.path());
    // directory_iterator gives the files in no fixed order; sorting makes the sequence of addJson
    // calls the same on each machine.
    std::sort(sources.begin(), sources.end());
    for (const auto& path : sources) {
        std::ifstream in(path);
        const std::string json{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::string error;
        ASSERT_TRUE(w.addJson(json, error)) << path << ": " << error;
    }
    change(w);
    std::string error;
    ASSERT_TRUE(w.write(design_, error)) << error;
    ASSERT_TRUE(
        SingletonT<EditorDataManager>::getInstance()->initGameDataWithData(design_.data(), design_.size()));
    // Comes after the load, so that the run data is set up again with the edited tables already in
    // place.
    SingletonT<zelmo::RunDataManager>::getInstance()->initDatas();
}

void HangarTest::setCell(tools::EditorDataWriter& w, int type, int row, int column, int value) {
    tools::EditorDataWriter::Table* table = w.table(type);
    ASSERT_NE(table, nullptr) << type;
    // A negative row also fails here: cast to size_t, -1 becomes the largest value there is. The
    // column check below works the same way.
    ASSERT_LT(static_cast<size_t>(row), table->rows.size());
    auto& cells = table->rows[static_cast<size_t>(row)].cells;
    ASSERT_LT(static_cast<size_t>(column), cells.size());
    cells[static_cast<size_t>(column)] = value;
}

zelmo::FormUpgrade* HangarTest::openHangar(int page) {
    // Set before the pop-up is made, so the form finds its page already chosen.
    wingmen()->hangarPage = page;
    ui->popUpFormByName("upgrade");
    step();
    return hangar();
}

zelmo::FormUpgrade* HangarTest::hangar() const {
    return popUp<zelmo::FormUpgrade>("upgrade");
}

UIBase* HangarTest::item(int slot) const {
    zelmo::FormUpgrade* form = hangar();
    if (!form || slot < 0 || slot >= static_cast<int>(form->getItems().size())) return nullptr;
    return form->getItems()[static_cast<size_t>(slot)];
}

UIBase* HangarTest::inItem(int slot, const std::string& name) const {
    UIBase* at = item(slot);
    return at ? at->findChildByName(name) : nullptr;
}

std::string HangarTest::itemText(int slot, const std::string& name) const {
    auto* label = dynamic_cast<UILabelBase*>(inItem(slot, name));
    return label ? label->getString() : "<none>";
}

void HangarTest::tapItem(int slot) {
    UIBase* at = item(slot);
    ASSERT_NE(at, nullptr) << "item " << slot;
    // Scrolled into view for the tap, as a player would (the list holds more rows than it
    // shows), and back afterwards, so that rows moved past the list's edge lie over no other
    // control for the next tap.
    UIListView* list = nullptr;
    // Climbs from the item to the nearest enclosing list; without one the item is tapped where it
    // lies. The item's direct parent is taken to be the list's row, and a parent that isn't among
    // the rows leaves the list unscrolled.
    for (eng::Node* n = at->getParent(); n && !list; n = n->getParent()) list = dynamic_cast<UIListView*>(n);
    const float scrolled = list ? list->getScrollPercent() : 0.f;
    if (list) {
        const auto& rows = list->getItems();
        const auto row = std::find(rows.begin(), rows.end(), at->getParent());
        if (row != rows.end())
            list->jumpToItem(static_cast<int>(row - rows.begin()), eng::Vec2(0.5f, 0.5f),
                             eng::Vec2(0.5f, 0.5f));
    }
    tapControl(at);
    if (list) list->jumpToPercent(scrolled);
    step(2);
}

std::vector<AnimationID> HangarTest::listedPictures(const std::string& form, const std::string& panel,
                                                    const std::string& slot) const {
    std::vector<AnimationID> pictures;
    auto* rows = dynamic_cast<UIFlowLayoutPanel*>(control(form, panel));
    if (!rows) return pictures;
    for (UIBase* row : rows->getItems()) {
        // Stays at -1 when the row has no such slot or no player in it. Each row adds exactly one
        // entry, so the result's index is the row's index.
        AnimationID shown{-1, -1, 0, true, 0, 0};
        if (UIBase* holder = row->findChildByName(slot))
            for (eng::Node* node : holder->getChildren())
                if (auto* player = dynamic_cast<AniPlayer*>(node)) {
                    const std::string file = player->getFileName();
                    const bool numbered =
                        !file.empty() && file.find_first_not_of("0123456789") == std::string::npos;
                    // A file name of digits alone gives its number, "12" giving 12, and any other
                    // name gives -2. With several players in the slot the last one counts.
                    shown = AnimationID{numbered ? std::stoi(file) : -2,
                                        player->getCurrentPlayer()->getActionID()};
                }
        pictures.push_back(shown);
    }
    return pictures;
}

zelmo::RDAirIDData* HangarTest::planeTable() {
    return SingletonT<zelmo::RunDataManager>::getInstance()->getTable<zelmo::RDAirIDData>();
}

std::string HangarTest::text(const std::string& form, const std::string& name) const {
    auto* label = dynamic_cast<UILabelBase*>(control(form, name));
    return label ? label->getString() : "<none>";
}

bool HangarTest::shown(const std::string& form, const std::string& name) const {
    UIBase* c = control(form, name);
    return c && c->isVisible();
}

void HangarTest::setCoins(int n) {
    // The manager takes a change, not a total: with 30 coins held, setCoins(100) passes 70 and
    // setCoins(0) passes -30.
    eco()->plusEcoManager(RewardType::Coin, n - eco()->coins);
}

void HangarTest::setJewels(int n) {
    eco()->plusEcoManager(RewardType::Jewel, n - eco()->jewels);
}

void HangarTest::ownPlane(int id) {
    gameData()->setPlaneUnclock(id);
}

}  // namespace formstest
