/*
 * Turns layout data into control trees and shows them as main forms or pop-ups. Two parsed files
 * are joined into one table of named layouts; building a form walks that table and, element by
 * element, runs either a custom creator or the creator registered for the control's kind. So both
 * data files and the creators must be in place before a form is built. Finished holders go into
 * the layers of a form system, which keeps the main-form table and the pop-up stack. Calls that
 * name no system go to the one being built into, or else to the one that has taken over.
 */
#include "zelmoCore/ui/UIManager.h"

#include "engine/base/Log.h"
#include "engine/base/LookupMisses.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "zelmoCore/EventQueue.h"
#include "zelmoCore/JsonData.h"
#include "zelmoCore/Later.h"
#include "zelmoCore/ui/UILayoutReader.h"

// Holds both parsed sources beside their join, so either one can be replaced and the join made
// again without reading the other. Layouts are shared pointers, so whoever holds one keeps its
// data through a later rebuild.
struct UIManager::LayoutFile {
    UILayoutReader::FormFile forms;
    UILayoutReader::ControlFile controls;
    std::map<std::string, std::shared_ptr<const UIFormData>> layouts;
};

namespace {
// Building starts at depths 0 to 7; a form asked for while eight are already under construction is
// refused with null.
constexpr int kMaxFormDepth = 8;

zelmo::EventQueue* events() {
    return zelmo::EventQueue::getInstance();
}

// Main-form layers by number; layer 0 is the main form layer.
int layerZ(int layer) {
    // Clamping keeps the result within the four layers that exist: layer 0 gives z 100, 2 gives
    // 102 (the pop-up layer), and both 3 and 7 give 103.
    return UIManager::kMainFormLayerZ + std::clamp(layer, 0, 3);
}
}  // namespace

UIManager::UIManager() : forms_(std::make_unique<LayoutFile>()) {}

// Defined here, where LayoutFile is complete, because the unique_ptr in the header cannot delete
// an incomplete type.
UIManager::~UIManager() = default;

// --- layout store ---------------------------------------------------------------------------

bool UIManager::initUIDataWithFile(const std::string& path) {
    std::string text;
    if (!zelmo_json::readFile(path, text)) {
        ENG_LOGE("UIManager: layout file \"%s\" is missing", path.c_str());
        // The old half is emptied and the join redone, so layouts from an earlier load do not stay
        // available after a failed one.
        forms_->forms = {};
        rebuildLayouts();
        return false;
    }
    return initUIDataWithText(text);
}

bool UIManager::initUIControlDataWithFile(const std::string& path) {
    std::string text;
    if (!zelmo_json::readFile(path, text)) {
        ENG_LOGE("UIManager: control file \"%s\" is missing", path.c_str());
        forms_->controls = {};
        rebuildLayouts();
        return false;
    }
    return initUIControlDataWithText(text);
}

// The join is redone whether or not the text parsed, so the layout table matches what the reader
// left in the store; the result only tells the caller how reading went. Each loader replaces its
// own half, so the two files may be loaded in either order.
bool UIManager::initUIDataWithText(const std::string& text) {
    const bool ok = UILayoutReader::readFormFile(text, forms_->forms);
    rebuildLayouts();
    return ok;
}

bool UIManager::initUIControlDataWithText(const std::string& text) {
    const bool ok = UILayoutReader::readControlFile(text, forms_->controls);
    rebuildLayouts();
    return ok;
}

void UIManager::rebuildLayouts() {
    // Replaces the whole table. Plain pointers from getFormData and getControlData are good only
    // while something still shares the old layout, so fetch them again after a load.
    forms_->layouts = UILayoutReader::join(forms_->forms, forms_->controls);
}

bool UIManager::hasLayout(const std::string& name) const {
    return forms_->layouts.count(name) != 0;
}

const UIFormData* UIManager::getFormData(const std::string& name) const {
    auto it = forms_->layouts.find(name);
    return it == forms_->layouts.end() ? nullptr : it->second.get();
}

const UISourceControlData* UIManager::getControlData(const std::string& layoutName,
                                                     const std::string& elementName) const {
    const UIFormData* form = getFormData(layoutName);
    return form ? form->findElement(elementName) : nullptr;
}

std::string UIManager::getAniFileNameByUIAniID(int id) const {
    const auto& files = forms_->forms.aniFiles;
    // The sign is tested before the cast, since a negative id would become a huge index. With
    // three files, id 2 gives the last name and id 3 an empty string.
    if (id < 0 || static_cast<size_t>(id) >= files.size()) return {};
    return files[static_cast<size_t>(id)];
}

// --- creator tables -------------------------------------------------------------------------

void UIManager::registerUIControlCreateFunc(int kind, UIControlCreateFunc creator) {
    controlCreators_[kind] = std::move(creator);
}

void UIManager::registUICustomControlCreateFunc(const std::string& layoutName, const std::string& elementName,
                                                CustomControlCreateFunc creator) {
    // An empty creator is stored too, and its presence matters: buildElementsInto skips an element
    // that has an entry without a function.
    customCreators_[layoutName][elementName] = std::move(creator);
}

// Makes the holder, then fills it either through the form's own creator or from the layout's
// elements. The holder is auto-released, so a caller that wants to keep it must retain it or add
// it to a parent.
UIBase* UIManager::createFormByName(const std::string& name, bool runEnterAction) {
    auto it = forms_->layouts.find(name);
    if (it == forms_->layouts.end()) {
        eng::LookupMisses::record(eng::LookupMisses::Kind::Control, name);
        ENG_LOGW("UIManager: no layout named \"%s\"", name.c_str());
        return nullptr;
    }
    // A tab page that names its own host would build forever.
    if (formDepth_ >= kMaxFormDepth) {
        ENG_LOGE("UIManager: forms nested deeper than %d while building \"%s\"", kMaxFormDepth, name.c_str());
        return nullptr;
    }
    ++formDepth_;
    // This copy keeps the layout alive for the whole build, even if a creator reloads the layout
    // data and the table drops it.
    std::shared_ptr<const UIFormData> layout = it->second;
    UIBase* holder = eng::createAutoreleased<UIBase>();
    holder->setNames(name, name);
    holder->setName(name);
    holder->keepLayout(layout);
    holder->setEnterOutActions(layout->enterAction, layout->outAction);
    holder->setContentSize(eng::Size(layout->width, layout->height));

    const CustomControlCreateFunc* creator = nullptr;
    // A form's own creator is filed with the form name as both layout and element. An entry with
    // an empty function counts as none here, so the form is built from its elements.
    if (auto l = customCreators_.find(name); l != customCreators_.end()) {
        if (auto e = l->second.find(name); e != l->second.end() && e->second) creator = &e->second;
    }
    if (creator) {
        CustomControlCreateFuncParameters params;
        // The form itself is no element of a layout, so it has no control kind; the creator gets
        // the form data instead of control data.
        params.kind = -1;
        params.layoutName = name;
        params.elementName = name;
        params.formData = layout.get();
        params.parent = holder;
        // A copy: the creator may register creators of its own and so change the table.
        CustomControlCreateFunc make = *creator;
        make(std::move(params));
    } else {
        buildElementsInto(holder, name, layout->elements);
        holder->onElementsBuilt();
    }
    // Lowered before the enter action, so a form opened by that action is not counted as nested in
    // this one.
    --formDepth_;
    if (runEnterAction) holder->runEnterAction();
    return holder;
}

void UIManager::buildElementsInto(UIBase* parent, const std::string& layoutName,
                                  const std::vector<UISourceControlData>& elements) {
    if (!parent) return;
    // Looked up once for the whole loop. Creators may register others while it runs, as inserting
    // into a std::map leaves its iterators valid.
    auto l = customCreators_.find(layoutName);
    for (const UISourceControlData& e : elements) {
        if (l != customCreators_.end()) {
            if (auto c = l->second.find(e.name); c != l->second.end()) {
                // A registered element is the creator's to build (or to skip, for templates).
                if (c->second) {
                    CustomControlCreateFuncParameters params;
                    params.kind = e.kind;
                    params.layoutName = layoutName;
                    params.elementName = e.name;
                    params.controlData = &e;
                    params.formData = getFormData(layoutName);
                    params.parent = parent;
                    CustomControlCreateFunc make = c->second;
                    make(std::move(params));
                }
                // Reached with an empty creator as well, which is how a template stays out of the
                // form. createUIControlByName can still make that element, because it does not
                // consult the custom table for the element it is asked for.
                continue;
            }
        }
        if (UIBase* control = buildControl(layoutName, e, true)) parent->addElement(control, e.zOrder);
    }
}

// Builds depth first through buildElementsInto: the control is made, given its layout, filled with
// children and then told that it is complete. Children therefore get onElementsBuilt before their
// parent, and a parent may look them up in its own.
UIBase* UIManager::buildControl(const std::string& layoutName, const UISourceControlData& data,
                                bool withChildren) {
    auto c = controlCreators_.find(data.kind);
    if (c == controlCreators_.end() || !c->second) {
        ENG_LOGW("UIManager: layout \"%s\": element \"%s\" has unknown kind %d; not built",
                 layoutName.c_str(), data.name.c_str(), data.kind);
        return nullptr;
    }
    UIBase* control = c->second(layoutName, data.name, data);
    if (!control) return nullptr;
    auto it = forms_->layouts.find(layoutName);
    if (it != forms_->layouts.end()) control->keepLayout(it->second);
    // Without children the control still gets onElementsBuilt below, so an override must cope with
    // missing child elements.
    if (withChildren) buildElementsInto(control, layoutName, data.children);
    control->onElementsBuilt();
    return control;
}

UIBase* UIManager::createUIControlByName(const std::string& layoutName, const std::string& elementName,
                                         bool withChildren) {
    // The search covers any depth of the layout, so a nested template can be made alone, without
    // its parents.
    const UISourceControlData* data = getControlData(layoutName, elementName);
    if (!data) {
        eng::LookupMisses::record(eng::LookupMisses::Kind::Control, layoutName, elementName);
        ENG_LOGW("UIManager: layout \"%s\" has no element \"%s\"", layoutName.c_str(), elementName.c_str());
        return nullptr;
    }
    return buildControl(layoutName, *data, withChildren);
}

// --- the scene's form system ----------------------------------------------------------------

UIFormSystem* UIFormSystem::create() {
    auto* system = new UIFormSystem();
    system->autorelease();
    return system;
}

// Leaves the manager first, so it keeps no pointer to a dead system; hasInstance is asked because
// the manager may already be gone. The releases then balance the retain made for each entry in the
// main-form table and the pop-up stack.
UIFormSystem::~UIFormSystem() {
    if (SingletonT<UIManager>::hasInstance()) SingletonT<UIManager>::getInstance()->giveUp(this);
    for (auto& [layer, forms] : mainForms_) {
        for (auto& [name, holder] : forms) holder->release();
    }
    for (UIBase* holder : popUps_) holder->release();
}

eng::Node* UIFormSystem::getLayer(int z) const {
    auto it = layers_.find(z);
    return it == layers_.end() ? nullptr : it->second;
}

bool UIFormSystem::hasTakenOver() const {
    return SingletonT<UIManager>::hasInstance() && SingletonT<UIManager>::getInstance()->current_ == this;
}

// Taking over waits for the end of the scene transition, so until then calls still go to the
// system served before, if it has not left.
void UIFormSystem::onEnterTransitionDidFinish() {
    eng::Node::onEnterTransitionDidFinish();
    SingletonT<UIManager>::getInstance()->takeOver(this);
}

void UIFormSystem::onExit() {
    if (SingletonT<UIManager>::hasInstance()) SingletonT<UIManager>::getInstance()->giveUp(this);
    eng::Node::onExit();
}

void UIManager::takeOver(UIFormSystem* system) {
    current_ = system;
}

// Clears a pointer only if it still names this system. When a new scene has already taken over,
// the late exit of the old one must not unseat it.
void UIManager::giveUp(UIFormSystem* system) {
    if (current_ == system) current_ = nullptr;
    if (building_ == system) building_ = nullptr;
}

UIFormSystem* UIManager::initUISystem(eng::Node* scene) {
    UIFormSystem* system = createFormSystem(scene);
    if (system) takeOver(system);
    return system;
}

// Builds the root with its layers and adds it to the scene last, because entering a running scene
// can make the system take over at once and it must be complete by then.
UIFormSystem* UIManager::createFormSystem(eng::Node* scene) {
    if (!scene) {
        ENG_LOGE("UIManager: initUISystem without a scene");
        return nullptr;
    }
    UIFormSystem* system = UIFormSystem::create();
    system->setName("UIRoot");
    // Makes one layer for each z from 100 to 103. The numbers must stay consecutive, as layerZ and
    // this loop both count through them.
    for (int z = kMainFormLayerZ; z <= kTopLayerZ; ++z) {
        eng::Node* layer = eng::Node::create();
        system->addChild(layer, z);
        system->layers_[z] = layer;
    }
    system->popUpLayer_ = system->layers_[kPopUpLayerZ];
    // Only the served system counts the guard down, so a fade does not count twice.
    system->layers_[kMainFormLayerZ]->schedule(
        [system](float) {
            // Each system schedules this step, so during a transition two may run; the test lets
            // one of them lower the guard.
            if (!system->hasTakenOver()) return;
            UIManager* ui = SingletonT<UIManager>::getInstance();
            if (ui->singleTouchGuard_ > 0) --ui->singleTouchGuard_;
        },
        "singleTouchEventCheckerUpdate");
    // Takes over here when the scene is running already.
    scene->addChild(system, kRootZOrder);
    return system;
}

eng::Node* UIManager::getLayer(int z) const {
    UIFormSystem* system = target();
    return system ? system->getLayer(z) : nullptr;
}

UIBase* UIManager::runWithFormByName(const std::string& name, int layer) {
    UIFormSystem* system = target();
    if (!system) {
        ENG_LOGW("UIManager: \"%s\" cannot run before a scene installed the form system", name.c_str());
        return nullptr;
    }
    return runWithFormByName(system, name, layer);
}

// Redirects target() to the system while `build` runs. Without a system, `build` runs with the
// target unchanged.
void UIManager::buildInto(UIFormSystem* system, const std::function<void()>& build) {
    if (!system) {
        build();
        return;
    }
    // The previous value is restored afterwards, so builds can nest: building into B from within a
    // build into A returns to A. The outer system is still alive then, because the call that set
    // it holds its own retain.
    UIFormSystem* outer = building_;
    building_ = system;
    system->retain();
    build();
    // Restored before the release, which may destroy the system.
    building_ = outer;
    system->release();
}

UIBase* UIManager::runWithFormByName(UIFormSystem* system, const std::string& name, int layer) {
    eng::Node* target = system ? system->getLayer(layerZ(layer)) : nullptr;
    if (!target) {
        ENG_LOGW("UIManager: \"%s\" cannot run without a form system", name.c_str());
        return nullptr;
    }
    UIFormSystem* outer = building_;
    building_ = system;
    // The system is held while the form builds: a form may end its own scene.
    system->retain();
    // Built before the old form is touched, so an unknown name leaves the present main form on
    // screen. The enter action starts before the holder is added to its layer.
    UIBase* holder = createFormByName(name, true);
    if (holder && system->getLayer(layerZ(layer))) {
        auto& forms = system->mainForms_[layer];
        for (auto& [oldName, old] : forms) {
            old->removeFromParent();
            old->release();
        }
        forms.clear();
        // This reference belongs to the table and is given back when the form is replaced,
        // forgotten or its system destroyed; the layer's hold on its child is separate.
        holder->retain();
        forms[name] = holder;
        target->addChild(holder);
    }
    building_ = outer;
    system->release();
    return holder;
}

UIBase* UIManager::getMainFormHolder(const std::string& name, int layer) const {
    UIFormSystem* system = target();
    if (!system) return nullptr;
    auto l = system->mainForms_.find(layer);
    if (l == system->mainForms_.end()) return nullptr;
    auto it = l->second.find(name);
    return it == l->second.end() ? nullptr : it->second;
}

void UIManager::removeExistFormFromMapByName(const std::string& name, int layer) {
    UIFormSystem* system = target();
    if (!system) return;
    auto l = system->mainForms_.find(layer);
    if (l == system->mainForms_.end()) return;
    auto it = l->second.find(name);
    if (it == l->second.end()) return;
    // Taken out before the erase, which invalidates the iterator. The release gives up the table's
    // reference and nothing else, so a holder still in its layer stays there, and a later
    // runWithFormByName no longer removes it.
    UIBase* holder = it->second;
    l->second.erase(it);
    holder->release();
}

UIBase* UIManager::popUpFormByName(const std::string& name, bool /*blur: never asked for*/) {
    UIFormSystem* system = target();
    if (!system) {
        ENG_LOGW("UIManager: pop-up \"%s\" before a scene installed the form system", name.c_str());
        return nullptr;
    }
    // Held because a creator run during the build may end the scene that owns the system, which is
    // still needed for the push below.
    system->retain();
    UIBase* holder = createFormByName(name, true);
    if (holder) {
        system->popUpLayer_->addChild(holder);
        holder->retain();
        // Pushed after the build, so a pop-up B opened by the creator of A enters first: the stack
        // becomes B, A, with A on top.
        system->popUps_.push_back(holder);
    }
    system->release();
    return holder;
}

UIBase* UIManager::findPopUpFormByName(const std::string& name) const {
    const auto& popUps = getPopUpForms();
    // Searched from the back, because the same name may be open more than once: with A, B, A the
    // last A is returned.
    for (auto it = popUps.rbegin(); it != popUps.rend(); ++it) {
        if ((*it)->getFormName() == name) return *it;
    }
    return nullptr;
}

void UIManager::removePopUpFormByName(const std::string& name) {
    UIFormSystem* system = target();
    if (!system) return;
    auto& popUps = system->popUps_;
    for (auto it = popUps.rbegin(); it != popUps.rend(); ++it) {
        if ((*it)->getFormName() != name) continue;
        UIBase* holder = *it;
        // A reverse iterator's base() lies one place past its element, so the next one's base() is
        // the element itself. For a match on top of three, it.base() is the end and
        // next(it).base() is index 2. The erase invalidates `it`, so the loop must not go on.
        popUps.erase(std::next(it).base());
        // Stays on screen (and keeps its handlers) until the posted removal runs.
        zelmo::removeLater(holder);
        return;
    }
}

void UIManager::removePopUpForm() {
    UIFormSystem* system = target();
    if (!system || system->popUps_.empty()) return;
    UIBase* holder = system->popUps_.back();
    // Popped before the removal is posted, so getTopPopUpForm gives the next pop-up at once, while
    // this one is still on screen.
    system->popUps_.pop_back();
    zelmo::removeLater(holder);
}

// Returns the live stack, not a copy: opening or closing a pop-up while looping over it
// invalidates the loop's iterators. The static empty list gives the reference something to name
// when no system is served.
const std::vector<UIBase*>& UIManager::getPopUpForms() const {
    static const std::vector<UIBase*> none;
    UIFormSystem* system = target();
    return system ? system->popUps_ : none;
}

bool UIManager::isPopUpFormExit(const std::string& name) const {
    return findPopUpFormByName(name) != nullptr;
}

bool UIManager::isPopUpFormExit() const {
    return !getPopUpForms().empty();
}

UIBase* UIManager::getTopPopUpForm() const {
    const auto& popUps = getPopUpForms();
    return popUps.empty() ? nullptr : popUps.back();
}

// --- refresh events -------------------------------------------------------------------------

void UIManager::registerUIRefreshFunctionWithName(const std::string& name, UIBase* owner,
                                                  std::function<void()> handler) {
    events()->subscribe(name, owner, std::move(handler));
}

void UIManager::callUIRefreshFunctionsWithName(const std::string& name, bool nextTick) {
    events()->fire(name, nextTick);
}

void UIManager::removeUIRefreshFunctionsOf(UIBase* owner) {
    // Controls may go away after the queue at shutdown; there is then nothing left to unsubscribe
    // from.
    if (zelmo::EventQueue::hasInstance()) events()->unsubscribe(owner);
}

bool UIManager::hasUIRefreshFunction(const std::string& name, UIBase* owner) const {
    return events()->isSubscribed(name, owner);
}
