// The forms' shared helpers: fitting a picture into its holder, and tap work that runs only
// while its pop-up is open.
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "forms/FormSupport.h"
#include "forms/support/FormsFixture.h"

namespace {

TEST(FitInto, ScalesEachAxisToTheBoxAndLeavesEmptySizesUnscaled) {
    const struct {
        eng::Size size, box;
        float sx, sy;
    } cases[] = {
        {{50, 50}, {200, 100}, 4.f, 2.f},
        {{200, 100}, {50, 50}, 0.25f, 0.5f},
        {{50, 50}, {0, 100}, 1.f, 1.f},
        {{0, 0}, {200, 100}, 1.f, 1.f},
    };
    for (const auto& c : cases) {
        eng::Node* node = eng::Node::create();
        zelmo::forms::fitInto(node, c.size, c.box);
        EXPECT_FLOAT_EQ(node->getScaleX(), c.sx);
        EXPECT_FLOAT_EQ(node->getScaleY(), c.sy);
    }
}

class PostWhileOpen : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        loadLayouts({R"({"name":"dailybox","elements":[{"name":"bt1","kind":1}]})"});
    }
    UIBase* open() {
        UIBase* holder = ui->popUpFormByName("dailybox");
        EXPECT_NE(holder, nullptr);
        return holder->getElements().front();
    }
};

TEST_F(PostWhileOpen, RunsOnTheNextTickWhileThePopUpIsOpen) {
    UIBase* form = open();
    int runs = 0;
    zelmo::forms::postWhileOpen<UIBase>(form, [&runs](UIBase*) { ++runs; });
    EXPECT_EQ(runs, 0);
    step();
    EXPECT_EQ(runs, 1);
}

TEST_F(PostWhileOpen, DoesNothingOnceThePopUpClosedThoughItStillLives) {
    UIBase* form = open();
    int runs = 0;
    zelmo::forms::postWhileOpen<UIBase>(form, [&runs](UIBase*) { ++runs; });
    ui->removePopUpFormByName("dailybox");
    step(2);
    EXPECT_EQ(runs, 0);
}

}  // namespace
