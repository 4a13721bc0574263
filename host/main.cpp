// The desktop side of the game, headless: makes the director and its view, runs a number of
// frames at the animation interval and exits. For now the scene is empty.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/scene/Scene.h"

namespace {

struct Options {
    long frames = 60;
    int width = 1080;
    int height = 1920;
};

void usage(FILE* out) {
    std::fprintf(out,
                 "usage: mordavel [--frames N] [--size WIDTHxHEIGHT]\n"
                 "  --frames N   frames to run at 1/60 s (default 60)\n"
                 "  --size WxH   frame size of the view in pixels (default 1080x1920)\n");
}

bool parseLong(const char* text, long min, long max, long& out) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!end || *end != '\0' || end == text || v < min || v > max) return false;
    out = v;
    return true;
}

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

// Returns 0 to go on, otherwise the exit code.
int parseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            usage(stdout);
            return -1;
        }
        if ((arg == "--frames" || arg == "--size") && i + 1 >= argc) {
            std::fprintf(stderr, "mordavel: %s needs a value\n", arg.c_str());
            return 2;
        }
        if (arg == "--frames") {
            if (!parseLong(argv[++i], 0, 100000000L, o.frames)) {
                std::fprintf(stderr, "mordavel: bad frame count '%s'\n", argv[i]);
                return 2;
            }
        } else if (arg == "--size") {
            if (!parseSize(argv[++i], o.width, o.height)) {
                std::fprintf(stderr, "mordavel: bad size '%s' (expected e.g. 1080x1920)\n", argv[i]);
                return 2;
            }
        } else {
            std::fprintf(stderr, "mordavel: unknown argument '%s'\n", arg.c_str());
            usage(stderr);
            return 2;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options opts;
    if (const int rc = parseArgs(argc, argv, opts)) return rc < 0 ? 0 : rc;

    eng::Director* director = eng::Director::getInstance();
    eng::GLView* view = eng::GLView::create("Mordavel");
    view->setFrameSize(static_cast<float>(opts.width), static_cast<float>(opts.height));
    view->setDesignResolutionSize(1080.f, 1920.f, eng::ResolutionPolicy::SHOW_ALL);
    director->setOpenGLView(view);
    director->setAnimationInterval(1.f / 60.f);
    director->runWithScene(eng::Scene::create());

    for (long i = 0; i < opts.frames; ++i) director->mainLoop();

    const eng::Size visible = director->getVisibleSize();
    std::printf("mordavel: %llu frames at %.6f s on a %dx%d view (visible %.0fx%.0f), %.3f s simulated\n",
                director->getFrameNumber(), static_cast<double>(director->getAnimationInterval()), opts.width,
                opts.height, static_cast<double>(visible.width), static_cast<double>(visible.height),
                director->getTotalTime());
    eng::Director::destroyInstance();
    return 0;
}
