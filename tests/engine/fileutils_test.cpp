/*
 * Checks how file names are resolved against an ordered list of search paths, what missing, empty
 * and refused names give, and how files are written and read back. The fixture builds two search
 * folders that share one name, a file outside both, and a folder for saves, all under one
 * temporary root. Lookups go through a single instance that also caches them, so each test starts
 * with a new one. A subclass shows which reads can be hooked by replacing that instance.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/FileUtils.h"
#include "support/SvcTestUtil.h"

namespace {

using eng::FileUtils;

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::destroyInstance();
        ::mkdir(first.c_str(), 0755);
        ::mkdir(second.c_str(), 0755);
        ::mkdir((first + "Scene").c_str(), 0755);
        // The same name with different text in both folders lets a test tell from the text alone
        // which folder answered.
        svctest::writeFile(first + "both.txt", "from first");
        svctest::writeFile(second + "both.txt", "from second");
        svctest::writeFile(second + "only2.txt", "second only");
        svctest::writeFile(first + "Scene/scene.config", "cfg");
        svctest::writeFile(first + "empty.bin", "");
        // This file lies beside the search folders, so it exists and can be read from disk; a test
        // that fails to get it has met a refusal, not a missing file.
        svctest::writeFile(root.file("secret.txt"), "outside");
        FileUtils::getInstance()->setSearchPaths({first, second});
        FileUtils::getInstance()->setWritablePath(root.file("save"));
    }
    void TearDown() override { FileUtils::destroyInstance(); }

    // The root has to be declared before the two paths, because members are initialised in order
    // of declaration and both paths are built from it. Their closing slash lets file names be
    // appended directly.
    svctest::TempDir root;
    std::string first = root.file("data/");
    std::string second = root.file("extra/");
};

TEST_F(FileUtilsTest, TheFirstSearchPathHoldingAFileWins) {
    auto* f = FileUtils::getInstance();
    EXPECT_EQ(f->getStringFromFile("both.txt"), "from first");
    EXPECT_EQ(f->getStringFromFile("only2.txt"), "second only");
    EXPECT_EQ(f->getStringFromFile("Scene/scene.config"), "cfg");
    EXPECT_EQ(f->fullPathForFilename("only2.txt"), second + "only2.txt");
    // The result is tidied: the leading "./" and the doubled slash do not appear in the full path.
    EXPECT_EQ(f->fullPathForFilename("./Scene//scene.config"), first + "Scene/scene.config");

    // The flag asks for the front of the list. If the known path were moved there, "both.txt"
    // would come from the second folder in the next check.
    f->addSearchPath(second, true);  // already there: no change
    EXPECT_EQ(f->getStringFromFile("both.txt"), "from first");
    // The name has been looked up before, so setting new paths must also discard the remembered
    // result.
    f->setSearchPaths({second, first});
    EXPECT_EQ(f->getStringFromFile("both.txt"), "from second");
}

TEST_F(FileUtilsTest, MissingAndEmptyFiles) {
    auto* f = FileUtils::getInstance();
    EXPECT_FALSE(f->isFileExist("nothing.txt"));
    EXPECT_EQ(f->getStringFromFile("nothing.txt"), "");
    // A string cannot tell a missing file from an empty one, as both give "". Data can be null for
    // the missing file, and isFileExist() is true for the empty one.
    EXPECT_TRUE(f->getDataFromFile("nothing.txt").isNull());
    EXPECT_EQ(f->fullPathForFilename("nothing.txt"), "");
    EXPECT_FALSE(f->isFileExist(""));
    EXPECT_FALSE(f->isFileExist("Scene"));  // a folder is not a file
    EXPECT_TRUE(f->isDirectoryExist("Scene"));
    EXPECT_TRUE(f->isFileExist("empty.bin"));
    EXPECT_EQ(f->getDataFromFile("empty.bin").getSize(), 0u);
}

TEST_F(FileUtilsTest, PathsThatLeaveTheSearchPathsAreRefused) {
    auto* f = FileUtils::getInstance();
    // The second entry enters a real folder and then climbs two levels, so looking at the start of
    // the name is not enough. The last one begins with the text of a search path but leaves it, so
    // a plain prefix comparison would let it through.
    const std::string refused[] = {
        "../secret.txt",
        "Scene/../../secret.txt",
        "..",
        root.file("secret.txt"),
        "/etc/passwd",
        first + "../secret.txt",
    };
    for (const auto& name : refused) {
        SCOPED_TRACE(name);
        // A capture per name, so a message about an earlier name cannot satisfy the check for this
        // one.
        svctest::LogCapture log;
        EXPECT_FALSE(f->isFileExist(name));
        EXPECT_EQ(f->getStringFromFile(name), "");
        EXPECT_TRUE(f->getRawDataFromFile(name).isNull());
        EXPECT_TRUE(log.contains("refused")) << log.all();
    }
    // An absolute path inside a search path is what fullPathForFilename hands out: allowed.
    EXPECT_EQ(f->getStringFromFile(f->fullPathForFilename("only2.txt")), "second only");
    // A name that merely contains dots is an ordinary name.
    svctest::writeFile(first + "a..b", "dots");
    EXPECT_EQ(f->getStringFromFile("a..b"), "dots");
}

// A subclass hooks the text and data reads, as the resource-file hook does; the raw read stays
// plain, and the installed instance keeps the search paths.
class HookedFiles : public FileUtils {
public:
    // A file with a ".meta" twin gets the replaced content; others fall through to the base class,
    // so hooked and plain files can be read through the same instance.
    std::string getStringFromFile(const std::string& name) override {
        return isFileExist(name + ".meta") ? "deciphered" : FileUtils::getStringFromFile(name);
    }
    eng::Data getDataFromFile(const std::string& name) override {
        if (!isFileExist(name + ".meta")) return FileUtils::getDataFromFile(name);
        const unsigned char b[] = {'D'};
        return eng::Data(b, 1);
    }
};

TEST_F(FileUtilsTest, AReplacedInstanceHooksTextAndDataReadsButNotTheRawRead) {
    svctest::writeFile(first + "both.txt.meta", "twin");
    auto* hooked = new HookedFiles();
    ASSERT_TRUE(hooked->init());
    // The search and writable paths set in SetUp() were given to the former instance. The checks
    // below show them on the new one, so installing it carries them over.
    FileUtils::setInstance(hooked);
    auto* f = FileUtils::getInstance();
    ASSERT_EQ(f, hooked);
    EXPECT_EQ(f->getSearchPaths().size(), 2u);
    EXPECT_EQ(f->getStringFromFile("both.txt"), "deciphered");
    EXPECT_EQ(f->getDataFromFile("both.txt").getSize(), 1u);
    EXPECT_EQ(f->getRawStringFromFile("both.txt"), "from first");
    EXPECT_EQ(f->getStringFromFile("only2.txt"), "second only");
    EXPECT_NE(f->getWritablePath().find("/save/"), std::string::npos);
}

TEST_F(FileUtilsTest, WritableFolderWritesAreReadBack) {
    auto* f = FileUtils::getInstance();
    const std::string dir = f->getWritablePath();
    EXPECT_EQ(dir.back(), '/');
    // SetUp() named this folder without creating it or giving it a closing slash; setting the
    // writable path did both.
    EXPECT_TRUE(f->isDirectoryExist(dir));
    ASSERT_TRUE(f->writeStringToFile("saved text", dir + "note.txt"));
    EXPECT_EQ(f->getStringFromFile(dir + "note.txt"), "saved text");
    // The second text is shorter on purpose: writing it over the first without truncating would
    // leave "secondtext".
    ASSERT_TRUE(f->writeStringToFile("second", dir + "note.txt"));
    EXPECT_EQ(f->getStringFromFile(dir + "note.txt"), "second");
    // Missing parent folders are not created; the write fails and reports it.
    EXPECT_FALSE(f->writeStringToFile("x", root.file("no/such/dir/file")));
    EXPECT_TRUE(f->removeFile(dir + "note.txt"));
    EXPECT_FALSE(f->isFileExist(dir + "note.txt"));
}

TEST_F(FileUtilsTest, ACachedLookupNoticesADeletedFile) {
    auto* f = FileUtils::getInstance();
    EXPECT_EQ(f->getStringFromFile("both.txt"), "from first");
    // The file is removed behind the back of FileUtils, so nothing tells its cache. The next read
    // has to notice that the remembered path is stale and search again, which leads to the second
    // folder.
    std::remove((first + "both.txt").c_str());
    EXPECT_EQ(f->getStringFromFile("both.txt"), "from second");
}

// The slash stays on the result, so a file name can be appended as it is, also when there is no
// folder and the result is empty.
TEST(FileUtilsDirectory, DirectoryOfAPath) {
    EXPECT_EQ(FileUtils::getDirectoryOf("sheets/bullets.plist"), "sheets/");
    EXPECT_EQ(FileUtils::getDirectoryOf("bullets.plist"), "");
    EXPECT_EQ(FileUtils::getDirectoryOf("/a/b/c.png"), "/a/b/");
}

}  // namespace
