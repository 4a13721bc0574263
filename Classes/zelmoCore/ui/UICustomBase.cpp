/*
 * Builds a form either from control data, when it stands in for an element of another layout, or
 * from its own form data at that layout's size.
 */
#include "zelmoCore/ui/UICustomBase.h"

#include "engine/base/Log.h"
#include "zelmoCore/ui/UIManager.h"

void UICustomBase::initWith(CustomControlCreateFuncParameters&& params) {
    setNames(params.layoutName, params.elementName);
    setName(params.elementName);
    formData_ = params.formData;
    UIManager* ui = SingletonT<UIManager>::getInstance();
    if (params.controlData) {
        // A form built in place of an element of another layout.
        setControlData(params.controlData, params.kind);
        applyGeometry(*params.controlData);
        ui->buildElementsInto(this, params.layoutName, params.controlData->children);
    } else if (formData_) {
        setContentSize(eng::Size(formData_->width, formData_->height));
        ui->buildElementsInto(this, params.layoutName, formData_->elements);
    } else {
        ENG_LOGW("UICustomBase: form \"%s\" has no layout data", params.layoutName.c_str());
    }
    // The children exist by now, but the parent is attached only afterwards, so an override can
    // look up elements but not rely on that parent.
    onElementsBuilt();
    if (params.parent) params.parent->addElement(this);
}
