#pragma once
// Runs the desktop host on the packaged sample content with a script, in a folder of the
// test's own, and reads back the trace it wrote.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

// The start of most runs: the title's start button, then the hub.
#define HOST_TO_HUB "wait form title; +60 tap title/bt3; wait scene MainMenuScene 120;"

class HostTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("host_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "save");
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Runs the host with `script` (and desktop-bridge settings when given); answers its exit
    // status and reads the trace into `trace`.
    int runHost(const std::string& script, const std::string& extra = "",
                const std::string& bridgeSettings = "") {
        std::string cmd = environment + " '" + MORDAVEL_HOST_EXE + "' --data '" + MORDAVEL_DATA_DIR +
                          "' --save '" + (dir_ / "save").string() + "' --trace '" +
                          (dir_ / "trace.txt").string() + "'";
        if (!bridgeSettings.empty()) {
            std::ofstream(dir_ / "bridge.json") << bridgeSettings;
            cmd += " --bridge '" + (dir_ / "bridge.json").string() + "'";
        }
        cmd += " --do '" + script + "' " + extra + " 2>'" + (dir_ / "log.txt").string() + "'";
        const int status = std::system(cmd.c_str());
        std::ifstream in(dir_ / "trace.txt", std::ios::binary);
        traceText.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        std::istringstream lines(traceText);
        std::string line;
        trace.clear();
        while (std::getline(lines, line)) trace.push_back(line);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The next run starts from an empty save folder, as on a first launch.
    void freshSave() {
        std::filesystem::remove_all(dir_ / "save");
        std::filesystem::create_directories(dir_ / "save");
    }

    // Index of the first trace line at or after `from` that holds `text`, or -1.
    int find(const std::string& text, int from = 0) const {
        for (size_t i = static_cast<size_t>(from < 0 ? 0 : from); i < trace.size(); ++i)
            if (trace[i].find(text) != std::string::npos) return static_cast<int>(i);
        return -1;
    }
    // The trace's "miss" lines: lookups of content the data lacks, one line a name.
    std::string missedLookups() const {
        std::string out;
        for (const auto& l : trace)
            if (l.find("] miss ") != std::string::npos) out += l + "\n";
        return out;
    }
    std::string dump() const {
        std::ostringstream out;
        for (const auto& l : trace) out << l << "\n";
        return out.str();
    }

    // Runs one statement on the save's store (to seed it between runs) and answers the first
    // column of its first row, "<none>" without one.
    std::string sql(const std::string& query) {
        sqlite3* db = nullptr;
        std::string out = "<none>";
        if (sqlite3_open((saveDir() / "UserDefault.sqlite").string().c_str(), &db) != SQLITE_OK)
            return "cannot open";
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, query.c_str(), -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(st, 0);
            out = text ? reinterpret_cast<const char*>(text) : "";
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        return out;
    }
    // The saved value of `key` as text.
    std::string saved(const std::string& key) {
        return sql("SELECT value FROM kv WHERE key = '" + key + "'");
    }
    void seed(const std::string& key, const std::string& value) {
        sql("INSERT OR REPLACE INTO kv(key, value) VALUES('" + key + "', " + value + ")");
    }

    // A save made by one start, seeded so that the hub opens no tutorial and none of the day's
    // pop-ups (seven-day gift, sign-in calendar): a first start would run the first tutorial.
    void quietSave() {
        ASSERT_EQ(runHost("wait form title"), 0) << dump();
        seed("isSkipTeach", "1");
        seed("sevenDaySign", "1");
        seed("hassignintoday", "1");
        ASSERT_EQ(saved("isSkipTeach"), "1");
    }

    std::vector<std::string> trace;
    std::string traceText;    // the trace file as written
    std::string environment;  // "NAME=value ..." set for the host's runs

    // The save folder the host is given, and what the last run logged.
    std::filesystem::path saveDir() const { return dir_ / "save"; }
    std::string log() const {
        std::ifstream in(dir_ / "log.txt");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    std::filesystem::path dir_;
};
