/*
 * Prepares one boss level for play, using the level number held in DungeonManager. The constructor
 * releases the battle session, sets the battle plane, then fills the picture, header, rewards,
 * props and plane. Prop boxes are redrawn whenever "propShow" is raised, through the same method
 * that first drew them. A tap on start builds a boss session, takes it through its preparation
 * steps and hands it over.
 */
#include "forms/hub/FormBossMapIn.h"

#include <optional>
#include <utility>
#include <vector>

#include "battle/BattleSession.h"
#include "battle/DungeonManager.h"
#include "data/ECOManager.h"
#include "data/GameData.h"
#include "data/RunDataManager.h"
#include "forms/FormSupport.h"
#include "forms/PlayerHeader.h"
#include "shell/ScreenSupport.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ui/UILabel.h"
#include "zelmoCore/ui/UIManager.h"

namespace zelmo {

namespace {

constexpr int kTitle = 39;
constexpr int kJewel = 1;

GameData* gameData() {
    return SingletonT<GameData>::getInstance();
}

}  // namespace

FormBossMapIn::FormBossMapIn(CustomControlCreateFuncParameters&& params)
    : props_(this, levelpanel::kPrepare1), plane_(this) {
    // Done ahead of initWith, so the templates are known when the layout is built.
    levelpanel::registerTemplates(levelpanel::kPrepare1);
    initWith(std::move(params));
    clearData();
    // Each opening starts again from keypalneIndex, whatever plane an earlier battle used.
    gameData()->battlePlane = gameData()->keypalneIndex;
    initUIStatus();
    initAllButton();
    initPropCheckBox();
    showChoosePlaneShip();
    plane_.listen();
    SingletonT<UIManager>::getInstance()->registerUIRefreshFunctionWithName("propShow", this,
                                                                            [this] { initPropCheckBox(); });
}

FormBossMapIn::~FormBossMapIn() = default;

void FormBossMapIn::clearData() {
    BattleSession::release(false);
}

void FormBossMapIn::initUIStatus() {
    bossIndex_ = SingletonT<DungeonManager>::getInstance()->bossLevelIndex;
    auto* bosses = SingletonT<RunDataManager>::getInstance()->getTable<RDBosssData>();
    if (UIBase* holder = findChildByName("or22"))
        forms::fitPicture(holder, bosses->getOpenBossImage(bossIndex_));

    PlayerHeader header(this, levelpanel::header("or4"));
    header.fill();
    header.bindStoreButtons();

    if (auto* title = findChildByName<UILabelBase>("", "tb4"))
        title->setString(screens::formattedTipText(kTitle, bossIndex_));

    std::optional<levelpanel::FirstClear> firstClear;
    // Levels count from 1 and the array from 0, so level 3 reads entry 2. A number outside the
    // range counts as not cleared and does not touch the array.
    const bool cleared = bossIndex_ >= 1 && bossIndex_ <= GameData::kBossLevelCount &&
                         gameData()->passbossmode[bossIndex_ - 1].test(0);
    if (!cleared) {
        // An uncleared level also shows its jewel reward, the first amount in the table, or 0 if
        // the list is empty.
        const std::vector<int> amounts = bosses->getRewardNumVec(bossIndex_);
        firstClear = levelpanel::FirstClear{kJewel, amounts.empty() ? 0 : amounts.front()};
    }
    levelpanel::fillRewards(this, levelpanel::kPrepare1, firstClear,
                            SingletonT<ECOManager>::getInstance()->getAwardCoin(bossIndex_, 0, true));
}

void FormBossMapIn::initAllButton() {
    plane_.bindButton();
    if (UIBase* start = findChildByName("bt8"))
        start->setTouchEndCallback([this](UIBase*) { this->start(); });
}

void FormBossMapIn::initPropCheckBox() {
    props_.refresh();
}

void FormBossMapIn::showChoosePlaneShip() {
    plane_.show();
}

bool FormBossMapIn::isHasBeenChooseProp(int prop) const {
    return PropBoxes::otherChosen(prop);
}

void FormBossMapIn::start() {
    // The level is read again from DungeonManager, not from bossIndex_. With no session returned,
    // the tap has no effect.
    std::optional<BattleSession> start =
        BattleSession::boss(SingletonT<DungeonManager>::getInstance()->bossLevelIndex);
    if (!start) return;
    start->runReset();
    start->trialPass();
    start->props();
    // Comes last, once the reset, trial and prop steps have been applied to the session.
    start->handOver([] { forms::trackLater("BossRush"); });
}

}  // namespace zelmo
