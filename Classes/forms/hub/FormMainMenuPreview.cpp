// The hub's live preview: the chosen plane flies in and fires its real patterns in a 10 s loop
// (level 6, the top level 19, a pause), the equipped wingmen fire in their slot buttons, and the
// slot buttons show which slots are open, empty, locked by stars or for sale.
#include "battle/Player.h"
#include "battle/Wingman.h"
#include "data/GameData.h"
#include "data/RunDataManager.h"
#include "data/WingmanManager.h"
#include "data/tables/RDPlaneTables.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/director/Director.h"
#include "forms/hub/FormMainMenu.h"
#include "shell/StartupConfig.h"
#include "weapons/BulletPoolManager.h"
#include "weapons/FrameBasedAction.h"
#include "weapons/MissilePoolManager.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ui/UIListView.h"

namespace zelmo {

namespace {

constexpr float kPreviewScale = 1.5f;
constexpr float kPlaneDrop = 100.f;
constexpr float kTallScreenDrop = 120.f;
constexpr float kFlyInStep = 4.f;
constexpr float kScrollViewY = 250.f;
constexpr float kType1ShiftX = -60.f;
// Fire steps of the loop: level 6 at 0, level 19 at 3, the pause at 8, back to 0 after 9.
constexpr int kStepTopLevel = 3;
constexpr int kStepPause = 8;
constexpr int kStepLoopEnd = 9;

int resolutionType() {
    return SingletonT<StartupConfig>::getInstance()->getResolutionType();
}

RDWingmanIDData* wingmanTable() {
    return SingletonT<RunDataManager>::getInstance()->getTable<RDWingmanIDData>();
}

void show(UIBase* control, bool visible) {
    if (control) control->setVisible(visible);
}

}  // namespace

void FormMainMenu::makePreviewContainer() {
    if (container_) {
        // Bullets still flying in the old nodes go back to their pools, or every rebuild would
        // strand them in use and the pools would grow with each hangar visit. The hangar, the
        // only other user of pooled bullets outside a battle, has closed by now.
        SingletonT<BulletPoolManager>::getInstance()->forceRecoverAllUsingObject();
        SingletonT<MissilePoolManager>::getInstance()->forceRecoverAllUsingObject();
        batchNodes_.clear();
        container_->removeAllChildren();
        container_->removeFromParent();
        container_ = nullptr;
    }
    container_ = eng::Node::create();
    container_->setAnchorPoint(eng::Vec2(0, 0));
}

void FormMainMenu::initHero() {
    UIBase* anchor = findChildByName("or6");
    UIBase* area = findChildByName("tb1");
    // The wingman previews fire into the container that is about to go; they come back with
    // the slots at the end of the fly-in.
    removeWingmanPreviews();
    makePreviewContainer();

    if (area) {
        if (scrollView_) scrollView_->removeFromParent();
        scrollView_ = UIScrollView::create();
        const eng::Size size = area->getContentSize();
        scrollView_->setContentSize(size);
        scrollView_->setAnchorPoint(eng::Vec2(0, 0));
        scrollView_->setInnerContainerSize(eng::Director::getInstance()->getWinSize());
        scrollView_->setTouchEnable(false);
        const float x = resolutionType() == StartupConfig::Type1 ? kType1ShiftX : 0.f;
        const float y = kScrollViewY - size.height / 2 -
                        (resolutionType() == StartupConfig::Tall ? kTallScreenDrop : 0.f);
        container_->setPosition(eng::Vec2(x, y));
        scrollView_->getInnerContainer()->addChild(container_);
        area->addChild(scrollView_);
    } else {
        scrollView_ = nullptr;
        // Not shown, but the weapons still need a place to draw.
        addChild(container_);
    }

    if (!anchor) return;
    removePlanePreview();
    // The new plane fires at the level it is made with until a second after its fly-in: the
    // loop of the plane it replaces must not reach it.
    if (isScheduled(kFireStep)) unschedule(kFireStep);
    plane_ = Player::create(data_->keypalneIndex, true, 0, true, true);
    plane_->setScale(kPreviewScale);
    anchor->addChild(plane_);
    plane_->setBulletEnv(container_, 0);
    const float drop = kPlaneDrop + (resolutionType() == StartupConfig::Tall ? kTallScreenDrop : 0.f);
    plane_->setPosition(plane_->getPosition() - eng::Vec2(0, drop));
    // The group runs its update and actions on the battle clock from its construction on.
    const UIWeakRef weak = getWeakRef();
    plane_->runAction(eng::Sequence::createWithList(
        {DynamicMoveBy::create(kFlyInFrames, eng::Vec2(0, kFlyInStep)), eng::CallFunc::create([weak] {
             auto* self = static_cast<FormMainMenu*>(weak.get());
             if (self && playerStateExists()) self->onFlyInEnd();
         })}));
}

void FormMainMenu::onFlyInEnd() {
    fireStep_ = 0;
    // Scheduling a running key would only change its interval: start it afresh instead.
    if (isScheduled(kFireStep)) unschedule(kFireStep);
    schedule(
        [this](float) {
            if (playerStateExists()) fireStep();
        },
        1.0f, kFireStep);
    setWingmanSlots();
    showRedPoint();
}

void FormMainMenu::fireStep() {
    const int k = fireStep_++;
    const int plane = data_->keypalneIndex;
    switch (k) {
        case 0:
            if (plane_) {
                plane_->resume(static_cast<int>(PlayerPauseReason::Game));
                plane_->setFireLevel(plane, kPreviewLevel, true);
            }
            break;
        case kStepTopLevel:
            if (plane_) plane_->setFireLevel(plane, kPreviewTopLevel, true);
            break;
        case kStepPause:
            if (plane_) plane_->pause(static_cast<int>(PlayerPauseReason::Game));
            break;
        case kStepLoopEnd:
            fireStep_ = 0;
            break;
        default:
            break;
    }
}

eng::Node* FormMainMenu::addWingmanPreview(eng::Node* slot, int groupIndex, int wingmanId, bool rightSlot) {
    Wingman* wingman = Wingman::create(groupIndex, wingmanId, true);
    // Its attack is read from the slot's levels when it enters.
    wingman->setRightSlot(rightSlot);
    wingman->setScale(kPreviewScale);
    wingman->setBulletEnv(container_, 0);
    slot->addChild(wingman);
    return wingman;
}

void FormMainMenu::setWingmanSlots() {
    UIBase* plane = findChildByName("bt7");
    UIBase* leftEmpty = findChildByName("bt8");
    UIBase* leftFilled = findChildByName("bt19");
    UIBase* rightEmpty = findChildByName("bt9");
    UIBase* rightFilled = findChildByName("bt20");
    UIBase* leftLocked = findChildByName("bt12");
    UIBase* rightLocked = findChildByName("bt13");
    for (UIBase* control : {plane, leftEmpty, rightEmpty, leftFilled, rightFilled}) show(control, true);
    if (!leftEmpty || !rightEmpty || !plane || !rightLocked || !leftLocked) return;
    show(plane, true);

    const int stars = data_->normalStarCount;
    if (stars < kLeftSlotStars) {
        show(leftLocked, true);
        show(leftEmpty, false);
        show(leftFilled, false);
        leftLocked->setTouchEnable(false);
        showRightSlotLockedByStars();
        return;
    }
    show(leftLocked, false);
    fillWingmanSlot(false, leftEmpty, leftFilled);

    if (stars < kRightSlotStars) {
        showRightSlotLockedByStars();
        return;
    }
    if (!data_->isBuyRight) {
        show(rightLocked, true);
        show(rightEmpty, false);
        show(rightFilled, false);
        show(findChildByName("tb20"), false);
        show(findChildByName("tb13"), true);
        return;
    }
    show(rightLocked, false);
    fillWingmanSlot(true, rightEmpty, rightFilled);
}

void FormMainMenu::fillWingmanSlot(bool right, UIBase* empty, UIBase* filled) {
    const WingmanManager* wingmen = SingletonT<WingmanManager>::getInstance();
    const int id = right ? wingmen->rightWingmanId : wingmen->leftWingmanId;
    if (id < 0) {
        show(empty, true);
        show(filled, false);
        (right ? rightSlotEmpty_ : leftSlotEmpty_) = true;
        return;
    }
    show(empty, false);
    show(filled, true);
    eng::Node*& preview = right ? rightWingman_ : leftWingman_;
    if (preview) preview->removeFromParent();
    const int group = right ? wingmanTable()->getRightGroudID(id) : wingmanTable()->getGroupID(id);
    preview = filled ? addWingmanPreview(filled, group, id, right) : nullptr;
}

void FormMainMenu::showRightSlotLockedByStars() {
    UIBase* locked = findChildByName("bt13");
    show(locked, true);
    show(findChildByName("bt9"), false);
    show(findChildByName("bt20"), false);
    show(findChildByName("tb20"), true);
    show(findChildByName("tb13"), false);
    if (locked) locked->setTouchEnable(false);
}

}  // namespace zelmo
