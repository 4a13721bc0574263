#include "data/SignInManager.h"

#include "data/CappedSum.h"
#include "data/GameData.h"

SignInManager::SignInManager() {
    const GameData* data = SingletonT<GameData>::getInstance();
    signInIndex = data->signinindex;
    signedToday = data->hassignintoday;
}

void SignInManager::initToday() {
    GameData* data = SingletonT<GameData>::getInstance();
    if (signInIndex == kCycleDays) {
        signInIndex = 0;
        data->resetSignIn28Days();
    }
    signedToday = false;
    data->resetSignInEveryDay();
}

void SignInManager::signInToday() {
    GameData* data = SingletonT<GameData>::getInstance();
    signInIndex = saved::addCapped(signInIndex, 1);
    signedToday = true;
    data->setSignInIndex();
    data->setHasSignInToday();
}
