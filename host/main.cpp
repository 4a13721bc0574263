// The desktop platform side of the game, headless: it plays the part of the phone. It runs the
// native start hook, makes the view, installs the desktop bridge, runs the launch and then
// frames at 1/60 s, feeds a script of taps and keys, and prints a trace of what happened.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "battle/DungeonManager.h"
#include "battle/GameLayer.h"
#include "battle/Player.h"
#include "common/BattleTrace.h"
#include "data/GameData.h"
#include "engine/base/Log.h"
#include "engine/base/LookupMisses.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/event/Event.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/HttpDeliveryGate.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "host/DesktopBridge.h"
#include "host/HostScript.h"
#include "host/ScreenControls.h"
#include "host/TracingBridge.h"
#include "app/AppDelegate.h"
#include "app/GameProcess.h"
#include "shell/NewGameStateManager.h"
#include "shell/PreloadScene.h"
#include "zelmoCore/PlatformBridge.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ZelmoSDK.h"
#include "zelmoCore/ui/TeachManager.h"
#include "zelmoCore/ui/UIBase.h"
#include "zelmoCore/ui/UIInputControls.h"
#include "zelmoCore/ui/UIManager.h"

namespace {

// At 60 frames a second the defaults are two quiet seconds and ten minutes in all.
constexpr long kDefaultIdleFrames = 120;
constexpr long kDefaultMaxFrames = 36000;
// With the clock pinned, an HTTP answer lands this many frames after its request at the
// earliest, and a frame waits this long for one that is due.
constexpr int kNetAnswerFrames = 2;
// This is real time, unlike the frame counts above: the engine clock is pinned whenever the limit
// is in use.
constexpr std::chrono::seconds kNetPatience{30};

// An environment variable that is set but empty counts as unset. XDG_DATA_HOME=/data gives
// /data/mordavel; with neither variable the folder is relative to the working directory.
std::string defaultSaveDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/mordavel";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/mordavel";
    return "mordavel-save";
}

// The defaults describe a run without arguments: the built sample content, a 1080x1920 view, the
// real clock and a stop when idle. An empty string means that the option was not given, and main
// tests for that before it uses a script, bridge settings or a trace file.
struct Options {
    std::string dataDir = MORDAVEL_DEFAULT_DATA_DIR;
    std::string saveDir = defaultSaveDir();
    std::string bridgeSettings;
    std::string scriptFile;
    std::string inlineScript;
    std::string traceFile;
    std::string locale;
    int width = 1080;
    int height = 1920;
    long frames = -1;  // -1: until idle
    long idleFrames = kDefaultIdleFrames;
    long maxFrames = kDefaultMaxFrames;
    long pinnedClock = -1;  // seconds since the epoch; -1: the real clock
    eng::LogLevel logLevel = eng::LogLevel::Warn;
};

// The text is one printf format, so its placeholders must match the arguments at the end in
// number, order and type, and a literal percent sign would have to be doubled. The script commands
// are described in HostScript.h as well; a change to one belongs in both.
void usage(FILE* out) {
    std::fprintf(
        out,
        "usage: mordavel [options]\n"
        "Runs the game headless on a data folder: the native start hook, the launch, then frames\n"
        "at 1/60 s, and prints a trace of scene changes, loader steps, forms opened and closed,\n"
        "bridge calls and input.\n"
        "\n"
        "  --data DIR         packaged data folder (default: the built sample content,\n"
        "                     %s)\n"
        "  --save DIR         save folder: the key-value store and written files\n"
        "                     (default: %s)\n"
        "  --size WxH         frame size of the view in pixels (default 1080x1920)\n"
        "  --frames N         run exactly N frames\n"
        "  --until-idle       run until nothing has happened for --idle-frames frames and the\n"
        "                     script is done (the default when --frames is not given)\n"
        "  --idle-frames N    quiet frames that count as idle (default %ld)\n"
        "  --max-frames N     stop an idle run after N frames at most (default %ld)\n"
        "  --script FILE      timed taps and keys, one command a line (below)\n"
        "  --do 'CMDS'        the same inline, commands separated by ';' (after --script)\n"
        "  --bridge FILE      desktop bridge settings, JSON (see host/bridge-settings.example.json)\n"
        "  --locale TAG       the system language, as 'ja', 'zh_CN' or 'en-US' (default $LANG)\n"
        "  --trace FILE       write the trace there instead of standard output\n"
        "  --clock SECONDS    pin the engine clock at SECONDS since 1970-01-01 UTC, in the UTC\n"
        "                     zone (random seeds come from it: the same script replays exactly);\n"
        "                     each HTTP answer then lands at the start of a frame, in request\n"
        "                     order, %d frames after its request at the earliest (a frame waits\n"
        "                     up to %ld s for one that is due)\n"
        "  --log LEVEL        engine log on standard error: debug, info, warn (default), error\n"
        "  --help             this text\n"
        "\n"
        "Script commands ('#' starts a comment):\n"
        "  [@N | +N] ACTION     @N at host frame N, +N N frames after the previous command (default +0;\n"
        "                       N at most %ld)\n"
        "  wait                 nothing: '+N wait' pauses N frames\n"
        "  tap X Y              tap at design coordinates (1080 wide, origin bottom-left)\n"
        "  tap NAME | FORM/NAME tap the centre of the control with that editor name; open pop-ups\n"
        "                       are searched first, newest first, then the main forms; FORM may\n"
        "                       be a page layout inside an open form (store_1), a shown one first\n"
        "  payresult BILL R     the platform side reports result R (0 paid) for purchase BILL\n"
        "  type NAME TEXT       type TEXT (the rest of the command) into the text box NAME or\n"
        "                       FORM/NAME, found as tap finds a control\n"
        "  drag X1 Y1 X2 Y2 N   touch down at X1 Y1, N moves in even steps to X2 Y2, touch up\n"
        "  battle MODE [LEVEL [DIFFICULTY]]   start a battle as the level panels do: MODE story,\n"
        "                       boss, endless, challenge or arena; LEVEL from 1 (default 1), one\n"
        "                       the design tables have; DIFFICULTY 0-2 (default 0); then the\n"
        "                       loading scene; only once the game has loaded (after the title)\n"
        "  key back             the back key, pressed and released\n"
        "  background | foreground   the app leaves or regains the foreground\n"
        "  wait scene NAME [N]  wait until the running scene is NAME (PreloadScene, CoverScene,\n"
        "                       MainMenuScene, GameScene, LoadingScene, MapScene, BossMapScene ...)\n"
        "  wait form NAME [N]   wait until a form or pop-up of layout NAME is on screen\n"
        "                       (at most N frames, default 600; a wait that times out fails the run)\n"
        "  wait net [N]         wait until no HTTP request is in flight (the same limit)\n"
        "  controls [FORM]      list the controls a tap reaches now and the shown text boxes, one\n"
        "                       'control LAYOUT/NAME KIND at X,Y \"TEXT\"' line each (X,Y the\n"
        "                       centre in design coordinates; 'control none' for none), on every\n"
        "                       open form or only on FORM's (a form, a pop-up or a layout in one)\n"
        "\n"
        "Trace lines: '[FRAME] EVENT DETAILS', FRAME the host frame; EVENT is one of\n"
        "  scene NAME          the running scene changed\n"
        "  fade NAME           a 1 s fade into scene NAME began\n"
        "  loader step N       the loader ran step N (1-13)\n"
        "  form open NAME | form close NAME    a main form of the scene's form system\n"
        "  popup open NAME | popup close NAME  a pop-up\n"
        "  bridge CALL [-> ANSWER]             a call to the platform side (ids by length only)\n"
        "  battle wave N scene S   a battle's N-th wave began on wave scene S\n"
        "  battle boss bar ID shown  a boss's health bar went up in the battle form\n"
        "  battle boss dies ID     a boss (the enemy of stage object ID) died\n"
        "  battle end form NAME    the battle ended on the form NAME (victory, revive, or upload\n"
        "                          with its variant: 0 challenge, 1 arena)\n"
        "  battle bomb used, N left  the bomb button spent a bomb\n"
        "  control LAYOUT/NAME KIND at X,Y [\"TEXT\"]   a control the 'controls' command found\n"
        "  net answer late: URL ...   with --clock, an answer that did not come in time\n"
        "  input COMMAND       a script command ran (in a battle a drag adds where it took the\n"
        "                      plane); 'script error WHERE: ...' when one failed,\n"
        "                      WHERE the script file and line, or --do and the command's number\n"
        "  miss KIND NAME      the first lookup of a control (FORM/NAME, or a layout), image,\n"
        "                      tutorial, level script or design-table row (TYPE/ROW) the data lacks\n"
        "  end ...             why the run stopped\n"
        "\n"
        "Exit status: 0 done, 2 bad arguments or files or the trace could not be written,\n"
        "3 a script command failed.\n"
        "\n"
        "Example: to the hub, then the names to tap there:\n"
        "  mordavel --do 'wait form title; +60 tap title/bt3; wait form Mainmenu; +60 controls Mainmenu'\n",
        MORDAVEL_DEFAULT_DATA_DIR, defaultSaveDir().c_str(), kDefaultIdleFrames, kDefaultMaxFrames,
        kNetAnswerFrames, static_cast<long>(kNetPatience.count()), host::kMaxFrames);
}

// Accepts a whole decimal number from min to max and leaves out alone otherwise. The end pointer
// rejects an empty text and trailing characters, as in 12x. A number too big for long comes back
// from strtol as the largest or smallest long, which the range test refuses as long as the limits
// lie inside those values.
bool parseLong(const char* text, long min, long max, long& out) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!end || *end != '\0' || end == text || v < min || v > max) return false;
    out = v;
    return true;
}

// Splits at the first x: 540x960 gives 540 and 960, while in 1x2x3 the second part is 2x3 and
// fails. Both numbers are parsed before either is stored, so a bad size leaves w and h as they
// were.
bool parseSize(const char* text, int& w, int& h) {
    const char* x = std::strchr(text, 'x');
    if (!x) return false;
    const std::string ws(text, x);
    long lw = 0, lh = 0;
    if (!parseLong(ws.c_str(), 1, 16384, lw) || !parseLong(x + 1, 1, 16384, lh)) return false;
    w = static_cast<int>(lw);
    h = static_cast<int>(lh);
    return true;
}

// The names are matched exactly, in lower case; an unknown one leaves out unchanged and becomes a
// bad value in parseArgs.
bool parseLogLevel(const std::string& s, eng::LogLevel& out) {
    static const std::map<std::string, eng::LogLevel> levels = {{"debug", eng::LogLevel::Debug},
                                                                {"info", eng::LogLevel::Info},
                                                                {"warn", eng::LogLevel::Warn},
                                                                {"error", eng::LogLevel::Error}};
    const auto it = levels.find(s);
    if (it == levels.end()) return false;
    out = it->second;
    return true;
}

// Returns 0 to go on, -1 to stop with success (help), otherwise the exit code.
int parseArgs(int argc, char** argv, Options& o) {
    // The options that take a value. A new one must be added here and to the chain of comparisons
    // below: without this entry it is refused as unknown, and without a branch its value would be
    // accepted and dropped.
    static const char* const withValue[] = {
        "--data",  "--save",   "--size",        "--frames",     "--script", "--do",   "--bridge",
        "--trace", "--locale", "--idle-frames", "--max-frames", "--log",    "--clock"};
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            usage(stdout);
            return -1;
        }
        if (arg == "--until-idle") {
            // This undoes an earlier --frames, and a later --frames undoes this: whichever comes
            // last decides. Other repeated options work the same way, so a second --do replaces
            // the first instead of adding to it.
            o.frames = -1;
            continue;
        }
        bool known = false;
        for (const char* name : withValue) known = known || arg == name;
        if (!known) {
            std::fprintf(stderr, "mordavel: unknown argument '%s' (see --help)\n", arg.c_str());
            return 2;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "mordavel: %s needs a value\n", arg.c_str());
            return 2;
        }
        // The next argument is taken as the value whatever it looks like, even when it starts with
        // dashes, and the increment keeps the loop from reading it as an option.
        const char* value = argv[++i];
        bool ok = true;
        if (arg == "--data")
            o.dataDir = value;
        else if (arg == "--save")
            o.saveDir = value;
        else if (arg == "--size")
            ok = parseSize(value, o.width, o.height);
        else if (arg == "--frames")
            ok = parseLong(value, 0, 100000000L, o.frames);
        else if (arg == "--script")
            o.scriptFile = value;
        else if (arg == "--do")
            o.inlineScript = value;
        else if (arg == "--bridge")
            o.bridgeSettings = value;
        else if (arg == "--trace")
            o.traceFile = value;
        else if (arg == "--locale")
            o.locale = value;
        else if (arg == "--idle-frames")
            ok = parseLong(value, 1, 100000000L, o.idleFrames);
        else if (arg == "--max-frames")
            ok = parseLong(value, 1, 100000000L, o.maxFrames);
        else if (arg == "--log")
            ok = parseLogLevel(value, o.logLevel);
        else if (arg == "--clock")
            ok = parseLong(value, 0, 4102444800L, o.pinnedClock);
        // Only --do may be empty, which means no inline script. For the others an empty value
        // would look the same as an option not given.
        if (!ok || (arg != "--do" && *value == '\0')) {
            std::fprintf(stderr, "mordavel: bad value '%s' for %s (see --help)\n", value, arg.c_str());
            return 2;
        }
    }
    return 0;
}

// stat follows symbolic links, so a link to a folder counts as a folder. A path that cannot be
// examined gives false, like a missing one.
bool isDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The whole of a regular file; false for a folder, a missing file or a read error.
bool readFile(const std::string& path, std::string& out) {
    // On POSIX systems a folder can often be opened for reading and fails only at the read, so the
    // kind of file is checked before it is opened.
    if (!isRegularFile(path)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad() || ss.fail()) return false;
    out = ss.str();
    return true;
}

// A packaged file, plain or as its enciphered twin.
bool hasPackagedFile(const std::string& dataDir, const std::string& name) {
    // With the name gamedata.bin either gamedata.bin or gamedata.bin.meta will do. Only the
    // presence of the file is tested here, not its content.
    const std::string path = dataDir + "/" + name;
    return isRegularFile(path) || isRegularFile(path + ".meta");
}

// The trace's stream. A failed write (a full disk, a closed pipe) is kept: the run stops and
// says so instead of going on with the trace lost.
class Trace {
public:
    // Takes over the stream: close() ends it, and the destructor calls close() for a path that did
    // not. Copying is disabled because two owners would close one file twice. The name serves only
    // for the error message.
    Trace(FILE* out, std::string name) : out_(out), name_(std::move(name)) {}
    ~Trace() { close(); }
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    void setFrame(long frame) { frame_ = frame; }
    void line(const std::string& text) {
        // Every line counts as an event, even one that can no longer be written; main measures its
        // quiet frames from here. Text that should not keep an idle run going must therefore not
        // pass through this method.
        lastEvent_ = frame_;
        if (!out_ || error_) return;
        // Flushing after each line keeps the trace complete up to the last event if the process
        // dies, and shows a full disk or a closed pipe at the line where it happens.
        if (std::fprintf(out_, "[%5ld] %s\n", frame_, text.c_str()) < 0 || std::fflush(out_) != 0) fail();
    }
    long lastEventFrame() const { return lastEvent_; }
    bool failed() const { return error_ != 0; }

    // Closes a trace file (standard output is flushed only); false, with a message, when any
    // write of the trace failed.
    bool close() {
        // Clearing out_ makes a second call harmless: the destructor then finds nothing to close
        // and prints no second message, while the result still tells whether an earlier write
        // failed.
        if (out_) {
            if (out_ == stdout ? std::fflush(out_) != 0 : std::fclose(out_) != 0) fail();
            out_ = nullptr;
            if (error_)
                std::fprintf(stderr, "mordavel: cannot write the trace '%s': %s\n", name_.c_str(),
                             std::strerror(error_));
        }
        return !error_;
    }

private:
    // Keeps the first failure's reason.
    void fail() {
        // Later failures are often only results of the first, so its errno is kept. EIO stands in
        // when errno is zero, because error_ must not be zero after a failure.
        if (!error_) error_ = errno ? errno : EIO;
    }

    FILE* out_;
    std::string name_;
    long frame_ = 0;
    long lastEvent_ = 0;
    int error_ = 0;
};

// The result is never empty, so a trace line always has a name in it, also when there is no scene
// or the scene has no name.
std::string sceneName(const eng::Scene* scene) {
    if (!scene) return "(none)";
    return scene->getName().empty() ? "(unnamed scene)" : scene->getName();
}

// Watches what the trace reports by comparing each frame with the one before.
class Watcher {
public:
    // Keeps a reference, so the trace must outlive the watcher; main declares the trace first.
    explicit Watcher(Trace& trace) : trace_(trace) {}
    ~Watcher() { releaseLoader(); }
    Watcher(const Watcher&) = delete;
    Watcher& operator=(const Watcher&) = delete;

    void observe() {
        // The loader comes first so that its last steps are printed before the scene that replaces
        // it, and the scene comes before the forms that open in it.
        observeLoader();
        observeScene();
        observeForms();
        observeTeach();
    }

    // The scene last reported, not the one a fade is bringing in. While a fade runs this is still
    // the old name, so a script's wait for the new scene is met only once the fade has ended.
    std::string runningSceneName() const { return lastSceneName_; }
    // The loader has run its last step and its scene has gone: the game's data is in.
    bool gameLoaded() const { return lastStep_ >= zelmo::PreloadScene::kLastStep && !loader_; }

    void releaseLoader() {
        // Gives back the reference taken in observeLoader. Clearing the pointer lets this be
        // called again, as main's finish and the destructor both do, without a second release.
        if (loader_) loader_->release();
        loader_ = nullptr;
    }

    // Answers from the list made by the last observe(), which is the state after the previous
    // frame when the script asks before the next one. Main forms and pop-ups are matched alike, by
    // layout name.
    bool formOnScreen(const std::string& name) const {
        for (const Shown& f : forms_)
            if (f.name == name) return true;
        return false;
    }

private:
    void observeScene() {
        eng::Scene* running = eng::Director::getInstance()->getRunningScene();
        // lastScene_ is only compared, never followed, because the scene it points to may already
        // be gone.
        if (running == lastScene_) return;
        lastScene_ = running;
        // A fade is itself the running scene while it lasts. It gets its own line and returns
        // before lastSceneName_ changes; the scene it leads to is reported when it becomes the
        // running one.
        if (auto* fade = dynamic_cast<eng::TransitionFade*>(running)) {
            trace_.line("fade " + sceneName(fade->getInScene()));
            return;
        }
        const std::string name = sceneName(running);
        // Another scene object with the same name as the last gives no new line.
        if (name == lastSceneName_ && lastWasScene_) return;
        lastSceneName_ = name;
        lastWasScene_ = true;
        trace_.line("scene " + name);
    }

    // The tutorial running, by number: a start (or a start over another) and an end.
    void observeTeach() {
        // -1 stands for no tutorial, also while there is no TeachManager. A change from 3 to 5
        // prints the end of 3 and then the start of 5. Two tutorials with the same number cannot
        // be told apart unless a frame without one lies between them.
        const int now =
            SingletonT<TeachManager>::hasInstance() ? TeachManager::getInstance()->getCurTeachIndex() : -1;
        if (now == lastTeach_) return;
        if (lastTeach_ >= 0) trace_.line("teach end " + std::to_string(lastTeach_));
        if (now >= 0) trace_.line("teach start " + std::to_string(now));
        lastTeach_ = now;
    }

    void observeLoader() {
        // The loader replaces itself in the frame of its last step, so it is held until every
        // step it ran has been reported.
        auto* running = dynamic_cast<zelmo::PreloadScene*>(eng::Director::getInstance()->getRunningScene());
        // A loader not seen before starts a new count. The reference to the old one is given back
        // first, and the new one is retained so that its step counter can still be read after the
        // director has dropped the scene.
        if (running && running != loader_) {
            releaseLoader();
            loader_ = running;
            loader_->retain();
            lastStep_ = 0;
        }
        if (!loader_) return;
        // The counter moves on after each update: the step that just ran is one below it.
        const int ran = std::min(loader_->getStep() - 1, zelmo::PreloadScene::kLastStep);
        // One frame may bring several steps, and each gets a line. With lastStep_ at 2 and a
        // counter of 5, ran is 4 and steps 3 and 4 are printed. If the counter did not move, the
        // loop does nothing.
        for (int s = lastStep_ + 1; s <= ran; ++s) trace_.line("loader step " + std::to_string(s));
        lastStep_ = std::max(lastStep_, ran);
        // Only after the steps are printed may a loader that is no longer running be let go.
        // lastStep_ keeps its value, and gameLoaded() relies on that: it wants the last step
        // reached and no loader held.
        if (loader_ != running) releaseLoader();
    }

    // A form or pop-up on screen. The pointer only tells holders apart from one frame to the
    // next; the order of the list is the screen's, so the trace never depends on where in
    // memory forms were made.
    struct Shown {
        // Compared only, since the form may have been destroyed by the next frame. For the same
        // reason the name is a copy: the close line is written when the form can no longer be
        // asked.
        const UIBase* form;
        const char* kind;
        std::string name;
        // The name is compared too: a new form may be made at the address of one just closed, and
        // with a different layout it then counts as one closing and one opening.
        bool operator==(const Shown& o) const { return form == o.form && name == o.name; }
    };

    // Main forms in their layers' drawing order, then pop-ups in the order they opened.
    static std::vector<Shown> formsOnScreen() {
        std::vector<Shown> now;
        UIManager* ui = SingletonT<UIManager>::getInstance();
        // Before the form system is installed the list is empty, so if it goes away while forms
        // are open, each of them is reported as closed.
        if (!ui->isUISystemInstalled()) return now;
        for (int z : {UIManager::kMainFormLayerZ, UIManager::kFrameworkLayerZ}) {
            eng::Node* layer = ui->getLayer(z);
            if (!layer) continue;
            for (eng::Node* child : layer->getChildren())
                if (auto* form = dynamic_cast<UIBase*>(child); form && !form->getFormName().empty())
                    now.push_back({form, "form", form->getFormName()});
        }
        for (UIBase* popUp : ui->getPopUpForms()) now.push_back({popUp, "popup", popUp->getFormName()});
        return now;
    }

    // Closes in the order the forms were on screen, then opens in the order they are now.
    void observeForms() {
        // If the screen held A and B and now holds B and C, this prints the close of A and then
        // the open of C; B gives no line. The new list replaces the old only after both passes,
        // since each pass needs both lists.
        std::vector<Shown> now = formsOnScreen();
        const auto in = [](const std::vector<Shown>& list, const Shown& f) {
            return std::find(list.begin(), list.end(), f) != list.end();
        };
        for (const Shown& f : forms_)
            if (!in(now, f)) trace_.line(std::string(f.kind) + " close " + f.name);
        for (const Shown& f : now)
            if (!in(forms_, f)) trace_.line(std::string(f.kind) + " open " + f.name);
        forms_ = std::move(now);
    }

    Trace& trace_;
    eng::Scene* lastScene_ = nullptr;
    std::string lastSceneName_;
    bool lastWasScene_ = false;
    // This is the one pointer here that owns a reference, so it must be changed only together with
    // retain() or release().
    zelmo::PreloadScene* loader_ = nullptr;  // retained while its steps are reported
    int lastStep_ = 0;
    int lastTeach_ = -1;
    std::vector<Shown> forms_;
};

// Design point (origin bottom-left) to frame pixels (origin top-left), the view's inverse.
void designToFrame(const eng::GLView* view, float x, float y, float& px, float& py) {
    // Without a resolution policy there is no design size to scale from, so one design unit is one
    // pixel and only the y axis is turned over.
    if (view->getResolutionPolicy() == eng::ResolutionPolicy::UNKNOWN) {
        px = x;
        py = view->getFrameSize().height - y;
        return;
    }
    const eng::Rect& vp = view->getViewPortRect();
    // For a 540x960 frame showing a 1080x1920 design, both scales are 0.5 and the viewport starts
    // at 0,0: design point 100,1820 becomes pixel 50,50. The viewport's origin adds the margin
    // when the design does not fill the frame.
    px = vp.origin.x + x * view->getScaleX();
    py = vp.origin.y + (view->getDesignResolutionSize().height - y) * view->getScaleY();
}

// Feeds the commands to the game strictly in order. runDue decides when a command is due and
// handles the waits itself; perform carries out the rest. The first failure stops the runner for
// good, and main ends the run when it sees failed().
class ScriptRunner {
public:
    ScriptRunner(std::vector<host::ScriptCommand> commands, Trace& trace, Watcher& watcher)
        : commands_(std::move(commands)), trace_(trace), watcher_(watcher) {}

    bool done() const { return next_ >= commands_.size(); }
    bool failed() const { return failed_; }

    // Runs every command due before frame `frame` is stepped.
    void runDue(long frame) {
        while (!done() && !failed_) {
            host::ScriptCommand& c = commands_[next_];
            // Relative times count from the frame in which the previous command ran, and from 0
            // for the first: @10, +5 and +0 run at frames 10, 15 and 15. An absolute frame that
            // has already passed is due at once.
            const long due = c.when == host::ScriptCommand::When::Absolute ? c.frame : lastRan_ + c.frame;
            // A command that is not due holds back all later ones, even those with a smaller
            // absolute frame.
            if (frame < due) return;
            if (c.kind == host::ScriptCommand::Kind::WaitScene ||
                c.kind == host::ScriptCommand::Kind::WaitForm ||
                c.kind == host::ScriptCommand::Kind::WaitNet) {
                // The limit counts from the first check, not from the start of the run. A wait
                // first checked at frame 100 with the default of 600 fails at frame 700. The
                // condition is tested before the limit, so one that comes true in that last frame
                // still counts.
                if (waitStart_ < 0) waitStart_ = frame;
                const bool met = waitMet(c);
                if (!met) {
                    if (frame - waitStart_ >= c.timeout)
                        fail(c, "not reached after " + std::to_string(c.timeout) + " frames");
                    return;
                }
                // Reset for the next wait, which would otherwise start with this one's frames
                // already used up.
                waitStart_ = -1;
                trace_.line("input " + c.text + " (reached)");
            } else if (!perform(c)) {
                return;
            }
            // For a wait this is the frame in which it was met, so a following +60 counts from
            // there. The loop then goes on, and further commands that are due run in this same
            // frame.
            lastRan_ = frame;
            ++next_;
        }
    }

private:
    // Called only for the three kinds of wait, so the default branch is the wait for the network.
    // Scene and form come from what the watcher saw after the last frame, while the number of
    // requests is read at this moment.
    bool waitMet(const host::ScriptCommand& c) const {
        switch (c.kind) {
            case host::ScriptCommand::Kind::WaitScene:
                return watcher_.runningSceneName() == c.name;
            case host::ScriptCommand::Kind::WaitForm:
                return watcher_.formOnScreen(c.name);
            default:
                return eng::HttpClient::getInstance()->getPendingCount() == 0;
        }
    }

    void fail(const host::ScriptCommand& c, const std::string& why) {
        // Callers must return without carrying out the command. next_ stays on it, and failed_
        // keeps the loop in runDue from trying it again.
        trace_.line("script error " + c.where + ": " + c.text + ": " + why);
        failed_ = true;
    }

    // Down and up go in before the frame is stepped, both with touch id 0. The touch enters
    // through the view as a finger's would, so the point decides what it reaches, not a control
    // chosen here. The result is always true, for perform to pass on.
    bool tapAt(float x, float y) {
        eng::GLView* view = eng::Director::getInstance()->getOpenGLView();
        float px = 0.f, py = 0.f;
        designToFrame(view, x, y, px, py);
        view->handleTouchBegin(0, px, py);
        view->handleTouchEnd(0, px, py);
        return true;
    }

    bool dragAlong(const host::ScriptCommand& c) {
        eng::GLView* view = eng::Director::getInstance()->getOpenGLView();
        float px = 0.f, py = 0.f;
        designToFrame(view, c.x, c.y, px, py);
        view->handleTouchBegin(0, px, py);
        for (int i = 1; i <= c.count; ++i) {
            // From x 100 to 200 in 4 moves this gives 125, 150, 175 and 200. The finger-down point
            // is not repeated, and the last move has t equal to 1. The script format promises at
            // least one move, so the division is never by zero.
            const float t = static_cast<float>(i) / static_cast<float>(c.count);
            designToFrame(view, c.x + (c.x2 - c.x) * t, c.y + (c.y2 - c.y) * t, px, py);
            view->handleTouchMove(0, px, py);
        }
        view->handleTouchEnd(0, px, py);
        return true;
    }

    // Why the battle cannot start now, or "".
    std::string battleRefusal(const host::ScriptCommand& c) const {
        // This must come first, because the level counts below are read from the design tables
        // that the loader brings in.
        if (!watcher_.gameLoaded())
            return "the game is still loading: wait for the title first (e.g. 'wait form title')";
        const zelmo::DungeonManager* dungeon = SingletonT<zelmo::DungeonManager>::getInstance();
        // Row 0 of the level tables is no level: levels are counted from 1.
        const int count = c.mode == 0 ? dungeon->getNormalLevelCount() : dungeon->getBossLevelCount();
        // The count includes row 0, so a count of 31 means levels 1 to 30, and level 31 is
        // refused. Endless, challenge and arena pass without a check, as handOverBattle does not
        // use the level for them.
        if ((c.mode == 0 || c.mode == 1) && c.level >= count) {
            const std::string kind = c.mode == 0 ? "story" : "boss";
            return kind + " level " + std::to_string(c.level) + " is not in the design tables" +
                   (count > 1 ? " (they have levels 1 to " + std::to_string(count - 1) + ")"
                              : " (they have no " + kind + " levels)");
        }
        return {};
    }

    // What the level panels set before they start a battle, then the loading scene.
    static void handOverBattle(const host::ScriptCommand& c) {
        GameData* data = SingletonT<GameData>::getInstance();
        data->battleMode = c.mode;
        data->levelDifficulty = c.mode == 0 ? c.difficulty : 0;
        data->bossDifficulty = c.mode == 1 ? c.difficulty : 0;
        data->battlePlane = data->keypalneIndex;
        // Clears the props chosen for an earlier battle, so that a scripted one starts without
        // them.
        data->chosenProps.fill(false);
        zelmo::DungeonManager* dungeon = SingletonT<zelmo::DungeonManager>::getInstance();
        dungeon->normalLevelIndex = c.mode == 0 ? c.level : -1;
        // Outside boss mode the earlier boss level stays in place, whereas the story level is set
        // to -1 outside story mode.
        dungeon->bossLevelIndex = c.mode == 1 ? c.level : dungeon->bossLevelIndex;
        SingletonT<zelmo::NewGameStateManager>::getInstance()->setAndRunGameState(
            zelmo::NewGameStateManager::GameState::Loading, zelmo::NewGameStateManager::TransSenceState::None,
            false, nullptr);
    }

    // Returns true when the command has run and false after fail(). The input line is normally
    // written before the action, so that bridge calls and other lines which the action causes
    // follow it in the trace.
    bool perform(const host::ScriptCommand& c) {
        AppDelegate* app = mordavelApplication();
        char where[64];
        switch (c.kind) {
            case host::ScriptCommand::Kind::Wait:
                trace_.line("input " + c.text);
                return true;
            case host::ScriptCommand::Kind::TapPoint:
                trace_.line("input " + c.text);
                return tapAt(c.x, c.y);
            case host::ScriptCommand::Kind::TapControl: {
                // The lookup happens when the command runs, so a control must exist by then; a
                // wait for its form before the tap sees to that.
                UIBase* control = host::findControl(c.name);
                if (!control) {
                    fail(c, "no control of that name on screen");
                    return false;
                }
                const eng::Rect r = control->getTouchRectInWorldTransform();
                std::snprintf(where, sizeof where, " at %.0f,%.0f", static_cast<double>(r.getMidX()),
                              static_cast<double>(r.getMidY()));
                trace_.line("input " + c.text + where);
                // The tap uses the exact centre; only the trace rounds it to whole units.
                return tapAt(r.getMidX(), r.getMidY());
            }
            case host::ScriptCommand::Kind::Drag: {
                // In a battle the line tells where the drag took the plane.
                const zelmo::GameLayer* layer = zelmo::GameLayer::getCurrent();
                const eng::Node* plane = layer ? layer->getPlayer() : nullptr;
                // The start is copied before the drag, since the plane moves while the touches are
                // handled. This is also why a drag writes its input line afterwards, behind any
                // lines that it causes.
                const eng::Vec2 from = plane ? plane->getPosition() : eng::Vec2();
                dragAlong(c);
                // The touches may end the battle or replace the plane. The old pointers are
                // therefore compared with the current ones before they are used, and the line goes
                // without positions when they differ.
                if (!plane || zelmo::GameLayer::getCurrent() != layer || layer->getPlayer() != plane) {
                    trace_.line("input " + c.text);
                    return true;
                }
                const eng::Vec2 to = plane->getPosition();
                std::snprintf(where, sizeof where, " (plane %.0f,%.0f -> %.0f,%.0f)", double(from.x),
                              double(from.y), double(to.x), double(to.y));
                trace_.line("input " + c.text + where);
                return true;
            }
            case host::ScriptCommand::Kind::Battle: {
                const std::string refused = battleRefusal(c);
                if (!refused.empty()) {
                    fail(c, refused);
                    return false;
                }
                trace_.line("input " + c.text);
                handOverBattle(c);
                return true;
            }
            case host::ScriptCommand::Kind::Controls: {
                std::vector<std::string> lines;
                // Asked before the input line is written, so an unknown layout leaves only the
                // script error. A layout that is open but has nothing to list is no failure and
                // gives the line control none.
                if (!host::listControls(c.name, lines)) {
                    fail(c, "no open form is or holds the layout '" + c.name + "'");
                    return false;
                }
                trace_.line("input " + c.text);
                for (const std::string& line : lines) trace_.line("control " + line);
                if (lines.empty()) trace_.line("control none");
                return true;
            }
            case host::ScriptCommand::Kind::KeyBack: {
                trace_.line("input " + c.text);
                eng::GLView* view = eng::Director::getInstance()->getOpenGLView();
                view->handleKey(eng::EventKeyboard::KeyCode::KEY_BACK, true);
                view->handleKey(eng::EventKeyboard::KeyCode::KEY_BACK, false);
                return true;
            }
            case host::ScriptCommand::Kind::Background:
                trace_.line("input " + c.text);
                // Only the application is told. The frame loop in main goes on, so a later
                // foreground command can still come due by its frame number.
                app->applicationDidEnterBackground();
                return true;
            case host::ScriptCommand::Kind::Foreground:
                trace_.line("input " + c.text);
                app->applicationWillEnterForeground();
                return true;
            case host::ScriptCommand::Kind::PayResult:
                trace_.line("input " + c.text);
                PlatformBridge::nativePaymentResult(c.bill, c.result);
                return true;
            case host::ScriptCommand::Kind::Clock:
                trace_.line("input " + c.text);
                eng::Clock::advance(c.seconds);
                return true;
            case host::ScriptCommand::Kind::Type: {
                // The cast gives null both when nothing was found and when the control is not a
                // text box, so one message covers the two.
                auto* box = dynamic_cast<UIEditBox*>(host::findControl(c.name));
                if (!box) {
                    fail(c, "no text box of that name on screen");
                    return false;
                }
                trace_.line("input " + c.text);
                box->inputText(c.typed);
                return true;
            }
            default:
                return true;
        }
    }

    std::vector<host::ScriptCommand> commands_;
    Trace& trace_;
    Watcher& watcher_;
    size_t next_ = 0;
    long lastRan_ = 0;
    long waitStart_ = -1;
    bool failed_ = false;
};

void shutDown() {
    zelmo::shutDownGameProcess();
}

}  // namespace

int main(int argc, char** argv) {
    Options opts;
    // Help returns -1 from parseArgs and becomes exit status 0; a bad argument keeps its 2.
    if (const int rc = parseArgs(argc, argv, opts)) return rc < 0 ? 0 : rc;
    eng::setLogLevel(opts.logLevel);

    if (!isDirectory(opts.dataDir)) {
        std::fprintf(stderr,
                     "mordavel: data folder '%s' not found (build the 'content' target, or give --data)\n",
                     opts.dataDir.c_str());
        return 2;
    }
    // Checking two files that the data folder must have turns a wrong --data into a clear message
    // here, before the game starts.
    for (const char* packaged : {"gamedata.bin", "UI/uiform.bin"}) {
        if (!hasPackagedFile(opts.dataDir, packaged)) {
            std::fprintf(stderr,
                         "mordavel: '%s' is not a packaged data folder: it has no \"%s\" (build the "
                         "'content' target, or give --data)\n",
                         opts.dataDir.c_str(), packaged);
            return 2;
        }
    }
    std::error_code ec;
    // The error code is not looked at: what matters is whether the folder is there afterwards, and
    // the next test answers that for a new folder and an existing one alike.
    std::filesystem::create_directories(opts.saveDir, ec);
    if (!isDirectory(opts.saveDir)) {
        std::fprintf(stderr, "mordavel: cannot make the save folder '%s'\n", opts.saveDir.c_str());
        return 2;
    }

    std::vector<host::ScriptCommand> commands;
    std::string error;
    if (!opts.scriptFile.empty()) {
        std::string text;
        if (!readFile(opts.scriptFile, text)) {
            std::fprintf(stderr, "mordavel: cannot read the script '%s'%s\n", opts.scriptFile.c_str(),
                         isDirectory(opts.scriptFile) ? ": it is a folder" : "");
            return 2;
        }
        if (!host::parseScript(text, opts.scriptFile, commands, error)) {
            std::fprintf(stderr, "mordavel: %s\n", error.c_str());
            return 2;
        }
    }
    if (!opts.inlineScript.empty()) {
        std::vector<host::ScriptCommand> more;
        if (!host::parseScript(opts.inlineScript, "--do", more, error, host::Positions::Commands)) {
            std::fprintf(stderr, "mordavel: %s\n", error.c_str());
            return 2;
        }
        // The inline commands follow the file's in the same list. A relative time on the first of
        // them counts from the last command of the file.
        commands.insert(commands.end(), more.begin(), more.end());
    }

    auto desktop = std::make_shared<DesktopBridge>();
    // The settings, like the scripts above, are read before the trace file is opened, because
    // opening it for writing empties it. A mistake in them leaves an earlier trace intact.
    if (!opts.bridgeSettings.empty() && !desktop->loadSettingsFile(opts.bridgeSettings)) {
        std::fprintf(stderr, "mordavel: bad bridge settings %s\n", desktop->settingsProblem().c_str());
        return 2;
    }

    FILE* traceOut = stdout;
    if (!opts.traceFile.empty()) {
        traceOut = std::fopen(opts.traceFile.c_str(), "w");
        if (!traceOut) {
            std::fprintf(stderr, "mordavel: cannot write the trace '%s': %s\n", opts.traceFile.c_str(),
                         std::strerror(errno));
            return 2;
        }
    }
    // Declared before the callbacks, watcher and runner that refer to it, so it is destroyed after
    // the watcher and runner. Lines written before the loop sets a frame number carry 0.
    Trace trace(traceOut, opts.traceFile.empty() ? "standard output" : opts.traceFile);
    // Set before the game process starts, so that lookups which fail during the start and the
    // launch are reported too.
    eng::LookupMisses::setListener([&trace](const eng::LookupMisses::Miss& miss) {
        trace.line(std::string("miss ") + eng::LookupMisses::kindName(miss.kind) + " " + miss.name);
    });
    zelmo::GameProcessSettings process;
    process.searchPaths = {opts.dataDir};
    process.writableFolder = opts.saveDir;
    process.storePath = opts.saveDir + "/UserDefault.sqlite";
    process.locale = opts.locale;
    // The game sees only the tracing wrapper. The plain bridge is kept in desktop as well, since
    // finish puts it back for the teardown.
    process.bridge = std::make_shared<TracingBridge>(
        desktop, [&trace](const std::string& call) { trace.line("bridge " + call); });
    zelmo::startGameProcess(process);
    // A replay must see each server answer at the same frame, however fast the machine.
    std::shared_ptr<eng::HttpDeliveryGate> netGate;
    if (opts.pinnedClock >= 0) {
        // The clock is pinned before the native start hook and the launch, so random seeds taken
        // from it there are the same in each replay. The zone is fixed too, or local times would
        // differ between machines.
        eng::Clock::setNow(opts.pinnedClock);
        eng::Clock::setUtcOffset(0);
        netGate = std::make_shared<eng::HttpDeliveryGate>(kNetAnswerFrames, kNetPatience);
        eng::HttpClient::getInstance()->setDeliveryGate(netGate);
    }
    zelmo::battle_trace::setSink([&trace](const std::string& line) { trace.line("battle " + line); });

    // What the platform side does: load the library's start hook, ask for the surface, make the
    // view of the phone's size, then launch.
    mordavelNativeStart(nullptr);
    AppDelegate* app = mordavelApplication();
    app->initGLContextAttrs();
    eng::Director* director = eng::Director::getInstance();
    eng::GLView* view = eng::GLView::create("Mordavel");
    // The view gets its size before the director and the launch see it, so whatever they derive
    // from the frame size fits --size.
    view->setFrameSize(static_cast<float>(opts.width), static_cast<float>(opts.height));
    director->setOpenGLView(view);

    Watcher watcher(trace);
    ScriptRunner script(std::move(commands), trace, watcher);
    // The game goes before the trace: torn down with the plain desktop bridge put back, so
    // nothing the teardown calls is traced after the end line or into a closed trace.
    const auto finish = [&](int rc) {
        eng::LookupMisses::setListener(nullptr);
        PlatformBridge::install(desktop);
        // A run that stops while loading still holds a reference to the loader, which has to be
        // given back before the game is torn down.
        watcher.releaseLoader();
        shutDown();
        // A trace that could not be written overrides the other results: even a failed script,
        // normally 3, then exits with 2.
        return trace.close() ? rc : 2;
    };
    if (!app->applicationDidFinishLaunching()) {
        trace.line("end launch refused");
        return finish(1);
    }
    // Reports the scene and forms made by the launch itself, still under frame 0, and gives the
    // script's waits something to look at before the first step.
    watcher.observe();

    long frame = 0;
    std::string why;
    for (;; ++frame) {
        // Lines are labelled with the number of the frame being run (1 for the first).
        trace.setFrame(frame + 1);
        // Tested before the frame is run, so --frames 0 runs none and --frames 5 runs those
        // counted 0 to 4. Commands that are not yet due at the end stay unrun.
        if (opts.frames >= 0 && frame >= opts.frames) {
            why = "after " + std::to_string(frame) + " frames";
            break;
        }
        if (opts.frames < 0) {
            // Labels are one above the loop's count. With 120 idle frames and a last event in the
            // first frame, labelled 1, the run stops at count 121, after 120 quiet frames. A
            // pending scene change holds the stop back, as the new scene would bring further
            // events.
            if (script.done() && frame - trace.lastEventFrame() >= opts.idleFrames &&
                !director->isSceneReplacementPending()) {
                why = "idle after " + std::to_string(frame) + " frames";
                break;
            }
            // Ends an idle run whose events never cease or whose script still has commands left. A
            // run with --frames does not come here.
            if (frame >= opts.maxFrames) {
                why = "frame limit " + std::to_string(frame) + " reached";
                break;
            }
        }
        // Answers are let in before the script and the step, so their place in the frame does not
        // depend on how fast they arrived.
        if (netGate)
            netGate->startFrame([&trace](const std::string& url) {
                trace.line("net answer late: " + url + " has not answered after " +
                           std::to_string(kNetPatience.count()) + " s; it lands when it comes");
            });
        // The script goes before the step, so its input is handled in the frame it names, and its
        // waits see the state after the frame before.
        script.runDue(frame);
        if (script.failed()) {
            why = "script failed";
            // The loop ends without stepping this frame, so the script error stays close to the
            // end line.
            break;
        }
        director->mainLoop();
        watcher.observe();
        // Without a trace the run has no result to show, so it stops after this frame; close() in
        // finish then reports the reason and makes the status 2.
        if (trace.failed()) {
            why = "trace not written";
            break;
        }
    }
    // Written before finish, which tears the game down and closes the trace. If a fade is still
    // running, the scene named is the one it leaves.
    trace.line("end " + why + ", scene " + watcher.runningSceneName());
    return finish(script.failed() ? 3 : 0);
}
