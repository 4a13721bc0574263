#include "host/ScreenControls.h"

#include <cstdio>
#include <deque>
#include <iterator>

#include "engine/scene/Node.h"
#include "zelmoCore/SingletonT.h"
#include "zelmoCore/ui/UIBase.h"
#include "zelmoCore/ui/UIInputControls.h"
#include "zelmoCore/ui/UILabel.h"
#include "zelmoCore/ui/UIManager.h"

namespace host {

namespace {

// The form holders on screen: main forms in their layers' drawing order (the framework layer
// last), then pop-ups in the order they opened.
std::vector<UIBase*> holdersOnScreen() {
    std::vector<UIBase*> holders;
    UIManager* ui = SingletonT<UIManager>::getInstance();
    for (int z : {UIManager::kMainFormLayerZ, UIManager::kFrameworkLayerZ}) {
        if (eng::Node* layer = ui->getLayer(z))
            for (eng::Node* child : layer->getChildren())
                if (auto* holder = dynamic_cast<UIBase*>(child)) holders.push_back(holder);
    }
    for (UIBase* popUp : ui->getPopUpForms()) holders.push_back(popUp);
    return holders;
}

// The layout kinds by number, as the form registry builds them.
std::string kindName(int kind) {
    static const char* const kNames[] = {
        "anibox",     "button",          "label",     "fontlabel",   "progress", "checkbox",
        "checkgroup", "layercheckgroup", "list",      "skill",       "joystick", "slider",
        "richtext",   "editbox",         "joystick4", "flowpanel",   "shrink",   "particle",
        "scale9",     "video",           "clip",      "relativebox", "bgsprite", "dynamiccheckgroup"};
    if (kind >= 0 && kind < static_cast<int>(std::size(kNames))) return kNames[kind];
    return kind < 0 ? "custom" : "kind " + std::to_string(kind);
}

std::string ownText(const UIBase* control) {
    if (const auto* label = dynamic_cast<const UILabelBase*>(control)) return label->getString();
    if (const auto* box = dynamic_cast<const UIEditBox*>(control)) return box->getText();
    return {};
}

// What the control shows as text: its own, or else the first shown label's inside it.
std::string shownText(const UIBase* control) {
    if (std::string own = ownText(control); !own.empty()) return own;
    std::deque<const eng::Node*> queue{control};
    while (!queue.empty()) {
        const eng::Node* node = queue.front();
        queue.pop_front();
        for (const eng::Node* child : node->getChildren()) {
            if (!child->isVisible()) continue;
            if (const auto* label = dynamic_cast<const UILabelBase*>(child);
                label && !label->getString().empty())
                return label->getString();
            queue.push_back(child);
        }
    }
    return {};
}

// One line of the trace: control characters become spaces.
std::string oneLine(std::string text) {
    for (char& ch : text)
        if (static_cast<unsigned char>(ch) < 0x20) ch = ' ';
    return text;
}

// The touchable controls and text boxes at and below `node`, depth first in child order; a
// hidden node hides all below it. With `layout`, only those of that layout.
void collect(const eng::Node* node, const std::string& layout, std::vector<std::string>& lines) {
    if (!node->isVisible()) return;
    const auto* control = dynamic_cast<const UIBase*>(node);
    if (control && (control->isTouchable() || dynamic_cast<const UIEditBox*>(control)) &&
        (layout.empty() || control->getFormName() == layout)) {
        const eng::Rect r = control->getTouchRectInWorldTransform();
        char at[48];
        std::snprintf(at, sizeof at, " at %.0f,%.0f", static_cast<double>(r.getMidX()),
                      static_cast<double>(r.getMidY()));
        std::string line = control->getFormName() + "/" + control->getElementName() + " " +
                           kindName(control->getControlKind()) + at;
        if (const std::string text = shownText(control); !text.empty()) line += " \"" + oneLine(text) + "\"";
        lines.push_back(std::move(line));
    }
    for (const eng::Node* child : node->getChildren()) collect(child, layout, lines);
}

bool holdsLayout(const eng::Node* node, const std::string& layout) {
    for (const eng::Node* child : node->getChildren()) {
        const auto* control = dynamic_cast<const UIBase*>(child);
        if ((control && control->getFormName() == layout) || holdsLayout(child, layout)) return true;
    }
    return false;
}

}  // namespace

UIBase* findControl(const std::string& path) {
    UIManager* ui = SingletonT<UIManager>::getInstance();
    if (!ui->isUISystemInstalled()) return nullptr;
    std::string form, name = path;
    if (const size_t slash = path.find('/'); slash != std::string::npos) {
        form = path.substr(0, slash);
        name = path.substr(slash + 1);
    }
    // Newest first: the reverse of the screen order.
    const std::vector<UIBase*> onScreen = holdersOnScreen();
    const std::vector<UIBase*> holders(onScreen.rbegin(), onScreen.rend());
    for (UIBase* holder : holders) {
        if (!form.empty() && holder->getFormName() != form) continue;
        if (UIBase* found = holder->findChildByName(form, name)) return found;
    }
    if (form.empty()) return nullptr;
    // A page or item layout inside an open form: a shown one first.
    UIBase* hidden = nullptr;
    for (UIBase* holder : holders) {
        UIBase* found = holder->findChildByName(form, name);
        if (!found) continue;
        bool shown = true;
        for (const eng::Node* node = found; node && shown; node = node->getParent())
            shown = node->isVisible();
        if (shown) return found;
        if (!hidden) hidden = found;
    }
    return hidden;
}

bool listControls(const std::string& form, std::vector<std::string>& lines) {
    lines.clear();
    if (!SingletonT<UIManager>::getInstance()->isUISystemInstalled()) return form.empty();
    bool found = form.empty();
    for (UIBase* holder : holdersOnScreen()) {
        const bool whole = form.empty() || holder->getFormName() == form;
        found = found || whole || holdsLayout(holder, form);
        collect(holder, whole ? std::string() : form, lines);
    }
    return found;
}

}  // namespace host
