#pragma once
// The level scripts of the wave scenes ("Scene/script.bin") and the declarations of their
// variables ("Scene/questvar.bin"): the opcode and condition tables, the bounded cursor that
// decodes a rule's byte block, and zelmo::Script, the script of the current stage.
//
// Rules stay as the file's raw byte blocks and are decoded again on every scan and run step.
// Each block is shared, so a conduct list that replaces the stage keeps its own bytes alive
// until it has finished.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "zelmoCore/InputStream.h"

namespace zelmo {

class DataInputStreamEx;

// First byte of a condition block; any value not listed means Always.
enum class ScriptPrecondition : int {
    PlayerNear = 0,
    OnRequest = 1,
    PlayerAway = 5,
    Always = 2,
};

enum class ScriptConditionKind : int {
    CompareVariable = 2,
};

enum class ScriptCompareOp : int {
    Greater = 0,
    GreaterEqual = 1,
    Equal = 2,
    LessEqual = 3,
    Less = 4,
    NotEqual = 5,
};

enum class ScriptConductOp : int {
    Reserved0 = 0,
    Reserved1,
    Reserved2,
    Reserved3,
    Reserved4,
    Reserved5,
    Reserved6,
    Reserved7,
    Reserved8,
    Reserved9,
    Dialog = 10,
    Reserved11,
    Reserved12,
    Reserved13,
    Reserved14,
    Reserved15,
    SetVariable = 16,
    PlayBossMusic = 17,
    Reserved18,
    StopMusic = 19,
    Reserved20,
    Reserved21,
    ShakeScreen = 22,
    Reserved23,
    Reserved24,
    Reserved25,
    Wait = 26,
    Reserved27,
    Reserved28,
    Reserved29,
    Reserved30,
    Reserved31,
    Reserved32,
    Reserved33,
    Reserved34,
};
constexpr int kScriptConductOpCount = 35;
constexpr int kScriptConditionKindCount = 10;

// The variables whose change runs a hook; every other one is only stored.
enum class SystemVariateId : int {
    PauseAllActions = 4,
    MapSpeed = 5,
    BattleBanner = 7,
    Warning = 8,
    Win = 9,
    SceneScrollSpeed = 10,
    Suspend = 14,
    Shield = 17,
    PausePlayer = 18,
    BeginWave = 19,
    PlayerToStart = 22,
    ShowMapItem = 23,
    HideMapItem = 24,
    Halt = 26,
    DesignerSprint = 29,
    PopAppointUI = 30,
    RemoveAppointUI = 31,
};

// Operand layouts: 'S' a signed 16-bit number, 'B' a byte. A layout that starts with '*' is an S
// count n followed by n items of the rest of the layout. The writer and the runner share them,
// since the conducts of one block are read one after another.
std::string_view conductLayout(int op);    // opcodes above 34: ""
std::string_view conditionLayout(int kind);  // kinds above 9: ""

// A bounded big-endian cursor over one rule block, on the one big-endian reader: a read that
// does not fit answers false and moves nothing, so a short block can never be read beyond.
class ScriptBlockCursor {
public:
    ScriptBlockCursor(const std::vector<uint8_t>& block, int position);

    bool readByte(int& out);
    bool readShort(int& out);  // signed
    // Skips operands of `layout` (see above).
    bool skip(std::string_view layout);
    int position() const { return static_cast<int>(in_.position()); }

private:
    InputStream in_;
};

using ScriptBlock = std::shared_ptr<const std::vector<uint8_t>>;

class Script {
public:
    // Replaces the rows by those read from the stream; false (and no rows) on short data,
    // negative counts or lengths.
    bool load(DataInputStreamEx* in);
    // Replaces the dialog texts; false (and none) on short data.
    bool readDialogText(DataInputStreamEx* in);
    void clear();

    int getRowCount() const { return rowCount; }
    int getSubScriptCount(int row) const;
    // Null when the row or the rule is outside the script.
    ScriptBlock getSubScriptConditions(int row, int rule) const;
    ScriptBlock getSubScriptConducts(int row, int rule) const;
    // The first byte of the condition block as a signed number; 0 when outside.
    int getSubScriptPreCondition(int row, int rule) const;
    // "" for an index outside the texts.
    std::string getDialogText(int i) const;
    int getDialogTextCount() const { return dialogTextCount; }

    int rowCount = 0;
    std::vector<int> ruleCounts;
    std::vector<std::vector<ScriptBlock>> conditions;
    std::vector<std::vector<ScriptBlock>> conducts;
    std::vector<std::string> dialogTexts;
    std::vector<std::vector<int16_t>> dialogNumbers;
    int dialogTextCount = 0;
};

// Reads script `index` and dialog group `index` of a level-script file into `script`. Anything
// malformed (an index outside the tables, offsets past the data, short or negative blocks)
// leaves an empty script and logs one line naming `source`. False then.
bool loadLevelScript(DataInputStreamEx& in, int index, Script& script, const char* source);

// The variable declarations: kinds[i] of the n variables; a record whose index is n or more is
// ignored. Short data keeps the records read so far.
std::vector<uint8_t> readQuestVarKinds(DataInputStreamEx& in);

}  // namespace zelmo
