#pragma once
// A leaderboard entry as the game server lists it, the period of a board, and the readers of
// the board answer and of the score post's answer.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The period of a board; both of the game's boards are daily.
enum class LeaderBoradType { Day = 3 };

struct LeaderBoardData {
    int rank = 0;      // 1 for the best; below 0 outside the ranked part of the board
    std::string name;  // the server's text, shown as plain text
    int score = 0;
    std::string info;  // kept as given
};

namespace zelmo_server {

// Board answers longer than this are refused.
constexpr std::size_t kMaxRankAnswer = std::size_t(256) << 10;
// The player's own entry and the top 20.
constexpr std::size_t kMaxRankEntries = 21;

// Reads a board answer: an object whose "data" is an array of objects with "r" and "s" (ints,
// or decimal text within int range), "u" and "i" (text). One bad entry refuses the whole
// answer (false, `out` untouched); of a good one the first 21 entries are kept.
bool readRankAnswer(std::string_view text, std::vector<LeaderBoardData>& out);

// Reads a score post's answer: the server took the score only when the answer is an object
// whose "code" is 0 (an int or decimal text); any other code is its refusal.
bool readScoreAnswer(std::string_view text);

}  // namespace zelmo_server
