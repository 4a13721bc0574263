/*
 * Turns a host script into a list of timed commands, or into one message about the first thing
 * wrong. parseScript cuts the text into lines, drops what follows a '#', splits at ';' and hands
 * the words of each piece to parseWords, which takes off an optional time, picks the action and
 * checks its arguments. Problems travel up as strings, where an empty one means success. The
 * caller's list is written only after the whole script has parsed, so a bad script leaves it as it
 * was.
 */
#include "host/HostScript.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace host {

namespace {

// A frame number or count, 0 to kMaxFrames, from `digits`; the problem with `word` (as the
// script wrote it), or "".
std::string toFrames(const std::string& digits, const std::string& word, const std::string& what, long& out) {
    const std::string bad = "bad " + what + " '" + word + "'";
    // strtol would accept a sign, so it is refused here: "@-5" and "++5" are both bad frames.
    if (digits.empty() || digits[0] == '-' || digits[0] == '+') return bad;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(digits.c_str(), &end, 10);
    if (*end != '\0') return bad;
    // strtol clamps a number too large for long and sets ERANGE, which is why errno is cleared
    // beforehand. Trailing text is checked first, so a malformed word does not get the limit
    // message.
    if (errno == ERANGE || v > kMaxFrames) return bad + ": at most " + std::to_string(kMaxFrames) + " frames";
    out = v;
    return {};
}

// The whole word must be a decimal from lo to hi, both included; out is written only on success.
bool toInt(const std::string& s, int lo, int hi, int& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE || v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
}

bool toFloat(const std::string& s, float& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    const float v = std::strtof(s.c_str(), &end);
    // Overflow such as 1e99 becomes infinity and is refused together with "inf" and "nan".
    if (*end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}

std::string trim(const std::string& s) {
    // The carriage return counts as blank, or an empty line with Windows line ends would pass for
    // a command without words.
    const size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    const size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// The problem with the words, or "" when they make a command.
std::string parseWords(std::vector<std::string> w, ScriptCommand& c) {
    // Words come from stream extraction and are never empty, so the first character can be read.
    // "+30 wait" gives Relative with frame 30.
    if (!w.empty() && (w[0][0] == '@' || w[0][0] == '+')) {
        c.when = w[0][0] == '@' ? ScriptCommand::When::Absolute : ScriptCommand::When::Relative;
        if (std::string problem = toFrames(w[0].substr(1), w[0], "frame", c.frame); !problem.empty())
            return problem;
        w.erase(w.begin());
    }
    if (w.empty()) return "a time without an action (a pause is '+N wait')";
    // The text is rebuilt without the time: "@120 tap 10 20" becomes "tap 10 20".
    c.text.clear();
    for (const std::string& word : w) c.text += (c.text.empty() ? "" : " ") + word;
    const std::string& a = w[0];
    if (a == "tap") {
        float number = 0.f;
        if (w.size() == 3) {
            c.kind = ScriptCommand::Kind::TapPoint;
            if (!toFloat(w[1], c.x) || !toFloat(w[2], c.y))
                return "tap needs X Y numbers or one control name";
            return {};
        }
        // A lone number is not taken as a control name, so "tap 100" is an error.
        if (w.size() == 2 && !toFloat(w[1], number)) {
            c.kind = ScriptCommand::Kind::TapControl;
            c.name = w[1];
            return {};
        }
        return "tap needs X Y or a control name";
    }
    if (a == "drag") {
        c.kind = ScriptCommand::Kind::Drag;
        if (w.size() != 6 || !toFloat(w[1], c.x) || !toFloat(w[2], c.y) || !toFloat(w[3], c.x2) ||
            !toFloat(w[4], c.y2) || !toInt(w[5], 1, 1000, c.count))
            return "drag needs X1 Y1 X2 Y2 numbers and a move count from 1 to 1000";
        return {};
    }
    if (a == "battle") {
        static const char* const kModes[] = {"story", "boss", "endless", "challenge", "arena"};
        c.kind = ScriptCommand::Kind::Battle;
        if (w.size() < 2 || w.size() > 4) return "battle needs MODE [LEVEL [DIFFICULTY]]";
        c.mode = -1;
        // The index in kModes is the stored mode, so "boss" gives 1. The order must hold, and a
        // new mode also needs the loop bound and the message changed.
        for (int m = 0; m < 5; ++m)
            if (w[1] == kModes[m]) c.mode = m;
        if (c.mode < 0) return "battle mode '" + w[1] + "' is none of story, boss, endless, challenge, arena";
        if (w.size() > 2 && !toInt(w[2], 1, 32767, c.level)) return "bad battle level '" + w[2] + "'";
        if (w.size() > 3 && !toInt(w[3], 0, 2, c.difficulty)) return "battle difficulty must be 0, 1 or 2";
        return {};
    }
    // Handled before the other waits, which read w[1] and need a second word.
    if (a == "wait" && w.size() == 1) {
        c.kind = ScriptCommand::Kind::Wait;
        return {};
    }
    if (a == "key") {
        if (w.size() != 2 || w[1] != "back") return "the only key is 'back'";
        c.kind = ScriptCommand::Kind::KeyBack;
        return {};
    }
    if (a == "background" || a == "foreground") {
        if (w.size() != 1) return a + " takes nothing";
        c.kind = a == "background" ? ScriptCommand::Kind::Background : ScriptCommand::Kind::Foreground;
        return {};
    }
    if (a == "payresult") {
        c.kind = ScriptCommand::Kind::PayResult;
        if (w.size() != 3 || !toInt(w[1], -1000000, 1000000, c.bill) ||
            !toInt(w[2], -1000000, 1000000, c.result))
            return "payresult needs a bill and a result number";
        return {};
    }
    if (a == "clock") {
        c.kind = ScriptCommand::Kind::Clock;
        // The plus is stripped before the number is read: "+60" gives 60, while "+-5" is read as
        // -5 and fails the lower bound.
        if (w.size() != 2 || w[1].size() < 2 || w[1][0] != '+' ||
            !toInt(w[1].substr(1), 0, 1000000000, c.seconds))
            return "clock needs '+SECONDS'";
        return {};
    }
    if (a == "type") {
        c.kind = ScriptCommand::Kind::Type;
        if (w.size() < 3) return "type needs a text box name and a text";
        c.name = w[1];
        // Runs of blanks inside the typed text shrink to one space, and '#' or ';' cannot be
        // typed, since parseScript has already split there.
        for (size_t i = 2; i < w.size(); ++i) c.typed += (i > 2 ? " " : "") + w[i];
        return {};
    }
    if (a == "controls") {
        if (w.size() > 2) return "controls takes at most a form name";
        c.kind = ScriptCommand::Kind::Controls;
        if (w.size() == 2) c.name = w[1];
        return {};
    }
    // Tested before the scene and form waits, which would reject "net".
    if (a == "wait" && w[1] == "net") {
        if (w.size() > 3) return "wait net takes at most a frame limit";
        c.kind = ScriptCommand::Kind::WaitNet;
        if (w.size() == 3) return toFrames(w[2], w[2], "frame limit", c.timeout);
        return {};
    }
    if (a == "wait") {
        if (w.size() < 3 || w.size() > 4 || (w[1] != "scene" && w[1] != "form"))
            return "wait needs 'scene NAME', 'form NAME' or 'net', and an optional frame limit";
        c.kind = w[1] == "scene" ? ScriptCommand::Kind::WaitScene : ScriptCommand::Kind::WaitForm;
        c.name = w[2];
        if (w.size() == 4) return toFrames(w[3], w[3], "frame limit", c.timeout);
        return {};
    }
    return "unknown action '" + a + "'";
}

}  // namespace

bool parseScript(const std::string& text, const std::string& source, std::vector<ScriptCommand>& out,
                 std::string& error, Positions positions) {
    std::vector<ScriptCommand> commands;
    int lineNo = 0;
    int commandNo = 0;
    std::string rawLine;
    std::istringstream lines(text);
    while (std::getline(lines, rawLine)) {
        ++lineNo;
        // The comment is cut before the split at ';', so a ';' inside a comment starts no command.
        const size_t hash = rawLine.find('#');
        // ';' separates commands of a one-line script.
        std::istringstream parts(hash == std::string::npos ? rawLine : rawLine.substr(0, hash));
        std::string part;
        while (std::getline(parts, part, ';')) {
            const std::string cmd = trim(part);
            if (cmd.empty()) continue;
            ++commandNo;
            std::istringstream words(cmd);
            std::vector<std::string> w;
            for (std::string word; words >> word;) w.push_back(word);
            ScriptCommand c;
            c.line = lineNo;
            // commandNo runs on across lines: in the single line "tap ok; +5 wait" the second
            // command is 2 by command and 1 by line.
            c.where = source + ":" + std::to_string(positions == Positions::Lines ? lineNo : commandNo);
            c.text = cmd;
            if (const std::string problem = parseWords(w, c); !problem.empty()) {
                error = c.where + ": " + problem;
                return false;
            }
            commands.push_back(std::move(c));
        }
    }
    out = std::move(commands);
    return true;
}

}  // namespace host
