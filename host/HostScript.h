#pragma once
// The host's script of timed input for headless play. One command per line (or per ';' in
// --do), '#' starts a comment:
//
//   [WHEN] ACTION
//   WHEN    @N   at host frame N (counted from 0, also while in the background)
//           +N   N frames after the previous command ran (default +0)
//                (N at most kMaxFrames)
//   ACTION  wait               nothing: with +N, a pause of N frames
//           tap X Y            a tap at design coordinates (1080 wide, origin bottom-left)
//           tap NAME           a tap at the centre of the control with that editor name;
//           tap FORM/NAME      pop-ups are searched first (newest first), then the main forms;
//                              FORM may also be a page or item layout inside an open form
//                              (e.g. store_1), a shown one first
//           drag X1 Y1 X2 Y2 N a touch down at (X1, Y1), N moves in even steps to (X2, Y2),
//                              and up, all in one frame (N 1 to 1000)
//           battle MODE [LEVEL [DIFFICULTY]]
//                              starts a battle as the level panels hand it over: MODE story,
//                              boss, endless, challenge or arena; LEVEL the story or boss level
//                              counted from 1 (default 1); DIFFICULTY 0 to 2 (default 0)
//           key back           the back key, pressed and released
//           background         the app leaves the foreground
//           foreground         the app comes back
//           payresult BILL R   the platform side reports result R for purchase BILL
//           clock +SECONDS     the engine clock moves on by SECONDS (countdowns, cool-downs)
//           type NAME TEXT     the player types TEXT into the text box NAME (or FORM/NAME, found
//                              as tap finds it); TEXT is the rest of the command, its words
//                              joined by one space (it cannot hold '#' or ';')
//           wait scene NAME [N]  wait until the running scene is NAME (e.g. CoverScene)
//           wait form NAME [N]   wait until a form or pop-up of that layout is on screen
//                                (give up after N frames, default 600: the run fails)
//           wait net [N]         wait until no HTTP request is in flight (same limit)
//           controls [FORM]      trace the controls a tap reaches now and the shown text
//                                boxes, on every open form or on FORM's (a main form, a
//                                pop-up or a layout inside one)
#include <string>
#include <vector>

namespace host {

// The largest frame number or frame count a script may give (about six months at 60 frames a
// second), so that frame sums stay far from overflow.
constexpr long kMaxFrames = 1000000000L;

struct ScriptCommand {
    enum class Kind {
        Wait,
        TapPoint,
        TapControl,
        Drag,
        Battle,
        KeyBack,
        Background,
        Foreground,
        WaitScene,
        WaitForm,
        WaitNet,
        Controls,
        PayResult,
        Clock,
        Type
    };
    enum class When { Relative, Absolute };

    When when = When::Relative;
    long frame = 0;
    Kind kind = Kind::TapPoint;
    float x = 0.f, y = 0.f;
    int bill = 0, result = 0;  // payresult
    float x2 = 0.f, y2 = 0.f;  // drag: where the finger ends
    int count = 0;             // drag: moves
    int seconds = 0;           // clock: how far the clock moves on (0 to 10^9)
    int mode = 0;              // battle: the battle mode (0 story .. 4 arena)
    int level = 1;             // battle: level counted from 1
    int difficulty = 0;        // battle
    std::string name;          // control ("FORM/NAME" or "NAME"), scene or form (controls: "" all)
    std::string typed;         // type: the text
    long timeout = 600;
    int line = 0;
    std::string where;  // "<source>:<position>", for messages
    std::string text;   // the action as written (without its time), for the trace
};

// How a script's positions count: by line (a script file), or by command, ';' or line ending
// each one (a one-line script given inline).
enum class Positions { Lines, Commands };

// Parses a script; on the first bad command returns false with "<source>:<position>: <what>"
// in error.
bool parseScript(const std::string& text, const std::string& source, std::vector<ScriptCommand>& out,
                 std::string& error, Positions positions = Positions::Lines);

}  // namespace host
