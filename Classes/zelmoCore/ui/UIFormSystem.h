#pragma once
// One scene's form system: the UI root node (z 100 in its scene) with the main form layer, the
// framework layer, the pop-up layer and the top layer, the scene's main forms and its pop-up
// stack. A scene makes it in its initialisation (UIManager::initUISystem) and builds its root
// form into it then; the form manager serves it from the moment the scene takes over (its
// enter-finished call: at once for a scene that is already running, at the end of a fade for
// the scene faded in) until the scene leaves. During a fade the scene on its way out keeps the
// forms, so a pop-up opened then lands on the scene the player was using and goes with it.
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

class UIBase;

class UIFormSystem : public eng::Node {
public:
    static UIFormSystem* create();
    ~UIFormSystem() override;

    eng::Node* getLayer(int z) const;
    // True while the form manager serves this system.
    bool hasTakenOver() const;

    void onEnterTransitionDidFinish() override;
    void onExit() override;

private:
    friend class UIManager;
    UIFormSystem() = default;

    std::map<int, eng::Node*> layers_;
    eng::Node* popUpLayer_ = nullptr;
    std::map<int, std::map<std::string, UIBase*>> mainForms_;  // retained holders
    std::vector<UIBase*> popUps_;                              // retained holders, oldest first
};
