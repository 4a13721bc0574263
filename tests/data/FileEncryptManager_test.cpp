/*
 * Checks the hook that lets an enciphered twin, named like the plain file plus ".meta", take its
 * place when resources are read. Each test writes plain files and twins into temporary packaged
 * and writable folders, switches the hook on with active() and reads through the shared FileUtils.
 * Twins count only in the packaged folder, and the binary stream reader keeps to plain files.
 */
#include "data/FileEncryptManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/DataInputStreamEx.h"
#include "data/FileUtilsExtendAndroid.h"
#include "data/MetaTwinFile.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "app/GameProcess.h"
#include "zelmoCore/InputStream.h"
#include "zelmoCore/SingletonT.h"

namespace {

namespace fs = std::filesystem;

class ResourceHook : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs at the same time apart, and clearing the folder first
        // removes what an earlier process with the same id may have left.
        root = fs::temp_directory_path() / ("resource_hook_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "packaged");
        fs::create_directories(root / "writable");
        zelmo::startGameProcess({});
        auto* files = eng::FileUtils::getInstance();
        files->setSearchPaths({(root / "packaged").string(), (root / "writable").string()});
        files->setWritablePath((root / "writable").string() + "/");
        // Keeps only warnings and worse, so that ordinary log output does not disturb the line
        // count in the damaged twin test.
        oldSink = eng::setLogSink([this](eng::LogLevel level, std::string_view line) {
            if (level >= eng::LogLevel::Warn) lines.emplace_back(line);
        });
    }
    void TearDown() override {
        // The sink writes into this fixture, so it has to be replaced before the fixture is
        // destroyed.
        eng::setLogSink(oldSink);
        zelmo::shutDownGameProcess();
        fs::remove_all(root);
    }

    void plain(const std::string& rel, const std::string& text, const char* folder = "packaged") {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a test reads it.
        std::ofstream(root / folder / rel, std::ios::binary) << text;
    }
    void twin(const std::string& rel, const std::string& text, const char* folder = "packaged") {
        const auto bytes = MetaTwinFile::encipher(reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                                                  MetaTwinFile::keyFromSetting());
        std::ofstream(root / folder / (rel + ".meta"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static std::string data(const std::string& rel) {
        const eng::Data d = eng::FileUtils::getInstance()->getDataFromFile(rel);
        // Copies by length, so zero bytes inside the data are kept, and copies before d is
        // destroyed.
        return std::string(d.asStringView());
    }
    static std::string text(const std::string& rel) { return eng::FileUtils::getInstance()->getStringFromFile(rel); }

    fs::path root;
    std::vector<std::string> lines;
    eng::LogSink oldSink;
};

TEST_F(ResourceHook, TwinWinsOnlyOnceActive) {
    plain("both.txt", "plain both");
    twin("both.txt", "twin both");
    plain("only.txt", "plain only");

    // Read before active(), this shows that a twin lying next to the file has no effect by itself.
    EXPECT_EQ(text("both.txt"), "plain both");
    FileEncryptManager::getInstance()->active();
    EXPECT_TRUE(FileEncryptManager::getInstance()->isActive());
    EXPECT_NE(dynamic_cast<FileUtilsExtendAndroid*>(eng::FileUtils::getInstance()), nullptr);

    // The search paths were set before active() and are not set again, so they must still hold
    // once the hook is on.
    EXPECT_EQ(text("both.txt"), "twin both");
    EXPECT_EQ(data("both.txt"), "twin both");
    EXPECT_EQ(text("only.txt"), "plain only");
    EXPECT_EQ(data("only.txt"), "plain only");
    EXPECT_EQ(text("missing.txt"), "");

    // A twin without its plain file is enough.
    twin("alone.bin", std::string("a\0b", 3));
    // Drops remembered lookups, so that a file added after the first reads is searched for again.
    eng::FileUtils::getInstance()->purgeCachedEntries();
    EXPECT_EQ(data("alone.bin"), std::string("a\0b", 3));

    // The framework reader goes through the hooked data read.
    InputStream in = InputStream::fromFile("both.txt");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(in.data()), in.size()), "twin both");
}

TEST_F(ResourceHook, SecondActiveChangesNothing) {
    FileEncryptManager::getInstance()->active();
    eng::FileUtils* first = eng::FileUtils::getInstance();
    FileEncryptManager::getInstance()->active();
    EXPECT_EQ(eng::FileUtils::getInstance(), first);
}

TEST_F(ResourceHook, TwinsInTheWritableFolderAreIgnored) {
    plain("save.txt", "packaged plain");
    twin("save.txt", "planted twin", "writable");
    plain("both.txt", "packaged plain");
    twin("both.txt", "packaged twin");
    twin("both.txt", "planted twin", "writable");
    // Even searched first, the writable folder holds no twins.
    eng::FileUtils::getInstance()->setSearchPaths({(root / "writable").string(), (root / "packaged").string()});
    FileEncryptManager::getInstance()->active();
    EXPECT_EQ(text("save.txt"), "packaged plain");
    EXPECT_EQ(data("save.txt"), "packaged plain");
    EXPECT_EQ(text("both.txt"), "packaged twin");
    EXPECT_EQ(data((root / "packaged" / "both.txt").string()), "packaged twin");
    // The writable folder has only the twin of this file and no plain one, so even a full path to
    // it yields nothing.
    EXPECT_EQ(data((root / "writable" / "save.txt").string()), "");
}

TEST_F(ResourceHook, StreamReaderReadsPlainEvenWithATwin) {
    // The plain file holds 7 and the twin 9, so the number read tells which of them was opened.
    const char bytes[] = {0x00, 0x00, 0x00, 0x07};
    std::ofstream(root / "packaged" / "map.bin", std::ios::binary).write(bytes, sizeof bytes);
    twin("map.bin", std::string("\x00\x00\x00\x09", 4));
    FileEncryptManager::getInstance()->active();
    zelmo::DataInputStreamEx in("map.bin");
    EXPECT_EQ(in.readInt(), 7);
}

// A twin that cannot be deciphered still hides the plain file: the result is empty, not the plain
// text, and one warning names the twin.
TEST_F(ResourceHook, DamagedTwinReadsEmptyWithALogLine) {
    plain("bad.txt", "plain");
    std::ofstream(root / "packaged" / "bad.txt.meta", std::ios::binary) << "ZMT1 not really a twin";
    FileEncryptManager::getInstance()->active();
    // Drops warnings from the setup, so that the one line expected below comes from the read.
    lines.clear();
    EXPECT_EQ(text("bad.txt"), "");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("bad.txt.meta"), std::string::npos);
}

}  // namespace
