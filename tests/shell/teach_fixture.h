#pragma once
// A headless screen for the tutorial step kinds: a director and view of a chosen frame size
// and screen shape, a scene with the form system, a full-screen touch probe beneath the
// overlay, data actions with known lengths, the real step kinds registered as the loader does,
// tutorials built from step descriptions, and touches fed through the view in tutorial
// coordinates (design units, origin top left).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "effects/ActionCreater.h"
#include "engine/actions/ActionInterval.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Scene.h"
#include "shell/PreloadScene.h"
#include "app/RuntimeConfigManager.h"
#include "shell/StartupConfig.h"
#include "support/shell_fixture.h"
#include "tools/lib/CoreFormatWriters.h"
#include "tools/lib/TeachDataWriter.h"
#include "zelmoCore/ActionDataManager.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ui/TeachDataManager.h"
#include "zelmoCore/ui/TeachManager.h"
#include "zelmoCore/ui/UIManager.h"
#include "zelmoCore/ui/UITeachLayerBase.h"

namespace teachtest {

// Data actions of the fixture, by id.
enum ActionId {
    kFadeOut = 0,        // fades to opacity 0 over 6 frames
    kWait = 1,           // waits 6 frames
    kBuildsNothing = 2,  // a record whose type has no creator
    kPastTheEnd = 7,
};
constexpr int kActionFrames = 6;

// One step's source: its kind and typed cells by parameter number.
struct Step {
    explicit Step(int k) : kind(k) {}
    Step& cell(int n, const std::string& json) {
        cells[n] = json;
        return *this;
    }
    Step& rect(int n, float x, float y, float w, float h) {
        return cell(n, "{\"rect\":[" + num(x) + "," + num(y) + "," + num(w) + "," + num(h) + "]}");
    }
    Step& vec2(int n, float x, float y) { return cell(n, "{\"vec2\":[" + num(x) + "," + num(y) + "]}"); }
    Step& list(int n, int v) { return cell(n, "{\"list\":" + std::to_string(v) + "}"); }
    Step& integer(int n, int v) { return cell(n, "{\"int\":" + std::to_string(v) + "}"); }
    Step& real(int n, float v) { return cell(n, "{\"float\":" + num(v) + "}"); }
    Step& action(int n, int v) { return cell(n, "{\"action\":" + std::to_string(v) + "}"); }
    Step& text(int n, const std::string& s) { return cell(n, "{\"string\":\"" + s + "\"}"); }
    Step& ani(int n, int file, int index) {
        return cell(n, "{\"ani\":[" + std::to_string(file) + "," + std::to_string(index) + "]}");
    }

    std::string json() const {
        std::string out = "{\"kind\":" + std::to_string(kind) + ",\"params\":[";
        const int last = cells.empty() ? -1 : cells.rbegin()->first;
        for (int n = 0; n <= last; ++n) {
            if (n) out += ",";
            auto it = cells.find(n);
            out += it == cells.end() ? "null" : it->second;
        }
        return out + "]}";
    }
    static std::string num(float v) { return std::to_string(v); }

    int kind;
    std::map<int, std::string> cells;
};

using Tutorial = std::vector<Step>;

// A control beneath the overlay covering the whole window: it claims every touch that reaches
// it and counts the phases.
struct Probe {
    int began = 0, moved = 0, ended = 0;
};

struct Screen {
    float frameWidth, frameHeight;
    int resolutionType;
};
inline const Screen kStandard{1080, 1920, 0};
inline const Screen kTall{1080, 2280, 2};  // 360 design units taller than the design

class TeachStepTest : public shelltest::ShellTest {
protected:
    void SetUp() override { open(kStandard); }

    void TearDown() override { shelltest::closeStore(dir_); }

    // A fresh screen of this shape, with the step kinds registered and the saved state loaded.
    void open(const Screen& screen) {
        dir_ = shelltest::openStore("teach");

        SingletonT<StartupConfig>::getInstance()->setResolutionType(screen.resolutionType);
        const shelltest::Stage stage =
            shelltest::openStage("teach", screen.frameWidth, screen.frameHeight,
                                 screen.resolutionType == 2 ? eng::ResolutionPolicy::FIXED_WIDTH
                                                            : eng::ResolutionPolicy::SHOW_ALL);
        view = stage.view;
        scene = stage.scene;
        ui = SingletonT<UIManager>::getInstance();
        ASSERT_TRUE(ui->initUIDataWithFile("UI/uiform.bin"));  // the animation file table
        ui->initUISystem(scene);
        probe = Probe{};
        addProbe();
        loadActions();
        SingletonT<GameData>::getInstance()->load();

        // As the loader's step 4 does.
        zelmo::RuntimeConfigManager().registerTeachType();
        zelmo::PreloadScene::registerExpandTeach();
        tm = TeachManager::getInstance();
        step();
    }

    void loadActions() {
        ActionDataFile file;
        ActionRecord fade;
        fade.root.type = static_cast<int>(DataActionType::FadeTo);
        fade.root.keys = {1, 1};
        ActionRecord wait;
        wait.root.type = static_cast<int>(DataActionType::DelayTime);
        wait.root.keys = {1};
        ActionRecord nothing;
        nothing.root.type = 99;
        file.actions = {fade, wait, nothing};
        file.floats = {{1, kActionFrames / 60.f}};
        file.ints = {{1, 0}};
        ActionDataManager* actions = ActionDataManager::getInstance();
        ASSERT_TRUE(actions->loadFromText(writers::actionData(file), "teach test"));
        ActionCreater::getInstance()->init();  // as the loader's step 7 does
    }

    void addProbe() {
        probeNode = eng::Node::create();
        ui->getLayer(UIManager::kMainFormLayerZ)->addChild(probeNode);
        auto* listener = eng::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [this](eng::Touch*, eng::Event*) {
            ++probe.began;
            return true;
        };
        listener->onTouchMoved = [this](eng::Touch*, eng::Event*) { ++probe.moved; };
        listener->onTouchEnded = [this](eng::Touch*, eng::Event*) { ++probe.ended; };
        eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                   probeNode);
    }

    void load(const std::vector<Tutorial>& tutorials) {
        std::string source = "{\"tutorials\":[";
        for (size_t t = 0; t < tutorials.size(); ++t) {
            if (t) source += ",";
            source += "{\"steps\":[";
            for (size_t s = 0; s < tutorials[t].size(); ++s)
                source += (s ? "," : "") + tutorials[t][s].json();
            source += "]}";
        }
        source += "]}";
        std::string file, error;
        ASSERT_TRUE(tools::buildTeachFile(source, file, error)) << error << "\n" << source;
        ASSERT_TRUE(TeachDataManager::getInstance()->initWithText(file));
    }

    // Loads one tutorial and starts it.
    void run(const Tutorial& tutorial) {
        load({tutorial});
        tm->runTeachByIndex(0);
        ASSERT_TRUE(tm->isTeaching());
        layer = tm->getTeachLayer();
    }

    // Steps until the current step's frame counter reads `frames`.
    void stepTo(int frames) {
        ASSERT_NE(layer, nullptr);
        while (layer->getStepFrameCount() < frames) step();
    }

    // Tutorial point to frame pixels.
    eng::Vec2 frame(float x, float y) const {
        const eng::Rect& port = view->getViewPortRect();
        return eng::Vec2(port.origin.x + x * view->getScaleX(), port.origin.y + y * view->getScaleY());
    }
    void down(float x, float y, int id = 1) {
        const eng::Vec2 p = frame(x, y);
        view->handleTouchBegin(id, p.x, p.y);
    }
    void move(float x, float y, int id = 1) {
        const eng::Vec2 p = frame(x, y);
        view->handleTouchMove(id, p.x, p.y);
    }
    void up(float x, float y, int id = 1) {
        const eng::Vec2 p = frame(x, y);
        view->handleTouchEnd(id, p.x, p.y);
    }
    void tap(float x, float y, int id = 1) {
        down(x, y, id);
        up(x, y, id);
    }

    int stepIndex() const { return tm->getCurStepIndex(); }
    eng::Node* stencilPiece(int tag) const { return layer->getStencil()->getChildByTag(tag); }
    eng::Node* overlayPiece(int tag) const { return layer->getChildByTag(tag); }
    eng::Node* clippingPiece(int tag) const { return layer->getClippingNode()->getChildByTag(tag); }

    UIManager* ui = nullptr;
    TeachManager* tm = nullptr;
    UITeachLayerBase* layer = nullptr;
    eng::Node* probeNode = nullptr;
    Probe probe;
};

}  // namespace teachtest
