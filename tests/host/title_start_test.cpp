// The host played through the title screen: after the loader, the title preloads its list,
// and a scripted tap on its start button reaches the hub scene; a tap while it still loads
// does not.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

class HostTitle : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("host_title_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "save");
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Runs the host with a script and answers its exit status; the trace goes to `trace`.
    int runHost(const std::string& script, const std::string& extra = "") {
        const std::string cmd = std::string("'") + MORDAVEL_HOST_EXE + "' --data '" + MORDAVEL_DATA_DIR +
                                "' --save '" + (dir_ / "save").string() + "' --trace '" +
                                (dir_ / "trace.txt").string() + "' --do '" + script + "' " + extra + " 2>'" +
                                (dir_ / "log.txt").string() + "'";
        const int status = std::system(cmd.c_str());
        std::ifstream in(dir_ / "trace.txt");
        std::string line;
        trace.clear();
        while (std::getline(in, line)) trace.push_back(line);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Index of the first trace line at or after `from` that holds `text`, or -1.
    int find(const std::string& text, int from = 0) const {
        for (size_t i = static_cast<size_t>(from); i < trace.size(); ++i)
            if (trace[i].find(text) != std::string::npos) return static_cast<int>(i);
        return -1;
    }
    std::string dump() const {
        std::ostringstream out;
        for (const auto& l : trace) out << l << "\n";
        return out.str();
    }

    std::vector<std::string> trace;

private:
    std::filesystem::path dir_;
};

TEST_F(HostTitle, ScriptedTapOnStartReachesTheHub) {
    const int rc =
        runHost("wait scene CoverScene; wait form title; +60 tap title/bt3; wait scene MainMenuScene 120");
    ASSERT_EQ(rc, 0) << dump();
    const int title = find("form open title");
    ASSERT_GE(title, 0) << dump();
    const int tap = find("tap title/bt3", title);
    ASSERT_GT(tap, title) << dump();
    const int hub = find("scene MainMenuScene", tap);
    ASSERT_GT(hub, tap) << dump();
    EXPECT_GT(find("form open Mainmenu", hub), hub) << dump();
    EXPECT_GT(find("form close title", tap), tap) << dump();
}

TEST_F(HostTitle, TapWhileTheListStillLoadsStaysOnTheTitle) {
    // The packaged list takes several frames; the button is held until it is done.
    const int rc = runHost("wait form title; +1 tap title/bt3", "--frames 90");
    ASSERT_EQ(rc, 0) << dump();
    ASSERT_GE(find("tap title/bt3"), 0) << dump();
    EXPECT_EQ(find("scene MainMenuScene"), -1) << dump();
}

}  // namespace
