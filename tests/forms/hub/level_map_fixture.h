#pragma once
// The two level maps on the sample content: the scene list, the tutorial data and step kinds
// as the loader has them, maps opened at a chosen progress, real drags of the map, and the
// items of the chain found by their numbers.
#include <string>
#include <vector>

#include "data/GameData.h"
#include "engine/scene/TMXTiledMap.h"
#include "forms/hub/FormBossTiledMap.h"
#include "forms/hub/FormTiledMap.h"
#include "forms/hub/MapItems.h"
#include "forms/hub/MapSegmentChain.h"
#include "forms/support/GameFormsFixture.h"
#include "shell/PreloadScene.h"
#include "app/RuntimeConfigManager.h"
#include "zelmoCore/AniPlayer.h"
#include "zelmoCore/SceneCommonDataManager.h"
#include "zelmoCore/ui/TeachDataManager.h"
#include "zelmoCore/ui/UIListView.h"

namespace maptest {

class LevelMapTest : public formstest::GameFormsTest {
protected:
    void SetUp() override {
        GameFormsTest::SetUp();
        eng::TMXTiledMap::purgeCachedData();
        ASSERT_TRUE(SceneCommonDataManager::getInstance()->initWithFile("Scene/scene.config"));
        zelmo::RuntimeConfigManager().registerTeachType();
        zelmo::PreloadScene::registerExpandTeach();
        ASSERT_TRUE(TeachDataManager::getInstance()->initWithFile("teachData.bin"));
        // The map tutorials are seen, unless a test says otherwise.
        gameData()->setIsLevelTeached(1);
        gameData()->setIsLevelTeached(2);
    }
    void TearDown() override {
        eng::TMXTiledMap::purgeCachedData();
        GameFormsTest::TearDown();
    }

    zelmo::FormTiledMap* openStory(int top) {
        gameData()->normalTopLevel = top;
        auto* form = runMain<zelmo::FormTiledMap>("stage");
        step();
        return form;
    }
    zelmo::FormBossTiledMap* openBoss(int top) {
        gameData()->findbossindex = top;
        auto* form = runMain<zelmo::FormBossTiledMap>("boss");
        step();
        return form;
    }

    static std::vector<int> segmentTags(const zelmo::MapSegmentChain& chain) {
        std::vector<int> tags;
        for (const eng::Node* map : chain.getSegmentMaps()) tags.push_back(map->getTag());
        return tags;
    }
    static float innerY(const zelmo::MapSegmentChain& chain) {
        return chain.getScrollView()->getInnerContainerPosition().y;
    }
    static void moveTo(zelmo::MapSegmentChain& chain, float x, float y) {
        chain.getScrollView()->setInnerContainerPosition(eng::Vec2(x, y));
    }

    // A finger down at (x, y0), `count` even moves to (x, y1) and up, in design units.
    void drag(float x, float y0, float y1, int count) {
        const float height = view->getFrameSize().height;
        view->handleTouchBegin(0, x, height - y0);
        for (int i = 1; i <= count; ++i)
            view->handleTouchMove(
                0, x, height - (y0 + (y1 - y0) * static_cast<float>(i) / static_cast<float>(count)));
        view->handleTouchEnd(0, x, height - y1);
    }

    // The item of kind T with number `id` (level, path or boss number) in any segment map.
    template <typename T>
    static T* findItem(const zelmo::MapSegmentChain& chain, int id) {
        for (eng::Node* map : chain.getSegmentMaps())
            for (eng::Node* child : map->getChildren())
                if (auto* item = dynamic_cast<T*>(child); item && number(item) == id) return item;
        return nullptr;
    }
    static int number(const zelmo::ChainLevelItem* item) { return item->levelId; }
    static int number(const zelmo::ChainLineItem* item) { return item->lineIndex; }
    static int number(const zelmo::ChainBossItem* item) { return item->bossIndex; }

    static int action(const AniPlayer* player) {
        return player && player->getCurrentPlayer() ? player->getCurrentPlayer()->getActionID() : -99;
    }
    // A control of an item's template instance.
    template <typename Item>
    static UIBase* part(const Item* item, const std::string& name) {
        return item && item->itemControl ? item->itemControl->findChildByName(name) : nullptr;
    }
    // A tap at the centre of a level item's button, where it is on the screen now.
    template <typename Item>
    void tapLevel(const Item* item) {
        UIBase* button = part(item, "bt4");
        ASSERT_NE(button, nullptr);
        tapControl(button);
        step(2);
    }
};

}  // namespace maptest
