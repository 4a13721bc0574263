#pragma once
// The items the level-map chain places: a level button, a path between two levels and a boss
// picture, once for the story map ("stage", levels 1-128, six a chapter) and once for the boss
// map ("boss", boss levels 1-21). Each is filled from the player's progress when it is made
// and again whenever the chain renumbers it.
#include "forms/hub/MapSegmentChain.h"
#include "zelmoCore/CreateT.h"

class AniPlayer;
class UIBase;

namespace zelmo {

// Story levels and boss levels that exist.
inline constexpr int kStoryLevelCap = 128;
inline constexpr int kBossLevelCap = 21;
inline constexpr int kBossPictureTag = 9527;
// Tip of "poptips1" shown for a locked level.
inline constexpr int kLockedLevelTip = 2;

// The animation of an editor animation id (through the scene list), or null.
AniPlayer* makeMapAnimation(int animeId);
// Whether boss level `level` is open: below the boss progress, or the progress level once the
// story level the boss table names for it is cleared on normal.
bool isBossLevelOpen(int level);
// Whether the story level the boss table names for boss level `level` is cleared on normal; a
// boss row the table lacks (no story level) or a story level outside the table is not.
bool isBossNeedPassCleared(int level);

// A path: one animation player, rotated; locked and played once until its first fill.
class MapPathItem : public ChainLineItem {
public:
    using ChainLineItem::ChainLineItem;
    bool init() override;

    AniPlayer* aniPlayer = nullptr;
};

// A boss picture: one picture player under tag 9527, chosen by each fill.
class MapPictureItem : public ChainBossItem {
public:
    using ChainBossItem::ChainBossItem;
    bool init() override;

    AniPlayer* bossPicture = nullptr;
};

class LevelItem : public CreateSimpleT<LevelItem, ChainLevelItem> {
public:
    using CreateSimpleT::CreateSimpleT;
    bool init() override;
    void fillBlockInfo() override;

    AniPlayer* aniPlayer = nullptr;
    UIBase* itemControl = nullptr;  // the "or20" instance

private:
    // Runs on the tick after a release of "bt4".
    void onTap();
};

class LineItem : public CreateSimpleT<LineItem, MapPathItem> {
public:
    using CreateSimpleT::CreateSimpleT;
    void fillLineInfo() override;
};

class BossItem : public CreateSimpleT<BossItem, MapPictureItem> {
public:
    using CreateSimpleT::CreateSimpleT;
    void fillLineInfo() override;
};

class BossLevelItem : public CreateSimpleT<BossLevelItem, ChainLevelItem> {
public:
    using CreateSimpleT::CreateSimpleT;
    bool init() override;
    void fillBlockInfo() override;

    AniPlayer* aniPlayer = nullptr;
    UIBase* itemControl = nullptr;  // the "or8" instance

private:
    void onTap();
};

class BossLineItem : public CreateSimpleT<BossLineItem, MapPathItem> {
public:
    using CreateSimpleT::CreateSimpleT;
    void fillLineInfo() override;
};

class BossShowItem : public CreateSimpleT<BossShowItem, MapPictureItem> {
public:
    using CreateSimpleT::CreateSimpleT;
    void fillLineInfo() override;
};

}  // namespace zelmo
