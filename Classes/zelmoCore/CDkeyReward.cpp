/*
 * Reads a server's JSON answer into a list of goods and a message. readCDkeyAnswer checks the
 * size, syntax, status and number of entries, then has readGood check each entry; one bad entry
 * refuses the whole answer. The caller's goods and message are written only after that, so a false
 * return leaves both unchanged.
 */
#include "zelmoCore/CDkeyReward.h"

#include <rapidjson/document.h>

#include <utility>

#include "zelmoCore/ServerRequest.h"

namespace zelmo_server {

namespace {

// An id of 0 is accepted but a count of 0 is not. On false, `good` may be partly filled.
bool readGood(const rapidjson::Value& v, CDkeyReward& good) {
    if (!v.IsObject()) return false;
    const auto id = v.FindMember("goods_id");
    const auto num = v.FindMember("goods_num");
    return id != v.MemberEnd() && num != v.MemberEnd() && readInt(id->value, false, good.goodsId) &&
           readInt(num->value, false, good.goodsCount) && good.goodsId >= 0 &&
           good.goodsId <= kMaxCDkeyGoodsId && good.goodsCount >= 1 && good.goodsCount <= kMaxCDkeyGoodsCount;
}

}  // namespace

bool readCDkeyAnswer(std::string_view text, std::vector<CDkeyReward>& goods, std::string& message) {
    if (text.size() > kMaxCDkeyAnswer) return false;
    rapidjson::Document doc;
    if (!parseJson(doc, text) || !doc.IsObject()) return false;
    const auto status = doc.FindMember("status");
    if (status == doc.MemberEnd() || !status->value.IsInt() || status->value.GetInt() != 200) return false;
    const auto data = doc.FindMember("data");
    if (data == doc.MemberEnd() || !data->value.IsArray() || data->value.Size() > kMaxCDkeyGoods)
        return false;
    std::vector<CDkeyReward> read;
    for (const rapidjson::Value& v : data->value.GetArray()) {
        CDkeyReward good;
        if (!readGood(v, good)) return false;
        read.push_back(good);
    }
    // A missing or non-string "error" just gives an empty message.
    const auto error = doc.FindMember("error");
    message = error != doc.MemberEnd() && error->value.IsString()
                  ? std::string(error->value.GetString(), error->value.GetStringLength())
                  : std::string();
    goods = std::move(read);
    return true;
}

}  // namespace zelmo_server
