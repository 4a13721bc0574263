#pragma once
// The form of layout "Mainmenu".
#include "weapons/BulletBatchNodes.h"
#include "weapons/BulletStage.h"
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormMainMenu : public CreateSimpleT<FormMainMenu, UICustomBase>, public BulletStage {
public:
    explicit FormMainMenu(CustomControlCreateFuncParameters&& params);
    ~FormMainMenu() override;

    // The hub form while it is alive, else null.
    static FormMainMenu* getMainForm();
    // A one-off showcase effect emitter in the plane preview, registered with nothing, so it
    // takes part in no hit test.
    void addEmitterEffect(int emitterIndex, const eng::Vec2& position, bool playerSide, int z, int angleOffset,
                          int ownerId, int attack, float scale) override;
    // The preview's bullet batch node for (z, additive); the image plays no part.
    eng::SpriteBatchNode* getBulletBatchNode(const char* image, int z, bool additive);
    eng::SpriteBatchNode* getBulletBatchNode(const std::string& image, int z, bool additive) override {
        return getBulletBatchNode(image.c_str(), z, additive);
    }
    eng::Node* getStageNode() override { return getPreviewContainer(); }
    // The parent of every preview batch node and effect, made on first use.
    eng::Node* getPreviewContainer();

private:
    eng::Node* previewContainer_ = nullptr;  // a child
    BulletBatchNodes batchNodes_;
};

}  // namespace zelmo
