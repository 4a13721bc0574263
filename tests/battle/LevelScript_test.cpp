// Level scripts: the operand layout of every opcode and condition kind, the file's offset
// tables, malformed data, and the runner's frame-by-frame rules.
#include <gtest/gtest.h>

#include "battle/LevelScript.h"
#include "battle/support/ScriptFixture.h"

namespace battletest {
namespace {

using zelmo::DataInputStreamEx;

// Operands of zero for a layout, lists with two items.
Item withOperands(int code, std::string_view layout) {
    Item item{code};
    int repeat = 1;
    // A leading star marks a list: the item count comes first and the rest of the layout is
    // repeated for each item. A star with two more characters gives the code, a 2 and four zeros.
    if (!layout.empty() && layout.front() == '*') {
        layout.remove_prefix(1);
        repeat = 2;
        item.push_back(2);
    }
    for (int r = 0; r < repeat; ++r)
        for (size_t i = 0; i < layout.size(); ++i) item.push_back(0);
    return item;
}

// The SetVariable after each conduct is the probe. If the runner read one operand too many or too
// few, it would start the marker at the wrong byte and variable 50 would not get its value.
// Writing op + 100 makes the value differ each time, so one left from the round before cannot
// pass.
TEST_F(ScriptTest, EveryOpcodeReadsItsOperandsSoTheMarkerAfterItRuns) {
    objects({scriptObject(0)});
    for (int op = 0; op <= 36; ++op) {
        SCOPED_TRACE(op);
        Item conduct = withOperands(op, zelmo::conductLayout(op));
        // Opcode 16 is SetVariable itself, so it gets real operands that write 3 to variable 51
        // and leave the marker's variable alone.
        if (op == 16) conduct = {16, 51, 1, 3};  // a SetVariable of its own
        load({rows({{rule({conduct, setVar(50, op + 100)})}})});
        start();
        frames(1);
        if (op == int(zelmo::ScriptConductOp::Dialog)) {
            EXPECT_TRUE(runner()->isHalted());
            EXPECT_NE(var(50), op + 100);
            frames(3);
            EXPECT_NE(var(50), op + 100);  // halted until the next stage start
        } else {
            EXPECT_EQ(var(50), op + 100);
        }
    }
}

TEST_F(ScriptTest, OnlyCompareVariableCanPassAndEveryKindReadsItsOperands) {
    objects({scriptObject(0)});
    for (int kind = 0; kind <= 11; ++kind) {
        SCOPED_TRACE(kind);
        runner()->setVariable(50, 0);
        // The first rule holds the kind under test and fails (unless it compares); the second
        // rule then runs. A comparison that holds runs the first rule instead.
        Item condition = withOperands(kind, zelmo::conditionLayout(kind));
        // The comparison asks whether variable 51 equals 0, which holds, so the first rule wins
        // and leaves 1.
        if (kind == 2) condition = compareVar(51, 2, 0);
        load({rows({{rule({setVar(50, 1)}, {condition}), rule({setVar(50, 2)})}})});
        start();
        frames(1);
        EXPECT_EQ(var(50), kind == 2 ? 1 : 2);
    }
}

TEST_F(ScriptTest, ComparisonsTakeSigned16BitValuesAndAnOutsideVariableReadsMinusOne) {
    objects({scriptObject(0)});
    runner()->setVariable(51, -3);
    // Values are read as signed 16-bit numbers, so 65533 means 65533 - 65536 = -3 and equals
    // variable 51. Variables 64 and -1 lie outside the table and read as -1, which is why they are
    // below 0 and why 64 compares equal to -1.
    struct Case {
        int variable, op, value;
        bool passes;
    } cases[] = {
        {51, 0, -4, true},  {51, 0, -3, false}, {51, 1, -3, true}, {51, 2, -3, true},  {51, 2, 65533, true},
        {51, 3, -3, true},  {51, 4, -3, false}, {51, 5, 0, true},  {51, 6, -3, false}, {64, 4, 0, true},
        {64, 2, -1, true},  {-1, 4, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.variable << " op " << c.op << " " << c.value);
        runner()->setVariable(50, 0);
        load({rows({{rule({setVar(50, 1)}, {compareVar(c.variable, c.op, c.value)})}})});
        start();
        frames(1);
        EXPECT_EQ(var(50) == 1, c.passes);
    }
}

TEST_F(ScriptTest, OffsetsFindTheLastOfThreeScriptsAndDialogGroups) {
    std::vector<tools::LevelScriptSource> scripts(3);
    for (int i = 0; i < 3; ++i) {
        // Script i gets i + 1 rows and its own number in the dialog text, so a wrong offset shows
        // up in both.
        scripts[size_t(i)].rows.assign(size_t(i) + 1, {rule({setVar(50, i)})});
        scripts[size_t(i)].dialog = {{{1, 2}, "group " + std::to_string(i)}, {{}, "second"}};
    }
    std::string error;
    ASSERT_TRUE(tools::writeLevelScriptFile(scripts, scriptFile, error)) << error;
    for (int index = 0; index < 3; ++index) {
        DataInputStreamEx in(reinterpret_cast<char*>(scriptFile.data()), static_cast<int>(scriptFile.size()));
        zelmo::Script script;
        ASSERT_TRUE(zelmo::loadLevelScript(in, index, script, "test"));
        EXPECT_EQ(script.getRowCount(), index + 1);
        EXPECT_EQ(script.getDialogText(0), "group " + std::to_string(index));
        EXPECT_EQ(script.getDialogTextCount(), 2);
        // The last row has one rule. Asking past the rows or rules, or for a negative row, gives 0
        // or null and does not fail.
        EXPECT_EQ(script.getSubScriptCount(index), 1);
        EXPECT_EQ(script.getSubScriptCount(index + 1), 0);
        EXPECT_EQ(script.getSubScriptConducts(index, 1), nullptr);
        EXPECT_EQ(script.getSubScriptPreCondition(-1, 0), 0);
    }
    DataInputStreamEx in(reinterpret_cast<char*>(scriptFile.data()), static_cast<int>(scriptFile.size()));
    zelmo::Script script;
    // Both indices lie just outside the three scripts, and the script object must be left empty.
    EXPECT_FALSE(zelmo::loadLevelScript(in, 3, script, "test"));
    EXPECT_FALSE(zelmo::loadLevelScript(in, -1, script, "test"));
    EXPECT_EQ(script.getRowCount(), 0);
}

TEST_F(ScriptTest, TruncatedOrFlippedFilesNeverReadPastTheDataAndGiveAnEmptyScript) {
    std::vector<tools::LevelScriptSource> scripts(2);
    scripts[1].rows = {{rule({setVar(50, 1), wait(3), {28, 2, 7, 8}}, {compareVar(51, 2, 0)})}};
    scripts[1].dialog = {{{4}, "hello"}};
    std::string error;
    ASSERT_TRUE(tools::writeLevelScriptFile(scripts, scriptFile, error)) << error;
    // Each length short of the whole file is tried, down to none at all. Even one missing byte has
    // to make the load fail and leave no rows behind.
    for (size_t size = 0; size < scriptFile.size(); ++size) {
        SCOPED_TRACE(size);
        std::vector<char> cut(scriptFile.begin(), scriptFile.begin() + static_cast<long>(size));
        DataInputStreamEx in(cut.data(), static_cast<int>(cut.size()));
        zelmo::Script script;
        EXPECT_FALSE(zelmo::loadLevelScript(in, 1, script, "test"));
        EXPECT_EQ(script.getRowCount(), 0);
    }
    for (size_t at = 0; at < scriptFile.size(); ++at)
        for (std::uint8_t flip : {0x80, 0xff, 0x01}) {
            std::vector<char> bad(scriptFile.begin(), scriptFile.end());
            bad[at] = static_cast<char>(bad[at] ^ flip);
            DataInputStreamEx in(bad.data(), static_cast<int>(bad.size()));
            zelmo::Script script;
            // A changed byte may still give a readable script, so success is allowed here. Only a
            // failed load has a fixed result, an empty script.
            if (!zelmo::loadLevelScript(in, 1, script, "test")) {
                EXPECT_EQ(script.getRowCount(), 0);
            }
            // Whatever loaded runs without reading past its blocks.
            runner()->loadScript(in, 1, "test");
        }
}

TEST_F(ScriptTest, AConductWhoseOperandsRunPastItsBlockEndsTheList) {
    objects({scriptObject(0)});
    tools::LevelScriptSource source = rows({{rule({setVar(50, 1), wait(0)})}});
    std::string error;
    ASSERT_TRUE(tools::writeLevelScriptFile({source}, scriptFile, error)) << error;
    // The conduct block's length covers the SetVariable and only the Wait's opcode.
    std::vector<std::uint8_t> bytes = scriptFile;
    DataInputStreamEx in(reinterpret_cast<char*>(bytes.data()), static_cast<int>(bytes.size()));
    zelmo::Script script;
    ASSERT_TRUE(zelmo::loadLevelScript(in, 0, script, "test"));
    // The block is copied before it is cut, so the script loaded above keeps its own. Dropping the
    // last two bytes removes the operand of the Wait and leaves its opcode as the final byte.
    auto block = std::make_shared<std::vector<std::uint8_t>>(*script.getSubScriptConducts(0, 0));
    block->pop_back();
    block->pop_back();
    runner()->loadScript(in, 0, "test");
    // The shortened block is put straight into the loaded script, so the file's own length checks
    // do not come into it and the runner alone has to notice the end.
    const_cast<zelmo::Script&>(runner()->getScript()).conducts[0][0] = block;
    start();
    frames(2);
    // The conduct before the cut one has still run, and the list then ends instead of waiting.
    EXPECT_EQ(var(50), 1);
    EXPECT_FALSE(runner()->isRunning());
}

TEST_F(ScriptTest, VariableRecordsAtTheCountOrMoreAreIgnored) {
    // Three variables are declared, so 0 to 2 are valid. The record for 1 sets its kind, those for
    // 3 and 200 are dropped, and 2 keeps kind 0 because no record names it.
    declare(3, {{1, 2}, {3, 2}, {200, 1}});
    EXPECT_EQ(runner()->getVariableCount(), 3);
    EXPECT_EQ(runner()->getVariableKind(1), 2);
    EXPECT_EQ(runner()->getVariableKind(2), 0);
    EXPECT_EQ(runner()->getVariable(3), -1);
}

TEST_F(ScriptTest, PreconditionOnRequestNeverRunsInTheScan) {
    objects({scriptObject(0)});
    // The last argument is the precondition: a rule with 1 is left out of the frame scan, while
    // one with 7 runs as usual.
    load({rows({{rule({setVar(50, 1)}, {}, 1), rule({setVar(51, 1)}, {}, 7)}})});
    start();
    frames(3);
    EXPECT_EQ(var(50), 0);
    EXPECT_EQ(var(51), 1);
    // Scanning by hand with true does find the rule.
    EXPECT_TRUE(runner()->scanScript(0, true));
}

TEST_F(ScriptTest, WaitRunsTheNextConductOnTheFourthFrameAndZeroOrLessGoesOnAtOnce) {
    objects({scriptObject(0)});
    for (int frames0 : {3, 0, -1}) {
        SCOPED_TRACE(frames0);
        runner()->setVariable(50, 0);
        runner()->setVariable(51, 0);
        // The condition on variable 50 keeps the rule from starting over, since its own first
        // conduct sets that variable to 1.
        load({rows({{rule({setVar(50, 1), wait(frames0), setVar(51, 1)}, {compareVar(50, 2, 0)})}})});
        start();
        frames(1);
        EXPECT_EQ(var(50), 1);
        if (frames0 <= 0) {
            EXPECT_EQ(var(51), 1);
            continue;
        }
        // With a wait of 3, frame 1 sets variable 50 and starts the wait, frames 2 to 4 pass, and
        // frame 5 runs the next conduct.
        frames(3);
        EXPECT_EQ(var(51), 0);
        frames(1);
        EXPECT_EQ(var(51), 1);
    }
}

TEST_F(ScriptTest, SuspendVariableHoldsTheListForExactlyOneFrame) {
    objects({scriptObject(0)});
    for (int mode : {0, 1, 2, 9}) {
        SCOPED_TRACE(mode);
        runner()->setVariable(51, 0);
        // Writing variable 14 is what suspends the list, whatever the mode, even the out-of-range
        // 9. The conduct after it runs one frame later.
        load({rows({{rule({{16, 14, mode, 1}, setVar(51, 1)}, {compareVar(51, 2, 0)})}})});
        start();
        frames(1);
        EXPECT_EQ(var(51), 0);
        frames(1);
        EXPECT_EQ(var(51), 1);
    }
}

TEST_F(ScriptTest, ShakeHalvesPairUpAndASecondDurationAloneShakesNothing) {
    objects({scriptObject(0)});
    // Part 0 carries the amplitude and part 1 the duration. Once both are in, the pair is used up
    // and both pending values go back to -1.
    load({rows({{rule({{22, 0, 5}, {22, 1, 20}, setVar(50, 1)}, {compareVar(50, 2, 0)})}})});
    start();
    frames(1);
    EXPECT_EQ(runner()->getPendingShakeAmplitude(), -1);
    EXPECT_EQ(runner()->getPendingShakeDuration(), -1);
    // Two durations without an amplitude leave 20 pending and no shake, and the unknown part 7 is
    // ignored. The condition expects the 1 that the first script left in variable 50.
    load({rows({{rule({{22, 1, 20}, {22, 1, 20}, {22, 7, 3}, setVar(50, 2)}, {compareVar(50, 2, 1)})}})});
    start();
    frames(1);
    EXPECT_EQ(var(50), 2);
    EXPECT_EQ(runner()->getPendingShakeDuration(), 20);
    EXPECT_EQ(runner()->getPendingShakeAmplitude(), -1);
}

TEST_F(ScriptTest, WinStopsTheLoopButTheRestOfTheListStillRuns) {
    objects({scriptObject(0)});
    // Writing 1 to variable 9 wins the level, and the conduct after it still runs in the same
    // frame.
    load({rows({{rule({setVar(9, 1), setVar(50, 1)})}})});
    start();
    frames(1);
    EXPECT_EQ(var(50), 1);
    EXPECT_FALSE(runner()->isLoopRunning());
    runner()->resumeLoop();
    EXPECT_TRUE(runner()->isLoopRunning());
}

TEST_F(ScriptTest, TwoMatchingObjectsInOneFrame) {
    objects({scriptObject(0), scriptObject(1)});
    // Both complete: both run in the same frame, in object order.
    load({rows({{rule({{16, 50, 0, 1}}, {compareVar(52, 2, 0)})}, {rule({{16, 50, 0, 10}, setVar(52, 1)})}})});
    start();
    frames(1);
    EXPECT_EQ(var(50), 11);
    // The first is suspended by a wait: the second match only shortens that wait.
    runner()->setVariable(50, 0);
    load({rows({{rule({wait(4), setVar(50, 1)}, {compareVar(50, 2, 0)})}, {rule({setVar(51, 5)}, {compareVar(50, 2, 0)})}})});
    start();
    frames(1);
    // The wait of 4 is already down to 3, because the second object's match took one off in the
    // same frame. Its own list is dropped, so variable 51 stays 0. Three more frames use up the
    // wait and the next one runs the rest.
    EXPECT_EQ(runner()->getWaitFrames(), 3);
    EXPECT_EQ(var(51), 0);
    frames(3);
    EXPECT_EQ(var(50), 0);
    frames(1);
    EXPECT_EQ(var(50), 1);
}

TEST_F(ScriptTest, KindTwoResetsAtEachStageStartAndKindOneKeepsItsValue) {
    objects({scriptObject(0)});
    load({rows({{rule({setVar(51, 4), setVar(52, 6)}, {compareVar(51, 2, 0)})}})});
    start();
    frames(1);
    EXPECT_EQ(var(51), 4);
    EXPECT_EQ(var(52), 6);
    // An empty script writes nothing, so the values after this start show only what the start
    // itself resets: 52 goes back to 0 and 51 keeps its 4.
    load({rows({})});
    start();
    EXPECT_EQ(var(51), 4);
    EXPECT_EQ(var(52), 0);
}

TEST_F(ScriptTest, ARunnerForgetsADestroyedStage) {
    objects({scriptObject(0)});
    load({rows({{rule({setVar(50, 1)})}})});
    start();
    drop();
    // Dropping the stage may leave it in the autorelease pool, so the pool is emptied to destroy
    // it before the frames run. The rule would have set variable 50 on the first of them.
    eng::AutoreleasePool::current().clear();
    frames(2);
    EXPECT_EQ(runner()->getScene(), nullptr);
    EXPECT_EQ(var(50), 0);
}

}  // namespace
}  // namespace battletest
