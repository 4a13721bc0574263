#pragma once
// The rate pop-up "rate": one to five stars; five send the player to the store's rating page,
// fewer open a feedback mail. Either way the player state remembers the dialog was answered.
#include <string>
#include <vector>

#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormRateUs : public CreateSimpleT<FormRateUs, UICustomBase> {
public:
    explicit FormRateUs(CustomControlCreateFuncParameters&& params);

    int getRating() const { return rating_; }

    // Where the feedback mail goes (a setting).
    static inline std::string supportMailAddress = "support@mordavel.example";
    // The text the feedback mail starts with.
    static constexpr const char* kMailText = "tolvarin";

private:
    void touchStar(int k);
    void submit();

    std::vector<UIBase*> stars_;  // "or4" to "or8", first star first; children of the form
    UIBase* submitButton_ = nullptr;
    UIBase* secondButton_ = nullptr;
    int rating_ = 0;
};

}  // namespace zelmo
