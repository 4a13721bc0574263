#pragma once
// What the GameData and economy fixtures share: design tables written in code and loaded into
// the editor and run data, and a key-value store of the test's own in a fresh temporary folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "data/RunDataManager.h"
#include "engine/platform/UserDefault.h"
#include "app/GameProcess.h"
#include "tools/lib/EditorDataWriter.h"
#include "zelmoCore/EditorDataManager.h"
#include "zelmoCore/SingletonT.h"

namespace datatest {

using Kind = tools::EditorDataWriter::Kind;
using Link = tools::EditorDataWriter::Link;

// The goods table, which every reward link points into.
constexpr int kGoods = 9;

// The design file `w` holds; a writer that refuses it fails the test.
inline std::vector<std::uint8_t> writeDesign(tools::EditorDataWriter& w) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!w.write(bytes, error)) ADD_FAILURE() << "design file: " << error;
    return bytes;
}

// Loads a design file into the editor tables and builds the run data from them.
inline void loadDesign(const std::vector<std::uint8_t>& bytes) {
    SingletonT<EditorDataManager>::getInstance()->initGameDataWithData(bytes.data(), bytes.size());
    SingletonT<zelmo::RunDataManager>::getInstance()->initDatas();
}

inline eng::UserDefault* store() {
    return eng::UserDefault::getInstance();
}

// A test with a folder of its own (named by prefix, process and test) that holds its store.
class StoreTest : public ::testing::Test {
protected:
    // Names the folder of this test and makes it fresh.
    void makeFolder(const std::string& prefix) {
        dir_ = std::filesystem::temp_directory_path() /
               (prefix + "_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        emptyFolder();
    }

    // Removes everything in the folder, as on a device that has never run the game.
    void emptyFolder() {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }

    // Starts the game's process with its store in this test's folder (re-reading what is saved
    // there).
    void openStore() { zelmo::startGameProcess(processSettings()); }

    zelmo::GameProcessSettings processSettings() const {
        zelmo::GameProcessSettings settings;
        settings.storePath = (dir_ / "store.sqlite").string();
        return settings;
    }

    std::filesystem::path dir_;
};

}  // namespace datatest
