#pragma once
// Writes the level scripts "Scene/script.bin" and their variable declarations
// "Scene/questvar.bin", and reads the readable sources content/scripts/*.json into them.
//
// A condition or a conduct is given as its kind or opcode followed by its operands, in the
// order of the game's operand layout (a list operand is its count and then its items); the
// writer encodes each operand at the width the layout gives it.
#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct ScriptRule {
    int precondition = 2;                       // 2: always
    std::vector<std::vector<int>> conditions;  // {kind, operands...}
    std::vector<std::vector<int>> conducts;    // {opcode, operands...}
};

struct DialogText {
    std::vector<int> numbers;
    std::string text;
};

struct LevelScriptSource {
    std::vector<std::vector<ScriptRule>> rows;  // row r is used by stage objects whose property 5 is r
    std::vector<DialogText> dialog;
};

struct QuestVar {
    int index = 0;
    int kind = 0;
};

// One script per wave scene id, in order. False (with `error`) when an operand does not fit its
// width or does not match its layout.
bool writeLevelScriptFile(const std::vector<LevelScriptSource>& scripts, std::vector<std::uint8_t>& out,
                          std::string& error);
std::vector<std::uint8_t> writeQuestVarFile(int count, const std::vector<QuestVar>& vars);

// Encodes one condition or conduct list without the block header, for tests that build blocks.
bool encodeConditions(const std::vector<std::vector<int>>& list, std::vector<std::uint8_t>& out, std::string& error);
bool encodeConducts(const std::vector<std::vector<int>>& list, std::vector<std::uint8_t>& out, std::string& error);

// Sources: {"scene": id, "rows": [[rule...]...], "dialog": [...]} for a script and
// {"count": n, "variables": [{"index", "kind"}]} for the declarations. A rule is
// {"when": "always" | "near" | "away" | "request", "if": [...], "do": [...]}; see docs/FORMATS.md.
bool readScriptJson(const std::string& json, int& sceneId, LevelScriptSource& out, std::string& error);
bool readQuestVarJson(const std::string& json, int& count, std::vector<QuestVar>& out, std::string& error);

}  // namespace tools
