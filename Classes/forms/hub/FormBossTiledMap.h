#pragma once
// The boss map, form of layout "boss": the 21 boss levels as one vertical chain of segments,
// four levels a segment, over one still background. A boss level opens below the player's boss
// progress, or at it once the story level the boss table names for it is cleared on normal;
// tapping an open one opens the boss level panel "prepare1". Back from a boss battle the map
// reopens "prepare" (its boss variant) for the same or the next boss level.
#include "forms/hub/MapSegmentChain.h"
#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UICustomBase.h"

namespace zelmo {

class FormBossTiledMap : public CreateSimpleT<FormBossTiledMap, UICustomBase> {
public:
    // After a victory on a later boss level the map opens no panel.
    static constexpr int kLastNextLevel = 20;

    explicit FormBossTiledMap(CustomControlCreateFuncParameters&& params);
    ~FormBossTiledMap() override;

    void initInfo();
    void initUIInfo();
    void initBossTileMap();
    void initBackGround();
    void initAllButton();
    void showIsReplay();

    MapSegmentChain& chain() { return chain_; }
    // How the chain makes this map's items.
    static MapChainItems chainItems();

    // `findbossindex` when the form was built.
    int topBossLevel = 1;

private:
    MapSegmentChain chain_;
};

}  // namespace zelmo
