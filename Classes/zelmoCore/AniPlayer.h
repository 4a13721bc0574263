#pragma once
// Clip animations ("ANIMATION/%s.actor"): a file holds animations by id, each with a frame
// count, its collision and attack boxes and the piece sprites it is drawn from (a dying enemy
// throws them apart). AniPlayer is the node that shows one file; its
// inner player (BaseAniPlayer) switches animations, counts frames on the node's own clock and
// reports the end of every play, so headless runs progress exactly as drawn ones do.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/scene/Node.h"
#include "zelmoCore/AnimationID.h"

namespace eng {
class Sprite;
}

// One sprite an animation is drawn from, placed around the node's anchor.
struct AniPiece {
    std::string frame;  // sprite-frame name
    eng::Vec2 position;
    float rotation = 0.f;  // degrees, clockwise
    bool flipX = false;
    bool visible = true;
    eng::BlendFunc blend = eng::BlendFunc::ALPHA_PREMULTIPLIED;
    bool operator==(const AniPiece&) const = default;
};

struct AniClip {
    int frames = 1;
    eng::Rect collisionBox;
    eng::Rect attackBox;
    std::vector<AniPiece> pieces{};
    bool operator==(const AniClip&) const = default;
};

// One clip file; also what the writer in tools/ takes.
struct AniClipFile {
    float fps = 60.f;
    std::map<int, AniClip> animations;
    bool operator==(const AniClipFile&) const = default;

    static bool parse(std::string_view text, AniClipFile& out, std::string& why);
    static constexpr int kMaxFrames = 1 << 20;
    static constexpr int kMaxPieces = 256;
};

// The play state of one clip file: which animation, which frame, looping or once.
class BaseAniPlayer {
public:
    // Play state 0 loops (the play-over function runs at the end of every cycle); 1 plays once,
    // holds the last frame and runs the play-over function once.
    enum PlayState { Loop = 0, Once = 1 };

    explicit BaseAniPlayer(std::shared_ptr<const AniClipFile> file) : file_(std::move(file)) {}
    // Back to a fresh player over the same file (nothing showing, no play-over function).
    void reset() { *this = BaseAniPlayer(file_); }

    // Switches to animation `id` starting at frame `startFrame`; with `restart` false the
    // animation already showing goes on unchanged. -1 shows nothing.
    void setActionID(int id, bool restart, int startFrame);
    int getActionID() const { return actionId_; }
    void setPlayState(int state, bool reset);
    int getPlayState() const { return playState_; }
    void setPlayType(int type) { playType_ = type; }
    int getPlayType() const { return playType_; }

    int getCurrentFrame() const { return frame_; }
    // Frames of the current animation (0 when none shows).
    int getFrameCount() const;
    bool isPlayOver() const { return over_; }
    bool hasAnimation(int id) const { return file_ && file_->animations.count(id) != 0; }
    const AniClipFile* getFile() const { return file_.get(); }

    // The boxes of the current animation; the empty rectangle when it has none.
    eng::Rect getCollisionBox() const;
    eng::Rect getAttackBox() const;

    void setPlayOverFunction(std::function<void()> fn) {
        playOver_ = std::move(fn);
        ++playOverSets_;
    }
    // Advances by dt seconds; runs the play-over function at each end.
    void advance(float dt);

private:
    const AniClip* current() const;

    std::shared_ptr<const AniClipFile> file_;
    int actionId_ = -1;
    int playState_ = Loop;
    int playType_ = 0;
    int frame_ = 0;
    float elapsed_ = 0.f;
    bool over_ = false;
    std::function<void()> playOver_;
    unsigned playOverSets_ = 0;  // tells advance whether the function replaced or cleared itself
};

class AniPlayer : public eng::Node {
public:
    // The clip file `file` ("ANIMATION/<file>.actor") showing animation `actionId` from frame
    // `startFrame`. Null (with a log line) when the file is missing or damaged. `loop` false
    // plays once, as play state 1 does.
    static AniPlayer* create(const std::string& file, int actionId, int startFrame = 0, bool loop = true,
                             int playState = 0, int playType = 0);
    // An animation file named by its number ("ANIMATION/<number>.actor").
    static AniPlayer* create(int fileNumber, int actionId, int startFrame = 0, bool loop = true,
                             int playState = 0, int playType = 0);
    // A design-table picture; (-1, -1) names nothing and gives null.
    static AniPlayer* create(const AnimationID& id);
    // The picture it was made from; (-1, -1) when made from a file name or number.
    const AnimationID& getPicture() const { return picture_; }

    // A kept player: hidden and not counting (its update paused), and not counting again when it
    // enters a tree or a new clock, until restart.
    void rest();
    bool isResting() const { return resting_; }
    // Back to the state create(getPicture()) gave, shown and counting: the pieces are built
    // again only when the animation differs from the one they show.
    void restart();

    // Clip files are read once and shared by every player of the same name.
    static std::shared_ptr<const AniClipFile> loadClipFile(const std::string& name);
    static void clearClipCache();

    BaseAniPlayer* getCurrentPlayer() { return player_.get(); }
    const BaseAniPlayer* getCurrentPlayer() const { return player_.get(); }
    const std::string& getFileName() const { return fileName_; }

    // Forwarded to the inner player; the content size follows the collision box.
    void setActionID(int id, bool restart, int startFrame);
    void setPlayState(int state, bool reset);
    void setPlayOverFunction(std::function<void()> fn);
    eng::Rect getCollisionBox() const;
    eng::Rect getAttackBox() const;
    // The piece sprites of the animation showing (children, in the file's order); empty when it
    // has none.
    const std::vector<eng::Sprite*>& getPieceSprites() const { return pieces_; }

    void onEnter() override;
    // Keeps counting on the new clock (the battle clock binds nodes after they are made).
    void setScheduler(eng::Scheduler* scheduler) override;
    void update(float dt) override;

    AniPlayer() = default;
    bool initWithFile(const std::string& name, int actionId, int startFrame, bool loop, int playState,
                      int playType);

private:
    void startPlay(int actionId, int startFrame, bool loop, int playState, int playType);
    void fitContentSize();
    void buildPieces();

    std::string fileName_;
    AnimationID picture_{};
    bool resting_ = false;
    std::vector<eng::Sprite*> pieces_;  // children
    std::unique_ptr<BaseAniPlayer> player_;
};
