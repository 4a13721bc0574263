#pragma once
// What the hangar's files share: the singletons and tables they read, and the small control
// steps every panel repeats (a text, a look, a shown or hidden child).
#include <string>
#include <vector>

#include "data/GameData.h"
#include "data/RunDataManager.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ui/UIAniBox.h"
#include "zelmoCore/ui/UIBase.h"
#include "zelmoCore/ui/UILabel.h"
#include "zelmoCore/ui/UIManager.h"

class ECOManager;

namespace zelmo::hangar {

inline constexpr const char* kLayout = "upgrade";

inline GameData* gameData() {
    return SingletonT<GameData>::getInstance();
}
inline UIManager* ui() {
    return SingletonT<UIManager>::getInstance();
}
ECOManager* eco();
inline RDAirIDData* planes() {
    return SingletonT<RunDataManager>::getInstance()->getTable<RDAirIDData>();
}
inline RDWingmanIDData* wingmanTable() {
    return SingletonT<RunDataManager>::getInstance()->getTable<RDWingmanIDData>();
}
inline RDTextIDData* texts() {
    return SingletonT<RunDataManager>::getInstance()->getTable<RDTextIDData>();
}

inline void setText(UIBase* label, const std::string& text) {
    if (auto* l = dynamic_cast<UILabelBase*>(label)) l->setString(text);
}
inline void setLook(UIBase* control, int look) {
    if (auto* box = dynamic_cast<UIAniBox*>(control)) box->setAnimationIDByEditorAniID(look, 0);
}
inline void setShown(UIBase* control, bool shown) {
    if (control) control->setVisible(shown);
}
inline UIBase* child(UIBase* item, const char* name) {
    return item ? item->findChildByName(name) : nullptr;
}

// Plane rows 0-13 by ascending show position; of two rows with one position the lower only.
std::vector<int> planeShowOrder();

// Opens a tip dialog on `tip`.
UIBase* openTip(const char* dialog, int tip);

}  // namespace zelmo::hangar
