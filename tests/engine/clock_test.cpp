/*
 * Checks the clock, which follows system time until a test pins it, and the application object
 * with its language and URL handling. The pinned time and zone offset, the locale and the list of
 * opened URLs are static, so the tests set or clear them before use. The application tests also
 * rely on a single object at a time, registered for as long as it lives.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "support/SvcTestUtil.h"

namespace {

using eng::Clock;

TEST(Clock, FollowsTheSystemClockUntilPinned) {
    Clock::reset();
    const auto sys = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    // The two clocks are read one after the other, so a second may tick over between them; the
    // tolerance absorbs that.
    EXPECT_NEAR(static_cast<double>(Clock::now()), static_cast<double>(sys), 2.0);
    EXPECT_FALSE(Clock::isPinned());
}

TEST(Clock, PinnedTimeAndZoneGiveAReproducibleCalendar) {
    // 2024-02-29 23:59:30 UTC, a Thursday.
    Clock::setNow(1709251170);
    Clock::setUtcOffset(0);
    // The fields follow std::tm: months count from 0, so 1 is February, and weekdays count from
    // Sunday as 0, so 4 is Thursday.
    std::tm t = Clock::localTime();
    EXPECT_EQ(t.tm_year + 1900, 2024);
    EXPECT_EQ(t.tm_mon, 1);
    EXPECT_EQ(t.tm_mday, 29);
    EXPECT_EQ(t.tm_wday, 4);
    EXPECT_EQ(t.tm_hour, 23);

    Clock::advance(30);  // midnight
    t = Clock::localTime();
    EXPECT_EQ(t.tm_mon, 2);
    EXPECT_EQ(t.tm_mday, 1);
    // Days of the year count from 0: 31 in January and 29 in February come before March 1st, which
    // gives 60.
    EXPECT_EQ(t.tm_yday, 60);
    EXPECT_EQ(Clock::nowMillis(), 1709251200LL * 1000);

    // Eight hours east the same instant is already the morning of March 1st.
    Clock::setNow(1709251170);
    // The offset is in seconds. 23:59:30 plus eight hours is 07:59:30 on the next day, though the
    // instant itself was set back to before midnight.
    Clock::setUtcOffset(8 * 3600);
    t = Clock::localTime();
    EXPECT_EQ(t.tm_mday, 1);
    EXPECT_EQ(t.tm_hour, 7);
    // Times past 2038 are fine.
    t = Clock::localTime(int64_t(1) << 32);
    // 2 to the power 32 seconds falls in February 2106. The 1 is widened before the shift, since
    // shifting a 32-bit int by 32 is undefined.
    EXPECT_EQ(t.tm_year + 1900, 2106);
    Clock::reset();
}

class SampleApp : public eng::Application {
public:
    bool applicationDidFinishLaunching() override {
        ++launched;
        return true;
    }
    void applicationDidEnterBackground() override { ++background; }
    void applicationWillEnterForeground() override { ++foreground; }
    int launched = 0, background = 0, foreground = 0;
};

TEST(Application, OneObjectWithHooksLanguageAndRecordedURLs) {
    // This holds only while no other application object is alive in the process; the inner scope
    // then ends the one made here, so that the last check can see the pointer return to null.
    EXPECT_EQ(eng::Application::getInstance(), nullptr);
    {
        SampleApp app;
        EXPECT_EQ(eng::Application::getInstance(), &app);
        EXPECT_TRUE(eng::Application::getInstance()->applicationDidFinishLaunching());
        app.applicationDidEnterBackground();
        app.applicationWillEnterForeground();
        EXPECT_EQ(app.launched + app.background + app.foreground, 3);

        // Type and code fall back separately. "xx" is a well-formed but unknown language, so the
        // code is kept while the type becomes English; "1234" has no letters to use, so both do.
        // Traditional Chinese is told from the region or the script, while its code stays "zh".
        const struct {
            const char* locale;
            eng::LanguageType type;
            const char* code;
        } cases[] = {
            {"en_US.UTF-8", eng::LanguageType::ENGLISH, "en"},
            {"zh_CN.UTF-8", eng::LanguageType::CHINESE, "zh"},
            {"zh_TW.UTF-8", eng::LanguageType::CHINESE_TRADITIONAL, "zh"},
            {"zh-Hant-HK", eng::LanguageType::CHINESE_TRADITIONAL, "zh"},
            {"ja_JP", eng::LanguageType::JAPANESE, "ja"},
            {"pt-BR", eng::LanguageType::PORTUGUESE, "pt"},
            {"xx", eng::LanguageType::ENGLISH, "xx"},
            {"1234", eng::LanguageType::ENGLISH, "en"},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.locale);
            eng::Application::setSystemLocale(c.locale);
            EXPECT_EQ(app.getCurrentLanguage(), c.type);
            EXPECT_EQ(app.getCurrentLanguageCode(), c.code);
        }
        eng::Application::setSystemLocale("");

        eng::Application::clearOpenedURLs();
        EXPECT_TRUE(app.openURL("https://play.example/store?id=1"));
        ASSERT_EQ(eng::Application::getOpenedURLs().size(), 1u);
        EXPECT_EQ(eng::Application::getOpenedURLs()[0], "https://play.example/store?id=1");
    }
    EXPECT_EQ(eng::Application::getInstance(), nullptr);
}

}  // namespace
