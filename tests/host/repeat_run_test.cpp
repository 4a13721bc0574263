// The same script on the same save gives the same trace, byte for byte: what a frame walks
// (forms, pop-ups, handlers) goes in a defined order, never in the order of memory addresses.
#include <cstdlib>
#include <string>

#include "support/HostFixture.h"

namespace {

using HostRepeat = HostTest;

TEST_F(HostRepeat, TheSameScriptTwiceGivesTheSameTrace) {
    // Through the title to the hub, its settings screen with a failed login notice, the
    // language pop-up and back to the title: scenes, fades, forms, pop-ups and bridge calls.
    const std::string script =
        HOST_TO_HUB
        "+2 tap Mainmenu/or9; wait form xinxi 60;"
        "+2 tap xinxi/bt10; wait form poptips1 60;"
        "+2 tap poptips1/bt1; +2 key back; +3 background; +3 foreground;"
        "+3 tap xinxi/bt14; wait form language 60;"
        "+2 tap language/bt6; +2 tap language/bt2; wait scene CoverScene 60; +30 wait";
    const std::string bridge = "{\"loginSuccess\": false}";
    quietSave();
    ASSERT_EQ(runHost(script, "", bridge), 0) << dump();
    const std::string first = traceText;
    ASSERT_GT(trace.size(), 40u) << dump();
    // The second run lays its heap out apart (under the address sanitizer freed blocks are
    // reused at once), so anything that walks in address order shows here.
    freshSave();
    quietSave();
    const char* asan = std::getenv("ASAN_OPTIONS");
    environment = std::string("ASAN_OPTIONS='") + (asan && *asan ? std::string(asan) + ":" : "") +
                  "quarantine_size_mb=0:thread_local_quarantine_size_kb=0'";
    ASSERT_EQ(runHost(script, "", bridge), 0) << dump();
    EXPECT_EQ(traceText, first);
}

}  // namespace
