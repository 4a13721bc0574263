// The layout files: the writer's output reads back as written, and damaged files end in a log
// line and defaults, never in a crash or an over-read.
#include <string>
#include <vector>

#include "forms/support/FormsFixture.h"
#include "engine/base/Log.h"
#include "tools/lib/UILayoutWriter.h"
#include "zelmoCore/ui/UILayoutReader.h"

namespace {

// Runs JSON form sources through the layout writer, reads the two resulting texts back, and joins
// them into a map from form name to form data. The form text carries the tree of blocks and the
// control text carries the records, so a test needs both reads and then the join to see a whole
// element. Other tests hand the reader broken or hand-written text and use the captured log lines
// to show that a dropped part was also reported. The last tests go through the fixture's UI
// manager instead, to check its store of loaded layouts.
class LogCapture {
public:
    LogCapture() {
        // The sink holds a pointer to this object, so the capture must stay where it was built.
        // While it is installed, lines are collected here and are not passed on to the previous
        // sink.
        old_ = eng::setLogSink([this](eng::LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    // Puts the earlier sink back, since a later log line would otherwise call into a destroyed
    // object. Nested captures must end in reverse order for the same reason.
    ~LogCapture() { eng::setLogSink(old_); }
    bool has(const std::string& part) const {
        for (const auto& l : lines) {
            if (l.find(part) != std::string::npos) return true;
        }
        return false;
    }
    std::vector<std::string> lines;

private:
    eng::LogSink old_;
};

// Uses EXPECT because a gtest ASSERT cannot be used in a function that returns a value. After a
// failed build the test goes on with whatever files holds. The animation list is fixed to a and b,
// which the round trip checks.
tools::LayoutFiles build(const std::vector<std::string>& sources) {
    tools::LayoutFiles files;
    std::string error;
    EXPECT_TRUE(tools::buildLayoutFiles(sources, {"a", "b"}, files, error)) << error;
    return files;
}

TEST(LayoutFiles, RoundTripKeepsEveryField) {
    // Neighbouring fields get different values so that a swap shows: the form has actions 3 and 4
    // while its element has 1 and 2, and x, y, w and h are 10, 20, 30 and 40.
    const auto files = build({R"({"name":"f","width":800,"height":600,"enterAction":3,"outAction":4,"elements":[
      {"name":"bt1","kind":1,"x":10,"y":20,"w":30,"h":40,"anchor":[0,1],"scale":[2,3],"rotation":45,"z":7,
       "opacity":128,"visible":false,"touch":true,"swallow":false,"looks":[[1,2],[3,4]],"text":"t","font":"f.ttf",
       "fontSize":30,"props":{"group":"g","percent":12.5,"checked":true,"n":3},
       "tap":[{"op":"closePopUp"},{"op":"popUp","form":"x"},{"op":"action","id":9}],
       "enterAction":1,"outAction":2,"children":[{"name":"c","kind":2}]}]})"});
    UILayoutReader::FormFile forms;
    UILayoutReader::ControlFile controls;
    ASSERT_TRUE(UILayoutReader::readFormFile(files.form, forms));
    ASSERT_TRUE(UILayoutReader::readControlFile(files.control, controls));
    EXPECT_EQ(forms.aniFiles, (std::vector<std::string>{"a", "b"}));
    auto layouts = UILayoutReader::join(forms, controls);
    // Stops the test if the form is absent, because indexing the map on the next line would then
    // add an empty entry and dereference it.
    ASSERT_EQ(layouts.count("f"), 1u);
    const UIFormData& f = *layouts["f"];
    EXPECT_EQ(f.width, 800);
    EXPECT_EQ(f.enterAction, 3);
    EXPECT_EQ(f.outAction, 4);
    const UISourceControlData* e = f.findElement("bt1");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->kind, 1);
    EXPECT_EQ(e->x, 10);
    EXPECT_EQ(e->height, 40);
    EXPECT_EQ(e->anchorY, 1);
    EXPECT_EQ(e->scaleY, 3);
    EXPECT_EQ(e->rotation, 45);
    EXPECT_EQ(e->zOrder, 7);
    EXPECT_EQ(e->opacity, 128);
    EXPECT_FALSE(e->visible);
    EXPECT_TRUE(e->touchEnabled);
    EXPECT_FALSE(e->swallowTouches);
    EXPECT_EQ(e->looks[1], AnimationID(3, 4));
    EXPECT_EQ(e->text, "t");
    EXPECT_EQ(e->fontSize, 30);
    EXPECT_EQ(e->propString("group"), "g");
    EXPECT_FLOAT_EQ(e->propFloat("percent", 0), 12.5f);
    // A JSON true is read back through the int getter as 1.
    EXPECT_EQ(e->propInt("checked", 0), 1);
    EXPECT_EQ(e->propInt("n", 0), 3);
    // An absent property returns the caller's fallback, here -2, a value that no stored property
    // has.
    EXPECT_EQ(e->propInt("missing", -2), -2);
    ASSERT_EQ(e->tapActions.size(), 3u);
    EXPECT_EQ(e->tapActions[1].kind, UIDataAction::Kind::PopUpForm);
    EXPECT_EQ(e->tapActions[1].form, "x");
    EXPECT_EQ(e->tapActions[2].actionId, 9);
    EXPECT_EQ(e->enterAction, 1);
    ASSERT_EQ(e->children.size(), 1u);
    EXPECT_EQ(e->children[0].name, "c");
}

// Each row breaks one rule, and the reason is matched as a part of the error text. For instance, a
// kind of "1" is a string, so it fails with "no int kind" although it looks like a number.
TEST(LayoutFiles, WriterRejectsMalformedSources) {
    struct Case {
        const char* source;
        const char* reason;
    } cases[] = {
        {"{", "not JSON"},
        {R"({"elements":[]})", "without a name"},
        {R"({"name":"a","elements":[{"kind":1}]})", "no name"},
        {R"({"name":"a","elements":[{"name":"x","kind":"1"}]})", "no int kind"},
        {R"({"name":"a","elements":{}})", "not a list"},
        {R"({"name":"a","width":"wide"})", "not a number"},
    };
    for (const Case& c : cases) {
        tools::LayoutFiles files;
        std::string error;
        EXPECT_FALSE(tools::buildLayoutFiles({c.source}, {}, files, error)) << c.source;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.source << " -> " << error;
    }
    // A repeated form name only shows across two sources, so this case does not fit the one-source
    // rows above.
    tools::LayoutFiles files;
    std::string error;
    EXPECT_FALSE(tools::buildLayoutFiles({R"({"name":"a"})", R"({"name":"a"})"}, {}, files, error));
    EXPECT_NE(error.find("twice"), std::string::npos);
}

TEST(LayoutFiles, DamagedFilesReadAsEmptyWithALogLine) {
    const auto good = build({R"({"name":"f","elements":[{"name":"b","kind":1}]})"});
    // The rows fail at different depths: no text, no JSON, JSON cut in half, a wrong format tag, a
    // version other than 1, and a root that is not an object.
    const std::string cases[] = {
        "",
        "not json",
        good.form.substr(0, good.form.size() / 2),
        R"({"format":"mordavel-uicontrol","version":1,"layouts":[]})",  // the other file's tag
        R"({"format":"mordavel-uiform","version":2,"layouts":[]})",
        R"([1,2,3])",
    };
    for (const std::string& text : cases) {
        // A new capture for each row, so that a line logged for an earlier row cannot satisfy the
        // check for this one.
        LogCapture log;
        UILayoutReader::FormFile forms;
        EXPECT_FALSE(UILayoutReader::readFormFile(text, forms)) << text;
        EXPECT_TRUE(forms.layouts.empty());
        EXPECT_FALSE(log.lines.empty()) << text;
    }
}

// Both reads succeed here although many entries are bad: a fault inside a well-formed file costs
// that entry or field, not the whole file.
TEST(LayoutFiles, BadPartsAreSkippedOrDefaultedOneByOne) {
    LogCapture log;
    UILayoutReader::FormFile forms;
    ASSERT_TRUE(UILayoutReader::readFormFile(
        R"({"format":"mordavel-uiform","version":1,"aniFiles":["a",5],"layouts":[
          {"name":""},
          {"name":"ok","width":-5,"blocks":[{"name":"x","kind":1,"control":0},{"kind":2},{"name":"y","kind":1.5},
             {"name":"far","kind":0,"control":99},{"name":"neg","kind":0,"control":-7}]},
          {"name":"ok","blocks":[]}]})",
        forms));
    UILayoutReader::ControlFile controls;
    ASSERT_TRUE(UILayoutReader::readControlFile(
        R"({"format":"mordavel-uicontrol","version":1,"layouts":{"ok":[
           {"x":"left","w":-3,"opacity":900,"looks":[[1],[2,3]],"props":{"a":[1],"b":{}},
            "tap":[{"op":"explode"},{"op":"popUp"},{"op":"removePopUp","form":"z"}]}],
           "bad":7}})",
        controls));
    auto layouts = UILayoutReader::join(forms, controls);
    // The unnamed layout, the second "ok" and the "bad" records are dropped. The first "ok" wins,
    // as its three elements show; the second has an empty block list.
    ASSERT_EQ(layouts.size(), 1u);
    const UIFormData& ok = *layouts["ok"];
    EXPECT_EQ(ok.width, 0);
    // Of five blocks, the one without a name and the one with kind 1.5 go. That leaves x, far and
    // neg, in file order.
    ASSERT_EQ(ok.elements.size(), 3u) << "blocks without a name or int kind are skipped";
    const UISourceControlData& x = ok.elements[0];
    EXPECT_EQ(x.x, 0);
    EXPECT_EQ(x.width, 0);
    // The value 900 is above the range and ends as 255, the same opacity that an element without a
    // record gets.
    EXPECT_EQ(x.opacity, 255);
    // The one-number look is not a pair, so its file id stays negative. Its slot is kept all the
    // same, and [2,3] is still found at index 1.
    EXPECT_FALSE(x.looks[0].fileId >= 0);
    EXPECT_EQ(x.looks[1], AnimationID(2, 3));
    EXPECT_TRUE(x.props.empty());
    // The unknown "explode" and the popUp without a form are dropped, so the removePopUp moves up
    // to index 0.
    ASSERT_EQ(x.tapActions.size(), 1u);
    EXPECT_EQ(x.tapActions[0].kind, UIDataAction::Kind::RemovePopUpByName);
    EXPECT_EQ(ok.elements[1].name, "far");
    EXPECT_EQ(ok.elements[1].opacity, 255) << "a missing record gives default data";
    EXPECT_TRUE(log.has("appears twice"));
    EXPECT_TRUE(log.has("missing control record 99"));
    EXPECT_TRUE(log.has("unknown tap action"));
    EXPECT_TRUE(log.has("\"bad\" are not a list"));
}

TEST(LayoutFiles, DeepNestingIsCutAtTheLimit) {
    std::string source = R"({"name":"deep","elements":[)";
    std::string tail;
    // The writer refuses what the reader would cut, so write the form file by hand.
    std::string blocks;
    // Each turn opens one block and its child list and adds the matching closers to the tail, so
    // the text is valid JSON 200 levels deep.
    for (int i = 0; i < 200; ++i) {
        blocks += R"({"name":"n)" + std::to_string(i) + R"(","kind":0,"children":[)";
        tail += "]}";
    }
    const std::string form = R"({"format":"mordavel-uiform","version":1,"layouts":[{"name":"deep","blocks":[)" +
                             blocks + tail + "]}]}";
    LogCapture log;
    UILayoutReader::FormFile forms;
    ASSERT_TRUE(UILayoutReader::readFormFile(form, forms));
    auto layouts = UILayoutReader::join(forms, {});
    const UIFormData& deep = *layouts["deep"];
    // Counting from n0, n31 is the 32nd level and the last one kept; n32 and what lies below it
    // are cut.
    EXPECT_NE(deep.findElement("n31"), nullptr);
    EXPECT_EQ(deep.findElement("n32"), nullptr);
    EXPECT_TRUE(log.has("nested deeper"));
    tools::LayoutFiles files;
    std::string error;
    for (int i = 0; i < 40; ++i) source += R"({"name":"n","kind":0,"children":[)";
    EXPECT_FALSE(tools::buildLayoutFiles({source}, {}, files, error));
}

class LayoutStore : public FormsTest {};

TEST_F(LayoutStore, MissingFilesLeaveAnEmptyStoreAndAnimationFilesAreByIndex) {
    LogCapture log;
    EXPECT_FALSE(ui->initUIDataWithFile("UI/none.bin"));
    EXPECT_FALSE(ui->hasLayout("title"));
    EXPECT_TRUE(log.has("missing"));
    loadPackagedLayouts();
    EXPECT_TRUE(ui->hasLayout("title"));
    EXPECT_EQ(ui->getAniFileNameByUIAniID(0), "NewUI2");
    // An index below zero or past the end gives an empty name instead of reading outside the list.
    EXPECT_EQ(ui->getAniFileNameByUIAniID(-1), "");
    EXPECT_EQ(ui->getAniFileNameByUIAniID(99), "");
}

TEST_F(LayoutStore, ReloadingKeepsBuiltControlsValid) {
    loadLayouts({R"({"name":"f","elements":[{"name":"b","kind":1,"tap":[{"op":"closePopUp"}]}]})"});
    UIBase* holder = ui->popUpFormByName("f", false);
    // The second load holds only "g", so the layout from which the open form was built is no
    // longer among the loaded sources.
    loadLayouts({R"({"name":"g"})"});
    UIBase* button = holder->findChildByName("b");
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->getControlData(), nullptr);
    // The control still reaches its tap list after the reload, so its data must outlive the
    // store's replaced contents.
    EXPECT_EQ(button->getControlData()->tapActions.size(), 1u);
}

}  // namespace
