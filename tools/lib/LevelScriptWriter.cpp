/*
 * Turns JSON level scripts and variable tables into big-endian binary files. JSON flows through
 * readScriptJson into rows of rules, where every condition or conduct is a plain integer list: a
 * code followed by its operands. The encoders then check these lists against the layout strings
 * from battle/LevelScript.h while writing the bytes. One error string runs through all the steps,
 * and the Fields readers take a non-empty one as failure, so callers must pass it in empty.
 * readScriptJson ends by encoding its own result, so a script that does not encode is refused at
 * reading time.
 */
#include "tools/lib/LevelScriptWriter.h"

#include <rapidjson/document.h>

#include "battle/LevelScript.h"
#include "tools/lib/BigEndian.h"
#include "tools/lib/JsonFields.h"

namespace tools {

namespace {

// Accepts the signed and the unsigned range of the width, so a byte operand may be written as -1
// or as 255. Every width other than 'S' counts as a byte.
bool fits(char width, int v) { return width == 'S' ? v >= -32768 && v <= 65535 : v >= -128 && v <= 255; }

// Encodes `item` = {code, operands...} by `layout`.
bool encode(std::string_view layout, const std::vector<int>& item, BigEndian& be, std::string& error) {
    // The cast loses nothing because encodeList has already refused empty items and codes outside
    // 0 to 255.
    be.u8(static_cast<std::uint8_t>(item[0]));
    size_t next = 1;
    // Takes the next operand, checks it and writes it. False means the operands ran out or the
    // value does not fit.
    const auto put = [&](char width) {
        if (next >= item.size()) return false;
        const int v = item[next++];
        if (!fits(width, v)) return false;
        if (width == 'S') be.i16(v);
        else be.u8(static_cast<std::uint8_t>(v));
        return true;
    };
    int repeat = 1;
    // A leading '*' makes the first operand a count for the rest of the layout. With "*S", the
    // item {code, 2, 7, 9} writes the code, then 2, 7 and 9 as 16-bit values. A count of 0 takes
    // no further operands.
    if (!layout.empty() && layout.front() == '*') {
        layout.remove_prefix(1);
        // The comma operator sets the error and returns false in one statement, a form used
        // throughout. The count is read here without advancing, since put below both writes it and
        // steps past it.
        if (next >= item.size() || item[next] < 0) return error = "a list operand needs its count", false;
        repeat = item[next];
        if (!put('S')) return error = "a list count does not fit", false;
    }
    for (int r = 0; r < repeat; ++r)
        for (char c : layout)
            if (!put(c)) return error = "code " + std::to_string(item[0]) + ": operands do not match its layout", false;
    // Leftover operands are an error too, so an accepted item matches its layout exactly.
    if (next != item.size()) return error = "code " + std::to_string(item[0]) + ": too many operands", false;
    return true;
}

// Appends to `out` without clearing it, which encodeRow needs because its header bytes are already
// there. After a failure `out` may hold part of the list.
template <typename LayoutOf>
bool encodeList(const std::vector<std::vector<int>>& list, LayoutOf layoutOf, std::vector<std::uint8_t>& out,
                std::string& error) {
    BigEndian be{out};
    for (const auto& item : list) {
        if (item.empty() || item[0] < 0 || item[0] > 255) return error = "a code must be 0 to 255", false;
        if (!encode(layoutOf(item[0]), item, be, error)) return false;
    }
    return true;
}

// Writes the rule count, then the condition blocks of all rules, then all conduct blocks. Both
// kinds are gathered first because the two groups are not interleaved in the file.
bool encodeRow(const std::vector<ScriptRule>& rules, BigEndian& be, std::string& error) {
    be.i16(static_cast<int>(rules.size()));
    std::vector<std::vector<std::uint8_t>> conditionBlocks, conductBlocks;
    for (const ScriptRule& rule : rules) {
        // Each count is stored in a single byte of the block header.
        if (rule.conditions.size() > 255 || rule.conducts.size() > 255) return error = "at most 255 a rule", false;
        std::vector<std::uint8_t> c{static_cast<std::uint8_t>(rule.precondition),
                                    static_cast<std::uint8_t>(rule.conditions.size())};
        if (!encodeConditions(rule.conditions, c, error)) return false;
        std::vector<std::uint8_t> d{static_cast<std::uint8_t>(rule.conducts.size())};
        if (!encodeConducts(rule.conducts, d, error)) return false;
        conditionBlocks.push_back(std::move(c));
        conductBlocks.push_back(std::move(d));
    }
    for (const auto& block : conditionBlocks) {
        // The length leaves out the two header bytes, precondition and count: a block of 7 bytes
        // is written with length 5.
        be.i32(static_cast<int>(block.size()) - 2);
        be.out.insert(be.out.end(), block.begin(), block.end());
    }
    for (const auto& block : conductBlocks) {
        // Conduct blocks have only the count byte as header, hence 1 here and not 2.
        be.i32(static_cast<int>(block.size()) - 1);
        be.out.insert(be.out.end(), block.begin(), block.end());
    }
    return true;
}

// A section: count, count + 1 offsets from the end of the table, then the pieces.
void section(const std::vector<std::vector<std::uint8_t>>& pieces, BigEndian& be) {
    // Pieces of 3 and 5 bytes give count 2 and offsets 0, 3, 8. The extra last offset marks the
    // end of the final piece, and with no pieces a single 0 remains.
    be.i16(static_cast<int>(pieces.size()));
    int offset = 0;
    for (const auto& piece : pieces) {
        be.i32(offset);
        offset += static_cast<int>(piece.size());
    }
    be.i32(offset);
    for (const auto& piece : pieces) be.out.insert(be.out.end(), piece.begin(), piece.end());
}

// Used both for the "var" of conditions and conducts and for the "index" of the variable table, so
// a changed number affects both files.
const Names kVariables = {
    {"PauseAllActions", 4}, {"MapSpeed", 5},     {"BattleBanner", 7},     {"Warning", 8},
    {"Win", 9},             {"SceneScrollSpeed", 10}, {"Suspend", 14},    {"Shield", 17},
    {"PausePlayer", 18},    {"BeginWave", 19},   {"PlayerToStart", 22},   {"ShowMapItem", 23},
    {"HideMapItem", 24},    {"Halt", 26},        {"DesignerSprint", 29},  {"PopAppointUI", 30},
    {"RemoveAppointUI", 31},
};
// readConduct casts these numbers to ScriptConductOp to choose how operands are read, so they must
// agree with that enum.
const Names kOps = {{"Dialog", 10}, {"SetVariable", 16}, {"PlayBossMusic", 17}, {"StopMusic", 19},
                    {"ShakeScreen", 22}, {"Wait", 26}};
const Names kModes = {{"add", 0}, {"set", 1}, {"random", 2}};
const Names kCompare = {{">", 0}, {">=", 1}, {"==", 2}, {"<=", 3}, {"<", 4}, {"!=", 5}};
const Names kWhen = {{"near", 0}, {"request", 1}, {"always", 2}, {"away", 5}};
const Names kShakeHalf = {{"amplitude", 0}, {"duration", 1}};

// The bare "args" of a code, appended to `item`.
bool args(Fields& f, std::vector<int>& item) {
    // A missing list is fine and adds nothing. Callers may ignore the result, because a failure is
    // also kept in `f` and shows up in f.ok().
    const rapidjson::Value* list = f.find("args");
    if (!list) return true;
    if (!list->IsArray()) return f.fail("\"args\" must be a list of integers");
    for (const auto& v : list->GetArray()) {
        if (!v.IsInt()) return f.fail("\"args\" must be a list of integers");
        item.push_back(v.GetInt());
    }
    return true;
}

bool readCondition(const rapidjson::Value& v, const std::string& where, std::vector<int>& item, std::string& error) {
    if (!v.IsObject()) return error = where + ": a condition must be an object", false;
    Fields f(v, where, error);
    // The presence of "cmp" selects the variable comparison; otherwise "kind" gives a raw code
    // with bare operands. {"var": "Shield", "cmp": ">=", "value": 3} yields the operands 17, 1, 3.
    // An omitted "var" or "value" counts as 0.
    if (f.find("cmp")) {
        int var = 0, cmp = 0, value = 0;
        f.name("var", kVariables, var);
        f.name("cmp", kCompare, cmp);
        f.integer("value", value);
        item = {static_cast<int>(zelmo::ScriptConditionKind::CompareVariable), var, cmp, value};
    } else {
        // -1 lies outside the accepted range, so it still marks a missing "kind" after the read.
        // If "kind" was present but bad, the first message stays, as Fields keeps only that one.
        int kind = -1;
        f.integer("kind", kind, 0, 255);
        if (kind < 0) f.fail("a condition needs \"cmp\" or \"kind\"");
        item = {kind};
        args(f, item);
    }
    return f.ok();
}

bool readConduct(const rapidjson::Value& v, const std::string& where, std::vector<int>& item, std::string& error) {
    if (!v.IsObject()) return error = where + ": a conduct must be an object", false;
    Fields f(v, where, error);
    int op = -1;
    f.name("op", kOps, op);
    if (!f.ok()) return false;
    // Catches a missing "op", which leaves -1, and bare numbers that do not fit the code byte.
    if (op < 0 || op > 255) return f.fail("a conduct needs an \"op\" from 0 to 255");
    item = {op};
    switch (static_cast<zelmo::ScriptConductOp>(op)) {
        case zelmo::ScriptConductOp::SetVariable: {
            // Mode starts as 1, "set", so {"var": "Win", "value": 1} without a mode appends 9, 1,
            // 1.
            int var = 0, mode = 1, value = 0;
            f.name("var", kVariables, var);
            f.name("mode", kModes, mode);
            f.integer("value", value);
            item.insert(item.end(), {var, mode, value});
            break;
        }
        case zelmo::ScriptConductOp::Wait: {
            int frames = 0;
            f.integer("frames", frames);
            item.push_back(frames);
            break;
        }
        case zelmo::ScriptConductOp::ShakeScreen: {
            int which = 0, value = 0;
            f.name("which", kShakeHalf, which);
            f.integer("value", value);
            item.insert(item.end(), {which, value});
            break;
        }
        case zelmo::ScriptConductOp::PlayBossMusic:
        case zelmo::ScriptConductOp::StopMusic:
            // Without "args" these ops still get one operand, 0; an explicit list replaces it
            // entirely.
            if (!f.find("args")) item.push_back(0);
            args(f, item);
            break;
        default:
            // Any other op, named or given as a number, takes its operands unchecked from "args";
            // the encoder compares them with the layout later.
            args(f, item);
            break;
    }
    return f.ok();
}

// Runs `read` on each element, with a place such as rows[0][1].do[2] for its messages. A missing
// key leaves the list empty and is no error.
template <typename Read>
bool readList(const rapidjson::Value& rule, const char* key, const std::string& where,
              std::vector<std::vector<int>>& out, Read read, std::string& error) {
    auto it = rule.FindMember(key);
    if (it == rule.MemberEnd()) return true;
    if (!it->value.IsArray()) return error = where + ": \"" + key + "\" must be a list", false;
    for (rapidjson::SizeType i = 0; i < it->value.Size(); ++i) {
        std::vector<int> item;
        if (!read(it->value[i], where + "." + key + "[" + std::to_string(i) + "]", item, error)) return false;
        out.push_back(std::move(item));
    }
    return true;
}

}  // namespace

bool encodeConditions(const std::vector<std::vector<int>>& list, std::vector<std::uint8_t>& out, std::string& error) {
    return encodeList(list, zelmo::conditionLayout, out, error);
}

bool encodeConducts(const std::vector<std::vector<int>>& list, std::vector<std::uint8_t>& out, std::string& error) {
    return encodeList(list, zelmo::conductLayout, out, error);
}

// Writes two sections, scripts and dialogs, each with one piece per source in the same order, so
// one index finds both.
bool writeLevelScriptFile(const std::vector<LevelScriptSource>& scripts, std::vector<std::uint8_t>& out,
                          std::string& error) {
    std::vector<std::vector<std::uint8_t>> scriptPieces, dialogPieces;
    for (size_t s = 0; s < scripts.size(); ++s) {
        std::vector<std::uint8_t> piece;
        BigEndian be{piece};
        be.i16(static_cast<int>(scripts[s].rows.size()));
        for (const auto& row : scripts[s].rows)
            if (!encodeRow(row, be, error)) return error = "script " + std::to_string(s) + ": " + error, false;
        scriptPieces.push_back(std::move(piece));
        std::vector<std::uint8_t> dialog;
        BigEndian de{dialog};
        de.i16(static_cast<int>(scripts[s].dialog.size()));
        for (const DialogText& t : scripts[s].dialog) {
            de.i16(static_cast<int>(t.numbers.size()));
            for (int n : t.numbers) de.i16(n);
            de.utf(t.text);
        }
        dialogPieces.push_back(std::move(dialog));
    }
    // Cleared only after every script has encoded, so a failure leaves the caller's `out`
    // untouched.
    out.clear();
    BigEndian be{out};
    section(scriptPieces, be);
    section(dialogPieces, be);
    return true;
}

std::vector<std::uint8_t> writeQuestVarFile(int count, const std::vector<QuestVar>& vars) {
    std::vector<std::uint8_t> out;
    BigEndian be{out};
    // The declared count is written, not the number of pairs that follow; readQuestVarJson allows
    // the two to differ.
    be.i16(count);
    for (const QuestVar& v : vars) {
        be.u8(static_cast<std::uint8_t>(v.index));
        be.u8(static_cast<std::uint8_t>(v.kind));
    }
    return out;
}

bool readScriptJson(const std::string& json, int& sceneId, LevelScriptSource& out, std::string& error) {
    rapidjson::Document doc;
    if (!parseJson(json, doc, error)) return false;
    if (!doc.IsObject()) return error = "a script source must be an object", false;
    Fields top(doc, "script", error);
    // -1 tells a missing "scene" from scene 0.
    sceneId = -1;
    top.integer("scene", sceneId, 0, 32766);
    if (!top.ok()) return false;
    if (sceneId < 0) return top.fail("\"scene\" is missing");
    auto rows = doc.FindMember("rows");
    if (rows == doc.MemberEnd() || !rows->value.IsArray()) return top.fail("\"rows\" must be a list of rows");
    out = {};
    for (rapidjson::SizeType r = 0; r < rows->value.Size(); ++r) {
        const rapidjson::Value& row = rows->value[r];
        const std::string rowWhere = "rows[" + std::to_string(r) + "]";
        if (!row.IsArray()) return error = rowWhere + ": a row must be a list of rules", false;
        std::vector<ScriptRule> rules;
        for (rapidjson::SizeType j = 0; j < row.Size(); ++j) {
            const std::string where = rowWhere + "[" + std::to_string(j) + "]";
            if (!row[j].IsObject()) return error = where + ": a rule must be an object", false;
            ScriptRule rule;
            Fields f(row[j], where, error);
            f.name("when", kWhen, rule.precondition);
            // The reads stop at the first failure, and the message already names the place.
            if (!f.ok() || !readList(row[j], "if", where, rule.conditions, readCondition, error) ||
                !readList(row[j], "do", where, rule.conducts, readConduct, error))
                return false;
            rules.push_back(std::move(rule));
        }
        out.rows.push_back(std::move(rules));
    }
    if (auto dialog = doc.FindMember("dialog"); dialog != doc.MemberEnd()) {
        if (!dialog->value.IsArray()) return top.fail("\"dialog\" must be a list of texts");
        for (const auto& t : dialog->value.GetArray()) {
            if (!t.IsString()) return top.fail("\"dialog\" must be a list of texts");
            // Texts from JSON carry no numbers, so their number count is written as 0.
            out.dialog.push_back({{}, t.GetString()});
        }
    }
    // Trial encoding whose bytes are dropped; it brings out operand and layout errors that the
    // field readers cannot see. Its messages say "script 0", as the list holds just this one.
    std::vector<std::uint8_t> probe;
    std::vector<LevelScriptSource> one{out};
    return writeLevelScriptFile(one, probe, error);
}

bool readQuestVarJson(const std::string& json, int& count, std::vector<QuestVar>& out, std::string& error) {
    rapidjson::Document doc;
    if (!parseJson(json, doc, error)) return false;
    if (!doc.IsObject()) return error = "the variable source must be an object", false;
    Fields top(doc, "variables", error);
    count = 0;
    // Read before the list because every index is checked against it. If it is missing, count
    // stays 0 and any listed variable is refused.
    top.integer("count", count, 0, 256);
    auto vars = doc.FindMember("variables");
    if (vars == doc.MemberEnd() || !vars->value.IsArray()) return top.fail("\"variables\" must be a list");
    out.clear();
    for (rapidjson::SizeType i = 0; i < vars->value.Size(); ++i) {
        if (!vars->value[i].IsObject()) return top.fail("a variable must be an object");
        Fields f(vars->value[i], "variables[" + std::to_string(i) + "]", error);
        QuestVar v;
        f.name("index", kVariables, v.index);
        f.integer("kind", v.kind, 0, 255);
        // Shield, 17, needs a count of at least 18. With count capped at 256, accepted indexes fit
        // the byte written by writeQuestVarFile.
        if (f.ok() && (v.index < 0 || v.index >= count)) f.fail("the index must be below \"count\"");
        if (!f.ok()) return false;
        out.push_back(v);
    }
    // Reports a bad "count" even when the list is empty and the loop never looked at the shared
    // error.
    return top.ok();
}

}  // namespace tools
