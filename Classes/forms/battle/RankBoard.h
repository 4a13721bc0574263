#pragma once
// The arena and challenge boards: twins on one pattern, told once here. A board posts today's
// zero score until the server has acknowledged one, pulls the daily leaderboard with the
// player's own entry first, shows the rows, keeps the last rank seen with a score, pays the
// rank reward of an earlier day on the new day's first opening, sells tickets and enters a
// run. What the two modes do differently is one RankBoardKind each.
//
// From the build until the board answers, "bt3" and "bt4" ignore touch and no button has a
// handler, so the board stays open while its request runs; an answer for a gone form is
// dropped. After a failed answer only the tip's OK closes the board.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "data/DailyTaskType.h"
#include "zelmoCore/LeaderBoardData.h"
#include "zelmoCore/ui/UICustomBase.h"

class GameData;

namespace zelmo {

struct RankBoardKind {
    const char* form;         // layout and pop-up name
    const char* board;        // leaderboard on the game server
    const char* ticketEvent;  // fired when a bought ticket arrives
    int ticketTip;            // offers an extra ticket in "poptips3"
    int failTip;              // the board request failed, in "poptips1"; its OK closes the board
    DailyTaskType dailyTask;  // counted on entry
    const char* enterEvent;   // analytics on entry
    bool vipTicketMax;        // the ticket maximum is the VIP arena-ticket value (else 3)
    int GameData::*tickets;
    int GameData::*extraTickets;
    void (GameData::*addTickets)(int delta);
    bool GameData::*posted;  // today's zero score acknowledged
    void (GameData::*setPosted)(bool);
    int GameData::*storedRank;  // last rank seen with a score; 0 when no reward is due
    void (GameData::*setStoredRank)(int);
    bool GameData::*rewardDue;  // the rank reward may be paid today
    void (GameData::*setRewardDue)(bool);
    int GameData::*runResult;  // the running battle's result, zeroed on entry

    static const RankBoardKind& arena();
    static const RankBoardKind& challenge();
};

// One row of a board: the template of the entry's rank ("or11" for the top three, "or13"
// below), filled with rank, name and score. A template the layout lacks leaves the row empty.
class RankRow : public UIBase {
public:
    RankRow(const char* form, LeaderBoardData entry) : form_(form), entry_(std::move(entry)) {}
    bool init() override;

private:
    const char* form_;
    LeaderBoardData entry_;
};

class RankBoard : public UICustomBase {
public:
    static constexpr int kDefaultTickets = 3;
    static constexpr int kNoTicketsTip = 17;
    static constexpr int kBeyondRanked = 102;  // stored for a rank shown as "100+"
    static constexpr int kPullStart = 0;
    static constexpr int kPullEnd = 20;
    static constexpr std::size_t kCountdownBytes = 511;

    const RankBoardKind& kind() const { return kind_; }
    const std::vector<LeaderBoardData>& entries() const { return entries_; }
    int ownRank() const { return ownRank_; }
    int ownScore() const { return ownScore_; }
    int ticketMax() const { return ticketMax_; }
    bool answered() const { return answered_; }

    // Sends the board request; its answer fills the board.
    void initRank();
    // The button handlers (each replaces the one before) and the visibility of "bt5".
    void initAllButton();
    // "tb6" and its refresh hook.
    void refreshUI();
    // The rows of every entry after the own one.
    void refreshRank();
    // The own entry, the stored rank and, when due, the reward.
    void initUIInfo();
    // Pays the stored rank's reward once a day.
    void getReward();
    void updateTime(float unused);

    // Seconds from the local time to the next local midnight (86400 at midnight).
    static int secondsToMidnight();

protected:
    RankBoard(const RankBoardKind& kind, CustomControlCreateFuncParameters&& params);
    // The mode's row class for one entry.
    virtual UIBase* makeRow(const LeaderBoardData& entry) const = 0;

private:
    void postZeroScore();
    void fillHeader();
    void onBoardAnswer(bool success, const std::vector<LeaderBoardData>& entries);
    void showTicketTip();
    void enter();
    int ticketsLeft() const;

    const RankBoardKind& kind_;
    std::vector<LeaderBoardData> entries_;
    int ownRank_ = 0;
    int ownScore_ = 0;
    UIBase* loadingMarks_[2] = {nullptr, nullptr};  // "or17", "or18"
    int ticketMax_ = kDefaultTickets;
    UIBase* closeButton_ = nullptr;  // "bt3"
    UIBase* enterButton_ = nullptr;  // "bt4"
    UIBase* countdown_ = nullptr;    // "tb19"
    std::string countdownFormat_;
    bool answered_ = false;
};

}  // namespace zelmo
