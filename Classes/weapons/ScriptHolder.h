#pragma once
// The base of every shooter that runs bullet scripts (emitters and emitter groups): it keeps
// the holder's script groups and one frame counter per group, and runs every rule once a
// frame from the holder's update.
//
// A rule tests up to two properties and, when all tests pass, sets a property at once or
// eases it toward a target over frames (PropEasing, tagged with the property number, replacing
// a running easing of that property). Rules have no memory: one whose condition stays true
// fires, and restarts its easing, every frame. A negative target with an easing never changes
// a property; it marks the holder's object id in the saved state's charge flags instead.
#include <vector>

#include "engine/scene/Node.h"
#include "weapons/BulletScriptM.h"
#include "weapons/PropEasingDelegate.h"

namespace zelmo {

class ScriptHolder : public eng::Node, public PropEasingDelegate {
public:
    // True when the condition holds; an unknown comparison fails.
    virtual bool checkProp(int group, int prop, BulletScriptCompare compare, float value);
    // Runs all rules once: each group's counter goes up by 1 first, so the first run sees 1.
    virtual void execute();
    // The id whose charge flag a negative target marks (0 for emitters and plain groups).
    virtual int getObjID() = 0;

    // Replaces the script set (read-only groups of the definition store) and zeroes one
    // counter per group.
    void setScriptEnv(int count, const BulletScriptGroupM* scriptGroups);
    void resetScriptRuntime();

    int getScriptGroupCount() const { return static_cast<int>(counters_.size()); }

protected:
    // Property 0 of every holder: the counter of script group `group` (0 outside the set);
    // writing stores the value truncated to an integer.
    int getScriptTick(int group) const;
    void setScriptTick(int group, float value);

private:
    void fire(int group, const BulletScriptM& rule);
    // What a set-to target on property `prop` gains on tall screens.
    static float screenAdjustment(int prop);

    const BulletScriptGroupM* scriptGroups_ = nullptr;
    std::vector<int> counters_;
};

}  // namespace zelmo
