#pragma once
// The gift-code pop-up "codegift": the player types a code and submits it; the server's goods
// are granted and listed in "dailybox", a refusal shows tip 43. One request at a time: both
// buttons stay locked from the submit until the answer.
#include <functional>
#include <string>

#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"
#include "zelmoCore/ui/UIInputControls.h"

namespace zelmo {

class FormCodeGift : public CreateSimpleT<FormCodeGift, UICustomBase> {
public:
    static constexpr int kRefusedTip = 43;

    // Told by the text box; neither handler changes the game.
    class InputDelegate : public UIEditBoxDelegate {
    public:
        explicit InputDelegate(std::function<void(const std::string&)> onText) : onText_(std::move(onText)) {}
        void editBoxTextChanged(UIEditBox*, const std::string& text) override {
            if (onText_) onText_(text);
        }
        void editBoxReturn(UIEditBox*) override {}

    private:
        std::function<void(const std::string&)> onText_;
    };

    explicit FormCodeGift(CustomControlCreateFuncParameters&& params);

    bool isRequesting() const { return requesting_; }

private:
    void submit();
    void lock(bool locked);

    UIEditBox* codeBox_ = nullptr;  // "tb2"
    bool requesting_ = false;
};

}  // namespace zelmo
