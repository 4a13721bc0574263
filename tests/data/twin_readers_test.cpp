// Framework and engine readers take a packaged file that ships only as its enciphered twin:
// they read through the hooked reads, never through an existence test of the plain path.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/FileEncryptManager.h"
#include "data/MetaTwinFile.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/SpriteFrameCache.h"
#include "app/GameProcess.h"
#include "zelmoCore/JsonData.h"
#include "zelmoCore/SingletonT.h"

namespace {

namespace fs = std::filesystem;

// Builds a folder that holds nothing but enciphered files and reads them by their plain names
// through the JSON, plist and sprite-frame readers. Each test also asks for a name that has no
// file at all, to show that a missing file still comes back as missing. The sheet below describes
// a single frame, dot.png, which is enough to follow a plist from the file to the frame cache.
const char* kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>dot.png</key><dict>
      <key>frame</key><string>{{0,0},{8,8}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/>
      <key>sourceSize</key><string>{8,8}</string>
    </dict>
  </dict>
  <key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key><string>sheet.png</string></dict>
</dict></plist>)";

class TwinOnlyReaders : public ::testing::Test {
protected:
    // Both tests use the same folder name when they share a process, so the folder is emptied
    // first. The search path then points at it, which lets the tests ask for bare file names.
    void SetUp() override {
        root = fs::temp_directory_path() / ("twin_readers_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        zelmo::startGameProcess({});
        eng::FileUtils::getInstance()->setSearchPaths({root.string()});
        FileEncryptManager::getInstance()->active();
    }
    void TearDown() override {
        zelmo::shutDownGameProcess();
        fs::remove_all(root);
    }

    // Writes the enciphered copy alone, so the plain name does not exist on disk. The stream is a
    // temporary that closes at the end of its statement, so the file is complete before a reader
    // opens it.
    void twinOnly(const std::string& rel, const std::string& text) {
        const auto bytes = MetaTwinFile::encipher(reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                                                  MetaTwinFile::keyFromSetting());
        std::ofstream(root / (rel + MetaTwinFile::kSuffix), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    fs::path root;
};

TEST_F(TwinOnlyReaders, JsonFilesAreReadFromTheirTwin) {
    twinOnly("list.json", R"({"a": 1})");
    const auto text = zelmo_json::readFileOrLog("test", "list.json");
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, R"({"a": 1})");
    EXPECT_FALSE(zelmo_json::readFileOrLog("test", "none.json").has_value());
}

TEST_F(TwinOnlyReaders, PlistsAndSpriteSheetsAreReadFromTheirTwin) {
    twinOnly("sheet.plist", kSheet);
    const eng::ValueMap dict = eng::FileUtils::getInstance()->getValueMapFromFile("sheet.plist");
    EXPECT_EQ(dict.count("frames"), 1u);

    auto* frames = eng::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("sheet.plist");
    // No sheet.png is written to the folder, so finding the frame rests on the plist alone.
    EXPECT_NE(frames->findSpriteFrame("dot.png"), nullptr);
    EXPECT_TRUE(eng::FileUtils::getInstance()->getValueMapFromFile("none.plist").empty());
}

}  // namespace
