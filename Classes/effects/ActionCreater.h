#pragma once
// Turns the data-action types of "gameaction.bin" into engine actions by registering one
// creator per type with the framework's ActionDataManager.
#include "zelmoCore/SingletonT.h"

class ActionCreater {
public:
    // Registers the data-action types; called once, after the action data is read.
    void init();

    int getRegisteredTypeCount() const { return registered_; }

private:
    int registered_ = 0;
};
