#include "zelmoCore/Spine.h"

#include <cmath>
#include <new>

#include "zelmoCore/GlobleConfig.h"
#include "zelmoCore/JsonData.h"

namespace {
constexpr const char* kWho = "Spine";

std::map<std::string, std::shared_ptr<const SpineFile>>& skeletonCache() {
    static std::map<std::string, std::shared_ptr<const SpineFile>> cache;
    return cache;
}
}  // namespace

bool SpineFile::parse(std::string_view text, SpineFile& out, std::string& why) {
    using namespace zelmo_json;
    Problem problem;
    rapidjson::Document doc;
    SpineFile file;
    if (zelmo_json::parse(doc, text, problem)) {
        if (const auto* list = getArray(doc, "animations", problem)) {
            for (const auto& a : list->GetArray()) {
                std::string name = getString(a, "name", problem);
                const float duration = getFloat(a, "duration", problem);
                if (problem.any()) break;
                if (name.empty() || !(duration >= 0.f && duration <= 3600.f)) {
                    problem.set("animation \"" + name + "\" needs a name and a duration of 0..3600 s");
                    break;
                }
                if (file.durationOf(name)) {
                    problem.set("animation \"" + name + "\" twice");
                    break;
                }
                file.animations.emplace_back(std::move(name), duration);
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

const float* SpineFile::durationOf(const std::string& name) const {
    for (const auto& [n, d] : animations)
        if (n == name) return &d;
    return nullptr;
}

std::shared_ptr<const SpineFile> Spine::loadSkeleton(const std::string& name) {
    auto& cache = skeletonCache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    const std::string path = GlobleConfig::getInstance()->getEffectJsonPath(name);
    std::string text;
    if (!zelmo_json::readFile(path, text)) {
        zelmo_json::logProblem(kWho, path, "file not found");
        return nullptr;
    }
    auto file = std::make_shared<SpineFile>();
    std::string why;
    if (!SpineFile::parse(text, *file, why)) {
        zelmo_json::logProblem(kWho, path, why);
        return nullptr;
    }
    cache.emplace(name, file);
    return file;
}

void Spine::clearSkeletonCache() {
    skeletonCache().clear();
}

Spine* Spine::create(const std::string& name) {
    auto* s = new (std::nothrow) Spine();
    if (!s) return nullptr;
    if (s->initWithName(name)) {
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
}

bool Spine::initWithName(const std::string& name) {
    if (!Node::init()) return false;
    file_ = loadSkeleton(name);
    if (!file_) return false;
    name_ = name;
    setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    // Room for a frame's ends, made with the skeleton, so its first end (a pick-up readied as
    // the battle starts ends its first loop in the battle) takes no memory.
    ended_.reserve(2);
    scheduleUpdate();
    return true;
}

bool Spine::setAnimation(int track, const std::string& animation, bool loop) {
    if (!file_) return false;
    std::string name = animation;
    if (name.empty()) {
        if (file_->animations.empty()) return false;
        name = file_->animations.front().first;
    }
    const float* duration = file_->durationOf(name);
    if (!duration) {
        zelmo_json::logProblem(kWho, name_, "no animation \"" + name + "\"");
        return false;
    }
    tracks_[track] = Track{name, *duration, 0.f, loop, false};
    return true;
}

void Spine::clearTrack(int track) {
    tracks_.erase(track);
}
void Spine::clearTracks() {
    tracks_.clear();
}

std::string Spine::getCurrentAnimation(int track) const {
    auto it = tracks_.find(track);
    return it == tracks_.end() ? std::string() : it->second.animation;
}

float Spine::getDuration(const std::string& animation) const {
    const float* d = file_ ? file_->durationOf(animation) : nullptr;
    return d ? *d : 0.f;
}

void Spine::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void Spine::setScheduler(eng::Scheduler* scheduler) {
    Node::setScheduler(scheduler);
    scheduleUpdate();
}

void Spine::update(float dt) {
    if (!(dt > 0.f) || !std::isfinite(dt) || tracks_.empty()) return;
    // Ends are collected first: a listener may change tracks or remove this node.
    // The list's room is kept between frames; a listener that updates this node again gets a
    // list of its own.
    std::vector<std::pair<int, std::string>> ended;
    ended.swap(ended_);
    ended.clear();
    for (auto& [track, t] : tracks_) {
        if (t.done) continue;
        t.elapsed += dt;
        if (t.elapsed + 1e-4f < t.duration) continue;
        ended.emplace_back(track, t.animation);
        if (t.loop && t.duration > 0.f) {
            // One report a frame however long the frame; the rest of the time carries over.
            t.elapsed = std::fmod(t.elapsed, t.duration);
            if (t.elapsed + 1e-4f >= t.duration) t.elapsed = 0.f;
        } else {
            t.done = true;
        }
    }
    if (ended.empty() || !complete_) {
        ended_.swap(ended);
        return;
    }
    retain();
    // Held aside while it runs (it may set another listener); moved, not copied, so a
    // listener holding more than a pointer costs nothing here.
    const unsigned sets = listenerSets_;
    CompleteListener listener = std::move(complete_);
    for (const auto& [track, name] : ended) listener(track, name);
    if (listenerSets_ == sets) complete_ = std::move(listener);
    ended_.swap(ended);
    release();
}
