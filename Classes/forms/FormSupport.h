#pragma once
// Small pieces the game's forms share: pictures fitted into the control that holds them.
#include "engine/math/Geometry.h"
#include "zelmoCore/AnimationID.h"

class AniPlayer;
class UIBase;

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

}  // namespace zelmo::forms
