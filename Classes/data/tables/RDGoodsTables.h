#pragma once
// Design tables of goods and prizes: the goods (row = RewardType), the lucky wheel, lucky
// boxes, shop video prizes, ship packs, seven-day gifts, the sign-in calendar, online gift
// stages and leaderboard rank rewards. Goods links are links whose linked table is the goods
// table; their linked row is a RewardType.
#include <map>
#include <string>
#include <vector>

#include "data/tables/RDTableSupport.h"

namespace zelmo {

struct GoodsData {
    std::string goodName;
    AnimationID goodImage;
};

class RDGoodsIDData {
public:
    bool init();
    std::string getGoodName(int row);
    AnimationID getGoodImage(int row);

private:
    RDRows<GoodsData> rows_;
};

struct LotteryReward {
    std::vector<int> goodsType;
    std::vector<int> goodsRate;
    std::vector<int> goodsCount;
};

class RDLotteryData {
public:
    bool init();
    std::vector<int> getGoodsType(int row);
    std::vector<int> getGoodsRate(int row);
    std::vector<int> getGoodsCount(int row);

private:
    RDRows<LotteryReward> rows_;
};

struct LuckyReward {
    std::vector<int> rewardType;
    std::vector<int> rewardNum;
    std::vector<int> rewardRate;
};

class RDLuckyBoxData {
public:
    bool init();
    std::vector<int> getRewardType(int row);
    std::vector<int> getRewardNum(int row);
    std::vector<int> getRewardRate(int row);

private:
    RDRows<LuckyReward> rows_;
};

struct ShopADRewardData {
    int rewardType = 0;
    std::vector<int> rateAndNum;  // value1, value2 of each goods link
};

class RDShopADRewardIDData {
public:
    bool init();
    int getRewardType(int row);
    std::vector<int> getShopRewardRateAndNum(int row);

private:
    RDRows<ShopADRewardData> rows_;
};

struct ShipPackReward {
    std::string name;
    std::string description;
    std::map<int, std::vector<int>> rewardTypeAndNum;  // goods row -> [value1, value2]
};

class RDShipPackRewardData {
public:
    bool init();
    std::string getName(int row);
    std::string getDescription(int row);
    std::map<int, std::vector<int>> getRewardTypeAndNum(int row);

private:
    RDRows<ShipPackReward> rows_;
};

struct SevenDayData {
    int rewardType = 0;
    int rewardNum = 0;
};

class RDSevenDayIDData {
public:
    bool init();
    int getRewardType(int row);
    int getRewardNum(int row);

private:
    RDRows<SevenDayData> rows_;
};

struct SignData {
    int rewardType = 0;
    int rewardNumber = 0;
};

class RDSignData {
public:
    bool init();
    int getRewardType(int row);
    int getRewardNumber(int row);

private:
    RDRows<SignData> rows_;
};

struct OnlineData {
    std::vector<int> itemLink;
    int rewardNumber = 0;
    int countDown = 0;
};

class RDOnlineData {
public:
    bool init();
    std::vector<int> getItemLink(int row);
    int getRewardNumber(int row);
    int getCountDown(int row);

private:
    RDRows<OnlineData> rows_;
};

struct RankRewradData {
    std::string rankSection;
    std::vector<int> rankRewardNum;
    std::vector<int> rankRewardTimes;
};

class RDRankRewardIDData {
public:
    bool init();
    std::string getRankSection(int row);
    std::vector<int> getRankRewardNum(int row);
    std::vector<int> getRankRewardTimes(int row);

private:
    RDRows<RankRewradData> rows_;
};

}  // namespace zelmo
