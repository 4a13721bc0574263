// Item templates: a registered (layout, element) is left to its creator when the layout is
// built, and any form can make instances of it by name, from its own layout or another's.
#include "forms/support/FormsFixture.h"
#include "zelmoCore/ui/UIAniBox.h"
#include "zelmoCore/ui/UICustomBase.h"
#include "zelmoCore/ui/UILabel.h"
#include "zelmoCore/ui/UIListView.h"

namespace {

// The template or1 holds tb1 and or2, and or2 holds tb2, so finding tb2 in an instance proves that
// the build went down both levels.
const char* kAchieve = R"({"name":"achieve","elements":[
  {"name":"list","kind":15,"w":1000,"h":800},
  {"name":"or1","kind":1,"w":300,"h":120,"children":[{"name":"tb1","kind":2,"text":"row"},
     {"name":"or2","kind":0,"children":[{"name":"tb2","kind":2}]}]}]})";
const char* kOther = R"({"name":"other","elements":[{"name":"bt1","kind":1}]})";

// A form that builds its rows itself from a template of its own layout.
class RowsForm : public UICustomBase {
public:
    explicit RowsForm(CustomControlCreateFuncParameters&& params) {
        // Has to come before initWith, which builds the layout: an element registered by then is
        // left to its creator, and this creator makes nothing. Registered later, or1 would also
        // appear once as an ordinary control of the form.
        SingletonT<UIManager>::getInstance()->registUICustomControlCreateFunc("achieve", "or1",
                                                                              [](CustomControlCreateFuncParameters&&) {});
        initWith(std::move(params));
        auto* panel = dynamic_cast<UIFlowLayoutPanel*>(findChildByName("achieve", "list"));
        // The panel is tested in the loop condition, so a layout without the list makes no rows
        // instead of crashing.
        for (int i = 0; panel && i < 3; ++i) {
            panel->pushBack(SingletonT<UIManager>::getInstance()->createUIControlByName<UIBase>("achieve", "or1", true));
        }
    }
};

class Templates : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        loadLayouts({kAchieve, kOther});
        ui->registUICustomControlCreateFunc("achieve", "achieve", [](CustomControlCreateFuncParameters&& p) {
            auto* f = new RowsForm(std::move(p));
            f->init();
            // Gives up the reference that came with new; from here the form lives only as long as
            // something else retains it.
            f->autorelease();
        });
    }
};

TEST_F(Templates, TemplateIsSkippedByTheLayoutAndBuiltPerRow) {
    UIBase* holder = ui->popUpFormByName("achieve", false);
    auto* panel = dynamic_cast<UIFlowLayoutPanel*>(holder->findChildByName("achieve", "list"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getItems().size(), 3u);
    for (UIBase* row : panel->getItems()) {
        EXPECT_NE(dynamic_cast<UIButton*>(row), nullptr) << "an instance has the template's kind";
        EXPECT_NE(row->findChildByName("achieve", "tb2"), nullptr) << "with all its children";
    }
    // No instance of the template sits outside the panel.
    int outside = 0;
    // Counts among the form's own elements, where the layout would have put or1 had it not been
    // skipped.
    for (UIBase* e : UIManager::castHolder<UICustomBase>(holder)->getElements()) {
        if (e->getElementName() == "or1") ++outside;
    }
    EXPECT_EQ(outside, 0);
}

TEST_F(Templates, AnotherLayoutsFormMakesInstancesToo) {
    UIBase* holder = ui->popUpFormByName("other", false);
    // Asking for UIAniBox works although or1 is a button, because the type only has to be one that
    // the control can be cast to. No "achieve" form is opened in this test.
    UIBase* row = ui->createUIControlByName<UIAniBox>("achieve", "or1", true);
    ASSERT_NE(row, nullptr);
    holder->addElement(row);
    // An instance keeps the name of the layout it came from, even inside another form. Its
    // children are therefore looked up under "achieve" and not under "other".
    EXPECT_EQ(row->getFormName(), "achieve");
    EXPECT_NE(holder->findChildByName("achieve", "tb1"), nullptr);
    // A nested element is a template too.
    EXPECT_NE(ui->createUIControlByName<UIAniBox>("achieve", "or2", true), nullptr);
}

TEST_F(Templates, WithoutChildrenOnlyTheControlIsMade) {
    UIBase* row = ui->createUIControlByName("achieve", "or1", false);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->getElements().empty());
}

TEST_F(Templates, MissingElementOrWrongTypeGivesNull) {
    EXPECT_EQ(ui->createUIControlByName<UIBase>("achieve", "nope", true), nullptr);
    EXPECT_EQ(ui->createUIControlByName<UIBase>("nope", "or1", true), nullptr);
    // The element exists but is a button, so the cast to a panel fails and gives null. The next
    // line is the counterpart: a nested label asked for by its right type, with the text from its
    // layout.
    EXPECT_EQ(ui->createUIControlByName<UIFlowLayoutPanel>("achieve", "or1", true), nullptr);
    EXPECT_EQ(ui->createUIControlByName<UILabelTTF>("achieve", "tb1", true)->getString(), "row");
}

}  // namespace
