/*
 * Shows a damage number by taking a label that is on no layer, or making one when all are in use,
 * and running its own kept rise on it. The rise ends by removing the label from its parent, and
 * that alone marks it free again.
 */
#include "battle/DamageNumbers.h"

#include "data/ZelmoTools.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Label.h"

namespace zelmo {

namespace {
constexpr const char* kFont = "fonts/blue.fnt";
}  // namespace

DamageNumbers::~DamageNumbers() {
    for (Entry& e : labels_) {
        e.rise->release();
        e.label->release();
    }
}

DamageNumbers::Entry* DamageNumbers::take(const std::string& text) {
    // A label is free once its rise has taken it off the layer.
    for (size_t n = 0; n < labels_.size(); ++n) {
        // The search wraps round: with three labels and next_ at 2 it tries 2, 0, 1.
        const size_t i = (next_ + n) % labels_.size();
        if (labels_[i].label->getParent()) continue;
        next_ = (i + 1) % labels_.size();
        labels_[i].label->setString(text);
        return &labels_[i];
    }
    eng::Label* label = eng::Label::createWithBMFont(kFont, text, eng::TextHAlignment::CENTER);
    if (!label) return nullptr;
    eng::Action* rise =
        eng::Spawn::create(eng::FadeOut::create(kSeconds),
                           eng::Sequence::create(eng::MoveBy::create(kSeconds, eng::Vec2(0.f, kRise)),
                                                 eng::RemoveSelf::create(), nullptr),
                           nullptr);
    if (!rise) return nullptr;
    label->retain();
    rise->retain();
    labels_.push_back(Entry{label, rise});
    // The pointer is good only until the next take, whose push_back may move the entries.
    return &labels_.back();
}

void DamageNumbers::show(eng::Node* layer, const eng::Vec2& position, float damage, float scale, int z) {
    if (!layer) return;
    Entry* e = take(std::to_string(Tools::truncate(damage)));
    if (!e) return;
    // The last fade left a reused label at opacity 0.
    e->label->setOpacity(255);
    e->label->setScale(scale);
    e->label->setPosition(position);
    layer->addChild(e->label, z);
    e->label->runAction(e->rise);
}

}  // namespace zelmo
