/*
 * Enciphers texts with tools::encipherMeta and expects MetaTwinFile::decipher to give the same
 * bytes back, and to refuse another key, a changed byte or a wrong length. The list tests run
 * writeMetaTwinsFromList over a scratch folder, where files named in a list are replaced by
 * enciphered twins beside them. The fixture builds that folder anew for each test and removes it
 * afterwards.
 */
#include "tools/lib/MetaCipher.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/MetaTwinFile.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// A file that cannot be opened gives an empty vector, not an error, so callers notice it only
// through their own checks.
Bytes slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void spit(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // next call reads it.
    std::ofstream(p, std::ios::binary) << text;
}

TEST(MetaCipher, RoundTripsAndRefusesDamageOrAnotherKey) {
    // The explicit length 20 keeps the zero byte and what follows it; built from the literal alone
    // the string would stop after 10 characters.
    for (const std::string& text : {std::string(), std::string("a"), std::string("hello twin\0with zero", 20),
                                   std::string(1000, 'x')}) {
        const Bytes plain(text.begin(), text.end());
        const Bytes twin = tools::encipherMeta(plain, "key-1");
        ASSERT_EQ(twin.size(), plain.size() + MetaTwinFile::kHeaderSize);
        if (plain.size() > 8) {
            EXPECT_NE(Bytes(twin.begin() + 12, twin.end()), plain);
        }

        Bytes out;
        std::string error;
        EXPECT_TRUE(MetaTwinFile::decipher(twin.data(), twin.size(), "key-1", out, error)) << error;
        EXPECT_EQ(out, plain);

        // An empty text is left out: its twin is all header, so back() would not be a content
        // byte.
        if (!plain.empty()) {
            EXPECT_FALSE(MetaTwinFile::decipher(twin.data(), twin.size(), "key-2", out, error));
            // The successful call above left the plain text in out, so this shows that a refused
            // key also clears the old result.
            EXPECT_TRUE(out.empty());
            Bytes flipped = twin;
            flipped.back() ^= 1;
            EXPECT_FALSE(MetaTwinFile::decipher(flipped.data(), flipped.size(), "key-1", out, error));
        }
        EXPECT_FALSE(MetaTwinFile::decipher(twin.data(), twin.size() - 1, "key-1", out, error));
    }
    Bytes out;
    std::string error;
    const unsigned char junk[] = {'P', 'N', 'G', 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_FALSE(MetaTwinFile::decipher(junk, sizeof junk, "k", out, error));
    EXPECT_FALSE(MetaTwinFile::decipher(junk, 3, "k", out, error));
}

class MetaTwinList : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder.
        dir = fs::temp_directory_path() / ("meta_twin_list_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        spit(dir / "data/UI/uiform.bin", "layout bytes");
        spit(dir / "data/keep.txt", "plain");
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(MetaTwinList, ListedFilesShipOnlyAsTwins) {
    spit(dir / "list.txt", "# twins\n  UI/uiform.bin  \n\n");
    std::string error;
    ASSERT_TRUE(tools::writeMetaTwinsFromList(dir / "list.txt", dir / "data", "k", error)) << error;
    EXPECT_FALSE(fs::exists(dir / "data/UI/uiform.bin"));
    EXPECT_TRUE(fs::exists(dir / "data/keep.txt"));
    const Bytes twin = slurp(dir / "data/UI/uiform.bin.meta");
    Bytes plain;
    ASSERT_TRUE(MetaTwinFile::decipher(twin.data(), twin.size(), "k", plain, error)) << error;
    EXPECT_EQ(std::string(plain.begin(), plain.end()), "layout bytes");
}

TEST_F(MetaTwinList, RefusesPathsOutsideTheFolderAndMissingFiles) {
    // Three entries leave the data folder: by climbing, by an absolute path (which replaces the
    // left side when joined with fs::path), and by climbing after a step down. The last stays
    // inside but does not exist.
    for (const char* entry : {"../outside.txt", "/etc/hostname", "UI/../../x", "nothere.bin"}) {
        spit(dir / "list.txt", std::string(entry) + "\n");
        std::string error;
        EXPECT_FALSE(tools::writeMetaTwinsFromList(dir / "list.txt", dir / "data", "k", error)) << entry;
        EXPECT_NE(error.find("list.txt:1"), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(tools::writeMetaTwinsFromList(dir / "missing-list.txt", dir / "data", "k", error));
}

}  // namespace
