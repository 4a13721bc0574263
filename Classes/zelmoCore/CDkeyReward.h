#pragma once
// A good redeemed with a gift code, and the reader of the server's redemption answer.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct CDkeyReward {
    int goodsId = 0;  // a RewardType code the economy grants
    int goodsCount = 0;
};

namespace zelmo_server {

constexpr std::size_t kMaxCDkeyAnswer = std::size_t(64) << 10;
constexpr std::size_t kMaxCDkeyGoods = 20;
constexpr int kMaxCDkeyGoodsId = 42;
constexpr int kMaxCDkeyGoodsCount = 1000000;

// Reads a redemption answer: an object with "status" the number 200 and "data" an array of at
// most 20 objects whose "goods_id" (0-42) and "goods_num" (1-1,000,000) are integers or
// decimal digit texts; "error" (text, optional) goes to `message`. Anything else refuses the
// whole answer (false, `goods` untouched).
bool readCDkeyAnswer(std::string_view text, std::vector<CDkeyReward>& goods, std::string& message);

}  // namespace zelmo_server
