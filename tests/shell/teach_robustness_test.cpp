// Tutorials of random steps and cells (wrong types, negative numbers, odd rectangles, actions
// that name nothing) under random touches and frames: no crash, no step left in a state the
// runner does not know, and the overlay always leaves once the tutorial is over.
#include <random>
#include <string>
#include <vector>

#include "teach_fixture.h"

namespace {

using namespace teachtest;

// The cell's type is drawn without regard to the parameter it will fill, which is how wrong types
// arise. All randomness comes from the caller's generator.
std::string randomCell(std::mt19937& rng) {
    // The remainder is taken unsigned, before the cast, so the result stays within 0 to n - 1; n
    // must be positive.
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    auto number = [&] {
        const int values[] = {-100000, -61, -1, 0, 1, 2, 30, 61, 62, 70, 255, 256, 1080, 1920, 100000};
        // The 15 must match the number of values above.
        return values[pick(15)];
    };
    auto n = [&] { return std::to_string(number()); };
    switch (pick(10)) {
        case 0:
            return "null";
        case 1:
            return "{\"int\":" + n() + "}";
        case 2:
            return "{\"float\":" + n() + ".5}";
        case 3:
            return pick(2) ? "{\"string\":\"guide/hole.png\"}" : "{\"string\":\"<b>a</b> text\"}";
        case 4:
            return "{\"rect\":[" + n() + "," + n() + "," + n() + "," + n() + "]}";
        case 5:
            return "{\"vec2\":[" + n() + "," + n() + "]}";
        case 6:
            return "{\"list\":" + std::to_string(pick(3) - 1) + "}";
        case 7:
            // Gives -2 to 7, while the fixture holds records only for 0, 1 and 2.
            return "{\"action\":" + std::to_string(pick(10) - 2) + "}";
        case 8:
            return "{\"ani\":[" + std::to_string(pick(3) - 1) + "," + std::to_string(pick(70) - 5) + "]}";
        default:
            // A rectangle over the whole design area gives random touches something to hit.
            return "{\"rect\":[0,0,1080,1920]}";
    }
}

class Robustness : public TeachStepTest {};

TEST_F(Robustness, RandomStepsAndTouchesNeverCrashOrStrandTheOverlay) {
    const int kinds[] = {0, 1, 2, 3, 4, 8};
    for (unsigned seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        open(seed % 3 == 0 ? kTall : kStandard);
        Tutorial tutorial;
        const int steps = 1 + static_cast<int>(rng() % 5);
        for (int s = 0; s < steps; ++s) {
            Step st(kinds[rng() % 6]);
            // Fills parameters 0 to 33 of every step, whatever its kind.
            for (int c = 0; c < 34; ++c) st.cell(c, randomCell(rng));
            tutorial.push_back(st);
        }
        // The fixture's run() is not used, as it asserts that the tutorial is still going after
        // the start, which random steps need not allow.
        load({tutorial});
        tm->runTeachByIndex(0);
        UIWeakRef weak;
        if (tm->getTeachLayer()) weak = tm->getTeachLayer()->getWeakRef();
        // Tracks which fingers are down, so that each gets a proper sequence: no second down, and
        // no move or up without one.
        bool held[3] = {false, false, false};
        for (int frame = 0; frame < 400; ++frame) {
            const int id = static_cast<int>(rng() % 3);
            // Covers x from -60 to 1139 and y from -60 to 2339, a little past the edges of even
            // the tall screen.
            const float x = static_cast<float>(rng() % 1200) - 60, y = static_cast<float>(rng() % 2400) - 60;
            switch (rng() % 4) {
                case 0:
                    if (!held[id]) {
                        down(x, y, id);
                        held[id] = true;
                    }
                    break;
                case 1:
                    if (held[id]) move(x, y, id);
                    break;
                case 2:
                    if (held[id]) {
                        up(x, y, id);
                        held[id] = false;
                    }
                    break;
                default:
                    break;
            }
            step();
            // The index is held to the tutorial's range only while it runs; the steps may well
            // finish before frame 400.
            if (tm->isTeaching()) {
                ASSERT_GE(tm->getCurStepIndex(), 0);
                ASSERT_LT(tm->getCurStepIndex(), steps);
            }
        }
        for (int id = 0; id < 3; ++id)
            if (held[id]) up(0, 0, id);
        // Called whether or not the tutorial is already over, since a random step may wait for a
        // touch that never comes.
        tm->setTeachEnd();
        step(2);
        EXPECT_FALSE(weak) << "the overlay leaves with the tutorial";
    }
}

}  // namespace
