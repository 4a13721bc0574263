/*
 * Drives the two VIP pages from one piece of shared state, showGrade: a swipe or an arrow changes
 * it, setShowVip slides a new header in, and the reward lists, claim buttons and bonus text are
 * filled again for that grade. Table rows and reward bits count from 0, so they are read at
 * showGrade - 1. Taps are posted rather than handled in place, and each claim checks its
 * conditions again, marks the reward as taken and only then pays. The free-VIP list works on
 * pooled rows, with rowStep_ recording which step a row shows.
 */
#include "forms/store/FormVip.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <utility>

#include "data/ECOManager.h"
#include "data/GameData.h"
#include "data/RunDataManager.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/event/Touch.h"
#include "forms/FormSupport.h"
#include "zelmoCore/AniPlayer.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/Tools.h"
#include "zelmoCore/ui/UICheckBox.h"
#include "zelmoCore/ui/UIInputControls.h"
#include "zelmoCore/ui/UILabel.h"
#include "zelmoCore/ui/UIListView.h"
#include "zelmoCore/ui/UIManager.h"

namespace zelmo {

namespace {

constexpr int kTopGrade = 10;
constexpr int kFreeVipSteps = 24;
constexpr float kSwipeDistance = 50.f;
constexpr float kSlideSeconds = 0.5f;
constexpr int kShownZ = 20;
constexpr int kHiddenZ = 19;
const eng::Color3B kTakenTint{79, 79, 79};

// Text rows of the screen's printf formats.
constexpr int kDaysNeededRow = 18;
constexpr int kPointsMissingRow = 19;
constexpr int kGradeReachedRow = 20;
constexpr int kStepGradeRow = 21;

GameData* gameData() { return SingletonT<GameData>::getInstance(); }
RunDataManager* tables() { return SingletonT<RunDataManager>::getInstance(); }
UIManager* uiManager() { return SingletonT<UIManager>::getInstance(); }

std::string textRow(int row) { return tables()->getTable<RDTextIDData>()->getDescription(row); }

// Grade rewards store coins in hundreds.
int gradeRewardAmount(int goods, int amount) {
    if (goods != static_cast<int>(RewardType::Coin)) return amount;
    const int64_t coins = static_cast<int64_t>(amount) * 100;
    return static_cast<int>(std::clamp<int64_t>(coins, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void setShown(UIBase* control, bool shown) { control->setVisible(shown); }

// Either page may be null, as one whose layout could not be created stays unset; the other is
// still switched.
void showPage(UIBase* shown, UIBase* hidden) {
    if (shown) {
        shown->setVisible(true);
        shown->setLocalZOrder(kShownZ);
    }
    if (hidden) {
        hidden->setVisible(false);
        hidden->setLocalZOrder(kHiddenZ);
    }
}

// The grades form a ring: 10 is followed by 1, and 1 is preceded by 10, so showGrade - 1 stays a
// row from 0 to 9.
int nextGrade(int grade) { return grade < kTopGrade ? grade + 1 : 1; }
int previousGrade(int grade) { return grade < 2 ? kTopGrade : grade - 1; }

}  // namespace

FormVip::FormVip(CustomControlCreateFuncParameters&& params) {
    // Registered before initWith and before the pages create controls of these names. The creators
    // are empty, so no form class is built for these elements.
    for (auto [layout, element] : {std::pair{"vip_2", "or2"}, std::pair{"vip_2", "bt1"}, std::pair{"vip_1", "bt4"},
                                   std::pair{"vip_1", "bt7"}})
        uiManager()->registUICustomControlCreateFunc(layout, element, [](CustomControlCreateFuncParameters&&) {});
    initWith(std::move(params));
    // A page is always one of the ten grades, also when the header is missing and the opening
    // page is never set.
    showGrade = std::clamp(gameData()->vipGrade, 1, kTopGrade);
    pageHost = findChildByName("tb2");
    // The order matters: the tabs are looked up before the pages are attached, because the grade
    // page has its own "bt1" and "bt2", the arrows. initVipUI then settles showGrade and creates
    // the page that the next calls fill, and initTouchEvent needs the header box it found.
    initUIStatus();
    initVipUI();
    initVipStatus();
    refreshVipButtomStatus();
    refreshVipBuff();
    initTouchEvent();
    initFreeVipUI();
    initFreeVipStatus();
}

// The listener's callbacks capture this, so it has to leave the dispatcher before the form is
// gone; the release then pairs with the retain in initTouchEvent. The main screen's red point is
// refreshed last, as claims made here may have changed it.
FormVip::~FormVip() {
    if (touchListener) {
        if (eng::Director* director = eng::Director::getInstance())
            director->getEventDispatcher()->removeEventListener(touchListener);
        touchListener->release();
    }
    if (SingletonT<UIManager>::hasInstance()) uiManager()->callUIRefreshFunctionsWithName("refreshMainRedPoint");
}

void FormVip::initUIStatus() {
    auto* freeTab = findChildByName<UICheckBox>("", "bt1");
    vipTab = findChildByName<UICheckBox>("", "bt2");
    if (vipTab) {
        vipTab->setChecked(true);
        // Added after setChecked, so the initial check does not reach it. The page pointers are
        // read when the posted call runs, not now, since the pages are created later.
        vipTab->Delegate += [this](UICheckBox*, bool checked) {
            if (checked) forms::postWhileOpen<FormVip>(this, [](FormVip* self) { showPage(self->vipPage, self->freeVipPage); });
        };
    }
    if (freeTab)
        freeTab->Delegate += [this](UICheckBox*, bool checked) {
            if (checked) forms::postWhileOpen<FormVip>(this, [](FormVip* self) { showPage(self->freeVipPage, self->vipPage); });
        };
}

void FormVip::initVipUI() {
    if (!pageHost) return;
    vipPage = uiManager()->createUIControlByName("vip_1", "tb1", true);
    if (!vipPage) return;
    pageHost->addElement(vipPage, kShownZ);
    // The header is a control of its own inside the box, not part of the page, so that a page turn
    // can slide two of them past each other.
    header = uiManager()->createUIControlByName("vip_1", "or11", true);
    headerBox = vipPage->findChildByName("or1");
    if (!header || !headerBox) return;
    headerBox->addElement(header);
    // Opens on the next grade to reach: grade 0 opens page 1, grade 3 opens page 4, and grade 10
    // stays on page 10. Set before fillHeader, which reads it.
    showGrade = std::min(gameData()->vipGrade + 1, kTopGrade);
    fillHeader(header, true);
}

// Fills a header for the current showGrade. `first` marks the one made when the form opens; those
// made by page turns pass false, which changes the store button and the rounding of the bar.
void FormVip::fillHeader(UIBase* box, bool first) {
    const int row = showGrade - 1;
    RDVipIDData* grades = tables()->getTable<RDVipIDData>();
    if (UIBase* iconHolder = box->findChildByName("or4"))
        if (AniPlayer* icon = AniPlayer::create(grades->getShowIcon(row))) iconHolder->addChild(icon);
    if (UIBase* store = box->findChildByName("bt3"))
        store->setTouchEndCallback([this, first](UIBase*) {
            forms::postWhileOpen<FormVip>(this, [first](FormVip*) {
                UIManager* ui = uiManager();
                // From the first header the VIP form is closed and the store opens on tab 0; from
                // later ones the store opens over it with storeTab as it stands. Nothing after the
                // removal touches the form, which may be gone by then.
                if (first) {
                    ui->removePopUpFormByName("vip");
                    gameData()->storeTab = 0;
                }
                ui->popUpFormByName("store");
            });
        });
    const int need = grades->getNeedCount(row);
    const int points = gameData()->vipPiontCount;
    if (auto* bar = box->findChildByName<UIProgressBar>("", "or6")) {
        // A grade that needs no points is reached: a full bar, not a division by zero.
        float percent = 100.f;
        // With 50 of 150 points the first header shows 33.33 percent and a later one 33, as the
        // integer division drops the fraction. The 64-bit product keeps large point counts from
        // overflowing.
        if (need > 0)
            percent = first ? static_cast<float>(points) * 100.f / static_cast<float>(need)
                            : static_cast<float>(static_cast<int64_t>(points) * 100 / need);
        bar->setPercent(percent, false);
    }
    if (auto* count = box->findChildByName<UILabelBase>("", "tb13"))
        count->setString(Tools::string_format("%d/%d", points, need));
    if (auto* status = box->findChildByName<UILabelBase>("", "tb2")) {
        if (gameData()->vipGrade < showGrade)
            status->setString(Tools::string_format(textRow(kPointsMissingRow), need - points, showGrade));
        else
            status->setString(Tools::string_format(textRow(kGradeReachedRow), showGrade));
    }
}

// Fills both reward lists for showGrade. It runs again on every page turn, so each panel is
// emptied first; otherwise the cells of the previous grade would remain.
void FormVip::initVipStatus() {
    if (!vipPage) return;
    auto* once = vipPage->findChildByName<UIFlowLayoutPanel>("", "or7");
    auto* daily = vipPage->findChildByName<UIFlowLayoutPanel>("", "or8");
    if (!once || !daily) return;
    RDVipIDData* grades = tables()->getTable<RDVipIDData>();
    RDGoodsIDData* goodsTable = tables()->getTable<RDGoodsIDData>();
    const struct {
        UIFlowLayoutPanel* panel;
        std::map<int, int> rewards;
        const char* cell;
        const char* amount;
    } lists[] = {{once, grades->getOnceReward(showGrade - 1), "bt4", "tb10"},
                 {daily, grades->getDailyReward(showGrade - 1), "bt7", "tb11"}};
    for (const auto& list : lists) {
        list.panel->removeAll();
        for (const auto& [goods, amount] : list.rewards) {
            UIBase* cell = uiManager()->createUIControlByName("vip_1", list.cell, true);
            if (!cell) continue;
            // The amount is written only when the picture could be placed; the cell joins the
            // panel either way.
            if (forms::fitPicture(cell, goodsTable->getGoodImage(goods)))
                if (auto* label = cell->findChildByName<UILabelBase>("", list.amount))
                    label->setString(gradeRewardAmount(goods, amount));
            list.panel->pushBack(cell);
        }
    }
}

// Shows one control of each set of three and hides the other two. With grade 3 held, page 2 offers
// its one-time reward or marks it taken and shows the daily one as taken; page 3 offers whatever
// is not yet taken; page 4 shows both as locked. A set with a missing control is left as the
// layout has it.
void FormVip::refreshVipButtomStatus() {
    if (!vipPage) return;
    const GameData* data = gameData();
    const int grade = data->vipGrade;
    UIBase* onceClaim = vipPage->findChildByName("bt6");
    UIBase* onceLocked = vipPage->findChildByName("bt5");
    UIBase* onceTaken = vipPage->findChildByName("or9");
    if (onceClaim && onceLocked && onceTaken) {
        const bool reached = showGrade <= grade;
        // The bit is read only for a grade already reached.
        const bool taken = reached && data->vipOnceReward.test(static_cast<size_t>(showGrade - 1));
        setShown(onceClaim, reached && !taken);
        setShown(onceLocked, !reached);
        setShown(onceTaken, taken);
    }
    UIBase* dailyClaim = vipPage->findChildByName("bt9");
    UIBase* dailyLocked = vipPage->findChildByName("bt8");
    UIBase* dailyTaken = vipPage->findChildByName("or10");
    if (dailyClaim && dailyLocked && dailyTaken) {
        // The daily reward belongs to the grade held alone, so lower grades show it as taken even
        // when today's has not been claimed.
        const bool own = showGrade == grade;
        setShown(dailyClaim, own && !data->vipDailyReward);
        setShown(dailyLocked, showGrade > grade);
        setShown(dailyTaken, showGrade < grade || (own && data->vipDailyReward));
    }
    if (onceClaim)
        onceClaim->setTouchEndCallback([this](UIBase*) {
            forms::postWhileOpen<FormVip>(this, [](FormVip* self) { self->claimGradeReward(false); });
        });
    if (dailyClaim)
        dailyClaim->setTouchEndCallback([this](UIBase*) {
            forms::postWhileOpen<FormVip>(this, [](FormVip* self) { self->claimGradeReward(true); });
        });
}

void FormVip::claimGradeReward(bool daily) {
    GameData* data = gameData();
    // Checked again here: two taps in one tick post two claims, and only the first may pay.
    if (daily ? (data->vipDailyReward || showGrade != data->vipGrade)
              : (showGrade > data->vipGrade || data->vipOnceReward.test(static_cast<size_t>(showGrade - 1))))
        return;
    // Marked as taken before anything is paid, so a second posted claim fails the check above and
    // the refreshed buttons already show the new state.
    if (daily)
        data->setIsGetVipDailyReward(true);
    else
        data->setIsGetVipOnceReward(showGrade - 1);
    refreshVipButtomStatus();
    // Emptied before the loop lists this claim's goods, so entries of an earlier reward do not
    // carry over into it.
    data->pendingRewards.clear();
    RDVipIDData* grades = tables()->getTable<RDVipIDData>();
    const std::map<int, int> rewards = daily ? grades->getDailyReward(showGrade - 1) : grades->getOnceReward(showGrade - 1);
    ECOManager* eco = SingletonT<ECOManager>::getInstance();
    for (const auto& [goods, amount] : rewards) {
        const int n = gradeRewardAmount(goods, amount);
        eco->plusEcoManager(goods, n);
        data->setRewardTypeAndNum(goods, n);
    }
    uiManager()->popUpFormByName("dailybox");
}

void FormVip::refreshVipBuff() {
    if (!vipPage) return;
    auto* label = vipPage->findChildByName<UILabelBase>("", "tb5");
    if (!label) return;
    RDVipBuffIDData* buffs = tables()->getTable<RDVipBuffIDData>();
    std::string text;
    int lines = 0;
    // Each bonus has its own format row in the buff table, filled with this grade's value and
    // ended by a line break.
    for (const auto& [buff, value] : tables()->getTable<RDVipIDData>()->getVipBuff(showGrade - 1)) {
        text += Tools::string_format(buffs->getDescription(buff), value);
        text += "\n";
        ++lines;
    }
    label->setString(text);
    const eng::Size size = label->getContentSize();
    // The inner height follows the text, as its length differs from grade to grade: six lines add
    // 60 to the label's height, eight add 180. The view then jumps back to 0 percent, so a new
    // grade does not keep the scroll position of the last one.
    if (auto* list = vipPage->findChildByName<UIListView>("", "tb12")) {
        // Past five lines the text outgrows the view: 60 more a line.
        const float height = lines < 6 ? size.height : size.height + 60.f * static_cast<float>(lines) - 300.f;
        list->setInnerContainerSize(eng::Size(size.width, height));
        list->jumpToPercent(0);
    }
}

void FormVip::initTouchEvent() {
    if (headerBox) {
        // Taken once, at opening, in world coordinates; onTouchBegan compares touch locations with
        // this saved rectangle.
        swipeRect = headerBox->getTouchRectInWorldTransform();
        touchListener = eng::EventListenerTouchOneByOne::create();
        // The form keeps its own reference, so the pointer is still valid when the destructor
        // removes the listener.
        touchListener->retain();
        touchListener->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return onTouchBegan(t, e); };
        touchListener->onTouchMoved = [this](eng::Touch* t, eng::Event* e) { onTouchMoved(t, e); };
        touchListener->onTouchEnded = [this](eng::Touch* t, eng::Event* e) { onTouchEnded(t, e); };
        if (eng::Director* director = eng::Director::getInstance())
            director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener, headerBox);
    }
    // The arrows are set up even without a header box, but setShowVip then returns before it
    // refreshes the page.
    initVipButtom();
}

void FormVip::initVipButtom() {
    if (!vipPage) return;
    prevButton = vipPage->findChildByName("bt1");
    nextButton = vipPage->findChildByName("bt2");
    for (auto [button, next] : {std::pair{prevButton, false}, std::pair{nextButton, true}}) {
        if (!button) continue;
        // An arrow tap disables both arrows until the slide has ended; the final callback in
        // setShowVip enables them again. Without that, a second tap could start a slide while the
        // first header is still moving.
        button->setTouchEndCallback([this, next = next](UIBase*) {
            forms::postWhileOpen<FormVip>(this, [next](FormVip* self) {
                self->slideToNext = next;
                self->showGrade = next ? nextGrade(self->showGrade) : previousGrade(self->showGrade);
                for (UIBase* arrow : {self->prevButton, self->nextButton})
                    if (arrow) arrow->setEnableUserTouch(false);
                self->setShowVip();
            });
        });
    }
}

// Accepts a touch only when it begins inside the header box; the start point is what onTouchMoved
// measures the drag from.
bool FormVip::onTouchBegan(eng::Touch* touch, eng::Event*) {
    if (!swipeRect.containsPoint(touch->getLocation())) {
        ENG_LOGD("====1");
        return false;
    }
    touchStart = touch->getLocation();
    return true;
}

void FormVip::onTouchMoved(eng::Touch* touch, eng::Event*) {
    ENG_LOGD("====2");
    const eng::Vec2 at = touch->getLocation();
    // A drag right by more than 50 turns back, a drag left by more than 50 turns forward. From x
    // 300, reaching 351 turns to the previous grade and makes 351 the new start, so the test below
    // sees a distance of 0. A finger kept down can turn another page once canSwipe is true again.
    if (at.x - touchStart.x > kSwipeDistance && canSwipe) {
        touchStart = at;
        turnPage(false);
    }
    if (at.x - touchStart.x < -kSwipeDistance && canSwipe) {
        touchStart = at;
        turnPage(true);
    }
}

void FormVip::onTouchEnded(eng::Touch*, eng::Event*) { ENG_LOGD("====5"); }

void FormVip::turnPage(bool next) {
    slideToNext = next;
    // Stays false until the slide's last callback, so move events arriving during the half second
    // cannot start another turn.
    canSwipe = false;
    showGrade = next ? nextGrade(showGrade) : previousGrade(showGrade);
    setShowVip();
}

// Expects showGrade and slideToNext to be set already. The new header starts one window width to
// the side and both headers move by the opposite offset: forward, the new one comes from the right
// and the old one leaves to the left. Without a director the width is 0 and the headers change
// places without visible movement.
void FormVip::setShowVip() {
    if (!headerBox || !header) return;
    eng::Director* director = eng::Director::getInstance();
    const float width = director ? director->getWinSize().width : 0.f;
    const float offset = slideToNext ? width : -width;
    UIBase* incoming = uiManager()->createUIControlByName("vip_1", "or11", true);
    if (!incoming) return;
    headerBox->addElement(incoming);
    incoming->setPositionX(incoming->getPositionX() + offset);
    ENG_LOGD("=======3");
    fillHeader(incoming, false);
    UIBase* outgoing = header;
    // `header` keeps naming the old control until the slide ends. The callback then removes that
    // control, makes the new one current and lets swipes and arrows work again.
    outgoing->runAction(eng::Sequence::createWithList(
        {eng::MoveBy::create(kSlideSeconds, eng::Vec2(-offset, 0.f)), eng::CallFunc::create([this, outgoing, incoming] {
             outgoing->removeFromParent();
             canSwipe = true;
             header = incoming;
             for (UIBase* arrow : {prevButton, nextButton})
                 if (arrow) arrow->setEnableUserTouch(true);
         })}));
    incoming->runAction(eng::MoveBy::create(kSlideSeconds, eng::Vec2(-offset, 0.f)));
    ENG_LOGD("=======4");
    // The rest of the page changes at once, while the headers are still sliding.
    initVipStatus();
    refreshVipButtomStatus();
    refreshVipBuff();
}

void FormVip::initFreeVipUI() {
    if (!pageHost) return;
    freeVipPage = uiManager()->createUIControlByName("vip_2", "tb1", true);
    if (!freeVipPage) return;
    pageHost->addElement(freeVipPage, kHiddenZ);
    freeVipPage->setVisible(false);
    // Going back also checks the VIP tab, so the tab boxes agree with the page shown.
    if (UIBase* back = freeVipPage->findChildByName("bt4"))
        back->setTouchEndCallback([this](UIBase*) {
            forms::postWhileOpen<FormVip>(this, [](FormVip* self) {
                showPage(self->vipPage, self->freeVipPage);
                if (self->vipTab) self->vipTab->setChecked(true);
            });
        });
}

void FormVip::initFreeVipStatus() {
    if (!freeVipPage) return;
    auto* list = freeVipPage->findChildByName<UIListView>("", "tb2");
    if (!list) return;
    // Rows are pooled, so one control shows different steps as the list scrolls, and
    // showFreeVipInfo has to set everything that depends on the step each time.
    list->setUseItemPoolMode(
        true, true, 5, kFreeVipSteps, [] { return uiManager()->createUIControlByName("vip_2", "or2", true); },
        [this](UIBase* row, int index) { showFreeVipInfo(row, index); }, 0);
}

// `index` counts the steps from 0 and is the table row as well as the bit in freeVipProgress.
void FormVip::showFreeVipInfo(UIBase* row, int index) {
    RDFreeVipIDData* steps = tables()->getTable<RDFreeVipIDData>();
    const GameData* data = gameData();
    const int days = steps->getNeedLoginDays(index);
    const int login = data->signInCount;
    const bool taken = data->freeVipProgress.test(static_cast<size_t>(index));
    auto* needLabel = row->findChildByName<UILabelBase>("", "tb3");
    auto* gradeLabel = row->findChildByName<UILabelBase>("", "tb14");
    auto* progressLabel = row->findChildByName<UILabelBase>("", "tb12");
    if (needLabel && gradeLabel && progressLabel) {
        needLabel->setString(Tools::string_format(textRow(kDaysNeededRow), days));
        const int grade = steps->getVipGrade(index);
        // A step that gives no grade gets an empty text, which also clears what a reused row
        // showed before.
        gradeLabel->setString(grade != 0 ? Tools::string_format(textRow(kStepGradeRow), grade) : std::string());
        // The count stops at the goal: 9 login days for a step of 7 read "7/7".
        progressLabel->setString(Tools::string_format("%d/%d", std::min(login, days), days));
    }
    if (auto* panel = row->findChildByName<UIFlowLayoutPanel>("", "or3")) {
        panel->removeAll();
        const std::vector<int> goods = steps->getRewardType(index);
        const std::vector<int> amounts = steps->getRewardNum(index);
        RDGoodsIDData* goodsTable = tables()->getTable<RDGoodsIDData>();
        // At most two goods are shown, and the shorter of the two lists ends the loop, so goods
        // without an amount are left out.
        for (size_t i = 0; i < 2 && i < goods.size() && i < amounts.size(); ++i) {
            UIBase* cell = uiManager()->createUIControlByName("vip_2", "bt1", true);
            if (!cell) continue;
            if (AniPlayer* icon = forms::fitPicture(cell, goodsTable->getGoodImage(goods[i]))) {
                if (auto* label = cell->findChildByName<UILabelBase>("", "tb6")) label->setString(amounts[i]);
                if (taken) icon->setColor(kTakenTint);
            }
            panel->pushBack(cell);
        }
    }
    UIBase* claim = row->findChildByName("bt3");
    UIBase* waiting = row->findChildByName("bt2");
    UIBase* done = row->findChildByName("or4");
    // Noted on every fill, so a claim posted from this row can tell whether the row still shows
    // its step.
    rowStep_[row] = index;
    if (claim && waiting && done) {
        // Exactly one of the three is visible. For a step of 7 days, 6 logins show the waiting
        // button, 7 show the claim button, and once taken the mark replaces both.
        setShown(done, taken);
        setShown(waiting, !taken && login < days);
        setShown(claim, !taken && login >= days);
        claim->setTouchEndCallback([this, index, row](UIBase*) {
            forms::postWhileOpen<FormVip>(this, [index, row](FormVip* self) { self->claimFreeVip(index, row); });
        });
    }
}

void FormVip::claimFreeVip(int step, UIBase* row) {
    GameData* data = gameData();
    RDFreeVipIDData* steps = tables()->getTable<RDFreeVipIDData>();
    // Checked again here: two taps in one tick post two claims, and only the first may pay.
    if (data->freeVipProgress.test(static_cast<size_t>(step)) || data->signInCount < steps->getNeedLoginDays(step))
        return;
    // Read before the step is saved and its goods are granted, so that a rise in grade can be seen
    // afterwards.
    const int oldGrade = data->vipGrade;
    data->setFreeVipProgress(step);
    // The pooled row may have moved on to another step since the tap; refilled from the saved
    // state it shows the step taken, its icons grey.
    if (rowStep_[row] == step) showFreeVipInfo(row, step);
    data->pendingRewards.clear();
    const std::vector<int> goods = steps->getRewardType(step);
    const std::vector<int> amounts = steps->getRewardNum(step);
    // The same limit as in the row: no more than two goods, and only those that have an amount.
    const size_t count = std::min<size_t>({2, goods.size(), amounts.size()});
    ECOManager* eco = SingletonT<ECOManager>::getInstance();
    for (size_t i = 0; i < count; ++i) eco->plusEcoManager(goods[i], amounts[i]);
    for (size_t i = 0; i < count; ++i) data->setRewardTypeAndNum(goods[i], amounts[i]);
    // With the grade unchanged the ordinary reward box opens. Otherwise the page contents are
    // filled for the new grade and "VIPinfo" opens in its place.
    if (data->vipGrade == oldGrade) {
        uiManager()->popUpFormByName("dailybox");
        return;
    }
    showGrade = std::clamp(data->vipGrade, 1, kTopGrade);
    initVipStatus();
    refreshVipButtomStatus();
    refreshVipBuff();
    uiManager()->popUpFormByName("VIPinfo");
}

}  // namespace zelmo
