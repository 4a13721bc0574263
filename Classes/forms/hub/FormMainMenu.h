#pragma once
// The hub, root form "Mainmenu" of the main-menu scene: the player header with the social
// login, the entries of the five battle modes behind their star locks, the hangar, store and
// offer entries, the refresh events other forms send it, and the live plane preview's drawing
// targets that the bullet code finds through getMainForm while no battle layer exists.
#include <cstdint>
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

class UIScrollView;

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
    // Stars that open the left and the right wingman slot.
    static constexpr int kLeftSlotStars = 1;
    static constexpr int kRightSlotStars = 50;
    // The preview's fire levels and its loop, in fire steps of one second.
    static constexpr int kPreviewLevel = 6;
    static constexpr int kPreviewTopLevel = 19;
    static constexpr int kFlyInFrames = 30;
    // The super-gift pack shows for this long, then hides for as long.
    static constexpr int64_t kSuperGiftWindow = 172800;
    // The airdrop entry comes back this long after the last airdrop, up to kAirdropsPerDay.
    static constexpr int64_t kAirdropPause = 180;
    static constexpr int kAirdropsPerDay = 5;
    // The store's video budget and its cool-down.
    static constexpr int kShopVideos = 5;
    static constexpr int kShopVideoPause = 1800;
    // The wheel's and the box's cool-down before a VIP bonus.
    static constexpr int kCoolDown = 3600;
    // Names of the hub's one-second timers and the preview's fire step.
    static constexpr const char* kOnlineTimer = "online";
    static constexpr const char* kLotteryTimer = "lottery";
    static constexpr const char* kBoxTimer = "box";
    static constexpr const char* kShopVideoTimer = "shopVideo";
    static constexpr const char* kSuperGiftTimer = "superGift";
    static constexpr const char* kSuperGiftPauseTimer = "superGiftPause";
    static constexpr const char* kRewardAdTimer = "rewardAd";
    static constexpr const char* kFireStep = "fireStep";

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
    void addEmitterEffect(int emitterIndex, const eng::Vec2& position, bool playerSide, int z,
                          int angleOffset, int ownerId, int attack, float scale) override;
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
    void removeWingmanPreviews();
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

    // What the preview shows, for tests and the benchmark.
    Player* getPreviewPlane() const { return plane_; }
    eng::Node* getLeftWingmanPreview() const { return leftWingman_; }
    eng::Node* getRightWingmanPreview() const { return rightWingman_; }
    UIScrollView* getPreviewScrollView() const { return scrollView_; }
    int getFireStep() const { return fireStep_; }
    bool isLeftSlotEmpty() const { return leftSlotEmpty_; }
    bool isRightSlotEmpty() const { return rightSlotEmpty_; }
    int getLotteryCoolDown() const { return lotteryCoolDown_; }
    int getBoxCoolDown() const { return boxCoolDown_; }

    // The wingman red-dot test for one side.
    static bool canUpgradeWingman(bool right);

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

    // Preview.
    void makePreviewContainer();
    void onFlyInEnd();
    void fireStep();
    void setWingmanSlots();
    void fillWingmanSlot(bool right, UIBase* empty, UIBase* filled);
    void showRightSlotLockedByStars();
    eng::Node* addWingmanPreview(eng::Node* slot, int groupIndex, int wingmanId, bool rightSlot);

    // Countdowns and offers.
    void restoreOnlineTime();
    bool onlineGiftTick();
    void startSuperGift();
    bool superGiftWindowTick();
    void superGiftPauseTick();
    void startSuperGiftPause();
    void stopSuperGiftTimers();
    bool rewardAdCheck();
    void movePlanePack(float dy);
    bool planePackPlanesOwned() const;
    void startTimer(const char* key, const std::function<bool()>& tick);
    // Work for the next tick, or a timer's tick, runs only while the hub and the player state
    // it reads both exist (the state goes first when the app shuts down).
    void post(std::function<void(FormMainMenu*)> work);
    static bool playerStateExists();
    void refreshLotteryCoolDown();
    void refreshBoxCoolDown();

    // Return routing.
    void payDailySubscription(const std::string& day);
    void startTutorials();
    void popDailyForm();

    GameData* data_ = nullptr;
    PlayerHeader header_;
    int snsToken_ = 0;

    // Bullets and effects of the preview draw in here while there is no battle layer: in the
    // scroll view, or a child of the hub without "tb1".
    eng::Node* container_ = nullptr;
    UIScrollView* scrollView_ = nullptr;  // a child of "tb1"
    BulletBatchNodes batchNodes_;
    Player* plane_ = nullptr;
    eng::Node* leftWingman_ = nullptr;
    eng::Node* rightWingman_ = nullptr;
    int fireStep_ = 0;
    bool leftSlotEmpty_ = false;
    bool rightSlotEmpty_ = false;

    int lotteryCoolDown_ = kCoolDown;
    int boxCoolDown_ = kCoolDown;
};

}  // namespace zelmo
