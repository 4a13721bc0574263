#pragma once
// The shared bullet batch nodes of a battle layer or of the hub's preview, one per (z, blend):
// made on first use from "bullets.png" with capacity 29 and room among its children for every
// pooled projectile, additive blending (source alpha, one)
// when asked, and added to the parent at z. Every bullet image is a frame of that sheet.
#include <map>
#include <string>

namespace eng {
class Node;
class SpriteBatchNode;
}  // namespace eng

namespace zelmo {

class BulletBatchNodes {
public:
    static constexpr int kCapacity = 29;

    eng::SpriteBatchNode* get(eng::Node* parent, int z, bool additive);
    // Forgets the nodes (their parent removes them).
    void clear() { nodes_.clear(); }

private:
    std::map<std::string, eng::SpriteBatchNode*> nodes_;  // children of the parent, by "z_additive"
};

}  // namespace zelmo
