#pragma once
// The sliding strip of reward cards shared by the box pop-up and the reward carousel: seven
// cards built once from an item template, moving 2 px a frame to the left and dragged
// sideways by touch; a card that leaves the screen on the side the strip moves to comes back
// at the other end with the next goods, wrapping around the goods list both ways. After the
// build no control is created; the moved card only gets a new picture.
#include <deque>
#include <vector>

#include "engine/math/Geometry.h"

class UIBase;

namespace eng {
class Event;
class EventListenerTouchOneByOne;
class Node;
class Touch;
}  // namespace eng

namespace zelmo {

class RewardTicker {
public:
    struct Entry {
        int rewardType = 0;
        int num = 0;
    };
    struct Look {
        const char* layout;  // the layout the card template belongs to
        const char* card;    // the card template
        const char* icon;    // the picture holder of a card
        const char* amount;  // the amount label of a card; null: pictures only
        float spacing;       // distance between two cards
        bool fitted;         // picture scaled into the holder, else at its own size
    };
    static constexpr int kCards = 7;
    static constexpr float kFirstX = 100.f;
    static constexpr float kStep = 2.f;

    RewardTicker() = default;
    RewardTicker(const RewardTicker&) = delete;
    RewardTicker& operator=(const RewardTicker&) = delete;
    ~RewardTicker();

    // Builds the strip into `anchor` (also the touch area) with `goods`; `owner` is the node
    // whose per-frame update drives step() and is stopped while a touch is held.
    void build(eng::Node* owner, UIBase* anchor, const Look& look, std::vector<Entry> goods);

    // One frame: 2 px to the left, then refresh().
    void step();
    // Moves at most one card that has left the screen to the other end.
    void refresh();

    bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    void onTouchMoved(eng::Touch* touch, eng::Event* event);
    void onTouchEnded(eng::Touch* touch, eng::Event* event);

    const std::deque<UIBase*>& cards() const { return cards_; }
    eng::Node* node() const { return node_; }
    bool leftwards() const { return leftwards_; }

private:
    void fill(UIBase* card, int tag) const;
    int wrap(int tag) const;

    Look look_{};
    eng::Node* owner_ = nullptr;
    eng::Rect touchArea_;
    eng::Size winSize_;
    eng::EventListenerTouchOneByOne* listener_ = nullptr;
    std::vector<Entry> goods_;
    std::deque<UIBase*> cards_;
    eng::Node* node_ = nullptr;
    bool leftwards_ = true;
};

// The goods of lucky-box row `row`, codes and amounts paired by position.
std::vector<RewardTicker::Entry> luckyBoxGoods(int row);

}  // namespace zelmo
