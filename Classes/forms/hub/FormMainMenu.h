#pragma once
// The hub, root form "Mainmenu" of the main-menu scene: the player header with the social
// login, the entries of the five battle modes behind their star locks, the hangar, store and
// offer entries, the refresh events other forms send it, and the live plane preview's drawing
// targets that the bullet code finds through getMainForm while no battle layer exists.
#include <functional>
#include <map>
#include <string>

#include "engine/math/Geometry.h"
#include "forms/PlayerHeader.h"
#include "weapons/BulletBatchNodes.h"
#include "weapons/BulletStage.h"
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

class GameData;

namespace eng {
class Node;
class SpriteBatchNode;
}  // namespace eng

namespace zelmo {

class Player;

class FormMainMenu : public CreateSimpleT<FormMainMenu, UICustomBase>, public BulletStage {
public:
    // Stars that open the boss map, the challenge and the arena.
    static constexpr int kBossStars = 18;
    static constexpr int kChallengeStars = 21;
    static constexpr int kArenaStars = 33;

    explicit FormMainMenu(CustomControlCreateFuncParameters&& params);
    ~FormMainMenu() override;

    // The live hub, or null while none exists.
    static FormMainMenu* getMainForm();

    // The preview's bullet batch node for (z, additive), made on first use: a batch of
    // "bullets.png" (29 sprites to start with), additive blending when asked, in the preview
    // container at z. Every preview bullet draws from that sheet, so `image` plays no part.
    eng::SpriteBatchNode* getBulletBatchNode(const char* image, int z, bool additive);
    eng::SpriteBatchNode* getBulletBatchNode(const std::string& image, int z, bool additive) override {
        return getBulletBatchNode(image.c_str(), z, additive);
    }
    // A one-off hit effect in the preview: the emitter definition |emitterIndex| (the angle
    // offset counts only for a negative index), in showcase mode, its bullets and itself in
    // the preview container at z. It is registered with nothing, so it takes part in no hit test.
    void addEmitterEffect(int emitterIndex, const eng::Vec2& position, bool playerSide, int z, int angleOffset,
                          int ownerId, int attack, float scale) override;
    eng::Node* getStageNode() override { return getPreviewContainer(); }

    // The parent of every preview batch node and effect.
    eng::Node* getPreviewContainer() const { return container_; }

    // Fills the header (name, avatar, login button, counts) and the seven-day button.
    void initUIInfo();
    // Puts the hub's social-login result handler into the bridge holder's slot.
    void refreshFbCallBack();
    // Clears what a battle or an earlier preview left: the collision registry, the particle
    // and sprite pools, every pooled bullet and missile.
    void clearData();
    void initInfo();

    // The preview of the chosen plane and wingmen.
    void initHero();
    // Stops and removes the plane and wingman previews.
    void removePreviews();
    void removePlanePreview();
    // Re-evaluates every red dot.
    void showRedPoint();
    // Board reopening, daily bonus, tutorials and the daily pop-up.
    void popRankUI();

    // Countdowns and offer buttons.
    void startCountdowns();
    void startOnlineGiftCountdown();
    void startLotteryCountdown();
    void startBoxCountdown();
    void startShopVideoCountdown();
    void initRewardAd();
    void onSuperGiftBought();
    void onPlanePackBought();
    void onHalloweenGiftBought();

    // The first of planes 8-11 not owned yet, 8 when all are.
    static int firstLockedPackPlane(const GameData& data);

private:
    void bindButtons();
    void bindModeButtons();
    void bindHangarButtons();
    void bindOfferButtons();
    void updateSevenDayButton();
    void onSocialLogin(int kind, bool success);
    void registerRefreshEvents();
    // A mode entry behind a star lock: `enter` runs when the stars reach `lock`, else the
    // notice tells how many are missing.
    void enterLockedMode(int lock, const std::function<void()>& enter);
    void openHangar(int page);

    GameData* data_ = nullptr;
    PlayerHeader header_;
    int snsToken_ = 0;

    eng::Node* container_ = nullptr;  // a child of the hub
    BulletBatchNodes batchNodes_;
    Player* plane_ = nullptr;
    eng::Node* leftWingman_ = nullptr;
    eng::Node* rightWingman_ = nullptr;
};

}  // namespace zelmo
