// Control kinds: which class each kind builds, and the operations the forms call on them.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "forms/support/FormsFixture.h"
#include "zelmoCore/AniPlayer.h"
#include "zelmoCore/ui/UIAniBox.h"
#include "zelmoCore/ui/UICheckBox.h"
#include "zelmoCore/ui/UIInputControls.h"
#include "zelmoCore/ui/UILabel.h"
#include "zelmoCore/ui/UIListView.h"
#include "zelmoCore/ui/UIMiscControls.h"

namespace {

// Builds forms from the JSON layouts held here as strings and checks how their controls behave.
// The fixture loads all six layouts before each test; a test then creates a form by its layout
// name, finds controls with in<T>() and drives them through direct calls, simulated touches or
// step(). Tests that tick or touch put the form into the scene first. The expected numbers follow
// from the sizes and props in the JSON, so a layout and the tests that read it have to change
// together.
const char* kAll = R"({"name":"all","width":1080,"height":1920,"elements":[
  {"name":"k0","kind":0,"looks":[[0,1],[0,2]]},{"name":"k1","kind":1},{"name":"k2","kind":2,"text":"hi"},
  {"name":"k3","kind":3},{"name":"k4","kind":4,"props":{"percent":40}},{"name":"k5","kind":5},{"name":"k6","kind":6},
  {"name":"k7","kind":7},{"name":"k8","kind":8},{"name":"k9","kind":9},{"name":"k10","kind":10},{"name":"k11","kind":11},
  {"name":"k12","kind":12},{"name":"k13","kind":13},{"name":"k14","kind":14},{"name":"k15","kind":15},
  {"name":"k16","kind":16},{"name":"k17","kind":17},{"name":"k18","kind":18},{"name":"k19","kind":19},
  {"name":"k20","kind":20},{"name":"k21","kind":21},{"name":"k22","kind":22},{"name":"k23","kind":23},
  {"name":"k24","kind":24},{"name":"kneg","kind":-1}]})";

// Sizes here feed the arithmetic of several tests: ten 100-high rows against a 500-high list,
// 300-wide cells against a 1000-wide panel. Boxes a and b share group "g" while free names none.
// The elements row and cell also serve as templates that tests build one by one through
// createUIControlByName.
const char* kBoxes = R"({"name":"boxes","elements":[
  {"name":"grp","kind":6,"x":540,"y":960,"w":1080,"h":400,"children":[
    {"name":"a","kind":5,"x":200,"y":200,"w":100,"h":100,"props":{"group":"g","checked":1}},
    {"name":"b","kind":5,"x":500,"y":200,"w":100,"h":100,"props":{"group":"g"}},
    {"name":"free","kind":5,"x":800,"y":200,"w":100,"h":100}]},
  {"name":"sl","kind":11,"x":540,"y":300,"w":1000,"h":40,"anchor":[0.5,0.5]},
  {"name":"ed","kind":13,"text":"","props":{"maxLength":4}},
  {"name":"list","kind":8,"x":540,"y":960,"w":600,"h":500},
  {"name":"flow","kind":15,"x":540,"y":960,"w":1000,"h":600,"props":{"hSpacing":0}},
  {"name":"row","kind":0,"w":600,"h":100,"children":[{"name":"tb","kind":2}]},
  {"name":"cell","kind":0,"w":300,"h":200}]})";

// Both strips name the same two pages, and the page order matches the order of the child boxes: t0
// goes with pageA, t1 with pageB. The lazy strip starts on index 1, so the page it builds first is
// pageB.
const char* kTabs = R"({"name":"host","elements":[
  {"name":"tabs","kind":7,"props":{"tabs":"pageA,pageB"},"children":[
    {"name":"t0","kind":5,"x":100,"y":100,"w":100,"h":100},{"name":"t1","kind":5,"x":300,"y":100,"w":100,"h":100}]},
  {"name":"lazy","kind":23,"props":{"tabs":"pageA,pageB","selected":1},"children":[
    {"name":"u0","kind":5},{"name":"u1","kind":5}]}]})";
const char* kPageA = R"({"name":"pageA","elements":[{"name":"pa","kind":2}]})";
const char* kPageB = R"({"name":"pageB","elements":[{"name":"pb","kind":2}]})";
// The page listed by this strip is the very form that contains it, so building it naively would
// never end.
const char* kSelfTab = R"({"name":"loop","elements":[{"name":"t","kind":7,"props":{"tabs":"loop"}}]})";

class Widgets : public FormsTest {
protected:
    // Runs before every test, so each one starts from freshly loaded layouts. The base fixture is
    // set up first, before its loader is used.
    void SetUp() override {
        FormsTest::SetUp();
        loadLayouts({kAll, kBoxes, kTabs, kPageA, kPageB, kSelfTab});
    }
    // Gives null both when no child has that name and when the child is of another class. A
    // negative check therefore proves something about the class only beside a positive check on
    // the same name.
    template <typename T>
    T* in(UIBase* form, const char* name) {
        return dynamic_cast<T*>(form->findChildByName(name));
    }
};

TEST_F(Widgets, EachKindBuildsItsClassAndUnknownKindsAreNotBuilt) {
    UIBase* form = ui->createFormByName("all", false);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(in<UIAniBox>(form, "k0"));
    EXPECT_TRUE(in<UIButton>(form, "k1"));
    EXPECT_TRUE(in<UIAniBox>(form, "k1")) << "a button is an animation box";
    EXPECT_TRUE(in<UILabelTTF>(form, "k2"));
    EXPECT_TRUE(in<UILabelBase>(form, "k3"));
    EXPECT_FALSE(in<UILabelTTF>(form, "k3")) << "a bitmap label is not a vector label";
    EXPECT_TRUE(in<UILabelFNT>(form, "k3"));
    EXPECT_TRUE(in<UIProgressBar>(form, "k4"));
    EXPECT_TRUE(in<UICheckBox>(form, "k5"));
    EXPECT_TRUE(in<UICheckBoxGroup>(form, "k6"));
    EXPECT_TRUE(in<UIAniBox>(form, "k6"));
    EXPECT_TRUE(in<UICheckBoxGroup>(form, "k7"));
    EXPECT_TRUE(in<UIMultiLayerCheckBoxGroup>(form, "k7"));
    EXPECT_TRUE(in<UIListView>(form, "k8"));
    EXPECT_TRUE(in<UISkillButton>(form, "k9"));
    EXPECT_TRUE(in<UIJoyStick>(form, "k10"));
    EXPECT_TRUE(in<UISlider>(form, "k11"));
    EXPECT_TRUE(in<UIRichTextSimple>(form, "k12"));
    EXPECT_TRUE(in<UILabelBase>(form, "k12"));
    EXPECT_TRUE(in<UIEditBox>(form, "k13"));
    EXPECT_TRUE(in<UIJoyStickWithFourButton>(form, "k14"));
    EXPECT_TRUE(in<UIFlowLayoutPanel>(form, "k15"));
    EXPECT_TRUE(in<UIShrinkGroup>(form, "k16"));
    EXPECT_TRUE(in<UIParticleBox>(form, "k17"));
    EXPECT_TRUE(in<UIScale9SpriteBox>(form, "k18"));
    EXPECT_TRUE(in<UIVideoPlayBox>(form, "k19"));
    EXPECT_TRUE(in<UIClipBox>(form, "k20"));
    EXPECT_TRUE(in<UIRelativeBox>(form, "k21"));
    EXPECT_TRUE(in<UIBGSprite>(form, "k22"));
    EXPECT_TRUE(in<UIDynamicCheckBoxGroup>(form, "k23"));
    // The line above has shown that k23 exists, so null here can only mean that its class does not
    // derive from UICheckBoxGroup.
    EXPECT_FALSE(in<UICheckBoxGroup>(form, "k23"));
    // Looked up without in<T>(), because a failed cast would give null as well and hide a control
    // that was built after all.
    EXPECT_EQ(form->findChildByName("k24"), nullptr);
    EXPECT_EQ(form->findChildByName("kneg"), nullptr);
}

TEST_F(Widgets, RegisteringAKindAgainKeepsTheSecondCreator) {
    // Kind 2 otherwise builds a UILabelTTF. The new creator has to be in place before the form is
    // created, since that is when creators run.
    ui->registerUIControlCreateFunc(2, [](const std::string& l, const std::string& e, const UISourceControlData& d) {
        return static_cast<UIBase*>(UIRichTextSimple::create(l, e, d));
    });
    UIBase* form = ui->createFormByName("all", false);
    EXPECT_TRUE(in<UIRichTextSimple>(form, "k2"));
}

TEST_F(Widgets, LabelsTakeTextOrNumbers) {
    UIBase* form = ui->createFormByName("all", false);
    auto* label = in<UILabelTTF>(form, "k2");
    EXPECT_EQ(label->getString(), "hi");
    // Passing an integer must store its decimal text, not treat the value as a character code.
    label->setString(6000);
    EXPECT_EQ(label->getString(), "6000");
    auto* fnt = in<UILabelBase>(form, "k3");
    fnt->setString("x");
    EXPECT_EQ(fnt->getString(), "x");
}

TEST_F(Widgets, RichTextMeasuresWithoutItsTags) {
    // The tags must add no width: only "abcd" counts on the first line, giving 4 x 12 = 48, which
    // is more than the 2 x 12 = 24 of the second.
    UIRichTextSimple* text = UIRichTextSimple::create("<c=ff0000>abcd</c>\nab", eng::Rect(0, 0, 400, 200), false, 6.f);
    ASSERT_NE(text, nullptr);
    // Two lines of 24-unit type, 6 units apart; the longest line holds four glyphs of 12 units.
    EXPECT_FLOAT_EQ(text->getRealSize().width, 48.f);
    // 24 + 6 + 24 = 54: the gap counts between the lines and not after the last one.
    EXPECT_FLOAT_EQ(text->getRealSize().height, 54.f);
    EXPECT_EQ(text->getLayoutText(), "<c=ff0000>abcd</c>\nab");
    // Empty text has no lines at all, so the height drops to 0 instead of staying at one line's
    // 24.
    text->setString("");
    EXPECT_FLOAT_EQ(text->getRealSize().height, 0.f);
}

TEST_F(Widgets, AniBoxSwitchesBetweenItsTwoEditorLooks) {
    UIBase* form = ui->createFormByName("all", false);
    scene->addChild(form);
    auto* box = in<UIAniBox>(form, "k0");
    // The first pair in the layout's looks, [0,1], is the one shown at the start.
    EXPECT_EQ(box->getAnimationID(), AnimationID(0, 1));
    ASSERT_NE(box->getAniPlayer(), nullptr) << "the look plays in an animation player";
    EXPECT_EQ(box->getAniPlayer()->getCurrentPlayer()->getActionID(), 1);
    int done = 0;
    // The first argument is an index into looks, not an animation number: index 1 selects the pair
    // [0,2], hence action 2 below.
    box->setAnimationIDByEditorAniID(1, 1, [&] { ++done; });
    EXPECT_EQ(box->getEditorLook(), 1);
    EXPECT_EQ(box->getAnimationID(), AnimationID(0, 2));
    EXPECT_EQ(box->getAniPlayer()->getCurrentPlayer()->getActionID(), 2);
    const int frames = box->getAniPlayer()->getCurrentPlayer()->getFrameCount();
    ASSERT_GT(frames, 0);
    // The length is read from the player, so the test holds for a clip of any length; two extra
    // ticks leave room for the end to be noticed.
    step(frames + 2);
    EXPECT_EQ(done, 1) << "done once the look has played";
    // Time for two more full passes, to show that the callback is dropped after its first call.
    step(frames * 2);
    EXPECT_EQ(done, 1);
    // A look without an animation still reports, on the next tick.
    UIAniBox* plain = in<UIAniBox>(form, "k1");
    bool reported = false;
    plain->setAnimationIDByEditorAniID(0, 0, [&] { reported = true; });
    step();
    EXPECT_TRUE(reported);
    // Valid indexes are 0 and 1. An index out of range is ignored and the current look stays.
    box->setAnimationIDByEditorAniID(2, 0);
    EXPECT_EQ(box->getEditorLook(), 1) << "there is no third look";
}

TEST_F(Widgets, ProgressBarClampsAndAnimates) {
    UIBase* form = ui->createFormByName("all", false);
    scene->addChild(form);
    auto* bar = in<UIProgressBar>(form, "k4");
    EXPECT_FLOAT_EQ(bar->getPercent(), 40.f);
    // Without animation the clamped value applies at once: 150 becomes 100, and -3 below becomes
    // 0.
    bar->setPercent(150, false);
    EXPECT_FLOAT_EQ(bar->getPercent(), 100.f);
    bar->setPercent(-3, false);
    EXPECT_FLOAT_EQ(bar->getShownPercent(), 0.f);
    bar->setPercent(60, true);
    // An animated change does not move the shown value until a tick runs, so it still stands at
    // the 0 set before.
    EXPECT_FLOAT_EQ(bar->getShownPercent(), 0.f);
    // Together with the 20 ticks below, this bounds the animation: still under way after 5 ticks,
    // and resting exactly on 60 by 25.
    step(5);
    EXPECT_GT(bar->getShownPercent(), 0.f);
    EXPECT_LT(bar->getShownPercent(), 60.f);
    step(20);
    EXPECT_FLOAT_EQ(bar->getShownPercent(), 60.f);
}

TEST_F(Widgets, CheckBoxDelegatesFireForCodeAndTouchAndGroupsAreExclusive) {
    UIBase* form = ui->createFormByName("boxes", false);
    scene->addChild(form);
    auto* a = in<UICheckBox>(form, "a");
    auto* b = in<UICheckBox>(form, "b");
    auto* free = in<UICheckBox>(form, "free");
    ASSERT_TRUE(a && b && free);
    EXPECT_TRUE(a->isChecked());
    std::vector<std::string> changes;
    for (UICheckBox* box : {a, b, free}) {
        box->Delegate += [&](UICheckBox* c, bool on) { changes.push_back(c->getElementName() + (on ? "+" : "-")); };
    }
    b->setChecked(true);  // code
    EXPECT_FALSE(a->isChecked());
    // The order matters to listeners: the box losing its mark reports before the one gaining it,
    // so nobody is told of two checked boxes.
    EXPECT_EQ(changes, (std::vector<std::string>{"a-", "b+"}));
    changes.clear();
    b->setChecked(true);  // no change, no event
    EXPECT_TRUE(changes.empty());
    tapControl(a);  // touch
    EXPECT_EQ(changes, (std::vector<std::string>{"b-", "a+"}));
    changes.clear();
    tapControl(a);  // the chosen box of an exclusive group stays chosen
    EXPECT_TRUE(a->isChecked());
    EXPECT_TRUE(changes.empty());
    // With no group to keep a choice, a second tap clears the box again.
    tapControl(free);
    tapControl(free);
    EXPECT_EQ(changes, (std::vector<std::string>{"free+", "free-"}));
    EXPECT_TRUE(a->isChecked()) << "a box outside the group leaves it alone";
}

TEST_F(Widgets, SliderReportsDraggedPercent) {
    UIBase* form = ui->createFormByName("boxes", false);
    scene->addChild(form);
    auto* slider = in<UISlider>(form, "sl");
    std::vector<int> seen;
    slider->addPercentChangedEvent([&](UISlider*, int p) { seen.push_back(p); });
    slider->setPercent(30);
    EXPECT_TRUE(seen.empty()) << "code setting the value tells no one";
    // The slider spans x 40..1040.
    view->handleTouchBegin(0, 540, 1920 - 300);
    view->handleTouchMove(0, 1040, 1920 - 300);
    // Released far past the right end, the value stays clamped at 100. That equals the last
    // report, so no third entry appears.
    view->handleTouchEnd(0, 2000, 1920 - 300);
    EXPECT_EQ(seen, (std::vector<int>{50, 100}));
    EXPECT_EQ(slider->getPercent(), 100);
    slider->setPercent(-5);
    EXPECT_EQ(slider->getPercent(), 0);
}

// Writes each callback into a list owned by the test. The pointer is not owning, so the list must
// outlive every call made through the edit box.
struct Typed : UIEditBoxDelegate {
    std::vector<std::string>* log;
    explicit Typed(std::vector<std::string>* l) : log(l) {}
    void editBoxTextChanged(UIEditBox*, const std::string& text) override { log->push_back(text); }
    void editBoxReturn(UIEditBox*) override { log->push_back("<return>"); }
};

TEST_F(Widgets, EditBoxTellsItsDelegateAndKeepsItsLimit) {
    UIBase* form = ui->createFormByName("boxes", false);
    auto* edit = in<UIEditBox>(form, "ed");
    std::vector<std::string> log;
    // The edit box takes ownership of the delegate, which is why the log lives outside it, where
    // the test can still read it.
    edit->setDelegate(std::make_unique<Typed>(&log));
    edit->inputText("AB12");
    edit->inputText("AB12");  // unchanged
    // Cut to the limit of four, this is "AB12" again. The comparison is made after cutting, so no
    // event follows.
    edit->inputText("AB12345");
    edit->pressReturn();
    EXPECT_EQ(log, (std::vector<std::string>{"AB12", "<return>"}));
    edit->inputText("\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xBD\xA0");  // five code points
    // The limit counts code points, not bytes: four of three bytes each remain, 12 bytes in all,
    // and no character is split.
    EXPECT_EQ(edit->getText(), "\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xBD\xA0\xE5\xA5\xBD");
}

TEST_F(Widgets, ListViewLaysItemsOutAndJumps) {
    UIBase* form = ui->createFormByName("boxes", false);
    auto* list = in<UIListView>(form, "list");
    for (int i = 0; i < 10; ++i) list->pushBackCustomItem(ui->createUIControlByName("boxes", "row", true));
    list->forceDoLayout();
    EXPECT_EQ(list->getItems().size(), 10u);
    // Ten rows of 100 with no gap between them.
    EXPECT_FLOAT_EQ(list->getInnerContainerSize().height, 1000.f);
    // Start: the first row at the top of the 500-high view.
    EXPECT_FLOAT_EQ(list->getInnerContainer()->getPositionY(), -500.f);
    // Row 5 begins 500 down, and the scroll range is 1000 - 500 = 500, so this is already the end.
    // Row 2 gives 200 / 500 = 40 percent.
    list->jumpToItem(5);
    EXPECT_FLOAT_EQ(list->getScrollPercent(), 100.f);
    list->jumpToItem(2);
    EXPECT_FLOAT_EQ(list->getScrollPercent(), 40.f);
    list->jumpToPercent(250);
    EXPECT_FLOAT_EQ(list->getScrollPercent(), 100.f);
    EXPECT_NE(list->findChildByName("boxes", "tb"), nullptr) << "rows are found by name";
    list->removeAllItems();
    EXPECT_TRUE(list->getItems().empty());
    // An emptied list keeps its inner container as high as the view instead of shrinking it to 0.
    EXPECT_FLOAT_EQ(list->getInnerContainerSize().height, 500.f);
}

TEST_F(Widgets, ScrollViewMovesItsInnerContainerByPercent) {
    UIScrollView* view = UIScrollView::create();
    view->setContentSize(eng::Size(400, 300));
    view->setInnerContainerSize(eng::Size(400, 900));
    // Height grows upwards, so showing the top means shifting the container down by 300 - 900 =
    // -600. Half of that range gives -300.
    EXPECT_FLOAT_EQ(view->getInnerContainer()->getPositionY(), -600.f) << "the start shows the top";
    view->jumpToPercent(50);
    EXPECT_FLOAT_EQ(view->getInnerContainer()->getPositionY(), -300.f);
    // NaN compares false with everything, so it can slip through an ordinary range clamp; it has
    // to end up as 0.
    view->jumpToPercent(NAN);
    EXPECT_FLOAT_EQ(view->getScrollPercent(), 0.f);
}

TEST_F(Widgets, PooledListFillsRowsByIndex) {
    UIBase* form = ui->createFormByName("boxes", false);
    auto* list = in<UIListView>(form, "list");
    std::vector<int> filled;
    // Five row controls stand in for 24 rows. The first callback builds a control, the second
    // fills it for the row index it is to show.
    list->setUseItemPoolMode(
        true, true, 5, 24, [&] { return ui->createUIControlByName("boxes", "row", true); },
        [&](UIBase*, int index) { filled.push_back(index); }, 0);
    EXPECT_EQ(list->getItems().size(), 5u);
    EXPECT_EQ(filled, (std::vector<int>{0, 1, 2, 3, 4}));
    // The scroll height covers all 24 rows, 24 x 100, although only five controls exist.
    EXPECT_FLOAT_EQ(list->getInnerContainerSize().height, 2400.f);
    filled.clear();
    // Row 23 starts at 2300, but scrolling ends at 2400 - 500 = 1900, so the view shows rows 19 to
    // 23. None of them was among 0 to 4, so all five controls are refilled.
    list->jumpToItem(23);
    EXPECT_EQ(list->getPooledItemIndex(0), 19);
    EXPECT_EQ(list->getPooledItemIndex(4), 23);
    EXPECT_EQ(filled.size(), 5u);
    filled.clear();
    list->jumpToPercent(100);
    EXPECT_TRUE(filled.empty()) << "rows already showing their index are not refilled";
}

TEST_F(Widgets, FlowPanelWrapsRowsAtItsWidth) {
    UIBase* form = ui->createFormByName("boxes", false);
    auto* flow = in<UIFlowLayoutPanel>(form, "flow");
    // Three cells take 900 of the 1000 width and a fourth would need 1200, so seven cells wrap as
    // 3 + 3 + 1.
    for (int i = 0; i < 7; ++i) flow->pushBack(ui->createUIControlByName("boxes", "cell", true));
    EXPECT_EQ(flow->getRowCount(), 3) << "three 300-wide cells fit the 1000 width";
    flow->removeAll();
    EXPECT_EQ(flow->getRowCount(), 0);
    EXPECT_EQ(flow->findChildByName("cell"), nullptr);
}

TEST_F(Widgets, TabStripsHostTheirPagesByName) {
    UIBase* form = ui->createFormByName("host", false);
    scene->addChild(form);
    auto* tabs = in<UIMultiLayerCheckBoxGroup>(form, "tabs");
    ASSERT_NE(tabs, nullptr);
    UIBase* a = tabs->tabs().getPage(0);
    UIBase* b = tabs->tabs().getPage(1);
    ASSERT_TRUE(a && b) << "kind 7 builds every page";
    EXPECT_TRUE(a->isVisible());
    EXPECT_FALSE(b->isVisible());
    EXPECT_NE(form->findChildByName("pageB", "pb"), nullptr) << "pages are searched too";
    // The tap reaches only the check box; the strip has to follow its change by swapping the
    // visible page and clearing t0.
    tapControl(in<UICheckBox>(form, "t1"));
    EXPECT_FALSE(a->isVisible());
    EXPECT_TRUE(b->isVisible());
    EXPECT_FALSE(in<UICheckBox>(form, "t0")->isChecked());

    auto* lazy = in<UIDynamicCheckBoxGroup>(form, "lazy");
    EXPECT_EQ(lazy->tabs().getPage(0), nullptr) << "kind 23 builds a page when first chosen";
    ASSERT_NE(lazy->tabs().getPage(1), nullptr);
    // Choosing a tab from code must build its page too, just as the starting selection did for
    // page 1.
    lazy->tabs().select(0);
    EXPECT_NE(lazy->tabs().getPage(0), nullptr);
}

TEST_F(Widgets, TabPageNamingItsOwnHostStopsInsteadOfRecursing) {
    // The form itself must still come back; only the nested copy of it is given up.
    UIBase* form = ui->createFormByName("loop", false);
    EXPECT_NE(form, nullptr);
}

}  // namespace
