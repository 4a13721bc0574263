#pragma once
// Check boxes (kind 5), their groups (6) and the two tab strips that host a child form per tab
// (7 builds every page at once, 23 builds a page when its tab is first chosen).
#include <string>
#include <vector>

#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UIAniBox.h"
#include "zelmoCore/ui/UIDelegate.h"

class UICheckBox : public CreateSimpleT<UICheckBox, UIBase> {
public:
    UICheckBox(const std::string& layoutName, const std::string& elementName, const UISourceControlData& data);

    // Fires the change delegate when the state changes, whether code or a tap changed it. In an
    // exclusive group ("group" of the layout data) checking a box unchecks the others.
    void setChecked(bool checked);
    bool isChecked() const { return checked_; }
    // The exclusive group this box belongs to; empty for none.
    const std::string& getGroupName() const { return group_; }

    // Change handlers: (the box, its new state).
    UIDelegate<UICheckBox*, bool> Delegate;

protected:
    bool wantsTouch() const override { return true; }
    void onTap() override;

private:
    void uncheckGroupMates();

    bool checked_ = false;
    std::string group_;
};

class UICheckBoxGroup : public CreateSimpleT<UICheckBoxGroup, UIAniBox> {
public:
    UICheckBoxGroup(const std::string& layoutName, const std::string& elementName, const UISourceControlData& data);

    // The group's check boxes in tree order.
    std::vector<UICheckBox*> getCheckBoxes() const;
};

// Shared behaviour of the two tab strips: tab i (the i-th check box) shows page i, the form
// named by entry i of the layout data's "tabs" (comma-separated layout names).
class UITabPages {
public:
    void setup(UIBase* owner, const std::string& tabs, int selected, bool buildAll);
    void select(int index);
    int getSelected() const { return selected_; }
    UIBase* getPage(int index) const;
    const std::vector<std::string>& getTabForms() const { return forms_; }

private:
    UIBase* build(int index);

    UIBase* owner_ = nullptr;
    std::vector<std::string> forms_;
    std::vector<UIWeakRef> pages_;
    std::vector<UICheckBox*> boxes_;
    int selected_ = -1;
    bool switching_ = false;
};

class UIMultiLayerCheckBoxGroup : public CreateSimpleT<UIMultiLayerCheckBoxGroup, UICheckBoxGroup> {
public:
    UIMultiLayerCheckBoxGroup(const std::string& layoutName, const std::string& elementName,
                              const UISourceControlData& data);
    void onElementsBuilt() override;
    UITabPages& tabs() { return tabs_; }

private:
    UITabPages tabs_;
};

class UIDynamicCheckBoxGroup : public CreateSimpleT<UIDynamicCheckBoxGroup, UIBase> {
public:
    UIDynamicCheckBoxGroup(const std::string& layoutName, const std::string& elementName,
                           const UISourceControlData& data);
    void onElementsBuilt() override;
    UITabPages& tabs() { return tabs_; }

private:
    UITabPages tabs_;
};
