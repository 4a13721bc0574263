#pragma once
// The five kinds of battle, held in GameData::battleMode.
namespace zelmo {

enum class BattleMode : int {
    Normal = 0,     // story levels
    Boss = 1,       // boss levels
    Endless = 2,    // endless waves
    Challenge = 3,  // the timed challenge
    Arena = 4,
};

}  // namespace zelmo
