/*
 * Runs a holder's bullet scripts. Each execute raises a group's counter, tests that group's rules
 * through getProp and passes the ones that hold to fire, which writes the property at once, starts
 * a PropEasing on the node or marks a charge flag. The size of counters_ doubles as the number of
 * groups, so the counters and the group pointer are replaced together in setScriptEnv.
 */
#include "weapons/ScriptHolder.h"

#include "data/GameData.h"
#include "data/ZelmoTools.h"
#include "engine/director/Director.h"
#include "shell/StartupConfig.h"
#include "weapons/PropEasing.h"
#include "weapons/ScriptProps.h"
#include "zelmoCore/GlobleConfig.h"
#include "zelmoCore/SingletonT.h"

namespace zelmo {

namespace {

constexpr int kPosY = static_cast<int>(EmitterProp::PosY);
// screenAdjustment sees only a property number, not the kind of holder, so emitters and groups
// must share the number of PosY.
static_assert(static_cast<int>(GroupProp::PosY) == kPosY);


}  // namespace

void ScriptHolder::setScriptEnv(int count, const BulletScriptGroupM* scriptGroups) {
    // The groups are not copied and must outlive their use here. A null pointer or a count below 1
    // leaves no counters, so execute returns before it touches the pointer.
    scriptGroups_ = count >= 1 ? scriptGroups : nullptr;
    counters_.assign(scriptGroups_ ? static_cast<size_t>(count) : 0u, 0);
}

void ScriptHolder::resetScriptRuntime() { counters_.assign(counters_.size(), 0); }

int ScriptHolder::getScriptTick(int group) const {
    if (group < 0 || group >= getScriptGroupCount()) return 0;
    return counters_[static_cast<size_t>(group)];
}

void ScriptHolder::setScriptTick(int group, float value) {
    if (group < 0 || group >= getScriptGroupCount()) return;
    counters_[static_cast<size_t>(group)] = Tools::truncate(value);
}

bool ScriptHolder::checkProp(int group, int prop, BulletScriptCompare compare, float value) {
    const float current = getProp(group, prop);
    switch (compare) {
        case BulletScriptCompare::Greater: return current > value;
        case BulletScriptCompare::Equal: return current == value;
        case BulletScriptCompare::Less: return current < value;
    }
    return false;
}

void ScriptHolder::execute() {
    if (counters_.empty()) return;
    // A rule may remove the holder from the scene; it stays alive until the rules are done.
    retain();
    // Counts are read afresh each time: a rule may replace the script set.
    for (int i = 0; i < getScriptGroupCount(); ++i) {
        const BulletScriptGroupM& group = scriptGroups_[i];
        ++counters_[static_cast<size_t>(i)];
        for (const BulletScriptM& rule : group.scripts) {
            // A rule without conditions passes at once and fires on every run.
            bool holds = true;
            for (int c = 0; c < rule.conditionCount && holds; ++c)
                holds = checkProp(i, rule.conditions[c].prop, rule.conditions[c].compare, rule.conditions[c].value);
            if (holds) fire(i, rule);
            // A rule that shrank the script set may have removed this group; its remaining rules
            // are then dropped, since their index no longer has a counter.
            if (i >= getScriptGroupCount()) break;
        }
    }
    release();
}

float ScriptHolder::screenAdjustment(int prop) {
    // Only the vertical position shifts, by the height the window has beyond the design: with 100
    // more, a target of 500 becomes 600.
    if (prop != kPosY || SingletonT<StartupConfig>::getInstance()->getResolutionType() != StartupConfig::Tall)
        return 0.f;
    return eng::Director::getInstance()->getWinSize().height - GlobleConfig::getInstance()->getDesignSize().height;
}

void ScriptHolder::fire(int group, const BulletScriptM& rule) {
    // An immediate rule ignores its mode and writes even a negative target.
    if (rule.easing == PropEasingKind::Immediate) {
        setProp(group, rule.prop, rule.target + screenAdjustment(rule.prop), eng::Vec2());
        return;
    }
    float end = rule.target;
    switch (rule.mode) {
        case BulletScriptMode::SetTo: end = rule.target + screenAdjustment(rule.prop); break;
        // Counts from the present value, so a rule that fires again during its own easing adds to
        // wherever that easing has got to.
        case BulletScriptMode::AddBy: end = getProp(group, rule.prop) + rule.target; break;
        case BulletScriptMode::SubtractBy: end = getProp(group, rule.prop) - rule.target; break;
    }
    // Tests the rule's own target, not the computed end: subtracting 30 from 10 still eases to
    // -20, while a target of -20 only marks the flag.
    if (rule.target < 0.f) {
        SingletonT<GameData>::getInstance()->setChargeFlag(getObjID());
        return;
    }
    // The tag is the property number, so two easings never write the same property against each
    // other.
    stopActionByTag(rule.prop);
    PropEasing* easing = PropEasing::create(rule.duration, group, rule.prop, end, rule.easing);
    easing->setTag(rule.prop);
    runAction(easing);
    // Progress 0 applies at once, in the frame the rule fired.
    easing->step(0.f);
}

}  // namespace zelmo
