/*
 * Works out a wingman's attack from its upgrade level and hands it to its main and sub emitters.
 * This happens in onEnter, so the slot must be set between create and entering; a level changed
 * later has no effect until the wingman enters again.
 */
#include "battle/Wingman.h"

#include <new>

#include "common/GameManager.h"
#include "data/RunDataManager.h"
#include "data/WingmanManager.h"
#include "weapons/BulletEmitter.h"
#include "weapons/BulletEmitterM.h"
#include "weapons/BulletManager.h"
#include "zelmoCore/SingletonT.h"

namespace zelmo {

Wingman::Wingman(const BulletEmitterGroupM* definition, int wingmanId, bool showcase)
    : BulletEmitterGroup(definition, true, true, showcase, false), wingmanId_(wingmanId) {}

Wingman* Wingman::create(int groupIndex, int wingmanId, bool showcase) {
    auto* w = new (std::nothrow)
        Wingman(SingletonT<BulletManager>::getInstance()->getGroupM(groupIndex), wingmanId, showcase);
    if (!w) return nullptr;
    w->init();
    w->autorelease();
    return w;
}

void Wingman::onEnter() {
    BulletEmitterGroup::onEnter();
    BulletEmitter* main = getMainEmitter();
    attack_ = main && main->getDefinition() ? main->getDefinition()->attack : 0;
    const WingmanManager* wingmen = SingletonT<WingmanManager>::getInstance();
    if (wingmanId_ >= 0 && wingmanId_ < WingmanManager::kWingmanCount) {
        const auto& levels = rightSlot_ ? wingmen->rightLevels : wingmen->leftLevels;
        const int level = levels[static_cast<size_t>(wingmanId_)];
        // Level 0 keeps the main emitter's own attack. Otherwise the table replaces it: a base of
        // 100 with 20 per level gives 160 at level 3.
        if (level != 0) {
            auto* table = SingletonT<RunDataManager>::getInstance()->getTable<RDWingmanIDData>();
            attack_ = table->getBaseAttack(wingmanId_) + level * table->getAttackUp(wingmanId_);
        }
    }
    if (main) main->extraAttack = attack_;
    // Sub emitters get the wingman's attack too, even when there is no main emitter.
    for (int k = 0; k < getSubEmitterCount(); ++k)
        if (BulletEmitter* e = getSubEmitter(k)) e->extraAttack = attack_;
    SingletonT<GameManager>::getInstance()->registerNodeUseCustomSchedulerAndActionManager(this);
}

}  // namespace zelmo
