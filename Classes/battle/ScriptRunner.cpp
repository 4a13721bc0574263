/*
 * Steps a stage's level script frame by frame and can stop in the middle of a list and go on
 * later. A stage start collects the objects that have a script row; update then either continues
 * the list in progress or scans those objects, where scanScript picks a rule and runScriptCore
 * executes its conducts. Conducts that set a variable call onSystemVariatesChanged, which acts on
 * the battle and may suspend the list. stageGeneration_ tells a list that its stage was replaced
 * under it. Load the script and the scene's objects before startLoopWithScene.
 */
#include "battle/ScriptRunner.h"

#include "battle/BattleMode.h"
#include "battle/DungeonManager.h"
#include "battle/GameLayer.h"
#include "battle/Map.h"
#include "battle/Player.h"
#include "battle/Scene.h"
#include "data/DataInputStreamEx.h"
#include "data/GameData.h"
#include "data/ZelmoTools.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "shell/SoundManager.h"
#include "zelmoCore/SceneDataManager.h"
#include "zelmoCore/Spine.h"

namespace zelmo {

namespace {

// Null when there is no director, so the destructor can still call pauseLoop after the director
// has gone.
eng::Scheduler* directorScheduler() {
    return eng::Director::hasInstance() ? eng::Director::getInstance()->getScheduler() : nullptr;
}

eng::Vec2 windowCentre() {
    const eng::Size size = eng::Director::getInstance()->getWinSize();
    return eng::Vec2(size.width / 2, size.height / 2);
}

// The plane of the running battle, or null.
Player* battlePlayer() {
    GameLayer* layer = GameLayer::getCurrent();
    return layer ? layer->getPlayer() : nullptr;
}

bool livingPlane() {
    Player* player = battlePlayer();
    return player && !player->hasDie();
}

void addCentredSkeleton(const std::string& file, const std::string& animation) {
    GameLayer* layer = GameLayer::getCurrent();
    if (!layer) return;
    if (Spine* effect = layer->addSpineEffect(file, animation)) effect->setPosition(windowCentre());
}

// The variable stands on the left and the script's value on the right, so Less with 3 and 5 holds.
// An operator code outside the list fails.
bool compare(int op, int16_t v, int16_t w) {
    switch (static_cast<ScriptCompareOp>(op)) {
        case ScriptCompareOp::Greater: return v > w;
        case ScriptCompareOp::GreaterEqual: return v >= w;
        case ScriptCompareOp::Equal: return v == w;
        case ScriptCompareOp::LessEqual: return v <= w;
        case ScriptCompareOp::Less: return v < w;
        case ScriptCompareOp::NotEqual: return v != w;
    }
    return false;
}

}  // namespace

// The scheduled callback captures this, so it must be off the scheduler before the object goes.
ScriptRunner::~ScriptRunner() { pauseLoop(); }

void ScriptRunner::loadScriptConfig(const char* path) {
    DataInputStreamEx in(path ? path : "");
    loadScriptConfig(in);
    ENG_LOGI("ScriptRunner: %s: %d system variables declared", path ? path : "", int(variableCount));
}

// Kinds, values and count are set together because the checks against variableCount guard both
// vectors. Loading again zeroes all values, including those that survive a stage change.
void ScriptRunner::loadScriptConfig(DataInputStreamEx& in) {
    variableKinds = readQuestVarKinds(in);
    variableCount = static_cast<int16_t>(variableKinds.size());
    variableValues.assign(variableKinds.size(), 0);
}

void ScriptRunner::loadScript(const std::string& path, int index) {
    DataInputStreamEx in(path.c_str());
    loadScript(in, index, path);
}

// Replaces the script but not the running row, rule and position, which belong to the old script
// until startLoopWithScene resets them.
void ScriptRunner::loadScript(DataInputStreamEx& in, int index, const std::string& source) {
    scriptPath_ = source;
    scriptIndex_ = index;
    loadLevelScript(in, index, script, source.c_str());
}

void ScriptRunner::startLoopWithScene(Scene* newScene) {
    // Raised first, so a conduct list that led here sees on return that the running state now
    // belongs to another stage.
    ++stageGeneration_;
    scene = newScene;
    scriptObjects.clear();
    const SceneDataManager* objects = SceneDataManager::getInstance();
    // Property 5 is the script row, and -1 means the object has none. SceneDataManager must
    // already hold the new stage's objects, since their ids are gathered once, here.
    for (int id = 0; id < objects->getObjectCount(); ++id)
        if (objects->getObjectBaseInfo(id, 5) != -1) scriptObjects.push_back(id);
    running = false;
    halted = false;
    runningRow = -1;
    runningRule = -1;
    conductCursor = 0;
    resumePosition = 0;
    waitFrames = 0;
    pendingShakeAmplitude = -1;
    pendingShakeDuration = -1;
    for (size_t i = 0; i < variableKinds.size(); ++i)
        if (variableKinds[i] == kResetEachStage) variableValues[i] = 0;
    // Win may have taken the loop off the scheduler, or the last stage may have left it on;
    // dropping it first gives a fresh registration in both cases.
    pauseLoop();
    scheduleLoop();
}

void ScriptRunner::scheduleLoop() {
    if (eng::Scheduler* scheduler = directorScheduler())
        scheduler->scheduleUpdate(this, kLoopPriority, false, [this](float dt) { update(dt); });
}

void ScriptRunner::pauseLoop() {
    if (eng::Scheduler* scheduler = directorScheduler()) scheduler->unscheduleUpdate(this);
}

// Puts back the per-frame call and nothing else: a halted list stays halted, and a wait goes on
// from its remaining frames.
void ScriptRunner::resumeLoop() {
    scheduleLoop();
}

bool ScriptRunner::isLoopRunning() const {
    eng::Scheduler* scheduler = directorScheduler();
    return scheduler && scheduler->isUpdateScheduled(const_cast<ScriptRunner*>(this));
}

// A stage that goes late must not clear its successor, so a scene other than the current one is
// ignored; null drops whatever stage is set.
void ScriptRunner::forgetScene(const Scene* gone) {
    if (gone && scene != gone) return;
    scene = nullptr;
    scriptObjects.clear();
    running = false;
}

int ScriptRunner::getVariable(int variable) const {
    return variable >= 0 && variable < variableCount ? variableValues[size_t(variable)] : -1;
}

void ScriptRunner::setVariable(int variable, int value) {
    if (variable >= 0 && variable < variableCount) variableValues[size_t(variable)] = static_cast<int16_t>(value);
}

int ScriptRunner::getVariableKind(int variable) const {
    return variable >= 0 && variable < variableCount ? variableKinds[size_t(variable)] : 0;
}

void ScriptRunner::update(float) {
    if (running) {
        // A wait of 3 is counted down over three updates, 3 to 2 to 1 to 0, and the list goes on
        // in the fourth. While a list is in progress, waiting or halted, no rule is scanned.
        if (waitFrames >= 1) {
            --waitFrames;
        } else if (!halted) {
            const unsigned generation = stageGeneration_;
            if (runScriptCore() && generation == stageGeneration_) running = false;
        }
        return;
    }
    const unsigned generation = stageGeneration_;
    // By index: a hook may start a new stage, which replaces the list; the scan then ends.
    for (size_t i = 0; i < scriptObjects.size() && generation == stageGeneration_; ++i) {
        const int objectId = scriptObjects[i];
        // Passing false keeps OnRequest rules out of the frame scan.
        if (!scene || !scene->isObjectDoLogic(objectId) || !scanScript(objectId, false)) continue;
        if (waitFrames >= 1) {
            --waitFrames;
        } else if (!halted) {
            if (runScriptCore() && generation == stageGeneration_) running = false;
        }
    }
}

bool ScriptRunner::isPlayerNear(int objectId) const {
    Player* player = battlePlayer();
    if (!player || !scene) return false;
    const eng::Vec2 plane = player->getPosition();
    if (scene->isScriptObject(objectId)) return scene->getObjectActiveBox(objectId).containsPoint(plane);
    const eng::Vec2 d = plane - scene->getObjectPosition(objectId);
    // Near means less than 32 points away, compared in squares: an offset of (20, 24) gives 976
    // and is near, (32, 0) gives 1024 and is not.
    return d.x * d.x + d.y * d.y < 1024.f;
}

// Takes the first rule in order whose precondition and conditions both hold. It only sets up the
// start; the conducts run later, in runScriptCore. True means a rule passed, even when a list
// already in progress kept this one from starting.
bool ScriptRunner::scanScript(int objectId, bool requested) {
    const int row = SceneDataManager::getInstance()->getObjectBaseInfo(objectId, 5);
    const int rules = script.getSubScriptCount(row);
    for (int rule = 0; rule < rules; ++rule) {
        bool considered = true;
        switch (script.getSubScriptPreCondition(row, rule)) {
            case int(ScriptPrecondition::PlayerNear): considered = isPlayerNear(objectId); break;
            case int(ScriptPrecondition::OnRequest): considered = requested; break;
            case int(ScriptPrecondition::PlayerAway): considered = !isPlayerNear(objectId); break;
            default: break;
        }
        if (!considered || !checkCondition(row, rule)) continue;
        if (!running) {
            runningRow = row;
            runningRule = rule;
            conductCursor = 0;
            // Byte 0 of the block holds the number of conducts, so the first conduct begins at 1.
            resumePosition = 1;
            waitFrames = 0;
            running = true;
        }
        return true;
    }
    return false;
}

// All conditions must hold, and a count of zero passes. A missing block, data that ends early or
// an unknown condition kind fails the rule. A variable outside the table compares as -1.
bool ScriptRunner::checkCondition(int row, int rule) const {
    const ScriptBlock block = script.getSubScriptConditions(row, rule);
    if (!block) return false;
    ScriptBlockCursor in(*block, 1);
    int count = 0;
    if (!in.readByte(count)) return false;
    for (int c = 0; c < count; ++c) {
        int kind = 0;
        if (!in.readByte(kind)) return false;
        if (kind != int(ScriptConditionKind::CompareVariable)) return false;
        int variable = 0, op = 0, value = 0;
        if (!in.readShort(variable) || !in.readByte(op) || !in.readShort(value)) return false;
        if (!compare(op, static_cast<int16_t>(getVariable(variable)), static_cast<int16_t>(value))) return false;
    }
    return true;
}

// conductCursor counts the conducts done and resumePosition is the byte offset of the next one; a
// suspended list needs both to agree. Unreadable data returns true, so a broken list ends instead
// of staying in progress.
bool ScriptRunner::runScriptCore() {
    // Held for the whole call: a conduct may load the next stage's script.
    const ScriptBlock block = script.getSubScriptConducts(runningRow, runningRule);
    if (!block) return true;
    const unsigned generation = stageGeneration_;
    ScriptBlockCursor count(*block, 0);
    int total = 0;
    if (!count.readByte(total)) return true;
    ScriptBlockCursor in(*block, resumePosition);
    int cursor = conductCursor;
    while (cursor < total) {
        int op = 0;
        if (!in.readByte(op)) return true;
        bool suspended = false;
        switch (static_cast<ScriptConductOp>(op)) {
            case ScriptConductOp::SetVariable: {
                int variable = 0, mode = 0, value = 0;
                if (!in.readShort(variable) || !in.readByte(mode) || !in.readShort(value)) return true;
                const int v = getVariable(variable);
                int next = v;
                // Mode 0 adds in 16 bits: 32767 plus 1 gives -32768.
                if (mode == 0) next = static_cast<int16_t>(v + value);
                else if (mode == 1) next = value;
                else if (mode == 2) next = Tools::nextValue(value);
                setVariable(variable, next);
                const bool haltedBefore = halted;
                // The hook runs on each set, even when the value stays the same or the variable is
                // outside the table, where v is -1.
                suspended = onSystemVariatesChanged(variable, static_cast<short>(next));
                // A list that replaced its stage no longer halts the runner: the new stage's state stands.
                if (generation != stageGeneration_) halted = haltedBefore;
                break;
            }
            case ScriptConductOp::Wait: {
                int frames = 0;
                if (!in.readShort(frames)) return true;
                if (generation == stageGeneration_) waitFrames = frames;
                suspended = frames > 0;
                break;
            }
            case ScriptConductOp::ShakeScreen: {
                int which = 0, value = 0;
                if (!in.readByte(which) || !in.readShort(value)) return true;
                if (which == 0) pendingShakeAmplitude = value;
                else if (which == 1) pendingShakeDuration = value;
                else break;
                // Amplitude and duration come in separate conducts, in either order, with -1 for
                // not yet given. Amplitude 10 alone just waits; duration 30 after it calls
                // setShakeScreen(30, 10), and both go back to -1 for the next pair.
                const int other = which == 0 ? pendingShakeDuration : pendingShakeAmplitude;
                if (value != -1 && other != -1) {
                    if (GameLayer* layer = GameLayer::getCurrent())
                        layer->setShakeScreen(pendingShakeDuration, pendingShakeAmplitude);
                    pendingShakeAmplitude = -1;
                    pendingShakeDuration = -1;
                }
                break;
            }
            case ScriptConductOp::PlayBossMusic:
                if (!in.skip(conductLayout(op))) return true;
                SoundManager::getInstance()->playMusic(SoundManager::MusicKind::Boss2);
                break;
            case ScriptConductOp::StopMusic:
                if (!in.skip(conductLayout(op))) return true;
                SoundManager::getInstance()->setMusicStop();
                break;
            case ScriptConductOp::Dialog:
                if (!in.skip(conductLayout(op))) return true;
                if (generation == stageGeneration_) halted = true;
                suspended = true;
                break;
            default:
                if (!in.skip(conductLayout(op))) return true;
                break;
        }
        ++cursor;
        if (generation == stageGeneration_) conductCursor = cursor;
        // After a stage change a suspension is ignored: the saved place now belongs to the new
        // stage, so the old list runs on to its end in this call.
        if (suspended && generation == stageGeneration_) {
            resumePosition = in.position();
            return false;
        }
    }
    return true;
}

// A case that returns true without setting halted gives up the rest of this frame, and the list
// goes on at a later update. halted lasts until the next stage start.
bool ScriptRunner::onSystemVariatesChanged(int variable, short value) {
    GameLayer* layer = GameLayer::getCurrent();
    Player* player = battlePlayer();
    Map* map = layer ? layer->getMap() : nullptr;
    switch (static_cast<SystemVariateId>(variable)) {
        case SystemVariateId::PauseAllActions:
            if (!layer || !livingPlane()) return false;
            layer->pauseAllActions();
            halted = true;
            return true;
        case SystemVariateId::MapSpeed:
            if (!map) break;
            if (value == 99) map->resetSpeed();
            else map->setSpeed(value);
            break;
        case SystemVariateId::BattleBanner:
            if (!livingPlane()) break;
            if (value == 1) addCentredSkeleton("battelstart", "");
            else if (value == 2) addCentredSkeleton("victory", "");
            break;
        case SystemVariateId::Warning:
            addCentredSkeleton("warning", "warning_show");
            SoundManager::getInstance()->playSound(SoundManager::SoundEffect::Warning);
            break;
        case SystemVariateId::Win:
            // This stops later frames; the conducts left in the list still run in this call. A
            // dead plane blocks the win, but a missing one does not.
            pauseLoop();
            if (layer && !(player && player->hasDie())) layer->gameEnd(true);
            break;
        case SystemVariateId::SceneScrollSpeed:
            // The script gives hundredths: 150 becomes 1.5 points per frame, the speed a stage
            // starts with.
            if (scene) scene->setScrollSpeed(value * 0.01f);
            break;
        case SystemVariateId::Suspend:
            return true;
        case SystemVariateId::Shield:
            if (value == 1) {
                if (player) player->showAccShieldEffect();
                if (layer)
                    if (Spine* shield = Spine::create("spinetx")) {
                        shield->setAnimation(0, "09", true);
                        shield->setPosition(windowCentre());
                        layer->addChild(shield, 0);
                    }
            } else if (player) {
                player->hideAccShieldEffect();
            }
            break;
        case SystemVariateId::PausePlayer:
            if (!player) break;
            if (value == 1) {
                player->pause(0);
            } else {
                player->resume(0);
                // layer is not null here, since player was taken from it.
                if (SingletonT<GameData>::getInstance()->battleMode == int(BattleMode::Challenge)) layer->startUpdateTime();
                layer->countdownStarted = true;
            }
            break;
        case SystemVariateId::BeginWave:
            if (layer) SingletonT<DungeonManager>::getInstance()->beginWave();
            break;
        case SystemVariateId::PlayerToStart:
            if (player)
                player->runAction(eng::EaseIn::create(eng::MoveTo::create(1.f, eng::Vec2(240.f, 500.f)), 3.f));
            break;
        case SystemVariateId::ShowMapItem:
            if (map) map->showMapItem(value);
            break;
        case SystemVariateId::HideMapItem:
            if (map) map->hideMapItem(value);
            break;
        case SystemVariateId::Halt:
            halted = true;
            return true;
        case SystemVariateId::DesignerSprint:
            if (player) player->designerSprit(value);
            break;
        case SystemVariateId::PopAppointUI:
            if (layer) layer->popAppointUI(value);
            break;
        case SystemVariateId::RemoveAppointUI:
            if (layer) layer->removeAppointUI(value);
            break;
        default:
            break;
    }
    return false;
}

}  // namespace zelmo
