/*
 * Checks how image sizes are read from raw headers and how the texture and sprite-frame caches
 * behave on good, missing and broken files. Small generators make PNG and JPEG bytes, which go
 * either straight into a texture or into a temporary folder that is the only search path. The
 * fixture rebuilds the file access for each test and tears down the frame cache, the director and
 * the file access afterwards, because all three are shared singletons. Tests about unused textures
 * step the director by one frame first, so that references waiting in the autorelease pool no
 * longer count.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/SpriteFrame.h"
#include "engine/renderer/SpriteFrameCache.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "support/SvcTestUtil.h"

namespace {

using eng::Rect;
using eng::Size;
using eng::SpriteFrame;
using eng::SpriteFrameCache;
using eng::Texture2D;
using eng::TextureCache;

// A real PNG of the given size, written by libpng.
std::string makePng(int w, int h) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(w);
    img.height = static_cast<png_uint_32>(h);
    img.format = PNG_FORMAT_RGBA;
    // Four bytes per pixel, all 0x7F: a 37 by 5 image takes 740 bytes. The content doesn't matter,
    // as the tests look only at sizes.
    std::vector<unsigned char> pixels(static_cast<size_t>(w * h * 4), 0x7F);
    png_alloc_size_t size = 0;
    // With a null buffer libpng writes nothing and only puts the needed byte count in size. The
    // second call fills the buffer and sets size to what was written, hence the final resize.
    png_image_write_to_memory(&img, nullptr, &size, 0, pixels.data(), 0, nullptr);
    std::string out(size, '\0');
    png_image_write_to_memory(&img, out.data(), &size, 0, pixels.data(), 0, nullptr);
    out.resize(size);
    return out;
}

// The segments a JPEG reader meets before the size: SOI, APP0, a quantisation table, SOF0.
std::string makeJpegHeader(int w, int h, unsigned char sof = 0xC0) {
    std::string j = "\xFF\xD8";
    // The length is given explicitly because the literal holds zero bytes, at which the plain
    // constructor would stop. The segment's own length, 0x10, counts its two length bytes but not
    // the marker.
    j += std::string("\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 18);
    // Length 0x43 is 67: two length bytes, one table id and 64 entries.
    j += std::string("\xFF\xDB\x00\x43\x00", 5) + std::string(64, '\x01');
    j += std::string("\xFF") + char(sof) + std::string("\x00\x11\x08", 3);
    // A frame header stores the height before the width, each with the high byte first: 1920 is
    // 0x0780 and is written as 07 80.
    j += char(h >> 8);
    j += char(h & 0xFF);
    j += char(w >> 8);
    j += char(w & 0xFF);
    j += std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
    return j;
}

// The PNG is cut at 20 bytes, after the 8-byte signature, the chunk's length and type and the
// width, so the height is missing. The JPEG is cut at 30, inside the quantisation table that
// starts at byte 20, so no frame header is reached.
TEST(Texture2D, SizeFromImageHeaders) {
    const std::string png = makePng(37, 5);
    // 0xC2 marks a progressive frame; its size fields lie where a baseline frame (0xC0) has them.
    const std::string progressive = makeJpegHeader(640, 480, 0xC2);
    const struct {
        const char* name;
        std::string bytes;
        bool ok;
        int w, h;
        Texture2D::ImageFormat format;
    } cases[] = {
        {"png", png, true, 37, 5, Texture2D::ImageFormat::PNG},
        {"jpeg", makeJpegHeader(1080, 1920), true, 1080, 1920, Texture2D::ImageFormat::JPEG},
        {"progressive jpeg", progressive, true, 640, 480, Texture2D::ImageFormat::JPEG},
        {"png cut in its header", png.substr(0, 20), false, 0, 0, Texture2D::ImageFormat::UNKNOWN},
        {"jpeg cut before its frame", makeJpegHeader(8, 8).substr(0, 30), false, 0, 0, Texture2D::ImageFormat::UNKNOWN},
        {"jpeg of width 0", makeJpegHeader(0, 8), false, 0, 0, Texture2D::ImageFormat::UNKNOWN},
        {"text", "not an image at all", false, 0, 0, Texture2D::ImageFormat::UNKNOWN},
        {"empty", "", false, 0, 0, Texture2D::ImageFormat::UNKNOWN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Texture2D t;
        // A failed read must leave the size at 0 by 0 and the format UNKNOWN, which the checks
        // below compare even when false is expected.
        const bool ok = t.initWithImageData(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size());
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(t.getPixelsWide(), c.w);
        EXPECT_EQ(t.getPixelsHigh(), c.h);
        EXPECT_EQ(t.getImageFormat(), c.format);
    }
}

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Drops the instance an earlier test may have left, so that the temporary folder is the
        // only place searched.
        eng::FileUtils::destroyInstance();
        eng::FileUtils::getInstance()->setSearchPaths({dir.path()});
        ::mkdir(dir.file("sheets").c_str(), 0755);
        svctest::writeFile(dir.file("hero.png"), makePng(64, 32));
        svctest::writeFile(dir.file("map.jpg"), makeJpegHeader(300, 200));
        // Starts with the first four bytes of the PNG signature and then departs from it, so a
        // look at the opening bytes alone would take it for a PNG.
        svctest::writeFile(dir.file("broken.png"), "\x89PNG but not really");
        cache = eng::Director::getInstance()->getTextureCache();
    }
    void TearDown() override {
        SpriteFrameCache::destroyInstance();
        eng::Director::destroyInstance();
        eng::FileUtils::destroyInstance();
    }

    // Built before SetUp and destroyed after TearDown, so the files outlast the caches that read
    // them.
    svctest::TempDir dir;
    // Taken from the director and not deleted here; it must not be used once TearDown has
    // destroyed the director.
    TextureCache* cache = nullptr;
};

TEST_F(TextureCacheTest, ImagesAreLoadedOnceByResolvedPath) {
    Texture2D* hero = cache->addImage("hero.png");
    EXPECT_EQ(hero->getPixelsWide(), 64);
    EXPECT_EQ(hero->getContentSize(), Size(64, 32));
    EXPECT_FALSE(hero->isPlaceholder());
    // The short name, the absolute path and the key lookup must all lead to the same object; four
    // calls of addImage therefore leave two entries.
    EXPECT_EQ(cache->addImage("hero.png"), hero);
    EXPECT_EQ(cache->addImage(dir.file("hero.png")), hero);
    EXPECT_EQ(cache->getTextureForKey("hero.png"), hero);
    EXPECT_EQ(cache->addImage("map.jpg")->getPixelsHigh(), 200);
    EXPECT_EQ(cache->getTextureCount(), 2u);
}

TEST_F(TextureCacheTest, MissingOrBrokenImagesGiveThePlaceholderAndOneLogLine) {
    // A file that doesn't exist, one that can't be decoded, an empty name and a path that climbs
    // out of the search folder.
    for (const char* name : {"nothing.png", "broken.png", "", "../hero.png"}) {
        SCOPED_TRACE(name);
        svctest::LogCapture log;
        Texture2D* t = cache->addImage(name);
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->isPlaceholder());
        EXPECT_EQ(t->getContentSize(), Size(1, 1));
        EXPECT_NE(log.all(), "");
        log.clear();
        cache->addImage(name);
        // The second request for a name must not report the placeholder again. The empty name is
        // left out of this check.
        if (*name) {
            EXPECT_FALSE(log.contains("placeholder")) << log.all();
        }
    }
    // Placeholders aren't entered under the names that failed, so the count stays at zero.
    EXPECT_EQ(cache->getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, UnusedTexturesAreDroppedAndUsedOnesKept) {
    Texture2D* kept = cache->addImage("hero.png");
    kept->retain();  // a sprite still shows it
    cache->addImage("map.jpg");
    // Nothing here retains this texture, so after the frame step the cache is its last holder and
    // it is dropped like map.jpg.
    Texture2D* made = Texture2D::create(128, 128);
    cache->addTexture(made, "render-target");
    EXPECT_EQ(cache->getTextureForKey("render-target"), made);
    EXPECT_EQ(made->getPath(), "render-target");

    eng::Director::getInstance()->stepFrame(1.f / 60);  // drains the autorelease pool
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureCount(), 1u);
    EXPECT_EQ(cache->getTextureForKey("hero.png"), kept);
    EXPECT_EQ(cache->getTextureForKey("map.jpg"), nullptr);
    EXPECT_EQ(cache->getTextureForKey("render-target"), nullptr);
    // Gives back the reference taken above; only then does the next pass remove the last entry.
    kept->release();
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureCount(), 0u);
}

// The third frame has no rectangle and must be skipped with a log line, while the other two load.
// The texture's name is relative to the sheet's folder.
const char* kSheetFormat2 = R"(<plist version="1.0"><dict>
<key>frames</key><dict>
  <key>bullet_01.png</key><dict>
    <key>frame</key><string>{{2,4},{10,20}}</string>
    <key>offset</key><string>{1,-1}</string>
    <key>rotated</key><true/>
    <key>sourceSize</key><string>{12,24}</string>
  </dict>
  <key>bullet_02.png</key><dict>
    <key>frame</key><string>{{14,4},{8,8}}</string>
    <key>offset</key><string>{0,0}</string>
    <key>rotated</key><false/>
    <key>sourceSize</key><string>{8,8}</string>
  </dict>
  <key>no_rect.png</key><dict><key>rotated</key><false/></dict>
</dict>
<key>metadata</key><dict>
  <key>format</key><integer>2</integer>
  <key>textureFileName</key><string>bullets.png</string>
</dict>
</dict></plist>)";

const char* kSheetFormat3 = R"(<plist version="1.0"><dict>
<key>frames</key><dict>
  <key>frag_a.png</key><dict>
    <key>textureRect</key><string>{{0,0},{30,16}}</string>
    <key>spriteSize</key><string>{16,30}</string>
    <key>spriteOffset</key><string>{2,3}</string>
    <key>spriteSourceSize</key><string>{20,34}</string>
    <key>textureRotated</key><true/>
  </dict>
</dict>
<key>metadata</key><dict><key>format</key><integer>3</integer></dict>
</dict></plist>)";

TEST_F(TextureCacheTest, SpriteSheetsOfBothCommonFormats) {
    svctest::writeFile(dir.file("sheets/bullets.plist"), kSheetFormat2);
    svctest::writeFile(dir.file("sheets/bullets.png"), makePng(256, 128));
    svctest::writeFile(dir.file("frags.plist"), kSheetFormat3);
    svctest::writeFile(dir.file("frags.png"), makePng(64, 64));
    auto* frames = SpriteFrameCache::getInstance();

    svctest::LogCapture log;
    frames->addSpriteFramesWithFile("sheets/bullets.plist");
    EXPECT_TRUE(log.contains("no_rect.png")) << log.all();
    frames->addSpriteFramesWithFile("frags.plist");
    EXPECT_TRUE(frames->isSpriteFramesWithFileLoaded("frags.plist"));
    // Two bullets and one fragment; no_rect.png doesn't count.
    EXPECT_EQ(frames->getSpriteFrameCount(), 3u);

    SpriteFrame* b1 = frames->getSpriteFrameByName("bullet_01.png");
    EXPECT_EQ(b1->getRect(), Rect(2, 4, 10, 20));
    EXPECT_TRUE(b1->isRotated());
    EXPECT_EQ(b1->getOffset(), eng::Vec2(1, -1));
    EXPECT_EQ(b1->getOriginalSize(), Size(12, 24));
    ASSERT_NE(b1->getTexture(), nullptr);
    EXPECT_EQ(b1->getTexture()->getPixelsWide(), 256);
    EXPECT_FALSE(frames->getSpriteFrameByName("bullet_02.png")->isRotated());

    SpriteFrame* fa = frames->getSpriteFrameByName("frag_a.png");
    // The sheet's textureRect is 30 by 16, but the frame reports 16 by 30, the size before
    // rotation.
    EXPECT_EQ(fa->getRect(), Rect(0, 0, 16, 30));
    EXPECT_TRUE(fa->isRotated());
    EXPECT_EQ(fa->getOriginalSize(), Size(20, 34));
    EXPECT_EQ(fa->getTexture()->getPixelsHigh(), 64);

    frames->removeSpriteFramesFromFile("sheets/bullets.plist");
    // findSpriteFrame gives null for an unknown name, whereas getSpriteFrameByName gives a
    // placeholder, so removal is checked with the former.
    EXPECT_EQ(frames->findSpriteFrame("bullet_01.png"), nullptr);
    EXPECT_NE(frames->findSpriteFrame("frag_a.png"), nullptr);
}

TEST_F(TextureCacheTest, MissingFramesAndSheetsNeverCrash) {
    auto* frames = SpriteFrameCache::getInstance();
    svctest::LogCapture log;
    SpriteFrame* f = frames->getSpriteFrameByName("nobody.png");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isPlaceholder());
    EXPECT_EQ(f->getRect().size, Size(1, 1));
    EXPECT_TRUE(log.contains("nobody.png"));
    EXPECT_EQ(frames->findSpriteFrame("nobody.png"), nullptr);

    log.clear();
    frames->addSpriteFramesWithFile("absent.plist");
    EXPECT_TRUE(log.contains("absent.plist"));
    // 200 characters end inside the first frame's entry, after its rectangle. The count of zero
    // below shows that a broken sheet adds no frames at all.
    svctest::writeFile(dir.file("half.plist"), std::string(kSheetFormat2).substr(0, 200));
    frames->addSpriteFramesWithFile("half.plist");
    svctest::writeFile(dir.file("noframes.plist"), "<plist><dict><key>x</key><integer>1</integer></dict></plist>");
    frames->addSpriteFramesWithFile("noframes.plist");
    EXPECT_TRUE(log.contains("\"frames\""));
    EXPECT_EQ(frames->getSpriteFrameCount(), 0u);

    // A sheet whose texture is missing still gives its frames, on the placeholder texture.
    svctest::writeFile(dir.file("orphan.plist"), kSheetFormat3);
    frames->addSpriteFramesWithFile("orphan.plist");
    ASSERT_NE(frames->findSpriteFrame("frag_a.png"), nullptr);
    EXPECT_TRUE(frames->findSpriteFrame("frag_a.png")->getTexture()->isPlaceholder());
}

TEST_F(TextureCacheTest, FramesMadeFromAFileKeepTheirTexture) {
    SpriteFrame* f = SpriteFrame::create("hero.png", Rect(0, 0, 16, 16));
    EXPECT_EQ(f->getTexture(), cache->getTextureForKey("hero.png"));
    EXPECT_EQ(f->getOriginalSize(), Size(16, 16));
    SpriteFrameCache::getInstance()->addSpriteFrame(f, "hero_head");
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("hero_head"), f);
    eng::Director::getInstance()->stepFrame(1.f / 60);
    // The frame holds the texture, so the texture is in use.
    cache->removeUnusedTextures();
    EXPECT_NE(cache->getTextureForKey("hero.png"), nullptr);
    // The order matters: the frame cache is the frame's last holder and the frame holds the
    // texture, so the texture becomes unused only after the frame is gone.
    SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureForKey("hero.png"), nullptr);
}

}  // namespace
