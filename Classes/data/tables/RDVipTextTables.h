#pragma once
// Design tables of VIP grades and their bonus texts, free-VIP steps, the general texts by id,
// particle and pop-up names by id, and the story map's animated decorations.
#include <map>
#include <string>
#include <vector>

#include "data/tables/RDTableSupport.h"

namespace zelmo {

struct VipData {
    int needCount = 0;
    AnimationID showIcon;
    std::map<int, int> dailyReward;  // goods row -> amount
    std::map<int, int> onceReward;   // goods row -> amount
    std::map<int, int> vipBuff;      // VipBuff code -> value
};

// Row = VIP grade - 1.
class RDVipIDData {
public:
    bool init();
    int getNeedCount(int row);
    AnimationID getShowIcon(int row);
    std::map<int, int> getDailyReward(int row);
    std::map<int, int> getOnceReward(int row);
    std::map<int, int> getVipBuff(int row);

private:
    RDRows<VipData> rows_;
};

struct VipBuffData {
    std::string description;
};

class RDVipBuffIDData {
public:
    bool init();
    std::string getDescription(int row);

private:
    RDRows<VipBuffData> rows_;
};

struct FreeVipData {
    std::vector<int> rewardType;  // always two goods
    std::vector<int> rewardNum;   // their amounts
    int needLoginDays = 0;
    int vipGrade = 0;
};

class RDFreeVipIDData {
public:
    bool init();
    std::vector<int> getRewardType(int row);
    std::vector<int> getRewardNum(int row);
    int getNeedLoginDays(int row);
    int getVipGrade(int row);

private:
    RDRows<FreeVipData> rows_;
};

struct TextData {
    std::string description;
};

class RDTextIDData {
public:
    bool init();
    std::string getDescription(int row);

private:
    RDRows<TextData> rows_;
};

struct ParticleData {
    std::string particleName;
};

class RDParticleIDData {
public:
    bool init();
    std::string getParticleName(int row);

private:
    RDRows<ParticleData> rows_;
};

struct PopUIData {
    std::string popUIName;
};

class RDPopUIIDData {
public:
    bool init();
    std::string getPopUIName(int row);

private:
    RDRows<PopUIData> rows_;
};

struct TiledMapData {
    AnimationID animation;
    int posX = 0;
    int posY = 0;
};

class RDTiledMapIDData {
public:
    bool init();
    AnimationID getAnimation(int row);
    int getPosX(int row);
    int getPosY(int row);

private:
    RDRows<TiledMapData> rows_;
};

}  // namespace zelmo
