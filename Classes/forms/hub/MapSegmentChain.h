#pragma once
// The vertical chain of a level map ("stage" and "boss"): four segment tile maps around the
// player's progress on a scroll view, each holding the level, path and boss-picture items of
// its segment. While the player scrolls, the segment that has left the screen at one end moves
// to the other end and is renumbered and refilled; segment files repeat every four segments,
// so a moved map keeps its file. The story map adds two slow layers (stage backgrounds and
// background-effect frames) recycled the same way. Both maps put a sign above their last level.
//
// One class serves both maps: each passes its table of numbers and its item kinds.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/scene/Node.h"

class AniPlayer;
struct AnimationID;
class UIBase;
class UIScrollView;

namespace eng {
class Sprite;
class TMXTiledMap;
class Value;
}  // namespace eng

namespace zelmo {

// Pictures of a recycled frame or item. The players an owner has shown stay its children,
// hidden and not counting (tag kKeptPictureTag), one a picture: when the picture comes again
// the kept player is restarted in place of a new one, so recycling makes nothing, and the tree
// owns every kept player, so none outlives its director or clock.
inline constexpr int kKeptPictureTag = 9530;
// Shows `picture` under `tag` in `owner` in place of the player shown there; null (and nothing
// shown) when the picture names nothing or its file is missing.
AniPlayer* showPicture(eng::Node* owner, int tag, const AnimationID& picture);
// Puts the player shown under `tag` away among the kept ones.
void putAwayPicture(eng::Node* owner, int tag);

// What the chain writes into a level item before it fills it again.
class ChainLevelItem : public eng::Node {
public:
    ChainLevelItem(int id, int anime, int closed, int open, int opened)
        : levelId(id), animeId(anime), closedAnime(closed), openAnime(open), openedAnime(opened) {}

    int levelId = 0;
    int animeId = 0;
    int closedAnime = 0;
    int openAnime = 0;
    int openedAnime = 0;
    virtual void fillBlockInfo() = 0;
};

class ChainLineItem : public eng::Node {
public:
    ChainLineItem(int id, int anime, int closed, int open, int opened, int rotation)
        : lineIndex(id),
          animeId(anime),
          closedAnime(closed),
          openAnime(open),
          openedAnime(opened),
          rotationAngle(rotation) {}

    int lineIndex = 0;
    int animeId = 0;
    int closedAnime = 0;
    int openAnime = 0;
    int openedAnime = 0;
    int rotationAngle = 0;
    virtual void fillLineInfo() = 0;
};

class ChainBossItem : public eng::Node {
public:
    ChainBossItem(int id, int anime, int status) : bossIndex(id), animeId(anime), animeStatusId(status) {}

    int bossIndex = 0;
    int animeId = 0;
    int animeStatusId = 0;
    virtual void fillLineInfo() = 0;
};

// The numbers in which the two maps differ.
struct MapChainNumbers {
    int progressCap;         // capped progress q = min(p, cap)
    int levelsPerSegment;    // n
    int firstFile;           // file of segment c: c mod 4 + firstFile
    int bossItemsFactor;     // the k-th boss item of segment c is numbered factor x c + k
    float innerHeight;       // of the scroll view's inner container
    float lowestInnerYTall;  // resolution type 2
    float lowestInnerYOther;
    int signLevel;  // the sign stands above this level's rectangle
    float signDistance;
    bool stopsBelowLowest;  // story: a position below the lowest y only places the sign

    static const MapChainNumbers kStory;
    static const MapChainNumbers kBoss;
};

// How a map makes its three item kinds (each made and filled for the current progress).
struct MapChainItems {
    std::function<ChainLevelItem*(int id, int anime, int closed, int open, int opened)> level;
    std::function<ChainLineItem*(int id, int anime, int closed, int open, int opened, int rotation)> line;
    std::function<ChainBossItem*(int id, int anime, int status)> boss;
};

class MapSegmentChain {
public:
    static constexpr int kSegments = 4;
    static constexpr float kSegmentHeight = 1920.f;
    static constexpr int kLineTagBase = 100;
    static constexpr int kBossTagBase = 200;
    static constexpr int kSignZ = 5000;
    static constexpr int kFrameAnimationTag = 666;
    static constexpr const char* kSignPicture = "img/coming.png";

    MapSegmentChain(const MapChainNumbers& numbers, MapChainItems items);
    MapSegmentChain(const MapSegmentChain&) = delete;
    MapSegmentChain& operator=(const MapSegmentChain&) = delete;

    // Builds the four segments around `progress`, their items and rectangles, and the scroll
    // view in `area` with its listener. Nothing is built without an area.
    void initTileMap(UIBase* area, int progress);
    // Story only: the two stage backgrounds and the two background-effect frames in the area.
    void initBackGround();
    void initBackGroundEffect();
    // The inner container to (0, 540 - m + 200), m the centre y of the progress level.
    void setFirstScrollPosition();

    // The scroll view's container-moved handler.
    void scrollViewDidScroll(UIScrollView* view);
    void bottomToTopTmxMap();
    void topTobottomTmxMap();
    void updateTmxMapInfo(eng::TMXTiledMap* map, int segment);
    void showComing();
    void buttomToTopBg(float step);
    void topToButtomBg(float step);
    void bottomToTopBgEffect(float position);
    void topToBottomBgEffect(float position);

    // The level's rectangle in container coordinates; an id never read gets an empty one at
    // the origin (kept).
    const eng::Rect& levelRect(int levelId);
    // Capped progress and the first segment built for it.
    static int firstSegment(const MapChainNumbers& numbers, int progress);
    static int fileNumber(const MapChainNumbers& numbers, int segment) {
        return ((segment % 4) + 4) % 4 + numbers.firstFile;
    }
    float lowestInnerY() const;

    bool isBuilt() const { return scrollView_ != nullptr; }
    UIScrollView* getScrollView() const { return scrollView_; }
    eng::Node* getMapContainer() const { return mapContainer_; }
    // Lowest first.
    const std::vector<eng::TMXTiledMap*>& getSegmentMaps() const { return segmentMaps_; }
    const std::vector<eng::Sprite*>& getStageBackgrounds() const { return stageBackgrounds_; }
    const std::vector<eng::TMXTiledMap*>& getEffectFrames() const { return bgEffectFrames_; }
    eng::Node* getBackgroundLayer() const { return backgroundLayer_; }
    eng::Node* getEffectLayer() const { return bgEffectLayer_; }
    eng::Sprite* getComingSign() const { return comingSign_; }
    float getLastInnerY() const { return lastInnerY_; }
    int getProgress() const { return progress_; }

private:
    eng::TMXTiledMap* loadSegmentFile(int fileNumber);
    // Property readers of one object; a missing group or property is logged once per file.
    float floatOf(const eng::TMXTiledMap* map, const eng::Value& object, const char* key);
    int intOf(const eng::TMXTiledMap* map, const eng::Value& object, const char* key);
    void reportMissing(const eng::TMXTiledMap* map, const std::string& what);
    // The row's animation in a frame, tagged kFrameAnimationTag; false when none was made.
    bool addFrameAnimation(eng::TMXTiledMap* frame, int row);
    void reorder(const std::vector<eng::TMXTiledMap*>& maps);
    float tallMargin() const;

    MapChainNumbers numbers_;
    MapChainItems items_;
    int progress_ = 0;
    UIBase* area_ = nullptr;
    eng::Node* mapContainer_ = nullptr;
    UIScrollView* scrollView_ = nullptr;
    std::vector<eng::TMXTiledMap*> segmentMaps_;
    std::map<int, eng::Rect> levelRects_;
    float lastInnerY_ = 0.f;
    eng::Sprite* comingSign_ = nullptr;
    eng::Node* backgroundLayer_ = nullptr;
    std::vector<eng::Sprite*> stageBackgrounds_;
    eng::Node* bgEffectLayer_ = nullptr;
    std::vector<eng::TMXTiledMap*> bgEffectFrames_;
    std::set<std::string> reported_;
};

}  // namespace zelmo
