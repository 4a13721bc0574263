#pragma once
// Analytics front end that posts events and level reports to the analytics server.
// Level ids: the level number, +1000 on hard, +10000 on hell.
#include <string>

class DcUtil {
public:
    DcUtil() = delete;

    static void onEvent(const std::string& name);
    static void startLevel(int levelId);
    static void finishLevel(int levelId);
    static void failLevel(int levelId);
};
