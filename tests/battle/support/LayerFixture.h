#pragma once
// A battle on the forms' screen: the packaged layouts, maps and skeletons, the battle clock, the
// form "battle" running and a battle layer made as the battle scene makes it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/DungeonManager.h"
#include "battle/GameLayer.h"
#include "battle/MapManager.h"
#include "battle/Player.h"
#include "common/GameManager.h"
#include "data/GameData.h"
#include "effects/ExtendParticleDataManager.h"
#include "effects/ParticleGroup.h"
#include "engine/director/Director.h"
#include "forms/support/FormsFixture.h"
#include "tools/lib/EffectLibraryWriter.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ui/UIAniBox.h"
#include "zelmoCore/ui/UICustomBase.h"
#include "zelmoCore/ui/UILabel.h"

class LayerTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        loadPackagedLayouts();
        SingletonT<zelmo::GameManager>::getInstance()->init();
        SingletonT<zelmo::MapManager>::getInstance()->load("res/maps.bin");
        data = SingletonT<GameData>::getInstance();
        dungeon = SingletonT<zelmo::DungeonManager>::getInstance();
    }

    // Sets the battle up as the level panels hand it over, then starts it.
    zelmo::GameLayer* startBattle(int mode = 0, int levelIndex = 3) {
        data->battleMode = mode;
        dungeon->normalLevelIndex = levelIndex;
        ui->runWithFormByName("battle", 0);
        step();
        auto* made = new zelmo::GameLayer();
        EXPECT_TRUE(made->init());
        made->autorelease();
        scene->addChild(made);
        layer = made;
        return made;
    }

    // Reads an effect library, as the loader reads the packaged one, that holds a group of each
    // name with one empty layer.
    static void loadEffectGroups(const std::vector<std::string>& names) {
        tools::EffectLibrarySource source;
        for (const std::string& name : names) {
            ParticleGroupEditorData group;
            group.name = name;
            group.layers["layer"].name = "layer";
            source.groups.push_back(group);
        }
        const std::string bytes = tools::EffectLibraryWriter::write(source);
        ASSERT_TRUE(SingletonT<ExtendParticleDataManager>::getInstance()->initWithData(
            bytes.data(), bytes.size(), "test groups"));
    }
    // The names of the particle groups on the battle layer, in child order.
    std::vector<std::string> groupsOnLayer() const {
        std::vector<std::string> names;
        for (eng::Node* child : layer->getChildren())
            if (dynamic_cast<ParticleGroup*>(child)) names.push_back(child->getName());
        return names;
    }

    template <typename T = UIBase>
    T* control(const std::string& name) {
        auto* form = ui->getFormByName<UICustomBase>("battle", 0);
        return form ? dynamic_cast<T*>(form->findChildByName("battle", name)) : nullptr;
    }

    void touchBegin(float x, float y, int id = 1) { view->handleTouchBegin(id, x, 1920.f - y); }
    void touchMove(float x, float y, int id = 1) { view->handleTouchMove(id, x, 1920.f - y); }
    void touchEnd(float x, float y, int id = 1) { view->handleTouchEnd(id, x, 1920.f - y); }

    GameData* data = nullptr;
    zelmo::DungeonManager* dungeon = nullptr;
    zelmo::GameLayer* layer = nullptr;
};
