/*
 * Keeps the player's identity and server settings in one shared instance and sends leaderboard
 * posts and pulls with them. initConfig has to run before a request, because the request methods
 * copy the user id, and for a score the player name, into the form body as they build it. postForm
 * carries the body, and a callback judges the answer in two steps: first whether the request
 * succeeded, then whether its content reads as expected. The setting functions fall back to
 * defaults when the environment gives nothing usable.
 */
#include "zelmoCore/ServerFunction.h"

#include <atomic>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/HttpClient.h"
#include "zelmoCore/ServerRequest.h"

namespace {

// Atomic, so that reading the timeout on one thread while another sets it is no data race.
std::atomic<int> gAnswerTimeoutMs{ServerFunction::kAnswerTimeoutMs};

// The day board's "type" field.
std::string typeText(LeaderBoradType type) {
    return std::to_string(static_cast<int>(type));
}

}  // namespace

int ServerFunction::answerTimeoutMs() {
    return gAnswerTimeoutMs;
}
void ServerFunction::setAnswerTimeoutMs(int millis) {
    // Zero or a negative value restores the default, so a test can undo its shortened timeout with
    // setAnswerTimeoutMs(0).
    gAnswerTimeoutMs = millis > 0 ? millis : kAnswerTimeoutMs;
}

int ServerFunction::settingGameNumber() {
    const char* text = std::getenv("MORDAVEL_GAME_NUMBER");
    if (!text || !*text) return kDefaultGameNumber;
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    // strtol stops at the first character it cannot use, so `end` must stand at the terminator for
    // the whole text to count. "1037" passes, "1037x" stops at the x and "999" is below the range.
    // A number too large for long comes back as the largest long and fails the range test as well.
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
    // A second call replaces every field, while requests whose bodies are already built keep the
    // old values.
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

void ServerFunction::postRankScore(int score, const std::string& tag, LeaderBoradType type, PostHandler done,
                                   bool cover, bool withName) {
    const ServerFunction* s = SingletonT<ServerFunction>::getInstance();
    std::string body = zelmo_server::formBody({{"uid", s->userId},
                                               {"tag", tag},
                                               {"score", std::to_string(score)},
                                               {"uinfo", withName ? s->playerName : std::string()},
                                               {"type", typeText(type)},
                                               {"iscover", cover ? "1" : "0"}});
    zelmo_server::postForm("api/Index/setRaktype", std::move(body), zelmo_server::kMaxRankAnswer,
                           [done = std::move(done)](const zelmo_server::Answer& answer) {
                               // The body is read only after the request itself succeeded. An
                               // answer that arrives but is refused has answer.ok true and ok
                               // false: it is logged here, and the handler gets false with an
                               // empty text. A request that failed outright skips this warning.
                               const bool ok = answer.ok && zelmo_server::readScoreAnswer(answer.body);
                               if (answer.ok && !ok)
                                   ENG_LOGW("ServerFunction: api/Index/setRaktype: the score was refused");
                               // A caller may pass no handler; calling an empty std::function
                               // would throw.
                               if (done) done(ok, ok ? answer.body : std::string());
                           });
}

void ServerFunction::pullRankData(const std::string& tag, LeaderBoradType type, int start, int end,
                                  PullHandler done) {
    const ServerFunction* s = SingletonT<ServerFunction>::getInstance();
    std::string body = zelmo_server::formBody({{"uid", s->userId},
                                               {"tag", tag},
                                               {"type", typeText(type)},
                                               {"start", std::to_string(start)},
                                               {"end", std::to_string(end)}});
    zelmo_server::postForm(
        "api/Index/getUserRakInfo", std::move(body), zelmo_server::kMaxRankAnswer,
        [done = std::move(done)](const zelmo_server::Answer& answer) {
            // The list belongs to this callback and the handler sees it by reference, so a handler
            // that needs the entries later must copy them.
            std::vector<LeaderBoardData> entries;
            const bool ok = answer.ok && zelmo_server::readRankAnswer(answer.body, entries);
            if (answer.ok && !ok)
                ENG_LOGW("ServerFunction: api/Index/getUserRakInfo: the answer is not a board");
            if (done) done(ok, ok ? answer.body : std::string(), entries);
        });
}
