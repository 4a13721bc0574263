#pragma once
// The battle fixture with level scripts: stage objects of a wave scene, a wave stage over them,
// and scripts and variables written as the packer writes them.
#include <string>
#include <vector>

#include "battle/Scene.h"
#include "battle/ScriptRunner.h"
#include "battle/support/BattleFixture.h"
#include "data/DataInputStreamEx.h"
#include "tools/lib/LevelScriptWriter.h"
#include "zelmoCore/SceneCommonDataManager.h"
#include "zelmoCore/SceneDataManager.h"

namespace battletest {

using Item = std::vector<int>;
using Items = std::vector<Item>;

// SetVariable (variable, mode 1, value): a marker whose value proves the conducts before it ran.
inline Item setVar(int variable, int value) { return {16, variable, 1, value}; }
inline Item wait(int frames) { return {26, frames}; }
inline Item compareVar(int variable, int op, int value) { return {2, variable, op, value}; }

class ScriptTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        ASSERT_TRUE(SceneCommonDataManager::getInstance()->loadFromText(
            R"({"scenes": [], "classes": [{"id": 3, "ai": 3, "flag": 0}, {"id": 57, "ai": 57, "flag": 0},
                {"id": 10, "ai": 10, "flag": 0}, {"id": 4, "ai": 4, "flag": 4}]})",
            "test"));
        declare(64, {{50, 0}, {51, 1}, {52, 2}});
    }
    void TearDown() override {
        drop();
        stage = nullptr;
        BattleTest::TearDown();
    }

    // A script object that always runs, using row `row`.
    static std::vector<int> scriptObject(int row) {
        std::vector<int> p(31, 0);
        p[1] = 4;
        p[2] = 6;
        p[5] = row;
        return p;
    }
    void objects(const std::vector<std::vector<int>>& list) {
        std::string json = "{\"objects\": [";
        for (size_t i = 0; i < list.size(); ++i) {
            json += i ? ", [" : "[";
            for (size_t n = 0; n < list[i].size(); ++n) json += (n ? ", " : "") + std::to_string(list[i][n]);
            json += "]";
        }
        json += "]}";
        ASSERT_TRUE(SceneDataManager::getInstance()->loadFromText(json, "test"));
    }
    void declare(int count, const std::vector<tools::QuestVar>& vars) {
        varFile = tools::writeQuestVarFile(count, vars);
        zelmo::DataInputStreamEx in(reinterpret_cast<char*>(varFile.data()), static_cast<int>(varFile.size()));
        runner()->loadScriptConfig(in);
    }
    // Writes `scripts` and loads script `index` of them.
    void load(const std::vector<tools::LevelScriptSource>& scripts, int index = 0) {
        std::string error;
        ASSERT_TRUE(tools::writeLevelScriptFile(scripts, scriptFile, error)) << error;
        zelmo::DataInputStreamEx in(reinterpret_cast<char*>(scriptFile.data()), static_cast<int>(scriptFile.size()));
        runner()->loadScript(in, index, "test");
    }
    // One script of one row of rules.
    static tools::LevelScriptSource rows(std::vector<std::vector<tools::ScriptRule>> r) { return {std::move(r), {}}; }
    static tools::ScriptRule rule(Items conducts, Items conditions = {}, int precondition = 2) {
        return {precondition, std::move(conditions), std::move(conducts)};
    }
    // A stage over the objects loaded last, with the runner started on it.
    void start() {
        drop();
        stage = zelmo::Scene::create(&scenes);
        stage->retain();
        scene->addChild(stage);
        runner()->startLoopWithScene(stage);
    }
    void drop() {
        if (!stage) return;
        stage->removeFromParent();
        stage->release();
        stage = nullptr;
    }
    zelmo::ScriptRunner* runner() { return the<zelmo::ScriptRunner>(); }
    int var(int v) { return runner()->getVariable(v); }

    zelmo::ScenesM scenes;
    zelmo::Scene* stage = nullptr;
    std::vector<std::uint8_t> varFile, scriptFile;
};

}  // namespace battletest
