/*
 * Plays clip animations read from JSON files and shows their pieces as child sprites of a node.
 * loadClipFile parses a file and shares it by name through clipCache; initWithFile wraps it in a
 * BaseAniPlayer, which holds the play state. The clock calls update, which hands the time to
 * advance; that moves the frame on and runs the play-over function at the end of a play. Frames
 * are only counted here: the sprites are rebuilt when the animation id changes, not from frame to
 * frame.
 */
#include "zelmoCore/AniPlayer.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/base/Log.h"
#include "engine/base/LookupMisses.h"
#include "engine/director/Scheduler.h"
#include "engine/scene/Sprite.h"
#include "zelmoCore/GlobleConfig.h"
#include "zelmoCore/JsonData.h"

namespace {
constexpr const char* kWho = "AniPlayer";

// An absent box is no problem: the function returns false without reporting, and the caller, which
// ignores the result, keeps its empty rectangle. `out` is written only once all four numbers have
// passed.
bool readRect(const zelmo_json::Value& obj, const char* key, eng::Rect& out, zelmo_json::Problem& problem) {
    if (!obj.IsObject()) return false;  // already reported by the caller's reads
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd()) return false;
    const auto& v = it->value;
    if (!v.IsArray() || v.Size() != 4) {
        problem.set(std::string("\"") + key + "\" is not [x, y, width, height]");
        return false;
    }
    float f[4];
    for (unsigned i = 0; i < 4; ++i) f[i] = zelmo_json::asFloat(v[i], problem, key);
    if (problem.any()) return false;
    if (f[2] < 0 || f[3] < 0) {
        problem.set(std::string("\"") + key + "\" has a negative size");
        return false;
    }
    out = eng::Rect(f[0], f[1], f[2], f[3]);
    return true;
}

// The blend factors a piece may name: zero, one and the GL source/destination colour and alpha
// factors 0x300-0x308.
bool isBlendFactor(int f) {
    return f == 0 || f == 1 || (f >= 0x300 && f <= 0x308);
}

// Pieces are optional, so an animation without a list is kept with none. Each piece is appended
// only after its checks, and the first problem ends the reading.
void readPieces(const zelmo_json::Value& animation, int id, std::vector<AniPiece>& out,
                zelmo_json::Problem& problem) {
    using namespace zelmo_json;
    const Value* list = getArray(animation, "pieces", problem, false);
    if (!list || problem.any()) return;
    if (list->Size() > static_cast<unsigned>(AniClipFile::kMaxPieces)) {
        problem.set("animation " + std::to_string(id) + " has more than " +
                    std::to_string(AniClipFile::kMaxPieces) + " pieces");
        return;
    }
    for (const auto& p : list->GetArray()) {
        AniPiece piece;
        piece.frame = getString(p, "frame", problem);
        piece.position =
            eng::Vec2(getFloat(p, "x", problem, false, 0.f), getFloat(p, "y", problem, false, 0.f));
        piece.rotation = getFloat(p, "rotation", problem, false, 0.f);
        piece.flipX = getBool(p, "flipX", problem, false, false);
        piece.visible = getBool(p, "visible", problem, false, true);
        if (const Value* blend = getArray(p, "blend", problem, false); blend && !problem.any()) {
            if (blend->Size() != 2) {
                problem.set("a piece's \"blend\" is not [source, destination]");
                return;
            }
            const int src = asInt((*blend)[0], problem, "blend");
            const int dst = asInt((*blend)[1], problem, "blend");
            if (!problem.any() && (!isBlendFactor(src) || !isBlendFactor(dst)))
                problem.set("a piece's \"blend\" names no blend factor");
            // The casts may see a refused value, such as a negative one, but the check for a
            // problem below returns before such a piece is stored.
            piece.blend = eng::BlendFunc{static_cast<uint32_t>(src), static_cast<uint32_t>(dst)};
        }
        if (!problem.any() && piece.frame.empty())
            problem.set("a piece of animation " + std::to_string(id) + " has no frame");
        if (problem.any()) return;
        out.push_back(std::move(piece));
    }
}

std::map<std::string, std::shared_ptr<const AniClipFile>>& clipCache() {
    static std::map<std::string, std::shared_ptr<const AniClipFile>> cache;
    return cache;
}
}  // namespace

// Fills a local file and moves it to `out` at the end, so a damaged text leaves `out` as it was
// and only sets `why`.
bool AniClipFile::parse(std::string_view text, AniClipFile& out, std::string& why) {
    using namespace zelmo_json;
    Problem problem;
    rapidjson::Document doc;
    AniClipFile file;
    if (zelmo_json::parse(doc, text, problem)) {
        file.fps = getFloat(doc, "fps", problem, false, 60.f);
        // Written as a negated range so that NaN, which fails both comparisons, is refused too.
        // advance divides by this value and relies on it being at least 1.
        if (!problem.any() && !(file.fps >= 1.f && file.fps <= 240.f))
            problem.set("\"fps\" is outside 1..240");
        if (const auto* list = getArray(doc, "animations", problem)) {
            for (const auto& a : list->GetArray()) {
                const int id = getInt(a, "id", problem);
                AniClip clip;
                clip.frames = getInt(a, "frames", problem);
                if (!problem.any() && (clip.frames < 1 || clip.frames > kMaxFrames))
                    problem.set("animation " + std::to_string(id) + " has " + std::to_string(clip.frames) +
                                " frames");
                readRect(a, "collision", clip.collisionBox, problem);
                readRect(a, "attack", clip.attackBox, problem);
                readPieces(a, id, clip.pieces, problem);
                if (problem.any()) break;
                // emplace does not overwrite, so a repeated id shows up as a failed insertion and
                // refuses the whole file.
                if (!file.animations.emplace(id, clip).second) {
                    problem.set("animation id " + std::to_string(id) + " twice");
                    break;
                }
            }
        }
    }
    if (problem.any()) {
        why = problem.what();
        return false;
    }
    out = std::move(file);
    return true;
}

// --- BaseAniPlayer ------------------------------------------------------------------------

const AniClip* BaseAniPlayer::current() const {
    // The pointer returned below reaches into the shared file, so it stays valid while this player
    // holds file_.
    if (!file_ || actionId_ < 0) return nullptr;
    auto it = file_->animations.find(actionId_);
    return it == file_->animations.end() ? nullptr : &it->second;
}

int BaseAniPlayer::getFrameCount() const {
    if (actionId_ < 0) return 0;
    const AniClip* clip = current();
    // An animation the file lacks lasts one frame, so a play-once still ends.
    return clip ? clip->frames : 1;
}

// Leaves the play state and the play-over function alone. A start frame outside the animation
// falls back to 0: with 10 frames, 9 is kept and 10 becomes 0.
void BaseAniPlayer::setActionID(int id, bool restart, int startFrame) {
    if (id == actionId_ && !restart) return;
    actionId_ = id;
    const int frames = getFrameCount();
    frame_ = (startFrame > 0 && startFrame < frames) ? startFrame : 0;
    elapsed_ = 0.f;
    over_ = false;
}

// Without `reset` a finished play stays finished even when the new state is Loop, because advance
// returns at once while over_ is set.
void BaseAniPlayer::setPlayState(int state, bool reset) {
    playState_ = state;
    if (reset) {
        frame_ = 0;
        elapsed_ = 0.f;
        over_ = false;
    }
}

eng::Rect BaseAniPlayer::getCollisionBox() const {
    const AniClip* clip = current();
    return clip ? clip->collisionBox : eng::Rect();
}

eng::Rect BaseAniPlayer::getAttackBox() const {
    const AniClip* clip = current();
    return clip ? clip->attackBox : eng::Rect();
}

// Turns time into whole frame steps and keeps the remainder in elapsed_ for the next call. With 4
// frames at 10 fps, a dt of 3 s is cut to 0.5 s: from frame 0, three steps reach frame 3, the
// fourth ends the play, and a looping player stops there at frame 0 with 0.1 s left over.
void BaseAniPlayer::advance(float dt) {
    if (actionId_ < 0 || over_ || !(dt > 0.f)) return;
    const int frames = getFrameCount();
    const float frameTime = 1.f / (file_ ? file_->fps : 60.f);
    // At most one cycle of time is kept, so a very long frame costs no more than one play.
    elapsed_ = std::min(elapsed_ + dt, frameTime * static_cast<float>(frames + 1));
    // A small tolerance so that 1/60 s steps land on frame boundaries despite rounding.
    while (elapsed_ + 1e-4f >= frameTime && !over_) {
        elapsed_ -= frameTime;
        // The tolerance lets a step happen slightly early, which would leave a tiny negative
        // remainder.
        if (elapsed_ < 0.f) elapsed_ = 0.f;
        if (frame_ + 1 < frames) {
            ++frame_;
            continue;
        }
        // The last frame has been shown for its time: one play is over.
        if (playState_ == Once) {
            over_ = true;
        } else {
            frame_ = 0;
        }
        // Moved aside while it runs, not copied (copying one too large for the function's own
        // buffer allocates): it may replace or clear itself, or remove the node. Put back unless
        // it did either.
        std::function<void()> fn = std::move(playOver_);
        // A moved-from std::function has an unspecified value, so it is emptied explicitly;
        // otherwise the callback could find a leftover here.
        playOver_ = nullptr;
        const unsigned sets = playOverSets_;
        if (fn) fn();
        // setPlayOverFunction raises the count, and reset takes it back to 0, so either one inside
        // the callback makes the numbers differ and the old function is dropped.
        if (playOverSets_ == sets) playOver_ = std::move(fn);
        // A looping player ends at most one cycle per call. If the callback switched animation,
        // setActionID has zeroed elapsed_, so the loop ends before the frame count read at the top
        // could be used for the new animation.
        if (playState_ != Once) break;
    }
}

// --- AniPlayer ----------------------------------------------------------------------------

std::shared_ptr<const AniClipFile> AniPlayer::loadClipFile(const std::string& name) {
    auto& cache = clipCache();
    // Only successful loads are stored, so a missing or damaged file is tried and logged again on
    // the next request.
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    const std::string path = GlobleConfig::getInstance()->getAniPath(name);
    std::string text;
    if (!zelmo_json::readFile(path, text)) {
        eng::LookupMisses::record(eng::LookupMisses::Kind::Image, path);
        zelmo_json::logProblem(kWho, path, "file not found");
        return nullptr;
    }
    auto file = std::make_shared<AniClipFile>();
    std::string why;
    if (!AniClipFile::parse(text, *file, why)) {
        zelmo_json::logProblem(kWho, path, why);
        return nullptr;
    }
    cache.emplace(name, file);
    return file;
}

void AniPlayer::clearClipCache() {
    // Players already made keep their file through their own shared pointer; later ones read it
    // from disk again.
    clipCache().clear();
}

AniPlayer* AniPlayer::create(const std::string& file, int actionId, int startFrame, bool loop, int playState,
                             int playType) {
    auto* p = new (std::nothrow) AniPlayer();
    if (!p) return nullptr;
    if (p->initWithFile(file, actionId, startFrame, loop, playState, playType)) {
        p->autorelease();
        return p;
    }
    // Not yet autoreleased at this point, so a failed player is deleted directly.
    delete p;
    return nullptr;
}

AniPlayer* AniPlayer::create(int fileNumber, int actionId, int startFrame, bool loop, int playState,
                             int playType) {
    if (fileNumber < 0) return nullptr;
    return create(std::to_string(fileNumber), actionId, startFrame, loop, playState, playType);
}

AniPlayer* AniPlayer::create(const AnimationID& id) {
    if (id.fileId < 0) return nullptr;
    AniPlayer* player = create(id.fileId, id.animId, id.frame, id.loop, id.playState, id.playType);
    // restart plays from picture_, so it can bring back only a picture recorded here; the other
    // overloads leave it at (-1, -1).
    if (player) player->picture_ = id;
    return player;
}

bool AniPlayer::initWithFile(const std::string& name, int actionId, int startFrame, bool loop, int playState,
                             int playType) {
    if (!Node::init()) return false;
    auto file = loadClipFile(name);
    if (!file) return false;
    fileName_ = name;
    // Must exist before the calls below: startPlay uses it unchecked, and the size and pieces are
    // taken from its current animation.
    player_ = std::make_unique<BaseAniPlayer>(std::move(file));
    startPlay(actionId, startFrame, loop, playState, playType);
    setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    fitContentSize();
    buildPieces();
    scheduleUpdate();
    return true;
}

// setActionID has to come last: setPlayState resets the frame to 0, so in the other order a start
// frame of 5 would be lost. `loop` false overrides whatever playState says.
void AniPlayer::startPlay(int actionId, int startFrame, bool loop, int playState, int playType) {
    player_->setPlayState(loop ? playState : BaseAniPlayer::Once, true);
    player_->setPlayType(playType);
    player_->setActionID(actionId, true, startFrame);
}

// A kept player stays in the clock's list, paused: taking it out and putting it back would
// make the clock's lists grow now and then.
void AniPlayer::rest() {
    // The flag outlasts the pause itself: onEnter and setScheduler schedule the update again and
    // use it to pause once more.
    resting_ = true;
    setVisible(false);
    if (eng::Scheduler* clock = getScheduler()) clock->pauseTarget(this);
}

void AniPlayer::restart() {
    resting_ = false;
    setVisible(true);
    if (player_) {
        // Read before the reset, which sets the id to -1 and would make the comparison below
        // rebuild the pieces each time.
        const int before = player_->getActionID();
        // A fresh player copies the file's shared pointer: nothing is allocated.
        player_->reset();
        startPlay(picture_.animId, picture_.frame, picture_.loop, picture_.playState, picture_.playType);
        fitContentSize();
        if (player_->getActionID() != before) buildPieces();
    }
    scheduleUpdate();
    if (eng::Scheduler* clock = getScheduler(); clock && isRunning()) clock->resumeTarget(this);
}

void AniPlayer::onEnter() {
    Node::onEnter();
    // The node may have been moved to another clock (the battle clock) after creation.
    scheduleUpdate();
    if (resting_ && getScheduler()) getScheduler()->pauseTarget(this);
}

void AniPlayer::setScheduler(eng::Scheduler* scheduler) {
    // The base call goes first so that scheduleUpdate registers with the new clock rather than the
    // old one.
    Node::setScheduler(scheduler);
    scheduleUpdate();
    if (resting_ && scheduler) scheduler->pauseTarget(this);
}

// The inner player belongs to the node, so holding the node also keeps alive the BaseAniPlayer
// whose advance is still running.
void AniPlayer::update(float dt) {
    if (!player_) return;
    // Kept alive through the play-over function, which may remove this node.
    retain();
    player_->advance(dt);
    release();
}

// Takes only the size of the box, not its origin; with no animation showing, the content size
// becomes zero.
void AniPlayer::fitContentSize() {
    const eng::Rect box = getCollisionBox();
    setContentSize(box.size);
}

// The parent owns the sprites and pieces_ merely points at them, so the list is cleared together
// with their removal to leave no dangling pointers.
void AniPlayer::buildPieces() {
    for (eng::Sprite* piece : pieces_) piece->removeFromParent();
    pieces_.clear();
    const int id = player_ ? player_->getActionID() : -1;
    const AniClipFile* file = player_ ? player_->getFile() : nullptr;
    if (!file || id < 0) return;
    auto it = file->animations.find(id);
    if (it == file->animations.end()) {
        eng::LookupMisses::record(eng::LookupMisses::Kind::Image, fileName_, std::to_string(id));
        return;
    }
    for (const AniPiece& p : it->second.pieces) {
        eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(p.frame);
        // A sprite that cannot be made is skipped, so pieces_ can be shorter than the file's list
        // and its indexes need not match.
        if (!sprite) continue;
        sprite->setPosition(p.position);
        sprite->setRotation(p.rotation);
        sprite->setFlippedX(p.flipX);
        sprite->setVisible(p.visible);
        sprite->setBlendFunc(p.blend);
        addChild(sprite);
        pieces_.push_back(sprite);
    }
}

void AniPlayer::setActionID(int id, bool restart, int startFrame) {
    if (!player_) return;
    const int before = player_->getActionID();
    player_->setActionID(id, restart, startFrame);
    fitContentSize();
    // Restarting the animation already showing keeps its sprites, along with any changes made to
    // them.
    if (player_->getActionID() != before) buildPieces();
}

void AniPlayer::setPlayState(int state, bool reset) {
    if (player_) player_->setPlayState(state, reset);
}

void AniPlayer::setPlayOverFunction(std::function<void()> fn) {
    if (player_) player_->setPlayOverFunction(std::move(fn));
}

eng::Rect AniPlayer::getCollisionBox() const {
    return player_ ? player_->getCollisionBox() : eng::Rect();
}
eng::Rect AniPlayer::getAttackBox() const {
    return player_ ? player_->getAttackBox() : eng::Rect();
}
