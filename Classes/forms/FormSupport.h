#pragma once
// Small pieces the game's forms share: pictures fitted into the control that holds them, and
// tap work deferred to the next tick that runs only while the form's pop-up is still open.
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/math/Geometry.h"
#include "zelmoCore/AnimationID.h"
#include "zelmoCore/Later.h"
#include "zelmoCore/ui/UIBase.h"

class AniPlayer;

namespace eng {
class Node;
class Sprite;
class Texture2D;
}  // namespace eng

namespace zelmo::forms {

// Scales `node` on each axis so that a thing of `size` fills `box`. An empty size or box
// leaves the node unscaled rather than dividing by zero.
void fitInto(eng::Node* node, const eng::Size& size, const eng::Size& box);

// A design-table picture shown by an animation player whose collision box fills the content
// size of `holder`, added to `holder` as a child; null (nothing added) for a picture that
// names no loadable animation.
AniPlayer* fitPicture(eng::Node* holder, const AnimationID& picture, int zOrder = 0);

// A sprite of `texture` filling the content size of `holder`, added to it under `tag`; null
// for a null texture.
eng::Sprite* fitTexture(eng::Node* holder, eng::Texture2D* texture, int tag);

// Shows or hides a control the layout may lack.
void setShown(UIBase* control, bool visible);
// Editor look 0 or 1 of a two-look control (UIAniBox and the buttons); nothing for another kind.
void setLook(UIBase* control, int look);
// The text of a label the layout may lack.
void setText(UIBase* control, const std::string& text);

// Sends the bridge analytics event (with "default,default") later.
void trackLater(const char* event);

// Whether `form` belongs to a pop-up still on the pop-up stack. A closed pop-up leaves the
// stack at once but its nodes live until the next tick, so being alive is not enough.
bool isOpenPopUp(const UIBase* form);

// Runs `work` with the form later (zelmo::later), unless its pop-up has closed by then or the
// form is gone.
template <typename Form>
void postWhileOpen(Form* form, std::type_identity_t<std::function<void(Form*)>> work) {
    later<Form>(form, [work = std::move(work)](Form* alive) {
        if (isOpenPopUp(alive)) work(alive);
    });
}

}  // namespace zelmo::forms
