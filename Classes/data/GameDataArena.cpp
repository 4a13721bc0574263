// Arena and challenge tickets, day totals, ranks and rank rewards.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "data/GameData.h"
#include "data/RunDataManager.h"
#include "data/SavedKeys.h"

namespace {

// Changes arena and challenge tickets, totals, posted flags and ranks through the add and put
// helpers, and turns a rank into its reward. Ticket setters take a delta, while the total, rank
// and flag setters take the new value. For rewards, rankRewardRow picks a row and the two lookups
// at the end read different columns of it.
constexpr int kDefaultDailyTickets = 3;
constexpr int kExtraTicketsPerDay = 5;

}  // namespace

void GameData::setArenaTicketCount(int delta) {
    add(gdkeys::arenaTicket, delta);
}

void GameData::setArenaExtraTicketCount(int delta) {
    add(gdkeys::arenaExtraTicket, delta);
}

// Overwrites both counts, so unspent tickets do not carry over. A nonzero VIP value replaces the
// default instead of adding to it: 5 gives 5 tickets, not 8.
void GameData::resetArenaTicketCount() {
    const int vipTickets = getVipBuffAddValue(VipBuff::ArenaTickets);
    put(gdkeys::arenaTicket, vipTickets != 0 ? vipTickets : kDefaultDailyTickets);
    put(gdkeys::arenaExtraTicket, kExtraTicketsPerDay);
}

void GameData::setChallengeTicketCount(int delta) {
    add(gdkeys::challengeTicket, delta);
}

void GameData::setChallengeExtraTicketCount(int delta) {
    add(gdkeys::challengeExtraTicket, delta);
}

void GameData::resetChallengeTicketCount() {
    put(gdkeys::challengeTicket, kDefaultDailyTickets);
    put(gdkeys::challengeExtraTicket, kExtraTicketsPerDay);
}

void GameData::setArenaTotalScore(int total) {
    put(gdkeys::arenaTotalScore, total);
}

void GameData::setChallengeTotalHurt(int total) {
    put(gdkeys::challengeTotalHurt, total);
}

void GameData::setIsPostArena(bool posted) {
    put(gdkeys::isPostArena, posted);
}

void GameData::setIsPostChallenge(bool posted) {
    put(gdkeys::isPostChallenge, posted);
}

void GameData::setArenaRank(int rank) {
    put(gdkeys::arenaRank, rank);
}

void GameData::setChallengeRank(int rank) {
    put(gdkeys::challengeRank, rank);
}

void GameData::setArenaRankReward(bool waiting) {
    put(gdkeys::getArenaRankReward, waiting);
}

void GameData::setChallengeRankReward(bool waiting) {
    put(gdkeys::getChallengeRankReward, waiting);
}

// Ranks 1 to 3 have rows 0 to 2 of their own, then ranks share bands: 4 and 10 both give row 3, 61
// gives row 8, 101 gives row 10. Zero or a negative rank gives -1, which callers must test before
// using it as a row.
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
    // Widened before multiplying, so 2,000,000 times 2,000 gives 4,000,000,000 and is then clamped
    // to the int maximum instead of overflowing. A multiplier of 0 counts as 1.
    const int64_t product = static_cast<int64_t>(amount) * (multiplier == 0 ? 1 : multiplier);
    return static_cast<int>(
        std::clamp<int64_t>(product, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::vector<int> GameData::getChallengeAndArenaReward(int rank) const {
    const int row = rankRewardRow(rank);
    // A rank without a row gets a single 1 and the table is not consulted, so the result is not
    // empty here.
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
