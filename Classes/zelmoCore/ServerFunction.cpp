#include "zelmoCore/ServerFunction.h"

#include <cstdlib>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/platform/HttpClient.h"

int ServerFunction::settingGameNumber() {
    const char* text = std::getenv("MORDAVEL_GAME_NUMBER");
    if (!text || !*text) return kDefaultGameNumber;
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    if (*end != '\0' || n < 1000 || n > 9999) {
        ENG_LOGW("ServerFunction: MORDAVEL_GAME_NUMBER '%s' is not a four-digit number; using %d", text,
                 kDefaultGameNumber);
        return kDefaultGameNumber;
    }
    return static_cast<int>(n);
}

std::string ServerFunction::settingBaseAddress() {
    const char* text = std::getenv("MORDAVEL_SERVER_URL");
    if (!text || !*text) return kDefaultBaseAddress;
    if (!eng::HttpClient::isWebUrl(text)) {
        ENG_LOGW(
            "ServerFunction: MORDAVEL_SERVER_URL must start with http:// or https://; using the default");
        return kDefaultBaseAddress;
    }
    return text;
}

void ServerFunction::initConfig(int gameNumber, const std::string& userId, const std::string& playerName,
                                const std::string& version, int languageId, const std::string& baseAddress,
                                bool autoRegister) {
    ServerFunction* s = SingletonT<ServerFunction>::getInstance();
    s->configured = true;
    s->gameNumber = gameNumber;
    s->userId = userId;
    s->playerName = playerName;
    s->version = version;
    s->languageId = languageId;
    s->baseAddress = baseAddress;
    s->autoRegister = autoRegister;
    ENG_LOGI("ServerFunction: game %d, version %s, language %d, server %s", gameNumber, version.c_str(),
             languageId, baseAddress.c_str());
}
