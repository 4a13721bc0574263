/*
 * Helpers for building forms: pictures are stretched over a holder and attached to it, and the
 * small setters ignore a control that is null or, for looks and texts, of another kind. The pop-up
 * test at the end decides whether work posted through postWhileOpen still runs.
 */
#include "forms/FormSupport.h"

#include <algorithm>

#include "common/BridgeTrack.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "zelmoCore/AniPlayer.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ui/UIAniBox.h"
#include "zelmoCore/ui/UILabel.h"
#include "zelmoCore/ui/UIManager.h"

namespace zelmo::forms {

void fitInto(eng::Node* node, const eng::Size& size, const eng::Size& box) {
    if (!node) return;
    if (size.width <= 0 || size.height <= 0 || box.width <= 0 || box.height <= 0) return;
    // The axes scale independently, so proportions are not kept: a 50x100 picture in a 100x100 box
    // gets 2 across and 1 down.
    node->setScaleX(box.width / size.width);
    node->setScaleY(box.height / size.height);
}

AniPlayer* fitPicture(eng::Node* holder, const AnimationID& picture, int zOrder) {
    if (!holder) return nullptr;
    AniPlayer* player = AniPlayer::create(picture);
    if (!player) return nullptr;
    fitInto(player, player->getCollisionBox().size, holder->getContentSize());
    holder->addChild(player, zOrder);
    return player;
}

eng::Sprite* fitTexture(eng::Node* holder, eng::Texture2D* texture, int tag) {
    if (!holder || !texture) return nullptr;
    eng::Sprite* sprite = eng::Sprite::createWithTexture(texture);
    if (!sprite) return nullptr;
    fitInto(sprite, texture->getContentSize(), holder->getContentSize());
    holder->addChild(sprite, 0, tag);
    return sprite;
}

void setShown(UIBase* control, bool visible) {
    if (control) control->setVisible(visible);
}

void setLook(UIBase* control, int look) {
    if (auto* box = dynamic_cast<UIAniBox*>(control)) box->setAnimationIDByEditorAniID(look, 0);
}

void setText(UIBase* control, const std::string& text) {
    if (auto* label = dynamic_cast<UILabelBase*>(control)) label->setString(text);
}

void trackLater(const char* event) {
    // Only the pointer is captured, so the event text must still exist when the deferred call
    // runs; a string literal does.
    later([event] { callBridgeTrackEvent(event, "default,default"); });
}

bool isOpenPopUp(const UIBase* form) {
    if (!form || !SingletonT<UIManager>::hasInstance()) return false;
    const std::vector<UIBase*>& open = SingletonT<UIManager>::getInstance()->getPopUpForms();
    // The walk starts at the form itself and goes up through its parents, so the pop-up and a
    // control nested at any depth inside it both count as open.
    for (const eng::Node* node = form; node; node = node->getParent())
        if (std::find(open.begin(), open.end(), node) != open.end()) return true;
    return false;
}

}  // namespace zelmo::forms
