#pragma once
// The page "achieve" of the quest host: one row per achievement kind, showing its current
// level, with a claim or a go button.
#include <vector>

#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

class UIListView;

namespace zelmo {

class FormAchievement : public CreateSimpleT<FormAchievement, UICustomBase> {
public:
    static constexpr int kKindCount = 10;

    explicit FormAchievement(CustomControlCreateFuncParameters&& params);

private:
    void fillRow(UIBase* row, int kind);
    void claim(UIBase* row, int kind, int amount, int level);
    static void goTo(int kind);
    void scrollToClaimable();

    UIListView* list_ = nullptr;
    // The totals as read when the page was built.
    std::vector<int> totals_;
};

}  // namespace zelmo
