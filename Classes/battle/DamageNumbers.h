#pragma once
// The damage numbers of a battle layer: a label that fades out while it rises, then leaves the
// layer. Labels and their rise are made once and used again when they have left, so a hit in a
// long battle allocates nothing.
#include <string>
#include <vector>

#include "engine/math/Vec2.h"

namespace eng {
class Action;
class Label;
class Node;
}  // namespace eng

namespace zelmo {

class DamageNumbers {
public:
    static constexpr float kSeconds = 0.4f;
    static constexpr float kRise = 60.f;

    DamageNumbers() = default;
    ~DamageNumbers();
    DamageNumbers(const DamageNumbers&) = delete;
    DamageNumbers& operator=(const DamageNumbers&) = delete;

    // The number, truncated, at the point on `layer` at z; nothing when no label can be made.
    void show(eng::Node* layer, const eng::Vec2& position, float damage, float scale, int z);
    // Labels made so far (the live ones and those waiting to be used again).
    size_t size() const { return labels_.size(); }

private:
    struct Entry {
        eng::Label* label;  // retained
        eng::Action* rise;  // retained
    };
    Entry* take(const std::string& text);

    std::vector<Entry> labels_;
    size_t next_ = 0;  // where the search for a free one starts: the oldest come first
};

}  // namespace zelmo
