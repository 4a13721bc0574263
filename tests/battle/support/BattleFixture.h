#pragma once
// The weapons fixture (a headless 1080x1920 director with the battle clock) with images of
// known sizes in the texture cache and maps written as the packer writes them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/MapManager.h"
#include "data/DataInputStreamEx.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "tools/lib/MapLayerWriter.h"
#include "weapons/support/WeaponsFixture.h"

namespace battletest {

using weapontest::the;

class BattleTest : public weapontest::WeaponsTest {
protected:
    // An image of that size under its file name, as if read from the data folder.
    void addImage(const std::string& name, int width, int height) {
        director->getTextureCache()->addTexture(eng::Texture2D::create(width, height), name);
    }
    // Loads the maps into the map store, written as the packer writes them.
    void loadMaps(const std::vector<tools::MapRecord>& maps) {
        mapFile = tools::writeMapFile(maps);
        zelmo::DataInputStreamEx in(reinterpret_cast<char*>(mapFile.data()), static_cast<int>(mapFile.size()));
        the<zelmo::MapManager>()->load(in);
    }

    std::vector<std::uint8_t> mapFile;
};

}  // namespace battletest
