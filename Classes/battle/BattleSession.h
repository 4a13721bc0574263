#pragma once
// A battle's life from its start to what it leaves behind: the one place that starts a story or
// boss battle, leaves a battle for another screen and takes back what a battle left.
//
// Starting. Every start of a story or boss battle takes the same steps, by the names the starts
// use: Run reset, Trial pass, Props, Report and Hand-over. A start names its own steps and adds
// its own work between them:
//
//     auto start = BattleSession::story(level, difficulty);
//     if (!start) return;  // a battle is being handed over already
//     start->runReset(); start->trialPass(); start->props(); start->report(); start->handOver();
//
// A battle starts once: after a hand-over has requested the battle scene, no start is handed
// out until a new scene has taken over. The old scene still takes touches during the fade, and
// a second tap in the same tick or a late offer reward would otherwise spend the props and the
// pass again and report the start twice.
//
// Leaving. leave() tears the running battle down (the stage and the plane are forgotten, the
// loops stop; the scene change removes the nodes) and requests the next screen with no fade.
//
// Releasing. What a battle leaves in the shared pools and registries is taken back by
// release() when a screen after it is built, and by clearBetweenBattles() before a retry.
#include <functional>
#include <optional>

#include "battle/BattleMode.h"
#include "shell/NewGameStateManager.h"

namespace zelmo {

class BattleSession {
public:
    // --- start ------------------------------------------------------------------------------
    // A start of story level `level` (from 1) on `difficulty` (0 normal, 1 hard, 2 hell), or of
    // boss level `bossLevel` (from 1); empty while a hand-over is under way.
    static std::optional<BattleSession> story(int level, int difficulty);
    static std::optional<BattleSession> boss(int bossLevel);

    // False from a hand-over that requested the battle scene until a new scene has taken over.
    static bool mayStart();

    // The run counters (resetRunCounters) and the level's deaths entry. A boss run also leaves
    // the story level (-1) and is fought on its normal difficulty.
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

    // --- leave --------------------------------------------------------------------------------
    enum class Exit {
        Over,       // the battle has ended (a result screen, a lost first level)
        Abandoned,  // given up from the pause pop-up: the weapons' registrations go and the
                    // frozen battle clock runs again first
    };
    // Tears the running battle down (if there is one) and requests `next` with no fade.
    static void leave(NewGameStateManager::GameState next, Exit kind);
    // Back from a result screen to the story map, or the boss map after a boss run, which opens
    // the panel that `replayFlag` names when it is shown (1 the same level's, 2 the next one's);
    // the run's score is cleared.
    static void leaveToLevelMap(BattleMode mode, int replayFlag);
    // The first half of leave: the running battle (if any) is torn down and its scene stays.
    static void tearDown();

    // --- release ------------------------------------------------------------------------------
    // Takes back what a battle or a preview left: the collision registrations, the pooled
    // particles and sprites, and every pooled bullet and missile still in use; with
    // `dropUnusedTextures`, the textures nothing uses any more too.
    static void release(bool dropUnusedTextures);
    // The score and the kill counters to 0.
    static void resetRunCounters();
    // Before the same battle is fought again: everything release(true) takes back, the run
    // counters, and the run's choices (the start flag set, no fire-power prop chosen, the
    // player's own plane; a chosen bomb stays chosen).
    static void clearBetweenBattles();

private:
    BattleSession(bool boss, int level, int difficulty)
        : boss_(boss), level_(level), difficulty_(difficulty) {}

    bool boss_;
    int level_;
    int difficulty_;
};

}  // namespace zelmo
