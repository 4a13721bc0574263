// Which addresses a loopback-only run may reach.
#include <gtest/gtest.h>

#include "engine/platform/HttpClient.h"

namespace {

TEST(HttpLoopback, OnlyLoopbackHostsCount) {
    struct Case {
        const char* url;
        bool loopback;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080/api", true},
        {"https://127.10.0.3/x", true},
        {"http://localhost/", true},
        {"http://[::1]:99/", true},
        {"https://dot.mordavel.example/api/Dot/", false},
        {"http://128.0.0.1/", false},
        {"http://127.0.0.1.example.com/", false},
        {"http://localhost.example/", false},
        {"http://[::2]/", false},
        {"not a url", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(eng::HttpClient::isLoopbackUrl(c.url), c.loopback) << c.url;
}

TEST(HttpLoopback, SwitchTurnsOnAndOff) {
    // The switch is static and outlives the test, so its earlier value is put back at the end.
    const bool before = eng::HttpClient::isLoopbackOnly();
    eng::HttpClient::setLoopbackOnly(true);
    EXPECT_TRUE(eng::HttpClient::isLoopbackOnly());
    eng::HttpClient::setLoopbackOnly(false);
    EXPECT_FALSE(eng::HttpClient::isLoopbackOnly());
    eng::HttpClient::setLoopbackOnly(before);
}

}  // namespace
