#include "zelmoCore/ui/UIAniBox.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"

UIAniBox::UIAniBox(const std::string& layoutName, const std::string& elementName, const UISourceControlData& data)
    : CreateSimpleT(layoutName, elementName, data), current_(data.looks[0]) {}

void UIAniBox::setAnimationIDByEditorAniID(int look, int playState, std::function<void()> done) {
    if (look != 0 && look != 1) {
        ENG_LOGW("UIAniBox \"%s\": no editor look %d", getElementName().c_str(), look);
        return;
    }
    look_ = look;
    playState_ = playState;
    const UISourceControlData* data = getControlData();
    current_ = data ? data->looks[look] : AnimationID();
    if (done) {
        UIWeakRef self = getWeakRef();
        eng::Director::getInstance()->getScheduler()->performFunctionInMainThread([self, done] {
            if (self) done();
        });
    }
}

UIButton::UIButton(const std::string& layoutName, const std::string& elementName, const UISourceControlData& data)
    : CreateSimpleT(layoutName, elementName, data) {}
