#pragma once
// Skeleton animations ("EFFECT/%s.json"): named animations with their durations, played on
// numbered tracks. The node counts time on its own clock and tells a completion listener
// when a play ends (at each cycle of a looping one), so headless runs progress.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Node.h"

// One skeleton file; also what the writer in tools/ takes. Animations keep file order; the
// first is the default.
struct SpineFile {
    std::vector<std::pair<std::string, float>> animations;  // name, duration in seconds
    bool operator==(const SpineFile&) const = default;

    static bool parse(std::string_view text, SpineFile& out, std::string& why);
    const float* durationOf(const std::string& name) const;
};

class Spine : public eng::Node {
public:
    // (track, animation name) of the play that ended.
    using CompleteListener = std::function<void(int, const std::string&)>;

    // Null (with a log line) when the skeleton file is missing or damaged.
    static Spine* create(const std::string& name);
    static std::shared_ptr<const SpineFile> loadSkeleton(const std::string& name);
    static void clearSkeletonCache();

    // Plays `animation` on `track`; an empty name plays the file's first animation. Answers
    // false (and plays nothing) for a name the file lacks.
    bool setAnimation(int track, const std::string& animation, bool loop);
    void clearTrack(int track);
    void clearTracks();
    // The animation playing on `track`; empty when none.
    std::string getCurrentAnimation(int track) const;
    // The duration of a named animation; 0 when the file lacks it.
    float getDuration(const std::string& animation) const;
    const std::string& getSkeletonName() const { return name_; }

    void setCompleteListener(CompleteListener listener) {
        complete_ = std::move(listener);
        ++listenerSets_;
    }

    void onEnter() override;
    // Keeps counting on the new clock (the battle clock binds nodes after they are made).
    void setScheduler(eng::Scheduler* scheduler) override;
    void update(float dt) override;

    Spine() = default;
    bool initWithName(const std::string& name);

private:
    struct Track {
        std::string animation;
        float duration = 0.f;
        float elapsed = 0.f;
        bool loop = false;
        bool done = false;
    };

    std::string name_;
    std::shared_ptr<const SpineFile> file_;
    std::map<int, Track> tracks_;
    CompleteListener complete_;
    unsigned listenerSets_ = 0;  // how often a listener was set, so update knows a new one
    std::vector<std::pair<int, std::string>> ended_;  // update's list of ended tracks
};
