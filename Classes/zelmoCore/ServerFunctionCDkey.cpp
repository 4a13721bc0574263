// Gift-code redemption: the code goes as typed, every field percent-encoded, and the goods of
// the answer count only when the whole answer reads cleanly.
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "zelmoCore/ServerFunction.h"
#include "zelmoCore/ServerRequest.h"

void ServerFunction::sumbitCDkey(const std::string& code, CDkeyHandler done) {
    const ServerFunction* s = SingletonT<ServerFunction>::getInstance();
    // The leading '&' is the server's own form of this body.
    std::string body =
        "&" + zelmo_server::formBody(
                  {{"appid", std::to_string(s->gameNumber)}, {"uid", s->userId}, {"redcode", code}});
    zelmo_server::postForm("api/Redcode/authRedCode", std::move(body), zelmo_server::kMaxCDkeyAnswer,
                           [done = std::move(done)](const zelmo_server::Answer& answer) {
                               std::vector<CDkeyReward> goods;
                               std::string message;
                               const bool ok =
                                   answer.ok && zelmo_server::readCDkeyAnswer(answer.body, goods, message);
                               if (answer.ok && !ok)
                                   ENG_LOGW("ServerFunction: api/Redcode/authRedCode: the answer is refused");
                               if (done) done(ok, message, goods);
                           });
}
