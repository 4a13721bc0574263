/*
 * Keeps the process-wide application pointer, context settings, locale override and list of opened
 * addresses, and works out the system language. The locale text comes from the override or the
 * environment, is lowercased and cut to a language code, and that code is matched to a
 * LanguageType. Nothing is cached, so a changed locale shows at the next query. English is the
 * answer whenever the text or code is not recognised.
 */
#include "engine/platform/Application.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/base/Log.h"

namespace eng {

namespace {

// Not owned: the constructor sets it and the destructor clears it.
Application* gApplication = nullptr;
GLContextAttrs gAttrs;
// Empty means that no override is set and the environment decides.
std::string gLocale;
std::vector<std::string> gOpenedURLs;

std::string systemLocale() {
    if (!gLocale.empty()) return gLocale;
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // "C" and "POSIX" name no language, so the search goes on to the next variable. "C.UTF-8"
        // does get through, but its one-letter code is turned into "en" later.
        if (v && *v && std::string(v) != "C" && std::string(v) != "POSIX") return v;
    }
    return "en";
}

std::string lower(std::string s) {
    // Taking unsigned char matters: std::tolower is undefined for the negative values a plain char
    // can hold in UTF-8 text.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

}  // namespace

Application* Application::getInstance() { return gApplication; }

Application::Application() { gApplication = this; }

Application::~Application() {
    // With two objects alive, destroying the older one must not clear the pointer to the newer.
    if (gApplication == this) gApplication = nullptr;
}

void Application::setGLContextAttrs(const GLContextAttrs& attrs) { gAttrs = attrs; }
GLContextAttrs Application::getGLContextAttrs() { return gAttrs; }

void Application::setSystemLocale(const std::string& locale) { gLocale = locale; }

std::string Application::getCurrentLanguageCode() const {
    // "zh_TW.UTF-8", "zh-Hant", "en-US": the language is what comes before the first separator.
    std::string loc = lower(systemLocale());
    // With no separator this is npos, and substr then takes the whole text, so "ja" stays "ja".
    const auto cut = loc.find_first_of("_-.@");
    std::string code = loc.substr(0, cut);
    // Language codes have two or three letters; anything else, such as "c" or an empty text,
    // counts as English.
    if (code.size() < 2 || code.size() > 3 || !std::all_of(code.begin(), code.end(), ::isalpha)) return "en";
    return code;
}

LanguageType Application::getCurrentLanguage() const {
    const std::string code = getCurrentLanguageCode();
    if (code == "zh") {
        // The code alone has lost the script and region, so the full locale is read again.
        // Lowercasing lets "zh-Hant" and "zh_TW" match; plain "zh" or "zh_CN" gives CHINESE.
        const std::string loc = lower(systemLocale());
        const bool traditional = loc.find("hant") != std::string::npos || loc.find("_tw") != std::string::npos ||
                                 loc.find("-tw") != std::string::npos || loc.find("_hk") != std::string::npos ||
                                 loc.find("-hk") != std::string::npos || loc.find("_mo") != std::string::npos ||
                                 loc.find("-mo") != std::string::npos;
        return traditional ? LanguageType::CHINESE_TRADITIONAL : LanguageType::CHINESE;
    }
    // Both "id" and the older code "in" mean Indonesian.
    static const struct {
        const char* code;
        LanguageType type;
    } table[] = {
        {"ja", LanguageType::JAPANESE},   {"ko", LanguageType::KOREAN},     {"fr", LanguageType::FRENCH},
        {"de", LanguageType::GERMAN},     {"es", LanguageType::SPANISH},    {"it", LanguageType::ITALIAN},
        {"ru", LanguageType::RUSSIAN},    {"pt", LanguageType::PORTUGUESE}, {"ar", LanguageType::ARABIC},
        {"tr", LanguageType::TURKISH},    {"th", LanguageType::THAI},       {"id", LanguageType::INDONESIAN},
        {"in", LanguageType::INDONESIAN}, {"vi", LanguageType::VIETNAMESE},
    };
    for (const auto& e : table)
        if (code == e.code) return e.type;
    // A valid code outside the table also lands here: "nl" gives ENGLISH, although
    // getCurrentLanguageCode() still returns "nl".
    return LanguageType::ENGLISH;
}

bool Application::openURL(const std::string& url) {
    ENG_LOGI("Application: open URL %s", url.c_str());
    gOpenedURLs.push_back(url);
    return true;
}

// Refers to the live list, so later openURL() and clearOpenedURLs() calls show through it; copy it
// to keep a snapshot.
const std::vector<std::string>& Application::getOpenedURLs() { return gOpenedURLs; }

void Application::clearOpenedURLs() { gOpenedURLs.clear(); }

}  // namespace eng
