#pragma once
// Particle groups of the effect library kept to be played again. Building a group makes its
// nodes, its emitters and their particle stores, dozens of allocations, and a battle plays the
// same few explosions thousands of times.
//
// A group can be kept when no node of it follows a path, no emitter nests emitters or spawns a
// group where its particles die, and every emitter removes itself when it finishes. Such a group
// plays and leaves its parent as any other, then comes back here and is put back as built: the
// same nodes in the same order, each emitter reset as its build left it, nothing scheduled, so
// it plays exactly as a new one would. Building one draws nothing from the random generators,
// so keeping it changes no draw either. Other groups are built anew for every take.
//
// Groups built from a library that has since been read again are let go, never handed out.
#include <cstddef>
#include <string>
#include <vector>

class ParticleGroup;

class ParticleGroupPool {
public:
    ParticleGroupPool() = default;
    ParticleGroupPool(const ParticleGroupPool&) = delete;
    ParticleGroupPool& operator=(const ParticleGroupPool&) = delete;
    // Lets every group go; one still playing plays on and leaves as an ordinary group.
    ~ParticleGroupPool();

    // A group of that name at its authored position, in no parent: a kept one or a new one.
    // Null when the library has no group of that name.
    ParticleGroup* take(const std::string& name);
    // Builds groups of that name until `count` wait to be taken (groups that can be kept only).
    void prepare(const std::string& name, int count);
    // Groups of that name waiting to be taken.
    size_t getIdleCount(const std::string& name) const;
    // Groups of that name kept, waiting or out.
    size_t getKeptCount(const std::string& name) const;
    // The emitters of every kept group, waiting or out: what the stage holds when all play at once.
    size_t getKeptEmitterCount() const { return keptEmitters_; }

private:
    friend class ParticleGroup;
    struct Kind {
        std::string name;
        bool keepable = false;
        std::vector<ParticleGroup*> idle;
        size_t made = 0;
    };

    Kind& kindOf(const std::string& name);
    // A new group of the kind, retained here and marked as kept.
    ParticleGroup* build(Kind& kind);
    // A kept group that has left its parent.
    void giveBack(ParticleGroup* group);
    // Lets everything go when the library has been read again since the groups were built.
    void forgetStale();
    void letGoAll();

    std::vector<Kind> kinds_;
    std::vector<ParticleGroup*> kept_;  // every kept group, retained; its slot is its index
    std::vector<size_t> kindOfSlot_;
    size_t keptEmitters_ = 0;
    unsigned generation_ = 0;
};
