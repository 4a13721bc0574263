#pragma once
// Analytics front end that posts events and level reports to the analytics server.
// Level ids: the level number, +1000 on hard, +10000 on hell.
//
// Bodies are the server's form-style text, values inserted as they are (no URL encoding):
//   events  "&appid=%s&uid=%s&event1=&event2=&event3=%s&version=%s"
//   levels  "&appid=%s&uid=%s&level_id=%d&level_name=&version=%s"
// The server address comes from the analytics settings ("settings/analytics.json" in the data
// folder, read on first use); without them the built-in address is used.
#include <string>
#include <string_view>

class DcUtil {
public:
    DcUtil() = delete;

    // The level id of story level `level` on `difficulty` (0 normal, 1 hard, 2 hell); -1 for
    // another difficulty, which has none.
    static int levelId(int level, int difficulty);

    static void onEvent(const std::string& name);
    static void startLevel(int levelId);
    // These two send nothing while the app id or the user id is empty.
    static void finishLevel(int levelId);
    static void failLevel(int levelId);

    // The cached values, asked of the bridge's getConfig (1, 11, 9) while empty. A platform
    // side without getConfig gives "{}", which is kept; a null or empty answer is asked again.
    static const std::string& getAppid();
    static const std::string& getUid();
    static const std::string& getVersion();

    // POSTs `body` to `url`; the answer is not read.
    static void send(const std::string& url, const std::string& body);

    // Analytics settings: {"dotUrl": "https://host/api/Dot/"}. An address that is not http or
    // https, or a damaged file, logs a line and keeps the address in use. Answers whether the
    // settings were applied.
    static bool loadSettings(const std::string& path = kSettingsFile);
    static bool loadSettingsText(std::string_view text, const std::string& source);
    // Forgets the ids and the address, as in a fresh process.
    static void reset();

    static constexpr const char* kSettingsFile = "settings/analytics.json";
    static constexpr const char* kDefaultDotUrl = "http://dot.mordavel.example/api/Dot/";

    // Base address; the operation's path ("/OnEventVer" ...) is appended as it is.
    static inline std::string dotUrl = kDefaultDotUrl;
    static inline std::string appid;
    static inline std::string uid;
    static inline std::string version;

private:
    static void ensureSettings();
    static void postLevel(const char* path, int levelId);
    static void postKnownLevel(const char* path, int levelId);
    static inline bool settingsRead_ = false;
};
