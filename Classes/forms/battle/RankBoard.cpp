/*
 * Builds a leaderboard form whose mode differences all come from a RankBoardKind, read through
 * member pointers into GameData. The constructor prepares the controls, sends the zero score and
 * the board request, and starts a one-second countdown. The rest waits for onBoardAnswer, which
 * fills rows, own entry, reward, tickets and buttons in that order. Ticket counts, stored rank and
 * reward flag live in GameData, so they outlast the form.
 */
#include "forms/battle/RankBoard.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <limits>
#include <utility>

#include "battle/DungeonManager.h"
#include "common/BridgeTrack.h"
#include "data/ECOManager.h"
#include "data/GameData.h"
#include "data/RewardType.h"
#include "data/VipBuff.h"
#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/UserDefault.h"
#include "forms/FormSupport.h"
#include "forms/PlayerHeader.h"
#include "shell/NewGameStateManager.h"
#include "shell/ScreenSupport.h"
#include "zelmoCore/ServerFunction.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/Tools.h"
#include "zelmoCore/ui/UILabel.h"
#include "zelmoCore/ui/UIListView.h"
#include "zelmoCore/ui/UIManager.h"

namespace zelmo {

namespace {

constexpr const char* kTopTemplate = "or11";
constexpr const char* kLowerTemplate = "or13";
constexpr int kTopRanks = 3;

GameData* gameData() {
    return SingletonT<GameData>::getInstance();
}
UIManager* ui() {
    return SingletonT<UIManager>::getInstance();
}

using forms::setText;

// Server text shown as it is, but never as bytes that are not UTF-8: each ill-formed sequence
// becomes U+FFFD.
std::string shownText(const std::string& text) {
    static constexpr char kReplacement[] = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(text.size());
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char b = p[i];
        std::size_t len = 0;
        unsigned char lo = 0x80, hi = 0xBF;  // bounds of the second byte
        if (b < 0x80) {
            len = 1;
        } else if (b >= 0xC2 && b <= 0xDF) {
            len = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            len = 3;
            // These tighter second-byte bounds follow UTF-8: after E0 and F0 they reject overlong
            // forms, after ED the surrogates, and after F4 code points above U+10FFFF.
            if (b == 0xE0) lo = 0xA0;
            if (b == 0xED) hi = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            len = 4;
            if (b == 0xF0) lo = 0x90;
            if (b == 0xF4) hi = 0x8F;
        }
        // A length of 0 marks a byte that can't start a character. The check against n comes
        // first, so the loop never reads past the end of the text.
        bool ok = len > 0 && i + len <= n;
        for (std::size_t k = 1; ok && k < len; ++k) {
            const unsigned char c = p[i + k];
            ok = k == 1 ? c >= lo && c <= hi : c >= 0x80 && c <= 0xBF;
        }
        if (ok) {
            out.append(text, i, len);
            i += len;
        } else {
            // Only one byte is skipped, and decoding resumes at the next, so a valid character
            // after a bad byte survives: 41 FF 42 becomes A, U+FFFD, B. A three-byte character cut
            // off after two bytes gives two replacements.
            out += kReplacement;
            ++i;
        }
    }
    return out;
}

}  // namespace

// The static object lives until the program ends, so boards can keep a reference to it and server
// callbacks a pointer, even after the form is destroyed. The initialisers are positional and must
// follow the field order of RankBoardKind.
const RankBoardKind& RankBoardKind::arena() {
    static const RankBoardKind kind{"arena",
                                    "arenaRank",
                                    "updateArenaTicket",
                                    55,
                                    54,
                                    DailyTaskType::PlayArena,
                                    "ColusseumEnter",
                                    true,
                                    &GameData::arenaTicket,
                                    &GameData::arenaExtraTicket,
                                    &GameData::setArenaTicketCount,
                                    &GameData::isPostArena,
                                    &GameData::setIsPostArena,
                                    &GameData::arenaRank,
                                    &GameData::setArenaRank,
                                    &GameData::getArenaRankReward,
                                    &GameData::setArenaRankReward,
                                    &GameData::curTempScore};
    return kind;
}

const RankBoardKind& RankBoardKind::challenge() {
    static const RankBoardKind kind{"challenge",
                                    "challengeRank",
                                    "updateChallengeTicket",
                                    13,
                                    11,
                                    DailyTaskType::PlayChallenge,
                                    "challengeEnter",
                                    false,
                                    &GameData::challengeTicket,
                                    &GameData::challengeExtraTicket,
                                    &GameData::setChallengeTicketCount,
                                    &GameData::isPostChallenge,
                                    &GameData::setIsPostChallenge,
                                    &GameData::challengeRank,
                                    &GameData::setChallengeRank,
                                    &GameData::getChallengeRankReward,
                                    &GameData::setChallengeRankReward,
                                    &GameData::challengeHurt};
    return kind;
}

// ---- rows ----

bool RankRow::init() {
    if (!UIBase::init()) return false;
    // Rank 3 still uses the top template, rank 4 the lower one; the label names below switch with
    // it.
    const bool lower = entry_.rank > kTopRanks;
    UIBase* row = ui()->createUIControlByName(form_, lower ? kLowerTemplate : kTopTemplate, true);
    if (!row) return true;  // an empty row
    setContentSize(row->getContentSize());
    row->setAnchorPoint(eng::Vec2::ZERO);
    row->setPosition(eng::Vec2::ZERO);
    addElement(row);
    setText(row->findChildByName(lower ? "tb16" : "tb13"), std::to_string(entry_.rank));
    setText(row->findChildByName(lower ? "tb17" : "tb14"), shownText(entry_.name));
    setText(row->findChildByName(lower ? "tb18" : "tb15"), std::to_string(entry_.score));
    row->setTouchEndCallback([](UIBase*) {});
    return true;
}

// ---- the board ----

RankBoard::RankBoard(const RankBoardKind& kind, CustomControlCreateFuncParameters&& params) : kind_(kind) {
    // Registered before initWith, so the functions for both row templates are in place when the
    // form is set up.
    for (const char* row : {kTopTemplate, kLowerTemplate})
        ui()->registUICustomControlCreateFunc(kind_.form, row, [](CustomControlCreateFuncParameters&&) {});
    initWith(std::move(params));
    postZeroScore();

    loadingMarks_[0] = findChildByName("or17");
    loadingMarks_[1] = findChildByName("or18");
    closeButton_ = findChildByName("bt3");
    enterButton_ = findChildByName("bt4");
    if (closeButton_ && enterButton_) {
        closeButton_->setEnableUserTouch(false);
        enterButton_->setEnableUserTouch(false);
    }
    fillHeader();
    // A VIP value of 0 means no bonus and falls back to 3. A kind without vipTicketMax keeps the
    // member's default, also 3.
    if (kind_.vipTicketMax) {
        const int vip = gameData()->getVipBuffAddValue(VipBuff::ArenaTickets);
        ticketMax_ = vip != 0 ? vip : kDefaultTickets;
    }
    countdown_ = findChildByName("tb19");
    if (auto* label = dynamic_cast<UILabelBase*>(countdown_)) {
        // The label's text is kept as the format for updateTime and then blanked, so the raw
        // format isn't shown before the first tick.
        countdownFormat_ = label->getString();
        label->setString("");
    }
    initRank();
    schedule([this](float dt) { updateTime(dt); }, 1.0f, "boardCountdown");
}

void RankBoard::postZeroScore() {
    if (gameData()->*kind_.posted) return;
    // The callback captures the kind, not this, because it may run after the board has closed. On
    // failure the flag stays false, so the next board opened posts the zero again.
    const RankBoardKind* kind = &kind_;
    ServerFunction::postRankScore(
        0, kind_.board, LeaderBoradType::Day,
        [kind](bool success, const std::string&) {
            // The flag is the player's, not the form's: it is saved even when the board has gone.
            if (!success) return;
            (gameData()->*kind->setPosted)(true);
            ENG_LOGI("success===");
        },
        false, true);
}

void RankBoard::fillHeader() {
    PlayerHeader::Config config;
    // Name, VIP grade and picture show only together.
    if (findChildByName("tb1") && findChildByName("tb2") && findChildByName("or5")) {
        config.nameLabel = "tb1";
        config.avatar = "or5";
        config.vipLabel = "tb2";
    }
    config.jewelLabel = "tb3";
    config.coinLabel = "tb4";
    PlayerHeader(this, config).fill();
}

void RankBoard::initRank() {
    // Held weakly because the request can outlive the form; a null or foreign object fails the
    // cast and the answer is ignored.
    const UIWeakRef weak = getWeakRef();
    ServerFunction::pullRankData(
        kind_.board, LeaderBoradType::Day, kPullStart, kPullEnd,
        [weak](bool success, const std::string&, const std::vector<LeaderBoardData>& entries) {
            if (auto* board = dynamic_cast<RankBoard*>(weak.get())) board->onBoardAnswer(success, entries);
        });
}

void RankBoard::onBoardAnswer(bool success, const std::vector<LeaderBoardData>& entries) {
    answered_ = true;
    // Done before success is checked, so touch returns after a failed request too. The condition
    // covers the pair that the constructor disabled, plus the loading marks.
    if (loadingMarks_[0] && loadingMarks_[1] && closeButton_ && enterButton_) {
        loadingMarks_[0]->setVisible(false);
        loadingMarks_[1]->setVisible(false);
        closeButton_->setEnableUserTouch(true);
        enterButton_->setEnableUserTouch(true);
    }
    if (!success) {
        gameData()->tipId = kind_.failTip;
        ui()->popUpFormByName("poptips1");
        return;
    }
    entries_ = entries;
    // Lives to the end of the function, so the stored rank and reward saved by initUIInfo fall
    // inside one batch.
    eng::UserDefault::Batch batch;
    refreshRank();
    initUIInfo();
    refreshUI();
    initAllButton();
}

void RankBoard::refreshRank() {
    auto* list = findChildByName<UIListView>("", "tb5");
    // Entry 0 is the player's own and is shown in the panel instead, so a list needs at least two
    // entries to have rows. Five entries give four rows, from indexes 1 to 4.
    if (!list || entries_.size() < 2) return;
    for (std::size_t i = 1; i < entries_.size(); ++i)
        if (UIBase* row = makeRow(entries_[i])) list->pushBackCustomItem(row);
    list->forceDoLayout();
}

void RankBoard::initUIInfo() {
    if (entries_.empty()) return;
    const LeaderBoardData& own = entries_.front();
    if (UIBase* panel = findChildByName("or8")) panel->setVisible(true);
    // A negative rank means the player is outside the ranked places. The label reads "100+" and
    // 102 is kept as a number that can still be stored and passed to the reward lookup.
    if (own.rank < 0) {
        setText(findChildByName("tb10"), "100+");
        ownRank_ = kBeyondRanked;
    } else {
        setText(findChildByName("tb10"), std::to_string(own.rank));
        ownRank_ = own.rank;
    }
    setText(findChildByName("tb11"), shownText(own.name));
    UIBase* scoreLabel = findChildByName("tb12");
    // Without the score label the method stops here, so neither the stored rank nor the reward is
    // touched.
    if (!scoreLabel) return;
    setText(scoreLabel, std::to_string(own.score));
    ownScore_ = own.score;

    GameData* data = gameData();
    // A score today makes today's rank the stored one. A zero score with a stored rank means that
    // rank is from earlier: with 7 stored, getReward pays for rank 7 and the rank then becomes 0.
    // The clearing must come second, since getReward reads the stored rank itself.
    if (ownScore_ != 0) {
        (data->*kind_.setStoredRank)(ownRank_);
    } else if (data->*kind_.storedRank >= 1) {
        getReward();
        (data->*kind_.setStoredRank)(0);
    }
}

void RankBoard::getReward() {
    GameData* data = gameData();
    const int stored = data->*kind_.storedRank;
    // Both conditions are needed: the flag blocks a second payment, and a stored rank below 1 has
    // no reward to look up.
    if (!(data->*kind_.rewardDue) || stored < 1) return;
    const std::vector<int> amounts = data->getChallengeAndArenaReward(stored);
    const std::vector<int> times = data->getChallengeAndArenaRewwardTimes(stored);
    data->pendingRewards.clear();
    // Index 0 is coins and index 1 jewels in both lists, so each needs two elements before it is
    // read.
    if (amounts.size() < 2 || times.size() < 2) return;
    const int coins = GameData::rankRewardPaid(amounts[0], times[0]);
    const int jewels = GameData::rankRewardPaid(amounts[1], times[1]);
    eng::UserDefault::Batch batch;
    // The same two amounts go to the reward record and to the balances, so the numbers must stay
    // shared. They are recorded before "dailybox" opens.
    data->setRewardTypeAndNum(static_cast<int>(RewardType::Coin), coins);
    data->setRewardTypeAndNum(static_cast<int>(RewardType::Jewel), jewels);
    ECOManager* eco = SingletonT<ECOManager>::getInstance();
    eco->plusCoin(coins);
    eco->plusJewel(jewels);
    ui()->popUpFormByName("dailybox");
    (data->*kind_.setRewardDue)(false);
}

int RankBoard::ticketsLeft() const {
    return gameData()->*kind_.tickets;
}

void RankBoard::refreshUI() {
    auto* label = findChildByName<UILabelBase>("", "tb6");
    if (!label) return;
    label->setString(Tools::string_format("%d/%d", ticketsLeft(), ticketMax_));
    // A change in tickets also alters whether "bt5" is visible, so the hook rebinds the buttons as
    // well as rewriting the count. It looks the label up again instead of keeping the pointer.
    ui()->registerUIRefreshFunctionWithName(kind_.ticketEvent, this, [this] {
        if (auto* shown = findChildByName<UILabelBase>("", "tb6"))
            shown->setString(Tools::string_format("%d/%d", ticketsLeft(), ticketMax_));
        initAllButton();
    });
}

void RankBoard::initAllButton() {
    // Returns the button, or null when the layout lacks it, so the caller can go on to set its
    // visibility. The work goes through postWhileOpen rather than running directly in the touch
    // callback.
    auto bind = [this](const char* name, void (*work)(RankBoard*)) {
        UIBase* button = findChildByName(name);
        if (!button) return button;
        button->setTouchEndCallback([this, work](UIBase*) { forms::postWhileOpen<RankBoard>(this, work); });
        return button;
    };
    PlayerHeader::Config store;
    store.storeButtons = {{"bt1", 0}, {"bt2", 1}};
    PlayerHeader(this, store).bindStoreButtons();
    bind("bt3", [](RankBoard* self) { ui()->removePopUpFormByName(self->kind_.form); });
    bind("bt4", [](RankBoard* self) { self->enter(); });
    // The buy button shows only at exactly zero tickets. This is worked out anew on each call,
    // which is why the ticket hook calls the method again.
    if (UIBase* buy = bind("bt5", [](RankBoard* self) { self->showTicketTip(); }))
        buy->setVisible(ticketsLeft() == 0);
    bind("bt6", [](RankBoard*) {});
}

void RankBoard::showTicketTip() {
    GameData* data = gameData();
    // With no extra tickets to sell, the plain notice opens; otherwise the offer does. tipId is
    // set before the pop-up opens in both cases.
    if (data->*kind_.extraTickets < 1) {
        data->tipId = kNoTicketsTip;
        ui()->popUpFormByName("poptips1");
        return;
    }
    data->tipId = kind_.ticketTip;
    ui()->popUpFormByName("poptips3");
}

void RankBoard::enter() {
    GameData* data = gameData();
    // Out of tickets, the enter button leads to the same tip as the buy button and nothing of the
    // run is changed.
    if (ticketsLeft() < 1) {
        showTicketTip();
        return;
    }
    // The level index, result and death count are set before the switch to Loading, so a result
    // left from an earlier run doesn't carry over.
    SingletonT<DungeonManager>::getInstance()->normalLevelIndex = -1;
    data->*kind_.runResult = 0;
    data->competitiveDeathCount = 0;
    {
        // Spending the ticket and counting the daily task share one batch, which closes before the
        // event is sent and the screen changes.
        eng::UserDefault::Batch batch;
        (data->*kind_.addTickets)(-1);
        data->setDailyNumManager(kind_.dailyTask, 1);
    }
    callBridgeTrackEvent(kind_.enterEvent);
    SingletonT<NewGameStateManager>::getInstance()->setAndRunGameState(
        NewGameStateManager::GameState::Loading, NewGameStateManager::TransSenceState::None, false, {});
}

int RankBoard::secondsToMidnight() {
    const std::tm now = eng::Clock::localTime();
    // At 23:59:30 this is 86400 - 82800 - 3540 - 30 = 30.
    return 86400 - 3600 * now.tm_hour - 60 * now.tm_min - now.tm_sec;
}

void RankBoard::updateTime(float /*unused*/) {
    const int s = secondsToMidnight();
    if (s < 0 || !countdown_) return;
    // The finished text is limited to 511 bytes, and the cut falls on a character boundary so that
    // no multi-byte character is split.
    setText(countdown_, screens::cutAtCharBoundary(Tools::string_format(countdownFormat_, Tools::toTime(s)),
                                                   kCountdownBytes));
}

}  // namespace zelmo
