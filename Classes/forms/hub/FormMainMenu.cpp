#include "forms/hub/FormMainMenu.h"

#include <utility>

#include "weapons/BulletEmitter.h"

namespace zelmo {

namespace {
FormMainMenu* liveForm = nullptr;
}  // namespace

FormMainMenu::FormMainMenu(CustomControlCreateFuncParameters&& params) {
    initWith(std::move(params));
    liveForm = this;
    enterPreview(this);
}

FormMainMenu::~FormMainMenu() {
    if (liveForm == this) liveForm = nullptr;
    leavePreview(this);
}

FormMainMenu* FormMainMenu::getMainForm() {
    return liveForm;
}

void FormMainMenu::addEmitterEffect(int emitterIndex, const eng::Vec2& position, bool playerSide, int z,
                                    int angleOffset, int ownerId, int attack, float scale) {
    BulletEmitter* emitter = BulletEmitter::createEffect(emitterIndex, angleOffset, true, true);
    if (emitter) emitter->placeEffect(getPreviewContainer(), position, playerSide, z, ownerId, attack, scale);
}

eng::SpriteBatchNode* FormMainMenu::getBulletBatchNode(const char*, int z, bool additive) {
    return batchNodes_.get(getPreviewContainer(), z, additive);
}

eng::Node* FormMainMenu::getPreviewContainer() {
    if (!previewContainer_) {
        previewContainer_ = eng::Node::create();
        previewContainer_->setAnchorPoint(eng::Vec2(0.f, 0.f));
        addChild(previewContainer_);
    }
    return previewContainer_;
}

}  // namespace zelmo
