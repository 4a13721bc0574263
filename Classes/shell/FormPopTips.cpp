#include "shell/FormPopTips.h"

#include <utility>

#include "data/GameData.h"
#include "shell/ScreenSupport.h"
#include "zelmoCore/Later.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ui/UILabel.h"
#include "zelmoCore/ui/UIManager.h"

namespace zelmo {

FormPopTips::FormPopTips(CustomControlCreateFuncParameters&& params) {
    initWith(std::move(params));
    initUIStatus();
}

void FormPopTips::initUIStatus() {
    GameData* data = SingletonT<GameData>::getInstance();
    const int tip = data->tipId;

    if (auto* text = findChildByName<UIRichTextSimple>("", "tb3")) {
        // Tip 54 is the arena's twin of tip 11 and shares its text.
        text->setString(screens::plainTipText(tip == 54 ? 11 : tip));
    }
    // The prop tip is shown once: being built counts, whatever the player does next.
    if (tip == 36) data->setOnceUpLimitTip(true);

    if (UIBase* ok = findChildByName("bt1")) {
        ok->setTouchEndCallback([tip](UIBase*) {
            // The notice itself is closed by its layout; these tips also close the form behind it.
            const char* behind = tip == 11 ? "challenge" : tip == 54 ? "arena" : nullptr;
            if (!behind) return;
            later(
                [behind] { SingletonT<UIManager>::getInstance()->removePopUpFormByName(behind); });
        });
    }
}

}  // namespace zelmo
