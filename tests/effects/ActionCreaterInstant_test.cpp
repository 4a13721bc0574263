// The instant data-action types: forms and pop-ups by name and by a control's form, sounds and
// music by the running node's own visibility, user touch, a named child's action, z-order, a
// self-removing animation player and the custom event.
#include <string>
#include <vector>

#include "effects/ExtendParticleDataManager.h"
#include "effects/ParticleGroup.h"
#include "effects/support/ActionCreaterFixture.h"
#include "engine/platform/AudioEngine.h"
#include "zelmoCore/AniPlayer.h"
#include "zelmoCore/SoundPlayer.h"

namespace {

// Runs packaged instant actions on a plain node or on controls of real forms and checks the effect
// a few steps later. The forms come from JSON written here: in a layout made by this function,
// tapping bt1 runs the close-pop-up action, tapping bt2 removes the control itself, and the caller
// chooses the out animation. Several tests open the same form twice, because the point is which of
// the two an action picks: by the control's own form, by name or by stacking order.
std::string layout(const char* name, int outAction) {
    return std::string(R"({"name":")") + name + R"(","outAction":)" + std::to_string(outAction) +
           R"(,"elements":[
  {"name":"bt1","kind":1,"x":540,"y":960,"w":200,"h":100,"tap":[{"op":"action","id":)" +
           std::to_string(packaged::kClosePopUp) + R"(}]},
  {"name":"bt2","kind":1,"x":540,"y":400,"w":200,"h":100,"tap":[{"op":"action","id":)" +
           std::to_string(packaged::kRemoveSelf) + R"(}]}]})";
}

class InstantTypes : public ActionCreaterTest {
protected:
    // The layouts anim and other differ in name alone, while plain has neither controls nor an out
    // action. The audio engine is ended here and again in TearDown, so sounds left by one test are
    // not counted in the next.
    void SetUp() override {
        ActionCreaterTest::SetUp();
        loadLayouts({layout("anim", packaged::kFadeOut), layout("other", packaged::kFadeOut),
                     R"({"name":"plain","elements":[]})"});
        eng::AudioEngine::end();
    }
    void TearDown() override {
        eng::AudioEngine::end();
        ActionCreaterTest::TearDown();
    }
    // Recognises an out animation by the tag of its action. The tag can be found only while the
    // action is on the node, so the tests ask one step after starting it.
    static bool playsOut(UIBase* popUp) { return popUp->getActionByTag(101) != nullptr; }
    static UIBase* button(UIBase* form, const char* name) {
        return form->findChildByName(form->getFormName(), name);
    }
};

TEST_F(InstantTypes, CustomEventReachesOnlyAnInstalledCallback) {
    run(node, packaged::kCustomEvent);
    step(2);  // nothing is installed: nothing happens
    std::vector<int> got;
    ActionCreater::getInstance()->customEventCallback = [&](int v) { got.push_back(v); };
    run(node, packaged::kCustomEvent);
    step(2);
    EXPECT_EQ(got, std::vector<int>{3});
    // The callback holds a reference to the local vector, but the singleton outlives this test.
    // Left installed, a later custom event would write to a vector that is gone.
    ActionCreater::getInstance()->customEventCallback = nullptr;
}

TEST_F(InstantTypes, RunDataActionRunsTheOtherActionOnTheSameNode) {
    node->setPosition(10, 10);
    run(node, packaged::kRunDataAction);
    // The other action is a one-second move by (30, -40), which takes 61 steps, the first being
    // its start at time 0. The two extra steps leave room for the instant action that launches it.
    step(63);
    EXPECT_EQ(node->getPosition(), eng::Vec2(40, -30));
}

TEST_F(InstantTypes, MainFormsAreRunAndClosedByName) {
    run(node, packaged::kRunWithForm);
    step(2);
    UIBase* form = ui->getMainFormHolder("anim", 0);
    ASSERT_NE(form, nullptr);
    ASSERT_NE(form->getParent(), nullptr);
    // A weak reference does not keep the form alive, so it can show that the form was released and
    // not merely taken off the screen.
    UIWeakRef weak = form->getWeakRef();
    // Run from a control inside that form: it closes the form it sits in.
    run(button(form, "bt1"), packaged::kCloseForm);
    step(3);
    EXPECT_EQ(ui->getMainFormHolder("anim", 0), nullptr);
    EXPECT_FALSE(weak) << "the form left the screen and was released";
}

TEST_F(InstantTypes, PopUpsOpenAndCloseByName) {
    UIBase* first = ui->popUpFormByName("anim");
    ui->popUpFormByName("anim");
    run(node, packaged::kPopUpForm);
    step(2);
    EXPECT_TRUE(ui->isPopUpFormExit("plain"));
    run(node, packaged::kRemovePopUpByName);
    step(2);
    std::vector<std::string> open;
    for (UIBase* p : ui->getPopUpForms()) open.push_back(p->getFormName());
    EXPECT_EQ(open, (std::vector<std::string>{"anim", "plain"}));
    // Both forms have the same name, so the list of names cannot tell which one closed. Comparing
    // the pointer can.
    EXPECT_EQ(ui->getPopUpForms().front(), first) << "the later of the two closed";
}

TEST_F(InstantTypes, ClosePopUpTakesTheControlsOwnFormOrTheTopOne) {
    UIBase* anim = ui->popUpFormByName("anim");
    ui->popUpFormByName("other");
    step(2);
    // The button decides here: its own form, anim, closes although other was opened later and lies
    // above it.
    run(button(anim, "bt1"), packaged::kClosePopUp);
    step(2);
    EXPECT_FALSE(ui->isPopUpFormExit("anim")) << "its own form, though another is on top";
    EXPECT_TRUE(ui->isPopUpFormExit("other"));
    run(node, packaged::kClosePopUp);  // not a control: the top pop-up
    step(2);
    EXPECT_FALSE(ui->isPopUpFormExit());
}

TEST_F(InstantTypes, LayoutTapsCloseTheirPopUpAndRemoveTheirControl) {
    ui->popUpFormByName("plain");
    UIBase* anim = ui->popUpFormByName("anim");
    step(2);
    UIBase* bt2 = button(anim, "bt2");
    // Taken before the tap, because the raw pointer must not be used once the control has removed
    // itself.
    UIWeakRef gone = bt2->getWeakRef();
    tapControl(bt2);
    step(2);
    EXPECT_FALSE(gone) << "the tapped control removed itself";
    tapControl(button(anim, "bt1"));
    step(2);
    EXPECT_FALSE(ui->isPopUpFormExit("anim"));
    EXPECT_TRUE(ui->isPopUpFormExit("plain"));
}

TEST_F(InstantTypes, OutAnimationsPickTheLaterPopUpOfAName) {
    UIBase* early = ui->popUpFormByName("anim");
    UIBase* late = ui->popUpFormByName("anim");
    UIBase* top = ui->popUpFormByName("other");
    step(2);
    // The button sits in the early form, but the late one plays out: the control supplies just a
    // form name, and the search by name takes the later match. Closing a pop-up differs, as it
    // takes the very form the control sits in.
    run(button(early, "bt1"), packaged::kRunOutPopUp);  // by the control's form name
    step(1);
    EXPECT_TRUE(playsOut(late));
    EXPECT_FALSE(playsOut(early));
    EXPECT_FALSE(playsOut(top));
    run(node, packaged::kRunOutPopUp);  // not a control: the top pop-up
    step(1);
    EXPECT_TRUE(playsOut(top));
    EXPECT_FALSE(playsOut(early));

    UIBase* closed = ui->createFormByName("plain", false);  // a control of a form not open
    // The extra reference keeps the form valid after it leaves the scene, until the release at the
    // end of the test.
    closed->retain();
    scene->addChild(closed);
    run(closed, packaged::kRunOutPopUp);
    step(1);
    // The out animations of late and top were already started above, so early is the one pop-up
    // that could still reveal a wrong pick.
    EXPECT_FALSE(playsOut(early));
    closed->removeFromParent();
    closed->release();
}

TEST_F(InstantTypes, OutAnimationByNameTakesTheLaterPopUp) {
    UIBase* early = ui->popUpFormByName("anim");
    UIBase* late = ui->popUpFormByName("anim");
    ui->popUpFormByName("other");
    step(2);
    run(node, packaged::kRunOutPopUpByName);
    step(1);
    EXPECT_TRUE(playsOut(late));
    EXPECT_FALSE(playsOut(early));
}

TEST_F(InstantTypes, OutAnimationsWithoutPopUpsDoNothing) {
    run(node, packaged::kRunOutPopUp);
    run(node, packaged::kRunOutPopUpByName);
    // With no pop-up open, both the top one and the named one are missing, and neither action may
    // open or touch anything.
    step(2);
    EXPECT_FALSE(ui->isPopUpFormExit());
}

TEST_F(InstantTypes, ChildDataActionFindsItsFormByMode) {
    UIBase* main = ui->runWithFormByName("anim", 0);
    UIBase* early = ui->popUpFormByName("anim");
    UIBase* late = ui->popUpFormByName("anim");
    step(2);
    // All three forms come from one layout, so this start position serves for the button of each.
    // It is a copy and does not follow the button.
    const eng::Vec2 start = button(main, "bt1")->getPosition();
    const eng::Vec2 moved = start + eng::Vec2(30, -40);
    // Two child actions run, but the button of the main form moves once, by (30, -40) and not by
    // (60, -80), so one of them has no effect. Neither pop-up is touched, although both have a
    // bt1.
    run(node, packaged::kChildByMode2);
    run(node, packaged::kChildByMainForm);
    step(63);
    EXPECT_EQ(button(main, "bt1")->getPosition(), moved);
    EXPECT_EQ(button(early, "bt1")->getPosition(), start);
    EXPECT_EQ(button(late, "bt1")->getPosition(), start);
    run(node, packaged::kChildByPopUp);
    step(63);
    EXPECT_EQ(button(late, "bt1")->getPosition(), moved);
    EXPECT_EQ(button(early, "bt1")->getPosition(), start);
}

TEST_F(InstantTypes, HideShowAndZOrderActWhateverTheVisibility) {
    run(node, packaged::kHide);
    step(1);
    EXPECT_FALSE(node->isVisible());
    // The node is still hidden at this point, which is what shows that the z-order action does not
    // depend on visibility.
    run(node, packaged::kZOrder);
    step(1);
    EXPECT_EQ(node->getLocalZOrder(), 7);
    run(node, packaged::kShow);
    step(1);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(InstantTypes, SoundsAndMusicPlayOnlyFromAVisibleNode) {
    SoundPlayer* sound = SoundPlayer::getInstance();
    node->setVisible(false);
    run(node, packaged::kPlaySound);
    run(node, packaged::kPlayMusic);
    step(1);
    EXPECT_TRUE(eng::AudioEngine::getSounds().empty());

    node->setVisible(true);
    run(node, packaged::kPlaySound);
    run(node, packaged::kPlayMusic);
    step(1);
    const auto sounds = eng::AudioEngine::getSounds();
    // The sound was run before the music, so it is entry 0 and the looping music is entry 1. The
    // size is asserted first because both entries are indexed.
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0].file, "sounds/baoshi1.mp3");
    EXPECT_FALSE(sounds[0].loop);
    EXPECT_FLOAT_EQ(sounds[0].volume, sound->getSoundVolume()) << "factor 1.0, whatever the second parameter";
    EXPECT_EQ(sound->getCurrentMusic(), "sounds/gamein1.mp3");
    EXPECT_TRUE(sounds[1].loop);

    node->setVisible(false);
    run(node, packaged::kStopMusic);
    step(1);
    EXPECT_EQ(sound->getCurrentMusic(), "sounds/gamein1.mp3") << "a hidden node leaves the music alone";
    node->setVisible(true);
    run(node, packaged::kStopMusic);
    step(1);
    EXPECT_EQ(sound->getCurrentMusic(), "");
}

TEST_F(InstantTypes, UserTouchSwitchesOnlyForOneAndZero) {
    UIBase* control = button(ui->popUpFormByName("anim"), "bt1");
    struct Case {
        int id;
        bool before, after;
    };
    // The value two is tried from both starting states. From one state alone, an action that
    // forced the switch on or off could pass for one that leaves it as it is.
    const Case cases[] = {{packaged::kTouchOff, true, false},
                          {packaged::kTouchOn, false, true},
                          {packaged::kTouchTwo, true, true},
                          {packaged::kTouchTwo, false, false}};
    for (const Case& c : cases) {
        control->setEnableUserTouch(c.before);
        run(control, c.id);
        step(1);
        EXPECT_EQ(control->isEnableUserTouch(), c.after) << c.id;
    }
    // There is no touch switch to read on a plain node, so this just has to run through without
    // failing.
    run(node, packaged::kTouchOff);  // not a control
    step(1);
}

TEST_F(InstantTypes, AnimationPlayerRemovesItselfAfterItsReportNotInsideIt) {
    run(node, packaged::kAniPlayer);
    step(1);
    ASSERT_EQ(node->getChildrenCount(), 1u);
    auto* player = dynamic_cast<AniPlayer*>(node->getChildren().front());
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->getFileName(), "10");
    EXPECT_EQ(player->getCurrentPlayer()->getPlayState(), BaseAniPlayer::Once);
    // Played to its end outside a tick: it reports at once, and is still there afterwards.
    player->getCurrentPlayer()->advance(1.f);
    ASSERT_TRUE(player->getCurrentPlayer()->isPlayOver());
    EXPECT_EQ(node->getChildrenCount(), 1u);
    // The removal happens in the next step. Inside the report the player would be taken away while
    // its own advance call was still running.
    step(1);
    EXPECT_EQ(node->getChildrenCount(), 0u);
}

TEST_F(InstantTypes, AnimationPlayerPlayedOutByTheClockGoes) {
    run(node, packaged::kAniPlayer);
    // Thirty steps are about half a second, enough for the animation to play to its end and for
    // the removal that follows.
    step(30);
    EXPECT_EQ(node->getChildrenCount(), 0u);
}

TEST_F(InstantTypes, ParticleGroupIsAddedAtTheOriginWhenTheLibraryHasIt) {
    node->setPosition(300, 400);
    run(node, packaged::kParticleGroup);  // no library read yet: nothing
    step(2);
    EXPECT_EQ(node->getChildrenCount(), 0u);

    ASSERT_TRUE(
        SingletonT<ExtendParticleDataManager>::getInstance()->initWithFile("ParticleEx/particle.bin"));
    run(node, packaged::kParticleGroup);
    step(1);
    ASSERT_EQ(node->getChildrenCount(), 1u);
    auto* group = dynamic_cast<ParticleGroup*>(node->getChildren().front());
    ASSERT_NE(group, nullptr);
    // The position is relative to the parent: the node stands at (300, 400) and the group at (0,
    // 0) within it, so the group appears where the node is.
    EXPECT_EQ(group->getPosition(), eng::Vec2(0, 0));
    EXPECT_EQ(group->layerCount, 1);
    node->removeFromParent();  // the emitters read the library: they go before it
}

}  // namespace
