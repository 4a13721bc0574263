// Text files the shell reads through the engine's text read take an enciphered ".meta" twin
// that ships in place of the plain file, as every hooked read does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/FileEncryptManager.h"
#include "data/MetaTwinFile.h"
#include "engine/platform/FileUtils.h"
#include "common/DcUtil.h"
#include "app/GameProcess.h"
#include "shell/ResourceManager.h"
#include "zelmoCore/SingletonT.h"

namespace {

namespace fs = std::filesystem;

class TwinOnlyFiles : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("shell_twins_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "settings");
        zelmo::startGameProcess({});
        eng::FileUtils::getInstance()->setSearchPaths({root.string()});
        FileEncryptManager::getInstance()->active();
    }
    void TearDown() override {
        zelmo::shutDownGameProcess();
        fs::remove_all(root);
    }

    // Only the twin is written: the plain file does not exist.
    void twinOnly(const std::string& rel, const std::string& text) {
        const auto bytes = MetaTwinFile::encipher(reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                                                  MetaTwinFile::keyFromSetting());
        std::ofstream(root / (rel + MetaTwinFile::kSuffix), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    fs::path root;
};

TEST_F(TwinOnlyFiles, TheResourceListIsReadFromItsTwin) {
    twinOnly("resourceConfig.json", R"({"png": ["a.png", "b.png"], "music": ["m.mp3"]})");
    ResourceManager* resources = ResourceManager::getInstance();
    EXPECT_TRUE(resources->loadResourceConfig("resourceConfig.json"));
    EXPECT_EQ(resources->getResourceCount(), 3u);
    EXPECT_EQ(resources->getResources("png"), (std::vector<std::string>{"a.png", "b.png"}));

    // With neither file nor twin there is still nothing to preload.
    resources->clear();
    EXPECT_FALSE(resources->loadResourceConfig("missing.json"));
    EXPECT_EQ(resources->getResourceCount(), 0u);
}

TEST_F(TwinOnlyFiles, TheAnalyticsSettingsAreReadFromTheirTwin) {
    twinOnly(DcUtil::kSettingsFile, R"({"dotUrl": "https://twin.example/api/Dot/"})");
    EXPECT_TRUE(DcUtil::loadSettings());
    EXPECT_EQ(DcUtil::dotUrl, "https://twin.example/api/Dot/");

    EXPECT_FALSE(DcUtil::loadSettings("settings/none.json"));
    EXPECT_EQ(DcUtil::dotUrl, "https://twin.example/api/Dot/");
}

}  // namespace
