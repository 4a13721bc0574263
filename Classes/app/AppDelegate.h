#pragma once
// The application object: the engine calls its drawing-surface, launch, background and
// foreground handlers. The platform side creates it through the native start hook.
#include "engine/platform/Application.h"

class AppDelegate : public eng::Application {
public:
    static constexpr float kDesignWidth = 1080.f;
    static constexpr float kDesignHeight = 1920.f;
    // The desktop window when no platform view exists.
    static constexpr float kDesktopWidth = 504.f;
    static constexpr float kDesktopHeight = 896.f;

    AppDelegate() = default;
    ~AppDelegate() override;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The step posted by the foreground handler: re-base the online-gift clock and pause a
    // battle that has run for more than 60 frames, unless a pop-up other than "wave" is open.
    static void foregroundStep();
    // The design resolution of the view for a resolution type.
    static void applyDesignResolution(int resolutionType);
};

// The native start hook: the platform side calls it with its native-interface environment
// before the engine starts. Replaces the process's application object by a new one.
extern "C" void mordavelNativeStart(void* env);

// The application object made by the hook (owned by the process), or null.
AppDelegate* mordavelApplication();
// Destroys the application object now (the host at exit; tests).
void mordavelReleaseApplication();
