#pragma once
// A launched game standing in the hub (see BenchGame.h), with no tutorial or daily pop-up over it
// and both wingman slots open and filled.
#include <filesystem>

#include "bench/BenchGame.h"
#include "forms/hub/FormMainMenu.h"

inline void benchFrames(long n) {
    benchgame::frames(static_cast<int>(n));
}

inline zelmo::FormMainMenu* startInTheHub(const std::filesystem::path& save) {
    if (!benchgame::launch(save)) return nullptr;
    benchgame::goToTheHub();
    return zelmo::FormMainMenu::getMainForm();
}
