#pragma once
// An ordinary enemy: it shows a damage number for every hit, scores 200 when it dies and may
// charge at the plane once its stage object's charge flag is set. A bomb that spares bosses
// still hits every monster.
#include <memory>

#include "battle/Enemy.h"

namespace eng {
class JumpTo;
class MoveTo;
class Sequence;
}  // namespace eng

namespace zelmo {

class Monster;
struct ImpactData;

// A monster's charge: a jump onto the plane and the way back, once (mode 1, again after a later
// hit) or repeated without end from the director's scheduler (mode 2), so the repeat goes on
// while the battle is paused; the jumps are the monster's own actions on the battle clock.
class ImpactBehavior {
public:
    static constexpr const char* kRepeatKey = "ImpactBehavior";

    explicit ImpactBehavior(Monster* monster);
    ~ImpactBehavior();
    ImpactBehavior(const ImpactBehavior&) = delete;
    ImpactBehavior& operator=(const ImpactBehavior&) = delete;

    // Starts the charge; nothing while one is under way or without an impact record.
    void doLogic();
    void moveToPlayer();

    bool isBusy() const { return busy_; }
    int getMode() const { return mode_; }
    const ImpactData* getRecord() const { return record_; }

private:
    // The charge, made with the behaviour and given new values for each run; a repeated charge
    // that comes while the last one still runs gets one of its own.
    struct Charge {
        eng::Sequence* whole = nullptr;
        eng::JumpTo* jump = nullptr;
        eng::MoveTo* back = nullptr;
    };
    Charge makeCharge();

    Monster* monster_;
    bool busy_ = false;
    const ImpactData* record_ = nullptr;
    int mode_ = 0;
    Charge charge_;  // whole retained
};

class Monster : public Enemy {
public:
    static constexpr int kKillScore = 200;

    // Null without a definition.
    static Monster* create(const BulletEmitterGroupM* definition, int objectId) {
        return make<Monster>(definition, objectId);
    }
    Monster(const BulletEmitterGroupM* definition, int objectId);
    ~Monster() override;

    void onEnter() override;
    void onDie() override;
    void onEmitterHurtBy(BulletEmitter* emitter, int hp, int maxHp, float damage) override;
    bool isBoss() const override { return false; }
    void doDropLogic() override;
    bool isMonster() const override { return true; }
    void setPosition3D(const eng::Vec3& position) override;

    ImpactBehavior* getImpactBehavior() const { return impact_.get(); }

protected:
    // A monster without a definition (stand-ins in tests of the collision pass).
    Monster() : Monster(nullptr, -1) {}

private:
    std::unique_ptr<ImpactBehavior> impact_;
};

}  // namespace zelmo
