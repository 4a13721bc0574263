#pragma once
// The steps every start of a story or boss battle takes, by the names the starts use: Run reset,
// Trial pass, Props, Report and Hand-over. A start names its own steps and adds its own work
// between them:
//
//     auto start = BattleStart::story(level, difficulty);
//     if (!start) return;  // a battle is being handed over already
//     start->runReset(); start->trialPass(); start->props(); start->report(); start->handOver();
//
// A battle starts once: after a hand-over has requested the battle scene, no start is handed
// out until a new scene has taken over. The old scene still takes touches during the fade, and
// a second tap in the same tick or a late offer reward would otherwise spend the props and the
// pass again and report the start twice.
#include <functional>
#include <optional>

namespace zelmo {

class BattleStart {
public:
    // A start of story level `level` (from 1) on `difficulty` (0 normal, 1 hard, 2 hell), or of
    // boss level `bossLevel` (from 1); empty while a hand-over is under way.
    static std::optional<BattleStart> story(int level, int difficulty);
    static std::optional<BattleStart> boss(int bossLevel);

    // False from a hand-over that requested the battle scene until a new scene has taken over.
    static bool mayStart();

    // The kill counters and the score to 0, and the level's deaths entry. A boss run also
    // leaves the story level (-1) and is fought on its normal difficulty.
    void runReset() const;
    // Spends one one-run pass of the chosen plane when it is not the player's own plane. A
    // pass count never goes below 0: with none left nothing is spent.
    void trialPass() const;
    // Takes one of each chosen fire-power prop from stock; the chosen flags stay for the battle.
    void props() const;
    // The level-start event of a story level (no report for a difficulty outside 0-2).
    void report() const;
    // Sets the start flag, runs `beforeRequest` (work a start adds between the flag and the
    // scene request), then asks for the battle scene with the fade.
    void handOver(const std::function<void()>& beforeRequest = {}) const;

    bool isBoss() const { return boss_; }
    int level() const { return level_; }
    int difficulty() const { return difficulty_; }

private:
    BattleStart(bool boss, int level, int difficulty) : boss_(boss), level_(level), difficulty_(difficulty) {}

    bool boss_;
    int level_;
    int difficulty_;
};

}  // namespace zelmo
