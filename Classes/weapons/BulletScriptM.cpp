/*
 * Reads the nested script records: readScriptGroups reads groups, each group reads its rules, and
 * each rule reads up to two conditions and one property change. An overrun at any depth makes the
 * callers above it here answer false at once, and the output then holds a partly read tail that
 * the caller has to throw away.
 */
#include "weapons/BulletScriptM.h"

#include "data/DataInputStreamEx.h"
#include "weapons/BulletDataText.h"

namespace zelmo {

namespace {

// Every record needs at least this many bytes, so a count can never reserve more than the
// data could hold.
constexpr int kMinRuleBytes = 26;
constexpr int kMinScriptGroupBytes = 6;

size_t reservable(const DataInputStreamEx& in, int count, int minBytes) {
    const int64_t left = in.getSize() - in.getCurPos();
    const int64_t fits = left / minBytes;
    return static_cast<size_t>(count < fits ? count : fits);
}

}  // namespace

bool BulletScriptM::initWithBin(DataInputStreamEx& in) {
    conditionCount = 0;
    // Both condition slots take up bytes even when absent, so the value is read before the -1
    // test; skipping it would shift the fields that follow.
    for (int c = 0; c < 2; ++c) {
        const int property = in.readShort();
        const int compare = in.readShort() & 0xFF;
        const std::string value = in.readUTF();
        if (property == -1) continue;
        Condition& cond = conditions[conditionCount++];
        cond.prop = property;
        cond.compare = static_cast<BulletScriptCompare>(compare);
        cond.value = bulletdata::toNumber(value);
    }
    in.readShort();
    prop = in.readShort();
    // Only the low byte counts, taken as signed: 255 becomes -1, which matches no listed mode.
    mode = static_cast<BulletScriptMode>(static_cast<int8_t>(in.readShort() & 0xFF));
    target = bulletdata::toNumber(in.readUTF());
    duration = in.readShort();
    easing = static_cast<PropEasingKind>(in.readShort() & 0xFF);
    in.readShort();
    return !in.hasOverrun();
}

bool BulletScriptGroupM::initWithBin(DataInputStreamEx& in) {
    // Read past, not kept: the rule count comes after these two.
    in.readShort();
    in.readShort();
    const int count = in.readShort();
    scripts.clear();
    if (count <= 0) return !in.hasOverrun();
    scripts.reserve(reservable(in, count, kMinRuleBytes));
    for (int i = 0; i < count; ++i) {
        if (!scripts.emplace_back().initWithBin(in)) return false;
    }
    return !in.hasOverrun();
}

bool readScriptGroups(DataInputStreamEx& in, std::vector<BulletScriptGroupM>& out) {
    const int count = in.readShort();
    out.clear();
    if (count <= 0) return !in.hasOverrun();
    out.reserve(reservable(in, count, kMinScriptGroupBytes));
    for (int i = 0; i < count; ++i) {
        if (!out.emplace_back().initWithBin(in)) return false;
    }
    return !in.hasOverrun();
}

}  // namespace zelmo
