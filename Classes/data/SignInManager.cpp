/*
 * Moves the sign-in calendar on, once at the day change and once when the player signs, changing
 * the copies here first and then GameData through its setters.
 */
#include "data/SignInManager.h"

#include "data/CappedSum.h"
#include "data/GameData.h"
#include "engine/platform/UserDefault.h"

SignInManager::SignInManager() {
    const GameData* data = SingletonT<GameData>::getInstance();
    signInIndex = data->signinindex;
    signedToday = data->hassignintoday;
}

void SignInManager::initToday() {
    GameData* data = SingletonT<GameData>::getInstance();
    // After the 30th signing the index stays at 30 for the rest of that day; the next new day
    // brings it back to 0.
    if (signInIndex == kCycleDays) {
        signInIndex = 0;
        data->resetSignIn28Days();
    }
    signedToday = false;
    data->resetSignInEveryDay();
}

void SignInManager::signInToday() {
    GameData* data = SingletonT<GameData>::getInstance();
    // The day's step and its mark land together, or a restart could sign in twice.
    eng::UserDefault::Batch batch;
    signInIndex = saved::addCapped(signInIndex, 1);
    signedToday = true;
    data->setSignInIndex();
    data->setHasSignInToday();
}
