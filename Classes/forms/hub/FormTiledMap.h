#pragma once
// The story map, form of layout "stage": the story levels as one vertical chain of segments,
// six levels a chapter, over two slow stage backgrounds and background-effect frames. Tapping
// an open level opens the level panel "prepare"; back from a battle the map reopens the panel
// of the same level (after a defeat) or of the next one (after a victory), and it starts the
// first map tutorials.
#include "forms/hub/MapSegmentChain.h"
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

class UIScrollView;

namespace zelmo {

class FormTiledMap : public CreateSimpleT<FormTiledMap, UICustomBase> {
public:
    static constexpr int kStarTotal = 810;
    // After a victory on a later level the map opens no panel.
    static constexpr int kLastNextLevel = 107;

    explicit FormTiledMap(CustomControlCreateFuncParameters&& params);
    ~FormTiledMap() override;

    void initInfo();
    void initUIInfo();
    void initTileMap();
    void initBackGround();
    void initBackGroundEffect();
    void initAllButton();
    // Acts once on the return field a result screen left, then starts the map tutorials.
    void showIsReplay();

    MapSegmentChain& chain() { return chain_; }
    // How the chain makes this map's items.
    static MapChainItems chainItems();

    // `normalTopLevel` when the form was built.
    int topLevel = 1;

private:
    MapSegmentChain chain_;
};

}  // namespace zelmo
