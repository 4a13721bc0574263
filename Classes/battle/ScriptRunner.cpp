#include "battle/ScriptRunner.h"

#include "data/DataInputStreamEx.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"

namespace zelmo {

namespace {
eng::Scheduler* directorScheduler() {
    return eng::Director::hasInstance() ? eng::Director::getInstance()->getScheduler() : nullptr;
}
}  // namespace

ScriptRunner::~ScriptRunner() { pauseLoop(); }

void ScriptRunner::loadScriptConfig(const char* path) {
    DataInputStreamEx in(path ? path : "");
    configBytes_ = in.getSize();
    variableCount_ = in.isEnd() ? 0 : in.readShort();
    eng::logf(eng::LogLevel::Info, "ScriptRunner: %s: %d system variables declared", path ? path : "",
              static_cast<int>(variableCount_));
}

void ScriptRunner::loadScript(const std::string& path, int index) {
    scriptPath_ = path;
    scriptIndex_ = index;
}

void ScriptRunner::startLoopWithScene(Scene* scene) {
    scene_ = scene;
    pauseLoop();
    resumeLoop();
}

void ScriptRunner::pauseLoop() {
    if (eng::Scheduler* scheduler = directorScheduler()) scheduler->unscheduleUpdate(this);
}

void ScriptRunner::resumeLoop() {
    if (eng::Scheduler* scheduler = directorScheduler())
        scheduler->scheduleUpdate(this, kLoopPriority, false, [this](float dt) { update(dt); });
}

void ScriptRunner::update(float) {}

bool ScriptRunner::isLoopRunning() const {
    eng::Scheduler* scheduler = directorScheduler();
    return scheduler && scheduler->isUpdateScheduled(const_cast<ScriptRunner*>(this));
}

}  // namespace zelmo
