/*
 * Shows the boss levels as a scrolling chain and leads back into a level after a battle. The
 * segment chain does the layout and scrolling, while this form supplies the item factories, the
 * player's progress and the background. Construction reads the progress first, then builds the
 * chain, sets its scroll position, and at the end acts on the replay flag in DungeonManager.
 */
#include "forms/hub/FormBossTiledMap.h"

#include <utility>

#include "battle/DungeonManager.h"
#include "data/GameData.h"
#include "engine/scene/Sprite.h"
#include "forms/hub/LevelMapSupport.h"
#include "forms/hub/MapItems.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ui/UIManager.h"

namespace zelmo {

namespace {

constexpr const char* kSelf = "boss";

}  // namespace

// The factories return base pointers, so the chain can place items without knowing the boss types.
MapChainItems FormBossTiledMap::chainItems() {
    MapChainItems items;
    items.level = [](int id, int anime, int closed, int open, int opened) -> ChainLevelItem* {
        return BossLevelItem::create(id, anime, closed, open, opened);
    };
    items.line = [](int id, int anime, int closed, int open, int opened, int rotation) -> ChainLineItem* {
        return BossLineItem::create(id, anime, closed, open, opened, rotation);
    };
    items.boss = [](int id, int anime, int status) -> ChainBossItem* {
        return BossShowItem::create(id, anime, status);
    };
    return items;
}

FormBossTiledMap::FormBossTiledMap(CustomControlCreateFuncParameters&& params)
    : chain_(MapChainNumbers::kBoss, chainItems()) {
    // Gives "or8" a creator that adds nothing, registered before initWith builds the layout.
    SingletonT<UIManager>::getInstance()->registUICustomControlCreateFunc(
        kSelf, "or8", [](CustomControlCreateFuncParameters&&) {});
    initWith(std::move(params));
    // Must be read before initInfo, which passes it to the chain.
    topBossLevel = SingletonT<GameData>::getInstance()->findbossindex;
    initInfo();
}

FormBossTiledMap::~FormBossTiledMap() {
    levelmap::resetChosenProps();
}

void FormBossTiledMap::initInfo() {
    initUIInfo();
    initBossTileMap();
    initBackGround();
    // Needs the tile map built just before.
    chain_.setFirstScrollPosition();
    initAllButton();
    showIsReplay();
}

void FormBossTiledMap::initUIInfo() {
    levelmap::showHeader(this, levelmap::headerConfig("or5", true));
}

void FormBossTiledMap::initBossTileMap() {
    chain_.initTileMap(findChildByName("or1"), topBossLevel);
}

void FormBossTiledMap::initBackGround() {
    UIBase* area = findChildByName("or1");
    if (!area) return;
    auto* layer = eng::Node::create();
    // If the picture cannot be created, the layer is still added, only empty.
    if (eng::Sprite* picture = eng::Sprite::create("background/stage1.jpg")) {
        picture->setAnchorPoint(eng::Vec2(0, 0));
        layer->addChild(picture);
    }
    area->addChild(layer, 0);
}

void FormBossTiledMap::initAllButton() {
    levelmap::bindButtons(this, levelmap::headerConfig("or5", true));
}

void FormBossTiledMap::showIsReplay() {
    auto* dungeon = SingletonT<DungeonManager>::getInstance();
    UIManager* ui = SingletonT<UIManager>::getInstance();
    const int level = dungeon->bossLevelIndex;
    if (dungeon->replayFlag == 1) {
        // Cleared before the panel opens, so one battle result reopens it once.
        dungeon->replayFlag = 0;
        ui->popUpFormByName("prepare");
    } else if (dungeon->replayFlag == 2) {
        dungeon->replayFlag = 0;
        // Level 20 may lead on to 21, but 21 fails the first test and opens nothing. The next
        // level must also have its required story level cleared.
        if (level <= kLastNextLevel && isBossNeedPassCleared(level + 1)) {
            dungeon->bossLevelIndex = level + 1;
            ui->popUpFormByName("prepare");
        }
    }
}

}  // namespace zelmo
