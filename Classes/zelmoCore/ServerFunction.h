#pragma once
// The framework's game-server client, as far as start-up needs it: the loader hands it the
// player's identity and the server settings. Requests (registration, leaderboards, gift codes)
// come with the competitive modes; nothing here touches the network.
#include <functional>
#include <string>

#include "zelmoCore/SingletonT.h"

namespace eng {
class Texture2D;
}

class ServerFunction {
public:
    // Settings, read from the environment when first asked:
    //   MORDAVEL_GAME_NUMBER  the game's four-digit number on the server (default 1037)
    //   MORDAVEL_SERVER_URL   the server's base address, http or https (default below)
    static constexpr int kDefaultGameNumber = 1037;
    static constexpr const char* kDefaultBaseAddress = "https://games.mordavel.invalid/api/";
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

    bool configured = false;
    int gameNumber = 0;
    std::string userId;
    std::string playerName;
    std::string version;
    int languageId = 0;
    std::string baseAddress;
    bool autoRegister = false;
};
