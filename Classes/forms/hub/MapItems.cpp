/*
 * Fills the level buttons, paths and boss pictures of both maps from the player's progress. An
 * init builds the controls and animation, then runs the item's own fill; the chain runs that fill
 * again after it has given a recycled item a new number, so a fill must replace the look the old
 * number left. Story items compare their number with normalTopLevel, boss items with
 * findbossindex, where the current boss also needs a story level cleared. A tap on an open level
 * stores its number in DungeonManager before the preparation panel opens; a locked one gets the
 * tip.
 */
#include "forms/hub/MapItems.h"

#include <algorithm>
#include <string>

#include "battle/DungeonManager.h"
#include "data/GameData.h"
#include "data/RunDataManager.h"
#include "shell/ScreenSupport.h"
#include "zelmoCore/AniPlayer.h"
#include "zelmoCore/Later.h"
#include "zelmoCore/SceneCommonDataManager.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/Tools.h"
#include "zelmoCore/ui/UIBase.h"
#include "zelmoCore/ui/UILabel.h"
#include "zelmoCore/ui/UIManager.h"

namespace zelmo {

namespace {

constexpr int kLevelsPerChapter = 6;
// Row of the texts table: the boss level's label, a format of the level number.
constexpr int kBossLabelText = 39;

GameData* gameData() {
    return SingletonT<GameData>::getInstance();
}
UIManager* ui() {
    return SingletonT<UIManager>::getInstance();
}
RunDataManager* tables() {
    return SingletonT<RunDataManager>::getInstance();
}

// The three helpers below accept null, so the fills can run on an item whose animation or control
// could not be made.
void setLook(AniPlayer* player, int action, bool restart) {
    if (player) player->setActionID(action, restart, 0);
}
void setPlay(AniPlayer* player, int state) {
    if (player) player->setPlayState(state, true);
}
void show(UIBase* control, bool visible) {
    if (control) control->setVisible(visible);
}

// The level item's animation goes into its holder; without a holder it is not kept.
AniPlayer* placeAnimation(AniPlayer* player, UIBase* itemControl, const char* holderName) {
    // An item with no control or no such holder ends up with a null aniPlayer, which setLook and
    // setPlay skip.
    UIBase* holder = itemControl && player ? itemControl->findChildByName(holderName) : nullptr;
    if (!holder) return nullptr;
    holder->addChild(player);
    return player;
}

// A boss picture under tag 9527 in place of the one shown before.
AniPlayer* replacePicture(eng::Node* item, const AnimationID& picture) {
    return showPicture(item, kBossPictureTag, picture);
}

// Deferred tap work of an item's button: runs only while the button lives. The work is a
// template argument so the callback holds one pointer and fits the function's own buffer: a
// recycled item binds its button again on every refill.
template <auto Work, typename Item>
void bindTap(UIBase* button, Item* item) {
    if (!button) return;
    // The callback keeps a bare item pointer. That holds because the button sits inside the item's
    // own control, and the deferred work is tied to the button.
    button->setTouchEndCallback(
        [item](UIBase* sender) { later<UIBase>(sender, [item](UIBase*) { (item->*Work)(); }); });
}

void openOrTip(bool open, const char* panel) {
    if (open) {
        ui()->popUpFormByName(panel);
        return;
    }
    // The tip number is stored before the form opens, so that "poptips1" finds it.
    gameData()->tipId = kLockedLevelTip;
    ui()->popUpFormByName("poptips1");
}

}  // namespace

bool MapPathItem::init() {
    if (!ChainLineItem::init()) return false;
    aniPlayer = makeMapAnimation(animeId);
    if (aniPlayer) {
        // Locked and played once until the first fill.
        if (aniPlayer->getCurrentPlayer()) {
            aniPlayer->setActionID(closedAnime, false, 0);
            aniPlayer->setPlayState(1, true);
        }
        addChild(aniPlayer);
    }
    // The call is virtual: the object is complete by now, so the fill of the derived path class
    // runs and sets the angle and the look for the current progress.
    fillLineInfo();
    return true;
}

bool MapPictureItem::init() {
    if (!ChainBossItem::init()) return false;
    fillLineInfo();
    return true;
}

AniPlayer* makeMapAnimation(int animeId) {
    const int number = SceneCommonDataManager::getInstance()->getAnimationNumberByEditorAniID(animeId);
    // An id the scene list lacks names no animation.
    if (number < 0) return nullptr;
    return AniPlayer::create(number, 0, 0, true, 0, 0);
}

bool isBossNeedPassCleared(int level) {
    const int story = tables()->getTable<RDBosssData>()->getNeedPassLevel(level);
    // The checked reading: story level 0 (a row the table lacks) or one past the table is not cleared.
    return gameData()->isUnluckTwoLevelMode(story, 1);
}

bool isBossLevelOpen(int level) {
    // The progress is capped at 21, so after the last boss (findbossindex 22) boss 21 is still
    // judged as the current one and asks for its story level. With findbossindex 5, bosses 1-4 are
    // open, boss 5 depends on its story level and boss 6 is locked.
    const int cur = std::min(gameData()->findbossindex, kBossLevelCap);
    return level < cur || (level == cur && isBossNeedPassCleared(level));
}

// ---- story map ---------------------------------------------------------------------------

bool LevelItem::init() {
    if (!ChainLevelItem::init()) return false;
    // The control comes first because the animation is hung into its "or21" holder, and the fill
    // does nothing without it.
    itemControl = ui()->createUIControlByName("stage", "or20", true);
    if (itemControl) {
        itemControl->setPosition(0, 0);
        addChild(itemControl);
    }
    aniPlayer = placeAnimation(makeMapAnimation(animeId), itemControl, "or21");
    fillBlockInfo();
    return true;
}

void LevelItem::fillBlockInfo() {
    // Numbers past the cap turn up in the last segment: six levels a segment run on to 132 while
    // the story ends at 128.
    if (levelId > kStoryLevelCap || !itemControl) return;
    GameData* data = gameData();
    UIBase* button = itemControl->findChildByName("bt4");
    auto* label = dynamic_cast<UILabelBase*>(itemControl->findChildByName("tb5"));
    if (button && label) {
        // Rounds up, so a chapter's sixth level stays in its chapter: level 6 gives 11 / 6 = 1 and
        // reads "1-6", level 7 gives 12 / 6 = 2 and reads "2-1".
        const int chapter = (levelId + kLevelsPerChapter - 1) / kLevelsPerChapter;
        label->setString(Tools::string_format("%d-%d", chapter, levelId - kLevelsPerChapter * (chapter - 1)));
        // Levels below the top show as opened, the top level as just opening and later ones as
        // closed with no label. The button is bound in all three cases, because a locked level has
        // to answer with the tip.
        const int top = data->normalTopLevel;
        if (levelId < top)
            setLook(aniPlayer, openedAnime, false);
        else if (levelId == top)
            setLook(aniPlayer, openAnime, false);
        else
            setLook(aniPlayer, closedAnime, false);
        label->setVisible(levelId <= top);
        setPlay(aniPlayer, 0);
        bindTap<&LevelItem::onTap>(button, this);
    }
    // The chapter's last level has no link to a next one; nothing shows it again.
    if (levelId % kLevelsPerChapter == 0) show(itemControl->findChildByName("or7"), false);
    show(itemControl->findChildByName("or9"), data->isUnluckTwoLevelMode(levelId, 1));
    show(itemControl->findChildByName("or10"), data->isUnluckTwoLevelMode(levelId, 2));
    for (int d = 0; d < GameData::kDifficultyCount; ++d) {
        // Each difficulty owns three consecutive star controls from "or11" on: difficulty 1 uses
        // "or14" to "or16", and a count of 2 shows the first two of them. The others are hidden
        // explicitly, since a recycled item may still show them.
        const int stars = data->getLevelKillPercent(levelId, d);
        for (int i = 0; i < 3; ++i)
            show(itemControl->findChildByName("or" + std::to_string(11 + 3 * d + i)), i < stars);
    }
}

void LevelItem::onTap() {
    // Progress is read again at the tap, so the answer does not depend on how old the last fill
    // is. The cap matters once the top level has gone past 128.
    const int cap = std::min(gameData()->normalTopLevel, kStoryLevelCap);
    const bool open = levelId <= cap;
    if (open) SingletonT<DungeonManager>::getInstance()->normalLevelIndex = levelId;
    openOrTip(open, "prepare");
}

void LineItem::fillLineInfo() {
    if (lineIndex > kStoryLevelCap) return;
    if (aniPlayer) aniPlayer->setRotation(static_cast<float>(rotationAngle));
    const int top = gameData()->normalTopLevel;
    // Path i joins level i to level i + 1. With top level 10, path 9 plays its opening, paths 1-8
    // are opened and path 10 onwards is closed. With top level 129 the second condition keeps path
    // 128, which leads to no level, out of this branch, and it ends up closed.
    if (top == lineIndex + 1 && top != kStoryLevelCap + 1) {
        // The path that leads to the current level plays its opening.
        setPlay(aniPlayer, 0);
        setLook(aniPlayer, openAnime, true);
        return;
    }
    if (lineIndex < std::min(top, kStoryLevelCap))
        setLook(aniPlayer, openedAnime, true);
    else
        setLook(aniPlayer, closedAnime, false);
}

void BossItem::fillLineInfo() {
    if (bossIndex > kBossLevelCap) return;
    auto* levels = tables()->getTable<RDNormalData>();
    // The table is read at the chapter's last level: boss 2 uses row 12. Its open picture appears
    // at top level 12 (12 / 6 = 2), while 11 / 6 = 1 still gives the closed one.
    const int row = kLevelsPerChapter * bossIndex;
    // The chapter's boss shows open once the top level reaches its last stage.
    const bool open = gameData()->normalTopLevel / kLevelsPerChapter >= bossIndex;
    bossPicture =
        replacePicture(this, open ? levels->getOpenBossImage(row) : levels->getUnopenBossImage(row));
}

// ---- boss map ----------------------------------------------------------------------------

bool BossLevelItem::init() {
    if (!ChainLevelItem::init()) return false;
    itemControl = ui()->createUIControlByName("boss", "or8", true);
    if (itemControl) {
        itemControl->setPosition(0, 0);
        addChild(itemControl);
    }
    AniPlayer* player = makeMapAnimation(animeId);
    if (player && player->getCurrentPlayer()) player->setActionID(closedAnime, false, 0);
    aniPlayer = placeAnimation(player, itemControl, "or22");
    fillBlockInfo();
    return true;
}

void BossLevelItem::fillBlockInfo() {
    UIBase* button = itemControl ? itemControl->findChildByName("bt4") : nullptr;
    auto* label = itemControl ? dynamic_cast<UILabelBase*>(itemControl->findChildByName("tb5")) : nullptr;
    // Bosses go four to a segment, so the segment that starts with boss 21 also holds numbers
    // 22-24. These are locked, lose their label and drop the tap that a recycled button may have
    // kept from a real boss.
    if (levelId > kBossLevelCap) {
        setLook(aniPlayer, closedAnime, false);
        show(label, false);
        if (button) button->setTouchEndCallback(nullptr);
        return;
    }
    if (!button || !label) return;
    label->setString(screens::formattedTipText(kBossLabelText, levelId));
    const int top = gameData()->findbossindex;
    bool shown = true;
    if (levelId < top) {
        setLook(aniPlayer, openedAnime, false);
    } else if (levelId == top && isBossNeedPassCleared(levelId)) {
        setLook(aniPlayer, openAnime, false);
    } else {
        setLook(aniPlayer, closedAnime, false);
        shown = false;
    }
    label->setVisible(shown);
    setPlay(aniPlayer, 0);
    bindTap<&BossLevelItem::onTap>(button, this);
}

void BossLevelItem::onTap() {
    const bool open = isBossLevelOpen(levelId);
    if (open) SingletonT<DungeonManager>::getInstance()->bossLevelIndex = levelId;
    openOrTip(open, "prepare1");
}

void BossLineItem::fillLineInfo() {
    // Path 21 would lead to a boss 22, so it is left alone.
    if (lineIndex >= kBossLevelCap) return;
    if (aniPlayer) aniPlayer->setRotation(static_cast<float>(rotationAngle));
    const int top = gameData()->findbossindex;
    if (top == lineIndex + 1 && top != kBossLevelCap + 1) {
        // The path to the newly opened boss plays its opening.
        if (isBossNeedPassCleared(lineIndex + 1)) {
            setPlay(aniPlayer, 0);
            setLook(aniPlayer, openAnime, true);
        } else {
            setLook(aniPlayer, closedAnime, false);
        }
        return;
    }
    if (lineIndex < std::min(top, kBossLevelCap))
        setLook(aniPlayer, openedAnime, true);
    else
        setLook(aniPlayer, closedAnime, false);
}

void BossShowItem::fillLineInfo() {
    // The old picture goes before the cap check, so an item renumbered past the last boss shows
    // none. The pointer is cleared too, as a player that was put away no longer counts as this
    // item's picture.
    putAwayPicture(this, kBossPictureTag);
    bossPicture = nullptr;
    if (bossIndex > kBossLevelCap) return;
    auto* bosses = tables()->getTable<RDBosssData>();
    bossPicture = replacePicture(this, isBossLevelOpen(bossIndex) ? bosses->getOpenBossImage(bossIndex)
                                                                  : bosses->getUnopenBossImage(bossIndex));
}

}  // namespace zelmo
