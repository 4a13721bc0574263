#pragma once
// The level panels on the packaged sample content, with a plain scene standing in for the
// battle scene (the host test runs the real one), and the helpers the panel tests share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleMode.h"
#include "battle/DungeonManager.h"
#include "common/DcUtil.h"
#include "data/GameData.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "forms/support/GameFormsFixture.h"
#include "shell/NewGameStateManager.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ui/UIAniBox.h"
#include "zelmoCore/ui/UILabel.h"

namespace formstest {

class LevelPanelTest : public GameFormsTest {
protected:
    void SetUp() override {
        GameFormsTest::SetUp();
        if (HasFatalFailure()) return;
        standInBattleScene();
    }
    // A new start of the app (the saved state stays), still with the stand-in battle scene.
    void restartGame() {
        restart();
        battleScenes = 0;
        standInBattleScene();
    }
    void standInBattleScene() {
        states()->creators[zelmo::NewGameStateManager::GameState::Game] = [this] {
            ++battleScenes;
            return eng::Scene::create();
        };
    }

    static zelmo::NewGameStateManager* states() {
        return SingletonT<zelmo::NewGameStateManager>::getInstance();
    }
    static zelmo::DungeonManager* dungeon() { return SingletonT<zelmo::DungeonManager>::getInstance(); }

    // Opens "prepare" for story level `level` as the story map does.
    void openStory(int level) {
        gameData()->battleMode = static_cast<int>(zelmo::BattleMode::Normal);
        dungeon()->normalLevelIndex = level;
        ASSERT_NE(ui->popUpFormByName("prepare"), nullptr);
        step();
    }
    // Opens `panel` ("prepare" or "prepare1") for boss level `level` as the boss map does.
    void openBoss(const std::string& panel, int level) {
        gameData()->battleMode = static_cast<int>(zelmo::BattleMode::Boss);
        dungeon()->bossLevelIndex = level;
        ASSERT_NE(ui->popUpFormByName(panel), nullptr);
        step();
    }

    std::string text(const std::string& form, const std::string& name) const {
        auto* label = dynamic_cast<UILabelBase*>(control(form, name));
        return label ? label->getString() : "<none>";
    }
    int look(const std::string& form, const std::string& name) const {
        auto* box = dynamic_cast<UIAniBox*>(control(form, name));
        return box ? box->getEditorLook() : -1;
    }
    bool shown(const std::string& form, const std::string& name) const {
        UIBase* c = control(form, name);
        return c && c->isVisible();
    }

    // Sends a marker event and waits for it, so that reports sent before it have arrived too.
    void settleAnalytics() {
        DcUtil::onEvent("marker");
        ASSERT_TRUE(waitForEvent("marker", ++markers_));
    }

    int battleScenes = 0;

private:
    int markers_ = 0;
};

}  // namespace formstest
