#pragma once
// The page "daily" of the quest host: the 19 daily tasks with their progress, claim and go
// buttons, the day's task experience and its three boxes.
#include <vector>

#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

class UIListView;

namespace zelmo {

class FormDailyTask : public CreateSimpleT<FormDailyTask, UICustomBase> {
public:
    // The experience that fills the bar.
    static constexpr float kFullBarExp = 38.0f;

    explicit FormDailyTask(CustomControlCreateFuncParameters&& params);

private:
    void fillRows();
    void fillRow(UIBase* row, int task);
    void claimTask(int task);
    static void goTo(int kind);
    void refreshBoxes();
    void claimBox(int box);
    void scrollToClaimable();
    void onWatchAdReward();

    UIListView* list_ = nullptr;
    std::vector<UIBase*> rows_;
};

}  // namespace zelmo
