#pragma once
// The control kinds that no form of the game uses by type: they are built from layouts, keep
// their editor geometry and can be found by name like any control.
#include <functional>
#include <string>

#include "zelmoCore/CreateT.h"
#include "zelmoCore/ui/UIBase.h"

#define UI_PLAIN_CONTROL(Name)                                                                          \
    class Name : public CreateSimpleT<Name, UIBase> {                                                   \
    public:                                                                                             \
        Name(const std::string& layoutName, const std::string& elementName, const UISourceControlData& data) \
            : CreateSimpleT(layoutName, elementName, data) {}                                           \
    };

UI_PLAIN_CONTROL(UISkillButton)             // kind 9
UI_PLAIN_CONTROL(UIJoyStick)                // kind 10
UI_PLAIN_CONTROL(UIJoyStickWithFourButton)  // kind 14
UI_PLAIN_CONTROL(UIShrinkGroup)             // kind 16
UI_PLAIN_CONTROL(UIScale9SpriteBox)         // kind 18
UI_PLAIN_CONTROL(UIVideoPlayBox)            // kind 19
UI_PLAIN_CONTROL(UIClipBox)                 // kind 20
UI_PLAIN_CONTROL(UIRelativeBox)             // kind 21
UI_PLAIN_CONTROL(UIBGSprite)                // kind 22

#undef UI_PLAIN_CONTROL

// Kind 17: plays the particle group named by its "particle" setting at its centre. The framework
// does not know the effects; the game installs the builder when its effect library is read.
class UIParticleBox : public CreateSimpleT<UIParticleBox, UIBase> {
public:
    // Answers a new auto-released group of that name, or null.
    using GroupBuilder = std::function<eng::Node*(const std::string& name)>;
    static void setGroupBuilder(GroupBuilder builder);

    UIParticleBox(const std::string& layoutName, const std::string& elementName, const UISourceControlData& data)
        : CreateSimpleT(layoutName, elementName, data) {}
    bool init() override;
    // Showing the box shows its group again, which restarts it.
    void setVisible(bool visible) override;
    eng::Node* getGroup() const { return group_; }

private:
    eng::Node* group_ = nullptr;  // a child of the box
};
