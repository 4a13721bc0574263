// The shell's own screens opened in the host by scripted taps: the hub's avatar opens the
// settings screen, a failed social login there shows the notice "poptips1", the settings
// screen's language button opens the language pop-up, and choosing Japanese reloads the title.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

class HostScreens : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("host_screens_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "save");
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Runs the host with desktop-bridge settings and a script; answers its exit status and
    // reads the trace into `trace`.
    int runHost(const std::string& bridgeSettings, const std::string& script) {
        std::ofstream(dir_ / "bridge.json") << bridgeSettings;
        const std::string cmd =
            std::string("'") + MORDAVEL_HOST_EXE + "' --data '" + MORDAVEL_DATA_DIR + "' --save '" +
            (dir_ / "save").string() + "' --bridge '" + (dir_ / "bridge.json").string() + "' --trace '" +
            (dir_ / "trace.txt").string() + "' --do '" + script + "' 2>'" + (dir_ / "log.txt").string() + "'";
        const int status = std::system(cmd.c_str());
        std::ifstream in(dir_ / "trace.txt");
        std::string line;
        trace.clear();
        while (std::getline(in, line)) trace.push_back(line);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    int find(const std::string& text, int from = 0) const {
        for (size_t i = static_cast<size_t>(from < 0 ? 0 : from); i < trace.size(); ++i)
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

TEST_F(HostScreens, SettingsTipAndLanguageScreensOpenByScriptedTaps) {
    const int rc = runHost("{\"loginSuccess\": false}",
                           "wait form title; +60 tap title/bt3; wait scene MainMenuScene 120;"
                           "+2 tap Mainmenu/or9; wait form xinxi 60;"
                           "+2 tap xinxi/bt10; wait form poptips1 60;"
                           "+2 tap poptips1/bt1;"
                           "+3 tap xinxi/bt14; wait form language 60;"
                           "+2 tap language/bt6; +2 tap language/bt2; wait scene CoverScene 60");
    ASSERT_EQ(rc, 0) << dump();

    const int hub = find("scene MainMenuScene");
    const int settings = find("popup open xinxi", hub);
    ASSERT_GE(settings, 0) << dump();
    const int login = find("bridge login()", settings);
    ASSERT_GE(login, 0) << dump();
    const int notice = find("popup open poptips1", login);
    ASSERT_GE(notice, 0) << dump();
    EXPECT_GE(find("popup close poptips1", notice), 0) << dump();
    const int language = find("popup open language", notice);
    ASSERT_GE(language, 0) << dump();
    // Confirming another language goes straight back to the title, without a fade.
    const int title = find("scene CoverScene", language);
    ASSERT_GE(title, 0) << dump();
    EXPECT_EQ(find("fade", language), -1) << dump();
    EXPECT_GE(find("form open title", title), 0) << dump();
}

}  // namespace
