// Arena and challenge tickets, day totals, ranks and rank rewards.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "data/CappedSum.h"
#include "data/GameData.h"
#include "data/RunDataManager.h"

namespace {

constexpr int kDefaultDailyTickets = 3;
constexpr int kExtraTicketsPerDay = 5;

}  // namespace

void GameData::setArenaTicketCount(int delta) {
    saveInt("arenaTicket", arenaTicket = saved::addCapped(arenaTicket, delta));
}

void GameData::setArenaExtraTicketCount(int delta) {
    saveInt("arenaExtraTicket", arenaExtraTicket = saved::addCapped(arenaExtraTicket, delta));
}

void GameData::resetArenaTicketCount() {
    const int vipTickets = getVipBuffAddValue(VipBuff::ArenaTickets);
    arenaTicket = vipTickets != 0 ? vipTickets : kDefaultDailyTickets;
    arenaExtraTicket = kExtraTicketsPerDay;
    saveInt("arenaTicket", arenaTicket);
    saveInt("arenaExtraTicket", arenaExtraTicket);
}

void GameData::setChallengeTicketCount(int delta) {
    saveInt("challengeTicket", challengeTicket = saved::addCapped(challengeTicket, delta));
}

void GameData::setChallengeExtraTicketCount(int delta) {
    saveInt("challengeExtraTicket", challengeExtraTicket = saved::addCapped(challengeExtraTicket, delta));
}

void GameData::resetChallengeTicketCount() {
    challengeTicket = kDefaultDailyTickets;
    challengeExtraTicket = kExtraTicketsPerDay;
    saveInt("challengeTicket", challengeTicket);
    saveInt("challengeExtraTicket", challengeExtraTicket);
}

void GameData::setArenaTotalScore(int total) {
    saveInt("arenaTotalScore", arenaTotalScore = total);
}

void GameData::setChallengeTotalHurt(int total) {
    saveInt("challengeTotalHurt", challengeTotalHurt = total);
}

void GameData::setIsPostArena(bool posted) {
    saveBool("isPostArena", isPostArena = posted);
}

void GameData::setIsPostChallenge(bool posted) {
    saveBool("isPostChallenge", isPostChallenge = posted);
}

void GameData::setArenaRank(int rank) {
    saveInt("arenaRank", arenaRank = rank);
}

void GameData::setChallengeRank(int rank) {
    saveInt("challengeRank", challengeRank = rank);
}

void GameData::setArenaRankReward(bool waiting) {
    saveBool("getArenaRankReward", getArenaRankReward = waiting);
}

void GameData::setChallengeRankReward(bool waiting) {
    saveBool("getChallengeRankReward", getChallengeRankReward = waiting);
}

int GameData::rankRewardRow(int rank) {
    if (rank <= 0) return -1;
    if (rank <= 3) return rank - 1;
    if (rank <= 10) return 3;
    if (rank <= 20) return 4;
    if (rank <= 30) return 5;
    if (rank <= 40) return 6;
    if (rank <= 60) return 7;
    if (rank <= 80) return 8;
    if (rank <= 100) return 9;
    return 10;
}

int GameData::rankRewardPaid(int amount, int multiplier) {
    const int64_t product = static_cast<int64_t>(amount) * (multiplier == 0 ? 1 : multiplier);
    return static_cast<int>(
        std::clamp<int64_t>(product, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::vector<int> GameData::getChallengeAndArenaReward(int rank) const {
    const int row = rankRewardRow(rank);
    if (row < 0) return {1};
    return SingletonT<zelmo::RunDataManager>::getInstance()
        ->getTable<zelmo::RDRankRewardIDData>()
        ->getRankRewardNum(row);
}

std::vector<int> GameData::getChallengeAndArenaRewwardTimes(int rank) const {
    const int row = rankRewardRow(rank);
    if (row < 0) return {1};
    return SingletonT<zelmo::RunDataManager>::getInstance()
        ->getTable<zelmo::RDRankRewardIDData>()
        ->getRankRewardTimes(row);
}
