// The battle form counts the frames it has been on screen; the return from the background
// reads that count to leave young battles alone.
#include <gtest/gtest.h>

#include "forms/battle/FormGame.h"
#include "support/FormsFixture.h"

namespace {

using BattleForm = FormsTest;

TEST_F(BattleForm, CountsOneFramePerUpdateWhileOnScreen) {
    loadPackagedLayouts();
    ui->runWithFormByName("battle", 0);
    auto* form = ui->getFormByName<zelmo::FormGame>("battle", 0);
    ASSERT_NE(form, nullptr);
    const int start = form->frameCount;
    step(61);
    EXPECT_EQ(form->frameCount - start, 61);
}

}  // namespace
