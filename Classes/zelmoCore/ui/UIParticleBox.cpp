/*
 * A box asks one shared builder for its group once, in init, so a builder installed later does not
 * reach boxes already initialised.
 */
#include "zelmoCore/ui/UIMiscControls.h"

namespace {
UIParticleBox::GroupBuilder& builder() {
    static UIParticleBox::GroupBuilder installed;
    return installed;
}
}  // namespace

void UIParticleBox::setGroupBuilder(GroupBuilder b) { builder() = std::move(b); }

bool UIParticleBox::init() {
    if (!UIBase::init()) return false;
    const UISourceControlData* data = getControlData();
    const std::string name = data ? data->propString("particle") : std::string();
    // Without a name or a builder the box stays empty, yet init still succeeds.
    if (name.empty() || !builder()) return true;
    group_ = builder()(name);
    if (group_) {
        group_->setPosition(getContentSize().width / 2, getContentSize().height / 2);
        addChild(group_);
    }
    return true;
}

void UIParticleBox::setVisible(bool visible) {
    UIBase::setVisible(visible);
    // Hiding leaves the group's own flag alone.
    if (visible && group_) group_->setVisible(true);
}
