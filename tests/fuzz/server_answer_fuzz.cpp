// The game server's answers are outside input: any bytes read as a board or a redemption
// (or a score post's answer) either cleanly or not at all, never a crash, and what a clean read keeps stays
// in bounds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/QuietLog.h"
#include "zelmoCore/CDkeyReward.h"
#include "zelmoCore/LeaderBoardData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    std::vector<CDkeyReward> goods{{-7, -7}};
    std::string message = "untouched";
    if (zelmo_server::readCDkeyAnswer(text, goods, message)) {
        if (goods.size() > zelmo_server::kMaxCDkeyGoods) __builtin_trap();
        for (const CDkeyReward& g : goods)
            if (g.goodsId < 0 || g.goodsId > zelmo_server::kMaxCDkeyGoodsId || g.goodsCount < 1 ||
                g.goodsCount > zelmo_server::kMaxCDkeyGoodsCount)
                __builtin_trap();
    } else if (goods.size() != 1 || goods[0].goodsId != -7 || message != "untouched") {
        __builtin_trap();
    }

    std::vector<LeaderBoardData> entries(1);
    entries[0].rank = 12345;
    if (zelmo_server::readRankAnswer(text, entries)) {
        if (entries.size() > zelmo_server::kMaxRankEntries) __builtin_trap();
    } else if (entries.size() != 1 || entries[0].rank != 12345) {
        __builtin_trap();
    }
    (void)zelmo_server::readScoreAnswer(text);
    return 0;
}
