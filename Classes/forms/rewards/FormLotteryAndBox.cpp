/*
 * Wraps the wheel and box pages and reacts to three refresh events sent through UIManager. The
 * wheel sends "setBtnFalse" when it starts and "setBtnTrue" when it has paid, so the player cannot
 * switch tabs or close in between. The red dots are read afresh from GameData on
 * "showLotteryRedPoint" and once at opening.
 */
#include "forms/rewards/FormLotteryAndBox.h"

#include <utility>

#include "data/GameData.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ui/UICheckBox.h"
#include "zelmoCore/ui/UIManager.h"

namespace zelmo {

FormLotteryAndBox::FormLotteryAndBox(CustomControlCreateFuncParameters&& params) {
    initWith(std::move(params));
    UIManager* ui = SingletonT<UIManager>::getInstance();
    ui->registerUIRefreshFunctionWithName("setBtnTrue", this, [this] { setBtnVisibleTrue(); });
    ui->registerUIRefreshFunctionWithName("setBtnFalse", this, [this] { setBtnVisibleFalse(); });
    ui->registerUIRefreshFunctionWithName("showLotteryRedPoint", this, [this] { showRedPoint(); });
    const char* first = SingletonT<GameData>::getInstance()->lotteryTab ? "bt4" : "bt5";
    if (auto* tab = findChildByName<UICheckBox>("", first)) tab->setChecked(true);
    showRedPoint();
}

void FormLotteryAndBox::setBtnVisibleTrue() { setButtonsVisible(true); }

void FormLotteryAndBox::setBtnVisibleFalse() { setButtonsVisible(false); }

// All or nothing: if one of the three controls is missing, none is changed.
void FormLotteryAndBox::setButtonsVisible(bool visible) {
    UIBase* close = findChildByName("bt3");
    UIBase* wheelTab = findChildByName("bt4");
    UIBase* boxTab = findChildByName("bt5");
    if (!close || !wheelTab || !boxTab) return;
    for (UIBase* control : {close, wheelTab, boxTab}) control->setVisible(visible);
}

// The wheel's dot means a free spin is ready; the box's dot needs at least one fragment or box, so
// 0, 0 and 1 already shows it.
void FormLotteryAndBox::showRedPoint() {
    UIBase* wheelDot = findChildByName("or12");
    UIBase* boxDot = findChildByName("or13");
    if (!wheelDot || !boxDot) return;
    const GameData* data = SingletonT<GameData>::getInstance();
    wheelDot->setVisible(data->lotteryfreespin);
    boxDot->setVisible(data->debriscount > 0 || data->normalboxcount > 0 || data->epicboxcount > 0);
}

}  // namespace zelmo
