/*
 * Sets up the story map around a MapSegmentChain, which gets its item factories from chainItems
 * and does the scrolling and drawing. The constructor reads the top level, then initInfo builds
 * header, chain, backgrounds and buttons. Last, showIsReplay reads what the previous battle left
 * in DungeonManager. The destructor drops the chosen props.
 */
#include "forms/hub/FormTiledMap.h"

#include <utility>

#include "battle/DungeonManager.h"
#include "common/DcUtil.h"
#include "data/GameData.h"
#include "forms/hub/LevelMapSupport.h"
#include "forms/hub/MapItems.h"
#include "zelmoCore/Later.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/Tools.h"
#include "zelmoCore/ui/TeachManager.h"
#include "zelmoCore/ui/UILabel.h"
#include "zelmoCore/ui/UIManager.h"

namespace zelmo {

namespace {

constexpr const char* kSelf = "stage";
// Indexes for TeachManager, not the numbers of the taught flags: tutorial 5 goes with flag 2.
constexpr int kFirstTutorial = 1;
constexpr int kSecondTutorial = 5;

GameData* gameData() {
    return SingletonT<GameData>::getInstance();
}

}  // namespace

MapChainItems FormTiledMap::chainItems() {
    MapChainItems items;
    items.level = [](int id, int anime, int closed, int open, int opened) -> ChainLevelItem* {
        return LevelItem::create(id, anime, closed, open, opened);
    };
    items.line = [](int id, int anime, int closed, int open, int opened, int rotation) -> ChainLineItem* {
        return LineItem::create(id, anime, closed, open, opened, rotation);
    };
    items.boss = [](int id, int anime, int status) -> ChainBossItem* {
        return BossItem::create(id, anime, status);
    };
    return items;
}

FormTiledMap::FormTiledMap(CustomControlCreateFuncParameters&& params)
    : chain_(MapChainNumbers::kStory, chainItems()) {
    SingletonT<UIManager>::getInstance()->registUICustomControlCreateFunc(
        kSelf, "or20", [](CustomControlCreateFuncParameters&&) {});
    initWith(std::move(params));
    // Must be read before initInfo, because initTileMap passes it to the chain.
    topLevel = gameData()->normalTopLevel;
    initInfo();
    later([] { DcUtil::onEvent("Levelinterface_show"); });
}

FormTiledMap::~FormTiledMap() {
    levelmap::resetChosenProps();
}

// The chain needs its tiles before the scroll position is set. showIsReplay stays last, as it may
// open a panel or a tutorial over the map.
void FormTiledMap::initInfo() {
    initUIInfo();
    initTileMap();
    initBackGround();
    initBackGroundEffect();
    chain_.setFirstScrollPosition();
    initAllButton();
    showIsReplay();
}

void FormTiledMap::initUIInfo() {
    levelmap::showHeader(this, levelmap::headerConfig("or4", false));
    if (auto* stars = findChildByName<UILabelBase>("", "tb6"))
        stars->setString(Tools::string_format("%d/%d", gameData()->normalStarCount, kStarTotal));
}

void FormTiledMap::initTileMap() {
    chain_.initTileMap(findChildByName("or1"), topLevel);
}
void FormTiledMap::initBackGround() {
    chain_.initBackGround();
}
void FormTiledMap::initBackGroundEffect() {
    chain_.initBackGroundEffect();
}

void FormTiledMap::initAllButton() {
    levelmap::bindButtons(this, levelmap::headerConfig("or4", false));
}

void FormTiledMap::showIsReplay() {
    auto* dungeon = SingletonT<DungeonManager>::getInstance();
    UIManager* ui = SingletonT<UIManager>::getInstance();
    if (dungeon->replayFlag == 1) {
        dungeon->replayFlag = 0;
        ui->popUpFormByName("prepare");
    } else if (dungeon->replayFlag == 2) {
        dungeon->replayFlag = 0;
        // The index moves before the panel opens, because the panel reads it while it is built.
        // From 107 the map goes on to 108; from 108 nothing opens and the index stays.
        if (dungeon->normalLevelIndex <= kLastNextLevel) {
            ++dungeon->normalLevelIndex;
            ui->popUpFormByName("prepare");
        }
    }
    GameData* data = gameData();
    if (!data->getIsLevelTeached(1) && !data->isSkipTeach)
        TeachManager::getInstance()->runTeachByIndex(kFirstTutorial);
    // Starts once level 1 is open on difficulty 1. Setting flag 2 keeps this from repeating and
    // also holds back the hub's first-win tutorial, which checks the same flag.
    if (data->getIsLevelTeached(1) && !data->getIsLevelTeached(2) && data->isUnluckTwoLevelMode(1, 1)) {
        TeachManager::getInstance()->runTeachByIndex(kSecondTutorial);
        data->setIsLevelTeached(2);
    }
}

}  // namespace zelmo
