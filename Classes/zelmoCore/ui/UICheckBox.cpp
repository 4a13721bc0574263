/*
 * Keeps check boxes, their exclusive groups and the pages of tab strips in step. A tap or a direct
 * setChecked call changes a box, unchecks its group mates and then fires its Delegate. A tab strip
 * listens to the delegates of its boxes and turns a newly checked box into a page switch, which in
 * turn sets all its boxes to match. Box order in the node tree ties box i to page i, so a strip is
 * set up after its children are built.
 */
#include "zelmoCore/ui/UICheckBox.h"

#include <deque>

#include "engine/base/Log.h"
#include "zelmoCore/ui/UIManager.h"

namespace {
// Walks the tree level by level, without testing the root itself. Boxes nearer the root therefore
// come before deeper ones, and this order gives the tab indexes in UITabPages::setup.
void collectBoxes(eng::Node* root, std::vector<UICheckBox*>& out) {
    std::deque<eng::Node*> queue{root};
    while (!queue.empty()) {
        eng::Node* n = queue.front();
        queue.pop_front();
        for (eng::Node* child : n->getChildren()) {
            if (auto* box = dynamic_cast<UICheckBox*>(child)) out.push_back(box);
            queue.push_back(child);
        }
    }
}

// Empty entries are dropped and later names move up: "a,,b" gives two names, with "b" at index 1.
// Spaces are kept, and an empty text gives an empty list.
std::vector<std::string> splitNames(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t comma = text.find(',', start);
        const size_t end = comma == std::string::npos ? text.size() : comma;
        std::string name = text.substr(start, end - start);
        if (!name.empty()) out.push_back(std::move(name));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}
}  // namespace

UICheckBox::UICheckBox(const std::string& layoutName, const std::string& elementName, const UISourceControlData& data)
    : CreateSimpleT(layoutName, elementName, data), checked_(data.propInt("checked", 0) == 1),
      group_(data.propString("group")) {}

void UICheckBox::setChecked(bool checked) {
    // Setting the same state again fires nothing, which also ends the back and forth between a tab
    // strip and its boxes.
    if (checked == checked_) return;
    checked_ = checked;
    // The new state is stored first, so handlers of the mates unchecked here already see this box
    // as checked. Their delegates fire before this box's own.
    if (checked_) uncheckGroupMates();
    Delegate(this, checked_);
}

void UICheckBox::onTap() {
    // A checked box of an exclusive group stays checked: one of the group is always chosen.
    if (!(checked_ && !group_.empty())) setChecked(!checked_);
    UIBase::onTap();
}

void UICheckBox::uncheckGroupMates() {
    if (group_.empty()) return;
    // The group's scope is the nearest group control, else the parent.
    eng::Node* scope = getParent();
    for (eng::Node* n = getParent(); n; n = n->getParent()) {
        // Two casts are needed because UIDynamicCheckBoxGroup does not derive from
        // UICheckBoxGroup, while UIMultiLayerCheckBoxGroup does.
        if (dynamic_cast<UICheckBoxGroup*>(n) || dynamic_cast<UIDynamicCheckBoxGroup*>(n)) {
            scope = n;
            break;
        }
    }
    if (!scope) return;
    std::vector<UICheckBox*> boxes;
    collectBoxes(scope, boxes);
    for (UICheckBox* other : boxes) {
        if (other != this && other->group_ == group_) other->setChecked(false);
    }
}

UICheckBoxGroup::UICheckBoxGroup(const std::string& layoutName, const std::string& elementName,
                                 const UISourceControlData& data)
    : CreateSimpleT(layoutName, elementName, data) {}

std::vector<UICheckBox*> UICheckBoxGroup::getCheckBoxes() const {
    std::vector<UICheckBox*> out;
    collectBoxes(const_cast<UICheckBoxGroup*>(this), out);
    return out;
}

// --- tab strips ---------------------------------------------------------------------------

void UITabPages::setup(UIBase* owner, const std::string& tabs, int selected, bool buildAll) {
    owner_ = owner;
    forms_ = splitNames(tabs);
    pages_.assign(forms_.size(), UIWeakRef());
    boxes_.clear();
    // Must come before any page is built: pages are added below the owner, and their own check
    // boxes would otherwise be counted as tabs.
    collectBoxes(owner, boxes_);
    for (size_t i = 0; i < boxes_.size(); ++i) {
        const int index = static_cast<int>(i);
        boxes_[i]->Delegate += [this, index](UICheckBox*, bool checked) {
            if (checked && !switching_) select(index);
        };
    }
    if (buildAll) {
        for (size_t i = 0; i < forms_.size(); ++i) build(static_cast<int>(i));
    }
    // An out-of-range start tab is pulled in: with three forms, 5 becomes 2 and -1 becomes 0. With
    // no forms nothing is selected and getSelected() stays -1.
    if (!forms_.empty()) select(std::clamp(selected, 0, static_cast<int>(forms_.size()) - 1));
}

UIBase* UITabPages::build(int index) {
    if (index < 0 || static_cast<size_t>(index) >= forms_.size()) return nullptr;
    // A page is reused while it lives; once destroyed, its weak reference gives null and the page
    // is created anew.
    if (UIBase* page = pages_[static_cast<size_t>(index)].get()) return page;
    UIBase* page = SingletonT<UIManager>::getInstance()->createFormByName(forms_[static_cast<size_t>(index)], false);
    if (!page) return nullptr;
    page->setVisible(false);
    owner_->addElement(page);
    pages_[static_cast<size_t>(index)] = page->getWeakRef();
    return page;
}

void UITabPages::select(int index) {
    if (index < 0 || static_cast<size_t>(index) >= forms_.size()) {
        ENG_LOGW("tab strip \"%s\": no tab %d", owner_ ? owner_->getElementName().c_str() : "", index);
        return;
    }
    selected_ = index;
    build(index);
    for (size_t i = 0; i < pages_.size(); ++i) {
        if (UIBase* page = pages_[i].get()) page->setVisible(static_cast<int>(i) == index);
    }
    // setChecked below fires the delegates that setup hooked up. The flag keeps them from calling
    // select again from inside this one, while other handlers on the boxes still run.
    switching_ = true;
    for (size_t i = 0; i < boxes_.size(); ++i) boxes_[i]->setChecked(static_cast<int>(i) == index);
    switching_ = false;
}

// Null also for a tab whose page has not been built yet or has been destroyed.
UIBase* UITabPages::getPage(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= pages_.size()) return nullptr;
    return pages_[static_cast<size_t>(index)].get();
}

UIMultiLayerCheckBoxGroup::UIMultiLayerCheckBoxGroup(const std::string& layoutName, const std::string& elementName,
                                                     const UISourceControlData& data)
    : CreateSimpleT(layoutName, elementName, data) {}

void UIMultiLayerCheckBoxGroup::onElementsBuilt() {
    const UISourceControlData* data = getControlData();
    if (data) tabs_.setup(this, data->propString("tabs"), data->propInt("selected", 0), true);
}

UIDynamicCheckBoxGroup::UIDynamicCheckBoxGroup(const std::string& layoutName, const std::string& elementName,
                                               const UISourceControlData& data)
    : CreateSimpleT(layoutName, elementName, data) {}

void UIDynamicCheckBoxGroup::onElementsBuilt() {
    const UISourceControlData* data = getControlData();
    if (data) tabs_.setup(this, data->propString("tabs"), data->propInt("selected", 0), false);
}
