#pragma once
// The application object and the system services a phone would give: the launch, background
// and foreground hooks that the host calls, the system language, and opening an address
// (recorded here; there is no browser).
#include <string>
#include <vector>

namespace eng {

enum class LanguageType {
    ENGLISH,
    CHINESE,
    CHINESE_TRADITIONAL,
    JAPANESE,
    KOREAN,
    FRENCH,
    GERMAN,
    SPANISH,
    ITALIAN,
    RUSSIAN,
    PORTUGUESE,
    ARABIC,
    TURKISH,
    THAI,
    INDONESIAN,
    VIETNAMESE,
};

struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8;
    int depthBits = 24, stencilBits = 8;
    int multisamplingCount = 0;
};

class Application {
public:
    // The one application object (the last constructed), or null.
    static Application* getInstance();

    Application();
    virtual ~Application();

    // Asked by the host before it makes the view.
    virtual void initGLContextAttrs() {}
    // Called once when the view is ready; false ends the run.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    // The system language; from the host's setting, else from $LANG / $LC_ALL (as
    // "zh_TW.UTF-8"), else English.
    LanguageType getCurrentLanguage() const;
    // ISO 639-1 code of the system language ("en", "zh", "ja" ...).
    std::string getCurrentLanguageCode() const;
    // Host and tests: a locale text like "zh-Hant", "zh_TW" or "en-US"; "" goes back to the
    // environment.
    static void setSystemLocale(const std::string& locale);

    // Records the address; always true (headless).
    bool openURL(const std::string& url);
    static const std::vector<std::string>& getOpenedURLs();
    static void clearOpenedURLs();

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
};

}  // namespace eng
