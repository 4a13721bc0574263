// The layers of docs/ARCHITECTURE.md, read off the sources: the engine includes nothing above it,
// the framework nothing of the game, a game folder only the folders before it (common, data,
// shell, effects, weapons, battle, forms, app), and the host and the tools, side by side at the
// top, each other not at all. No file is an exception.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = fs::path(MORDAVEL_CONTENT_DIR).parent_path();

// Rank of a top folder as an include names it ("engine/...", "zelmoCore/...", "data/..."); -1 for
// anything else (system headers). Folders of one rank may not include each other.
int rankOf(const std::string& folder) {
    static const std::map<std::string, int> ranks = {
        {"engine", 0},  {"zelmoCore", 1}, {"common", 2}, {"data", 3}, {"shell", 4}, {"effects", 5},
        {"weapons", 6}, {"battle", 7},    {"forms", 8},  {"app", 9},  {"host", 10}, {"tools", 10},
    };
    auto it = ranks.find(folder);
    return it == ranks.end() ? -1 : it->second;
}

struct Source {
    fs::path path;
    std::string folder;  // as includes name it
    std::string relative;
};

std::vector<Source> sources() {
    std::vector<Source> out;
    auto scan = [&out](const fs::path& dir, const std::string& folder, const fs::path& base) {
        for (const auto& e : fs::recursive_directory_iterator(dir)) {
            const auto ext = e.path().extension();
            if (ext != ".h" && ext != ".cpp") continue;
            out.push_back({e.path(), folder, fs::relative(e.path(), base).string()});
        }
    };
    scan(kRoot / "engine", "engine", kRoot);
    scan(kRoot / "host", "host", kRoot);
    scan(kRoot / "tools", "tools", kRoot);
    for (const auto& d : fs::directory_iterator(kRoot / "Classes"))
        if (d.is_directory()) scan(d.path(), d.path().filename().string(), kRoot / "Classes");
    return out;
}

TEST(Layers, NoFolderIncludesOneAboveIt) {
    const std::regex include(R"(^\s*#\s*include\s+"([A-Za-z]+)/)");
    std::vector<std::string> faults;
    size_t checked = 0;
    for (const Source& s : sources()) {
        const int own = rankOf(s.folder);
        ASSERT_GE(own, 0) << "a folder the layers do not name: " << s.folder;
        std::ifstream in(s.path);
        std::string line;
        while (std::getline(in, line)) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const int other = rankOf(m[1]);
            if (other < 0) continue;
            ++checked;
            if (other < own || m[1] == s.folder) continue;
            faults.push_back(s.relative + ": " + line);
        }
    }
    EXPECT_GT(checked, 100u) << "the scan found the sources";
    EXPECT_TRUE(faults.empty()) << [&] {
        std::string all;
        for (const auto& f : faults) all += f + "\n";
        return all;
    }();
}

}  // namespace
