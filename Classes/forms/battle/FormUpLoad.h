#pragma once
// The score upload "upload" that ends every arena and challenge run: the run's result joins
// the day's total of the mode, which is stored at once and then posted to the mode's daily
// board while the total counts up. A failed post offers a retry of the same total; continue
// goes back to the hub, which reopens the mode's board. The opener sets
// GameData::uploadIsArena just before.
#include <string>

#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

class UILabelBase;

namespace zelmo {

class FormUpLoad : public CreateSimpleT<FormUpLoad, UICustomBase> {
public:
    explicit FormUpLoad(CustomControlCreateFuncParameters&& params);

    void initUIStatus();
    void initChallengeUI() { setUp(false); }
    void initArenaUI() { setUp(true); }

    bool isArena() const { return arena_; }
    int total() const { return total_; }
    int totalShown() const { return totalShown_; }
    // Posts sent so far (the first and every retry).
    int posts() const { return posts_; }

private:
    void setUp(bool arena);
    void post();
    void onAnswer(bool success);
    void retry();
    void continueToHub();
    void showTotal(int value);

    bool arena_ = false;
    int total_ = 0;
    int totalShown_ = 0;
    int posts_ = 0;
    UIBase* retryButton_ = nullptr;      // "bt1"
    UIBase* waitMark_ = nullptr;         // "or6"
    UIBase* continueButton_ = nullptr;   // "bt2"
    UIBase* waitLabel_ = nullptr;        // "tb8"
    UILabelBase* totalLabel_ = nullptr;  // "tb3"
    std::string totalFormat_;
};

}  // namespace zelmo
