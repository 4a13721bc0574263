#pragma once
// The framework's game-server client: the loader hands it the player's identity and the
// server settings; the boards post and pull the daily leaderboards, the gift-code form redeems
// codes. Every request answers exactly once, on the engine thread, in a later frame (see
// ServerRequest.h for what counts as an answer).
#include <functional>
#include <string>
#include <vector>

#include "zelmoCore/CDkeyReward.h"
#include "zelmoCore/LeaderBoardData.h"
#include "zelmoCore/SingletonT.h"

namespace eng {
class Texture2D;
}

class ServerFunction {
public:
    // Settings, read from the environment when first asked:
    //   MORDAVEL_GAME_NUMBER  the game's four-digit number on the server (default 1037)
    //   MORDAVEL_SERVER_URL   the server's base address, http or https (default below); the
    //                         request paths ("api/...") follow it
    static constexpr int kDefaultGameNumber = 1037;
    static constexpr const char* kDefaultBaseAddress = "https://games.mordavel.invalid/";
    static int settingGameNumber();
    static std::string settingBaseAddress();

    // Keeps the identity and the server for later requests. The user id and the player name
    // are not written to the log.
    static void initConfig(int gameNumber, const std::string& userId, const std::string& playerName,
                           const std::string& version, int languageId, const std::string& baseAddress,
                           bool autoRegister);

    // Fetches a picture (http or https only) and keeps it in the texture cache under its
    // address and on disk under a hash of it; `done` gets the texture on the main thread, or
    // null when there is none. Defined in ServerFunctionImage.cpp.
    static void cacheImage(const std::string& address, std::function<void(eng::Texture2D*)> done);

    using PostHandler = std::function<void(bool success, const std::string& text)>;
    using PullHandler = std::function<void(bool success, const std::string& text,
                                           const std::vector<LeaderBoardData>& entries)>;
    using CDkeyHandler =
        std::function<void(bool success, const std::string& text, const std::vector<CDkeyReward>& goods)>;

    // Posts `score` to the board `tag` ("api/Index/setRaktype") under the configured user id,
    // with the player name as "uinfo" when `withName` (else empty) and "iscover" 1 when
    // `cover`. Success is HTTP 200 with an answer whose "code" is 0 (LeaderBoardData.h);
    // `text` is that answer.
    static void postRankScore(int score, const std::string& tag, LeaderBoradType type, PostHandler done,
                              bool cover = false, bool withName = true);
    // Pulls entries `start` to `end` of the board `tag` ("api/Index/getUserRakInfo"); the
    // player's own entry comes first. Success needs a well-formed answer (LeaderBoardData.h).
    static void pullRankData(const std::string& tag, LeaderBoradType type, int start, int end,
                             PullHandler done);
    // Redeems a gift code ("api/Redcode/authRedCode") under the configured game and user;
    // success needs a well-formed answer (CDkeyReward.h), `text` is its "error" text. Defined
    // in ServerFunctionCDkey.cpp.
    static void sumbitCDkey(const std::string& code, CDkeyHandler done);

    // How long a request may take before it fails (10 s); tests shorten it.
    static int answerTimeoutMs();
    static void setAnswerTimeoutMs(int millis);
    static constexpr int kAnswerTimeoutMs = 10000;

    bool configured = false;
    int gameNumber = 0;
    std::string userId;
    std::string playerName;
    std::string version;
    int languageId = 0;
    std::string baseAddress;
    bool autoRegister = false;
};
