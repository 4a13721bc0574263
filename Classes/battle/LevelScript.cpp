/*
 * Turns a level-script file into the rows, rules and dialog texts of one stage, and decodes the
 * operands inside a rule. loadLevelScript copies the whole file into memory, walks two offset
 * tables (scripts, then dialog groups) and hands one slice of each to Script::load and
 * Script::readDialogText. Conditions and conducts stay undecoded as shared byte blocks, which
 * ScriptBlockCursor reads or skips with the layout tables. Counts, lengths and offsets are checked
 * against the bytes left before memory is sized or a slice is made from them.
 */
#include "battle/LevelScript.h"

#include <array>

#include "data/DataInputStreamEx.h"
#include "engine/base/Log.h"
#include "engine/base/LookupMisses.h"

namespace zelmo {

namespace {

// The position in the list is the opcode, so an entry must never be inserted or moved. Opcode 16
// is "SBS", 2 + 1 + 2 = 5 operand bytes; opcodes 28 to 30 carry a count first.
constexpr std::array<std::string_view, kScriptConductOpCount> kConductLayouts = {
    "SSSB",      "SSSSSSS", "BSSB", "SSSB",  "S",   "SBBBB", "SBSS", "BSS", "BSS",  "BSS",
    "BSBSS",     "SSBS",    "SSB",  "SB",    "B",   "SBS",   "SBS",  "B",   "B",    "B",
    "SS",        "SSS",     "BS",   "SSS",   "S",   "SS",    "S",    "B",   "*S",   "*SSSB",
    "*SSSSSSS",  "SSBSBB",  "SB",   "S",     "S",
};

constexpr std::array<std::string_view, kScriptConditionKindCount> kConditionLayouts = {
    "SBS", "SBS", "SBS", "S", "SBS", "BB", "SSBS", "SSB", "SBS", "SS",
};

// The smallest rule: two block lengths, a condition block and a conduct block of headers only.
constexpr int64_t kSmallestRuleBytes = 4 + 2 + 4 + 1;

// The stored length leaves out the block's header, which differs by kind: 2 bytes for conditions,
// 1 for conducts. A condition block of length 5 therefore keeps 7 bytes. The sum is 64-bit because
// a length near the int limit would overflow before the range check.
bool readBlock(DataInputStreamEx& in, int headerBytes, ScriptBlock& out) {
    const int length = in.readInt();
    if (in.hasOverrun() || length < 0) return false;
    const int64_t bytes = int64_t(length) + headerBytes;
    if (bytes > in.getSize() - in.getCurPos()) return false;
    auto block = std::make_shared<std::vector<uint8_t>>(static_cast<size_t>(bytes));
    in.read(block->data(), static_cast<int>(bytes));
    out = std::move(block);
    return !in.hasOverrun();
}

// The offset table of N entries + 1 ending at the stream's position; each entry must lie within
// the area that follows it, in order.
bool readOffsets(DataInputStreamEx& in, int count, std::vector<int>& offsets) {
    // Checked before the resize, so a wild count cannot ask for a huge table.
    if (count < 0 || int64_t(count + 1) * 4 > in.getSize() - in.getCurPos()) return false;
    offsets.resize(static_cast<size_t>(count) + 1);
    for (int& o : offsets) o = in.readInt();
    const int64_t area = in.getSize() - in.getCurPos();
    // Offsets 0, 10, 25 describe two entries, bytes 0 to 10 and 10 to 25. The extra last offset
    // gives the end of the last entry, and equal neighbours are allowed as an empty one.
    for (size_t i = 0; i < offsets.size(); ++i)
        if (offsets[i] < 0 || offsets[i] > area || (i > 0 && offsets[i] < offsets[i - 1])) return false;
    return !in.hasOverrun();
}

// A bounded view of bytes [begin, end) of `all`, so a section can never read into the next.
struct Slice {
    std::vector<char>& all;
    int begin;
    int end;
    DataInputStreamEx view() const { return DataInputStreamEx(all.data() + begin, end - begin); }
};

}  // namespace

std::string_view conductLayout(int op) {
    return op >= 0 && op < kScriptConductOpCount ? kConductLayouts[size_t(op)] : std::string_view();
}

std::string_view conditionLayout(int kind) {
    return kind >= 0 && kind < kScriptConditionKindCount ? kConditionLayouts[size_t(kind)] : std::string_view();
}

ScriptBlockCursor::ScriptBlockCursor(const std::vector<uint8_t>& block, int position)
    : block_(block), position_(position < 0 ? 0 : position) {}

// On a read that does not fit, `out` keeps its old value and the position goes to the end of the
// block, so the reads after it fail too.
bool ScriptBlockCursor::readByte(int& out) {
    if (size_t(position_) + 1 > block_.size()) {
        position_ = static_cast<int>(block_.size());
        return false;
    }
    out = block_[size_t(position_++)];
    return true;
}

bool ScriptBlockCursor::readShort(int& out) {
    if (size_t(position_) + 2 > block_.size()) {
        position_ = static_cast<int>(block_.size());
        return false;
    }
    // The high byte comes first, and the cast through int16_t brings back the sign: FF FE gives
    // -2, not 65534.
    out = static_cast<int16_t>(uint16_t(block_[size_t(position_)] << 8 | block_[size_t(position_) + 1]));
    position_ += 2;
    return true;
}

// Moves past one operand list without decoding it. For "*SSSB" with a count of 3 it reads the 2
// count bytes, then jumps 3 x 7 = 21 bytes. An empty layout, as given for an unknown opcode, moves
// nothing and answers true.
bool ScriptBlockCursor::skip(std::string_view layout) {
    int count = 1;
    if (!layout.empty() && layout.front() == '*') {
        if (!readShort(count)) return false;
        layout.remove_prefix(1);
        // A negative count would move the cursor backwards, so it is taken as no items.
        if (count < 0) count = 0;
    }
    int itemBytes = 0;
    for (char c : layout) itemBytes += c == 'S' ? 2 : 1;
    const int64_t to = int64_t(position_) + int64_t(count) * itemBytes;
    if (to > int64_t(block_.size())) {
        position_ = static_cast<int>(block_.size());
        return false;
    }
    position_ = static_cast<int>(to);
    return true;
}

void Script::clear() {
    rowCount = 0;
    ruleCounts.clear();
    conditions.clear();
    conducts.clear();
    dialogTexts.clear();
    dialogNumbers.clear();
    dialogTextCount = 0;
}

// Rows are gathered in locals and moved into the members only at the end, so a failure part way
// leaves no rows. The dialog members are not touched here.
bool Script::load(DataInputStreamEx* in) {
    rowCount = 0;
    ruleCounts.clear();
    conditions.clear();
    conducts.clear();
    const int rows = in->readShort();
    // Every row holds at least its 2-byte rule count, which bounds how many rows the data can
    // hold.
    if (in->hasOverrun() || rows < 0 || int64_t(rows) * 2 > in->getSize() - in->getCurPos()) return false;
    std::vector<int> counts;
    std::vector<std::vector<ScriptBlock>> conditionRows, conductRows;
    for (int r = 0; r < rows; ++r) {
        const int rules = in->readShort();
        if (in->hasOverrun() || rules < 0 || rules * kSmallestRuleBytes > in->getSize() - in->getCurPos())
            return false;
        std::vector<ScriptBlock> ruleConditions(static_cast<size_t>(rules)), ruleConducts(static_cast<size_t>(rules));
        // All condition blocks of a row come first, then all its conduct blocks in the same rule
        // order, so the two loops cannot be merged.
        for (ScriptBlock& b : ruleConditions)
            if (!readBlock(*in, 2, b)) return false;
        for (ScriptBlock& b : ruleConducts)
            if (!readBlock(*in, 1, b)) return false;
        counts.push_back(rules);
        conditionRows.push_back(std::move(ruleConditions));
        conductRows.push_back(std::move(ruleConducts));
    }
    // rowCount, ruleCounts and the two block tables must change together: the getters check only
    // the counts and then index the tables unchecked.
    rowCount = rows;
    ruleCounts = std::move(counts);
    conditions = std::move(conditionRows);
    conducts = std::move(conductRows);
    return true;
}

bool Script::readDialogText(DataInputStreamEx* in) {
    dialogTexts.clear();
    dialogNumbers.clear();
    dialogTextCount = 0;
    const int count = in->readShort();
    // Each text takes at least its number count and its length.
    if (in->hasOverrun() || count < 0 || int64_t(count) * 4 > in->getSize() - in->getCurPos()) return false;
    std::vector<std::string> texts;
    std::vector<std::vector<int16_t>> numbers;
    for (int t = 0; t < count; ++t) {
        const int k = in->readShort();
        if (in->hasOverrun() || k < 0 || int64_t(k) * 2 > in->getSize() - in->getCurPos()) return false;
        std::vector<int16_t> list(static_cast<size_t>(k));
        for (int16_t& n : list) n = in->readShort();
        std::string text = in->readUTF();
        if (in->hasOverrun()) return false;
        // Both lists grow together, so dialogNumbers[i] belongs to dialogTexts[i].
        numbers.push_back(std::move(list));
        texts.push_back(std::move(text));
    }
    dialogTexts = std::move(texts);
    dialogNumbers = std::move(numbers);
    dialogTextCount = count;
    return true;
}

int Script::getSubScriptCount(int row) const {
    return row >= 0 && row < rowCount ? ruleCounts[size_t(row)] : 0;
}

ScriptBlock Script::getSubScriptConditions(int row, int rule) const {
    if (rule < 0 || rule >= getSubScriptCount(row)) return nullptr;
    return conditions[size_t(row)][size_t(rule)];
}

ScriptBlock Script::getSubScriptConducts(int row, int rule) const {
    if (rule < 0 || rule >= getSubScriptCount(row)) return nullptr;
    return conducts[size_t(row)][size_t(rule)];
}

// The byte is read as signed, so FF gives -1. The 0 for a missing rule is also the value of
// PlayerNear; a caller that must tell them apart has to check the rule index first.
int Script::getSubScriptPreCondition(int row, int rule) const {
    const ScriptBlock block = getSubScriptConditions(row, rule);
    return block && !block->empty() ? static_cast<int8_t>((*block)[0]) : 0;
}

std::string Script::getDialogText(int i) const {
    return i >= 0 && i < static_cast<int>(dialogTexts.size()) ? dialogTexts[size_t(i)] : std::string();
}

bool loadLevelScript(DataInputStreamEx& in, int index, Script& script, const char* source) {
    script.clear();
    // Clears again because the rows may already be loaded when the dialog part fails; a script
    // without its texts is not kept.
    const auto malformed = [&](const char* why) {
        script.clear();
        ENG_LOGW("ScriptRunner: %s: script %d: %s; the stage runs no script", source, index, why);
        return false;
    };
    // Goes back to the start, since the offsets are worked out from the beginning of the file
    // wherever the caller left the stream.
    in.skip(-in.getCurPos());
    const int64_t size = in.getSize();
    std::vector<char> all(static_cast<size_t>(size));
    in.read(all.data(), static_cast<int>(size));

    DataInputStreamEx file(all.data(), static_cast<int>(size));
    const int scriptCount = file.readShort();
    std::vector<int> scriptOffsets;
    if (file.hasOverrun() || !readOffsets(file, scriptCount, scriptOffsets)) return malformed("bad script table");
    if (index < 0 || index >= scriptCount) {
        eng::LookupMisses::record(eng::LookupMisses::Kind::Script, std::to_string(index));
        return malformed("no such script");
    }
    // Offsets count from the byte after the table, where readOffsets has left the stream. With the
    // area at 20 and offsets 0, 10, 25, script 1 is bytes 30 to 45.
    const int scriptArea = file.getCurPos();
    const Slice scriptSlice{all, scriptArea + scriptOffsets[size_t(index)], scriptArea + scriptOffsets[size_t(index) + 1]};
    DataInputStreamEx scriptView = scriptSlice.view();
    if (!script.load(&scriptView)) return malformed("bad rows");

    // The last offset is the length of the script area, so this lands on the dialog table.
    file.skip(scriptOffsets.back());
    const int dialogCount = file.readShort();
    std::vector<int> dialogOffsets;
    if (file.hasOverrun() || !readOffsets(file, dialogCount, dialogOffsets)) return malformed("bad dialog table");
    if (index >= dialogCount) return malformed("no such dialog group");
    const int dialogArea = file.getCurPos();
    // The script slice may hold spare bytes after its rows, but the dialog area must end exactly
    // at the file's last byte.
    if (int64_t(dialogArea) + dialogOffsets.back() != size) return malformed("the dialog area does not end the file");
    const Slice dialogSlice{all, dialogArea + dialogOffsets[size_t(index)], dialogArea + dialogOffsets[size_t(index) + 1]};
    DataInputStreamEx dialogView = dialogSlice.view();
    if (!script.readDialogText(&dialogView)) return malformed("bad dialog group");
    return true;
}

// Variables without a record stay 0, and a later record for the same index replaces the earlier
// one. A negative count gives an empty list.
std::vector<uint8_t> readQuestVarKinds(DataInputStreamEx& in) {
    const int count = in.readShort();
    std::vector<uint8_t> kinds(static_cast<size_t>(count > 0 ? count : 0), 0);
    for (int i = 0; i < count && !in.isEnd(); ++i) {
        const int index = in.readByte();
        const int kind = in.readByte();
        // A record cut off after its index is dropped, not stored with a false kind.
        if (in.hasOverrun()) break;
        if (index < count) kinds[size_t(index)] = static_cast<uint8_t>(kind);
    }
    return kinds;
}

}  // namespace zelmo
