#pragma once
// The form manager: the layout store, the control-kind and form-creator tables, the form system
// of the scene that has taken over (UIFormSystem: root, main forms, pop-up stack) and the forms'
// face of the named refresh events (zelmoCore/EventQueue.h), the event bus between forms and
// managers.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "zelmoCore/SelfWatcher.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ui/CustomControlCreateFuncParameters.h"
#include "zelmoCore/ui/UIBase.h"
#include "zelmoCore/ui/UIFormSystem.h"
#include "zelmoCore/ui/UILayoutData.h"

class UIManager {
public:
    // Local z-orders inside the scene and inside the UI root.
    static constexpr int kRootZOrder = 100;
    static constexpr int kMainFormLayerZ = 100;
    static constexpr int kFrameworkLayerZ = 101;
    static constexpr int kPopUpLayerZ = 102;
    static constexpr int kTopLayerZ = 103;

    UIManager();
    ~UIManager();
    UIManager(const UIManager&) = delete;
    UIManager& operator=(const UIManager&) = delete;

    // --- layout store -------------------------------------------------------------------
    // Read "UI/uiform.bin" (block trees and the animation file table) and "UI/uicontrol.bin"
    // (control data) through the engine's file utilities. A missing or malformed file logs
    // one line and leaves the store as if that file were empty.
    bool initUIDataWithFile(const std::string& path);
    bool initUIControlDataWithFile(const std::string& path);
    // The same from file texts (tests, fuzzing).
    bool initUIDataWithText(const std::string& text);
    bool initUIControlDataWithText(const std::string& text);

    bool hasLayout(const std::string& name) const;
    const UIFormData* getFormData(const std::string& name) const;
    // The element of a layout by name (any depth), or null.
    const UISourceControlData* getControlData(const std::string& layoutName,
                                              const std::string& elementName) const;
    // Name of animation file `id` of the layout data's animation table; empty when absent.
    std::string getAniFileNameByUIAniID(int id) const;

    // --- creator tables -----------------------------------------------------------------
    // Control kinds; a later registration of a kind replaces the earlier one.
    void registerUIControlCreateFunc(int kind, UIControlCreateFunc creator);
    // Creators per (layout, element); the last registration wins. A registered element inside
    // a layout is handed to its creator instead of being built, so an empty creator marks an
    // item template that the form builds itself.
    void registUICustomControlCreateFunc(const std::string& layoutName, const std::string& elementName,
                                         CustomControlCreateFunc creator);

    // A plain holder named after the layout with the layout's form (or controls) in it, or null
    // when the layout data has no such layout.
    UIBase* createFormByName(const std::string& name, bool runEnterAction);
    // A new auto-released control of the element's kind (with all its children when asked),
    // or null when the layout lacks the element or its kind has no creator.
    UIBase* createUIControlByName(const std::string& layoutName, const std::string& elementName,
                                  bool withChildren);
    template <typename T>
    T* createUIControlByName(const std::string& layoutName, const std::string& elementName,
                             bool withChildren) {
        return dynamic_cast<T*>(createUIControlByName(layoutName, elementName, withChildren));
    }
    // Builds the elements into `parent` (used by forms and holders).
    void buildElementsInto(UIBase* parent, const std::string& layoutName,
                           const std::vector<UISourceControlData>& elements);

    // --- the scene's form system --------------------------------------------------------
    // Every call below works on the form system of the scene that has taken over (see
    // UIFormSystem.h), or, while a form is being built into a scene's own system, on that one.
    //
    // Adds a new form system to the scene: the UI root (z 100) with its four layers, an empty
    // pop-up stack and main-form table, and the single-touch guard step. It is served once the
    // scene takes over (at once when the scene is already running). Null without a scene. The
    // game's scenes make theirs so in their initialisation and build their root form into it.
    UIFormSystem* createFormSystem(eng::Node* scene);
    // The same, served at once, whatever the scene's state (a caller installing forms on the
    // scene it runs): the pop-up stack and the main forms seen from now on are the new ones.
    UIFormSystem* initUISystem(eng::Node* scene);
    bool isUISystemInstalled() const { return target() != nullptr; }
    eng::Node* getUIRoot() const { return target(); }
    eng::Node* getLayer(int z) const;

    // Builds the layout and shows it as the main form of `layer` (replacing that layer's form).
    UIBase* runWithFormByName(const std::string& name, int layer = 0);
    // The same into a scene's own form system, served or not (a scene's root form, built in its
    // initialisation); calls made while the form is built go to that system.
    UIBase* runWithFormByName(UIFormSystem* system, const std::string& name, int layer = 0);
    // Runs `build` with every call going to that system, served or not: what a scene makes in its
    // initialisation beside its root form finds that form's controls.
    void buildInto(UIFormSystem* system, const std::function<void()>& build);
    UIBase* getMainFormHolder(const std::string& name, int layer = 0) const;
    // The holder when it is a T, otherwise the holder's first child as a T; null when absent.
    template <typename T>
    T* getFormByName(const std::string& name, int layer = 0) const {
        return castHolder<T>(getMainFormHolder(name, layer));
    }
    // Forgets the main form of that name without removing it from the screen.
    void removeExistFormFromMapByName(const std::string& name, int layer = 0);

    // Opens a pop-up over all others and returns its holder at once; there is no check for an
    // open pop-up of the same name. Null before a scene installed the form system, or when the
    // layout data lacks the name.
    UIBase* popUpFormByName(const std::string& name, bool blur = false);
    // Closes the topmost pop-up of that name: it leaves the stack now and the screen
    // later (zelmo::removeLater).
    void removePopUpFormByName(const std::string& name);
    void removePopUpForm();
    bool isPopUpFormExit(const std::string& name) const;
    bool isPopUpFormExit() const;
    UIBase* getTopPopUpForm() const;
    // The topmost open pop-up of that name, or null.
    UIBase* findPopUpFormByName(const std::string& name) const;
    // Oldest first.
    const std::vector<UIBase*>& getPopUpForms() const;
    template <typename T>
    static T* castHolder(UIBase* holder);

    // --- refresh events -----------------------------------------------------------------
    // The forms' face of the shared event queue (zelmoCore/EventQueue.h): handlers run in the
    // order they were registered. At most one handler per (name, owner): a second registration
    // is ignored.
    void registerUIRefreshFunctionWithName(const std::string& name, UIBase* owner,
                                           std::function<void()> handler);
    // Queues the name; later (zelmo::later) every handler registered under it by then runs once,
    // however often it was fired. A firing from inside its own delivery is lost.
    void callUIRefreshFunctionsWithName(const std::string& name, bool nextTick = true);
    // Drops every handler of the owner (a control that leaves the scene).
    void removeUIRefreshFunctionsOf(UIBase* owner);
    bool hasUIRefreshFunction(const std::string& name, UIBase* owner) const;

    // Runs data action `id` of the action data on the node (tag −1 for none); `done`, when
    // given, runs once the action has ended (at once when there is no such action).
    static void runDataAction(eng::Node* node, int id, int tag, std::function<void()> done);

    // The framework's single-touch guard, lowered by one each frame while above zero.
    int getSingleTouchGuard() const { return singleTouchGuard_; }
    void setSingleTouchGuard(int frames) { singleTouchGuard_ = frames; }

private:
    friend class UIFormSystem;
    UIFormSystem* target() const { return building_ ? building_ : current_; }
    void takeOver(UIFormSystem* system);
    void giveUp(UIFormSystem* system);
    UIBase* buildControl(const std::string& layoutName, const UISourceControlData& data, bool withChildren);
    void rebuildLayouts();

    struct LayoutFile;
    std::unique_ptr<LayoutFile> forms_;
    std::map<int, UIControlCreateFunc> controlCreators_;
    std::map<std::string, std::map<std::string, CustomControlCreateFunc>> customCreators_;

    UIFormSystem* current_ = nullptr;   // of the scene that took over; it tells us when it goes
    UIFormSystem* building_ = nullptr;  // while a form is built into a scene's own system

    int singleTouchGuard_ = 0;
    int formDepth_ = 0;    // forms being built inside forms (tab pages)
    SelfWatcher watcher_;  // the guard step does nothing once the manager is gone
};

template <typename T>
T* UIManager::castHolder(UIBase* holder) {
    if (!holder) return nullptr;
    if (T* asT = dynamic_cast<T*>(holder)) return asT;
    for (eng::Node* child : holder->getChildren())
        if (auto* control = dynamic_cast<UIBase*>(child)) return dynamic_cast<T*>(control);
    return nullptr;
}
