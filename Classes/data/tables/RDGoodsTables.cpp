/*
 * Turns the goods and prize tables into typed rows: each init reads the cells and links of one
 * table, and the getters then answer from those rows alone. Prizes that come as links are filtered
 * to the goods table first. Where a row can hold several prizes, they mostly end up in parallel
 * lists that callers must read with the same index. Texts and lists are returned by value, so
 * changing a result leaves the table as it was.
 */
#include "data/tables/RDGoodsTables.h"

namespace zelmo {
using namespace rd;

bool RDGoodsIDData::init() {
    // A constexpr local can be used inside the lambda without a capture; a runtime value here
    // would need one.
    constexpr auto T = GameDataTypeId::Goods;
    fillRows<GoodsData>(T, rows_, [](int r, GoodsData& d) {
        d.goodName = cellText(T, r, 0);
        // Column 1 is not read, so the picture comes from column 2.
        d.goodImage = cellPicture(T, r, 2);
    });
    return true;
}

std::string RDGoodsIDData::getGoodName(int row) {
    return rows_.at(row).goodName;
}
AnimationID RDGoodsIDData::getGoodImage(int row) {
    return rows_.at(row).goodImage;
}

bool RDLotteryData::init() {
    constexpr auto T = GameDataTypeId::Lottery;
    fillRows<LotteryReward>(T, rows_, [](int r, LotteryReward& d) {
        // One accepted link adds one entry to each of the three lists, which keeps them equally
        // long. A goods link to row 3 with value1 50 and value2 10 appends type 3, count 50 and
        // rate 10 at the same index.
        for (const LinkRecord& l : links(T, r)) {
            // Skipped links leave no gap, so a position in the lists is a count of goods links and
            // not of all links in the row.
            if (l.type != kGoodsType) continue;
            d.goodsType.push_back(l.row);
            d.goodsCount.push_back(l.value1);
            d.goodsRate.push_back(l.value2);
        }
    });
    return true;
}

std::vector<int> RDLotteryData::getGoodsType(int row) {
    return rows_.at(row).goodsType;
}
// The rates are returned as stored, with no sum or scaling, so a caller that draws by weight has
// to total them itself.
std::vector<int> RDLotteryData::getGoodsRate(int row) {
    return rows_.at(row).goodsRate;
}
std::vector<int> RDLotteryData::getGoodsCount(int row) {
    return rows_.at(row).goodsCount;
}

bool RDLuckyBoxData::init() {
    constexpr auto T = GameDataTypeId::LuckyBox;
    fillRows<LuckyReward>(T, rows_, [](int r, LuckyReward& d) {
        // Same layout as the lottery rows: value1 is the amount and value2 the rate, and the three
        // pushes must stay together to keep the lists aligned.
        for (const LinkRecord& l : links(T, r)) {
            if (l.type != kGoodsType) continue;
            d.rewardType.push_back(l.row);
            d.rewardNum.push_back(l.value1);
            d.rewardRate.push_back(l.value2);
        }
    });
    return true;
}

std::vector<int> RDLuckyBoxData::getRewardType(int row) {
    return rows_.at(row).rewardType;
}
std::vector<int> RDLuckyBoxData::getRewardNum(int row) {
    return rows_.at(row).rewardNum;
}
std::vector<int> RDLuckyBoxData::getRewardRate(int row) {
    return rows_.at(row).rewardRate;
}

bool RDShopADRewardIDData::init() {
    constexpr auto T = GameDataTypeId::ShopAdReward;
    fillRows<ShopADRewardData>(T, rows_, [](int r, ShopADRewardData& d) {
        for (const LinkRecord& l : links(T, r)) {
            if (l.type != kGoodsType) continue;
            // The type is overwritten while the numbers are appended. One goods link gives a type
            // and [value1, value2]; with two links the type is that of the second and the list has
            // four numbers.
            d.rewardType = l.row;
            d.rateAndNum.push_back(l.value1);
            d.rateAndNum.push_back(l.value2);
        }
    });
    return true;
}

int RDShopADRewardIDData::getRewardType(int row) {
    return rows_.at(row).rewardType;
}
std::vector<int> RDShopADRewardIDData::getShopRewardRateAndNum(int row) {
    return rows_.at(row).rateAndNum;
}

bool RDShipPackRewardData::init() {
    constexpr auto T = GameDataTypeId::ShipPackReward;
    fillRows<ShipPackReward>(T, rows_, [](int r, ShipPackReward& d) {
        d.name = cellText(T, r, 0);
        d.description = cellText(T, r, 1);
        // The first link to a goods row stays.
        for (const LinkRecord& l : links(T, r))
            if (l.type == kGoodsType) d.rewardTypeAndNum.emplace(l.row, std::vector<int>{l.value1, l.value2});
    });
    return true;
}

std::string RDShipPackRewardData::getName(int row) {
    return rows_.at(row).name;
}
std::string RDShipPackRewardData::getDescription(int row) {
    return rows_.at(row).description;
}
// The map is ordered by goods row and not by link order, so walking it shows the prizes in
// ascending RewardType.
std::map<int, std::vector<int>> RDShipPackRewardData::getRewardTypeAndNum(int row) {
    return rows_.at(row).rewardTypeAndNum;
}

bool RDSevenDayIDData::init() {
    constexpr auto T = GameDataTypeId::SevenDay;
    fillRows<SevenDayData>(T, rows_, [](int r, SevenDayData& d) {
        for (const LinkRecord& l : links(T, r)) {
            if (l.type != kGoodsType) continue;
            // Plain assignment lets the last goods link of the row win, the opposite of the ship
            // packs, where the first stays. A row without a goods link assigns neither field.
            d.rewardType = l.row;
            d.rewardNum = l.value1;
        }
    });
    return true;
}

int RDSevenDayIDData::getRewardType(int row) {
    return rows_.at(row).rewardType;
}
int RDSevenDayIDData::getRewardNum(int row) {
    return rows_.at(row).rewardNum;
}

bool RDSignData::init() {
    constexpr auto T = GameDataTypeId::Sign;
    fillRows<SignData>(T, rows_, [](int r, SignData& d) {
        // This table names its prize in a list cell and not through links: the entry at position 1
        // of column 1 is the type, and the other entries are dropped.
        d.rewardType = cellListAt(T, r, 1, 1);
        d.rewardNumber = cellInt(T, r, 2);
    });
    return true;
}

int RDSignData::getRewardType(int row) {
    return rows_.at(row).rewardType;
}
int RDSignData::getRewardNumber(int row) {
    return rows_.at(row).rewardNumber;
}

bool RDOnlineData::init() {
    constexpr auto T = GameDataTypeId::Online;
    fillRows<OnlineData>(T, rows_, [](int r, OnlineData& d) {
        // The whole list is kept here, unlike the sign-in table, so the caller picks the entry it
        // needs.
        d.itemLink = cellList(T, r, 0);
        d.rewardNumber = cellInt(T, r, 1);
        d.countDown = cellInt(T, r, 2);
    });
    return true;
}

std::vector<int> RDOnlineData::getItemLink(int row) {
    return rows_.at(row).itemLink;
}
int RDOnlineData::getRewardNumber(int row) {
    return rows_.at(row).rewardNumber;
}
int RDOnlineData::getCountDown(int row) {
    return rows_.at(row).countDown;
}

bool RDRankRewardIDData::init() {
    constexpr auto T = GameDataTypeId::RankReward;
    fillRows<RankRewradData>(T, rows_, [](int r, RankRewradData& d) {
        d.rankSection = cellText(T, r, 0);
        for (const LinkRecord& l : links(T, r)) {
            if (l.type != kGoodsType) continue;
            // The linked goods row is not stored, so callers get the amounts but not which goods
            // they belong to. value1 and value2 of one link share an index in the two lists.
            d.rankRewardNum.push_back(l.value1);
            d.rankRewardTimes.push_back(l.value2);
        }
    });
    return true;
}

// The section is passed on as raw cell text; turning it into rank bounds is left to the caller.
std::string RDRankRewardIDData::getRankSection(int row) {
    return rows_.at(row).rankSection;
}
std::vector<int> RDRankRewardIDData::getRankRewardNum(int row) {
    return rows_.at(row).rankRewardNum;
}
std::vector<int> RDRankRewardIDData::getRankRewardTimes(int row) {
    return rows_.at(row).rankRewardTimes;
}

}  // namespace zelmo
