/*
 * Turns data records of actions into engine actions. init() registers one creator per type id with
 * ActionDataManager; when a record is built, the creator wraps it in Params and calls the builder
 * at that id's position in kBuilders, along with the child actions already made. Builders for
 * motion and eases return engine actions directly, while those for forms, sounds and nodes return
 * a callback that does its work when the action runs. Such callbacks copy their parameters and
 * look up forms by name at that moment. A builder may return null when its child or its spline
 * points are missing.
 */
#include "effects/ActionCreater.h"

#include <iterator>
#include <string>
#include <vector>

#include "effects/ExtendParticleDataManager.h"
#include "effects/ParticleGroup.h"
#include "effects/ShaderUniformActions.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "zelmoCore/ActionDataManager.h"
#include "zelmoCore/AniPlayer.h"
#include "zelmoCore/Later.h"
#include "zelmoCore/SoundPlayer.h"
#include "zelmoCore/Tools.h"
#include "zelmoCore/ui/UIBase.h"
#include "zelmoCore/ui/UIManager.h"

namespace {

using eng::FiniteTimeAction;
using Children = std::vector<FiniteTimeAction*>;

ActionDataManager* actionData() {
    return ActionDataManager::getInstance();
}
UIManager* forms() {
    return SingletonT<UIManager>::getInstance();
}

// Parameter k of a record, read from the pool of the kind asked for; a parameter the record
// has no key for reads as the zero value, as an absent key does.
class Params {
public:
    // Holds a reference to the record, so a Params must not outlive it. Builders that act later
    // capture the values they read, never the Params itself.
    explicit Params(const ActionData& record) : record_(record) {}

    int type() const { return record_.type; }
    // A key is an index into the pool of one kind, so the accessor must match the parameter's
    // kind. For MoveTo, f(0) looks up keys[0] among the floats and v(1) looks up keys[1] among the
    // points; reading keys[1] with f would fetch an unrelated float.
    int i(size_t k) const { return has(k) ? actionData()->getIntDataByFindIndex(key(k)) : 0; }
    float f(size_t k) const { return has(k) ? actionData()->getFloatDataByFindIndex(key(k)) : 0.f; }
    eng::Vec2 v(size_t k) const {
        return has(k) ? actionData()->getVec2DataByFindIndex(key(k)) : eng::Vec2();
    }
    eng::Vec3 w(size_t k) const {
        return has(k) ? actionData()->getVec3DataByFindIndex(key(k)) : eng::Vec3();
    }
    std::string s(size_t k) const {
        return has(k) ? actionData()->getStringDataByFindIndex(key(k)) : std::string();
    }
    // Colour channels and opacity keep their low 8 bits, tint deltas their low 16 (signed).
    uint8_t byte(size_t k) const { return static_cast<uint8_t>(i(k)); }
    // A delta of 40000 comes out as -25536, and a channel of 300 read through byte() comes out as
    // 44.
    int16_t delta(size_t k) const { return static_cast<int16_t>(i(k)); }

private:
    // Every accessor tests this before calling key(), which indexes without a check of its own.
    bool has(size_t k) const { return k < record_.keys.size(); }
    int key(size_t k) const { return record_.keys[k]; }

    const ActionData& record_;
};

using Build = FiniteTimeAction* (*)(const Params&, const Children&);

// --- compositions and eases ---------------------------------------------------------------

FiniteTimeAction* firstChild(const Params& p, const Children& children) {
    // The log is a warning and building goes on: the callers see the null and return null
    // themselves. Children after the first are ignored.
    if (children.empty()) ENG_LOGW("ActionCreater: action type %d has no child action", p.type());
    return children.empty() ? nullptr : children.front();
}

// Repeat-forever and the eases drive their child by progress, so it must be a timed action.
eng::ActionInterval* firstTimedChild(const Params& p, const Children& children) {
    FiniteTimeAction* first = firstChild(p, children);
    auto* timed = dynamic_cast<eng::ActionInterval*>(first);
    // Warns when a child exists but is of the wrong kind. A missing child was already reported by
    // firstChild, so it is not logged twice.
    if (first && !timed) ENG_LOGW("ActionCreater: action type %d needs a timed first child", p.type());
    return timed;
}

// One template serves all the eases in the table. It gives null when there is no timed child, so
// Ease::create is not called with a null action.
template <typename Ease>
FiniteTimeAction* eased(const Params& p, const Children& children) {
    eng::ActionInterval* inner = firstTimedChild(p, children);
    return inner ? Ease::create(inner) : nullptr;
}

// --- spline paths --------------------------------------------------------------------------

constexpr size_t kSplinePoints = 10;

// The ten point parameters from `first` on; a point with a coordinate of -1 is an empty slot.
// Null when every slot is empty.
eng::PointArray* splinePoints(const Params& p, size_t first) {
    eng::PointArray* points = eng::PointArray::create(kSplinePoints);
    for (size_t k = first; k < first + kSplinePoints; ++k) {
        const eng::Vec2 point = p.v(k);
        // One coordinate of -1 is enough to drop the point, so (-1, 50) is skipped and a path
        // cannot pass through a point with a coordinate of exactly -1. A slot with no key is not
        // empty in this sense: it reads as a zero point and joins the path, so unused slots have
        // to be written as -1 in the data.
        if (point.x != -1.f && point.y != -1.f) points->addControlPoint(point);
    }
    return points->count() ? points : nullptr;
}

// Parameter 0 is the duration and 1 the tension, which puts the ten point slots at 2 to 11.
template <typename Spline>
FiniteTimeAction* cardinal(const Params& p, const Children&) {
    eng::PointArray* points = splinePoints(p, 2);
    return points ? Spline::create(p.f(0), points, p.f(1)) : nullptr;
}

// There is no tension here, so the point slots start one earlier, at 1 to 10.
template <typename Spline>
FiniteTimeAction* catmullRom(const Params& p, const Children&) {
    eng::PointArray* points = splinePoints(p, 1);
    return points ? Spline::create(p.f(0), points) : nullptr;
}

// Points 1 and 2 are the control points and 3 is the end. No slot is skipped, so a coordinate of
// -1 is an ordinary value here, unlike in the splines.
template <typename Bezier>
FiniteTimeAction* bezier(const Params& p, const Children&) {
    eng::BezierConfig config;
    config.controlPoint_1 = p.v(1);
    config.controlPoint_2 = p.v(2);
    config.endPosition = p.v(3);
    return Bezier::create(p.f(0), config);
}

// --- instant actions on forms, sounds and nodes ----------------------------------------------

FiniteTimeAction* onNode(std::function<void(eng::Node*)> fn) {
    // The callback receives the node the action runs on, which is not known when the action is
    // built.
    return eng::CallFuncN::create(std::move(fn));
}

// Plays the out animation of a pop-up, when there is one.
void runOut(UIBase* popUp) {
    // Lookups by name can find nothing, so the null check sits here once for all the run-out
    // builders.
    if (popUp) popUp->runOutAction();
}

FiniteTimeAction* customEvent(const Params& p, const Children&) {
    // The callback is fetched when the event fires, so one set or replaced after the action was
    // built still receives it. With none set, the event does nothing.
    return eng::CallFunc::create([value = p.i(0)] {
        if (const auto& callback = ActionCreater::getInstance()->customEventCallback) callback(value);
    });
}

FiniteTimeAction* runDataAction(const Params& p, const Children&) {
    // Just the id is captured; the action it names is started when this step fires. Records that
    // refer to each other therefore do not nest while being built.
    return onNode([id = p.i(0)](eng::Node* node) { actionData()->runActionByNode(node, id, -1); });
}

FiniteTimeAction* closeForm(const Params& p, const Children&) {
    return onNode([name = p.s(0)](eng::Node*) {
        UIBase* form = forms()->getFormByName<UIBase>(name, 0);
        // The node running this may sit inside the form: the form goes with the frame's pool.
        if (form) {
            form->retain();
            form->autorelease();
        }
        // Runs even when no form was found. The reference taken above keeps the pointer valid
        // across this call, because the form is still needed afterwards to detach it from its
        // parent.
        forms()->removeExistFormFromMapByName(name, 0);
        if (form) form->removeFromParent();
    });
}

FiniteTimeAction* runWithForm(const Params& p, const Children&) {
    return onNode([name = p.s(0)](eng::Node*) { forms()->runWithFormByName(name, 0); });
}

// A node that is itself a UIBase names the pop-up to remove. Any other node, including a null one,
// fails the cast and leads to the call without a name.
FiniteTimeAction* closePopUp(const Params&, const Children&) {
    return onNode([](eng::Node* node) {
        if (auto* control = dynamic_cast<UIBase*>(node))
            forms()->removePopUpFormByName(control->getFormName());
        else
            forms()->removePopUpForm();
    });
}

// Chooses its pop-up by the same test as closePopUp, but falls back to the topmost one. It asks
// for the out animation and does not itself call for the removal.
FiniteTimeAction* runOutPopUp(const Params&, const Children&) {
    return onNode([](eng::Node* node) {
        if (auto* control = dynamic_cast<UIBase*>(node))
            runOut(forms()->findPopUpFormByName(control->getFormName()));
        else
            runOut(forms()->getTopPopUpForm());
    });
}

FiniteTimeAction* popUpForm(const Params& p, const Children&) {
    return onNode([name = p.s(0)](eng::Node*) { forms()->popUpFormByName(name, false); });
}

// The flag is a template argument, so the hide and show entries of the table share one body and
// read nothing from the record.
template <bool Visible>
FiniteTimeAction* setVisible(const Params&, const Children&) {
    return onNode([](eng::Node* node) {
        if (node) node->setVisible(Visible);
    });
}

FiniteTimeAction* playSound(const Params& p, const Children&) {
    // The second parameter is read by the format and plays no part.
    return onNode([file = p.s(0)](eng::Node* node) {
        // Visibility is tested when the action fires, so a node hidden in the meantime stays
        // silent. The test covers the node's own flag as isVisible reports it.
        if (node && node->isVisible()) SoundPlayer::getInstance()->playSound(file, false, 1.f, nullptr);
    });
}

FiniteTimeAction* removeSelf(const Params&, const Children&) {
    return eng::RemoveSelf::create(true);
}

FiniteTimeAction* removePopUpByName(const Params& p, const Children&) {
    return onNode([name = p.s(0)](eng::Node*) { forms()->removePopUpFormByName(name); });
}

FiniteTimeAction* runOutPopUpByName(const Params& p, const Children&) {
    return onNode([name = p.s(0)](eng::Node*) { runOut(forms()->findPopUpFormByName(name)); });
}

// An empty or absent file name stops the current music; any other name is played. A hidden node
// does neither, so a stop request from it leaves the music running.
FiniteTimeAction* playMusic(const Params& p, const Children&) {
    return onNode([file = p.s(0)](eng::Node* node) {
        if (!node || !node->isVisible()) return;
        if (file.empty())
            SoundPlayer::getInstance()->setMusicStop();
        else
            SoundPlayer::getInstance()->playMusic(file, true, 1.f, nullptr, false);
    });
}

// Values other than 0 and 1 leave the setting alone. An absent parameter reads as 0 and so turns
// touch off.
FiniteTimeAction* setUserTouch(const Params& p, const Children&) {
    return onNode([on = p.i(0)](eng::Node* node) {
        auto* control = dynamic_cast<UIBase*>(node);
        if (control && (on == 0 || on == 1)) control->setEnableUserTouch(on == 1);
    });
}

// Mode 1 looks for the form among the pop-ups and mode 0 among the ordinary forms; any other mode
// finds none. A missing form or child ends the step quietly. The node running the action plays no
// part: the data action starts on the child found by name.
FiniteTimeAction* runChildDataAction(const Params& p, const Children&) {
    return onNode([mode = p.i(0), formName = p.s(1), childName = p.s(2), id = p.i(3)](eng::Node*) {
        UIBase* form = nullptr;
        if (mode == 1)
            form = forms()->findPopUpFormByName(formName);
        else if (mode == 0)
            form = forms()->getFormByName<UIBase>(formName, 0);
        UIBase* child = form ? form->findChildByName(form->getFormName(), childName) : nullptr;
        if (child) actionData()->runActionByNode(child, id, -1);
    });
}

FiniteTimeAction* setLocalZOrder(const Params& p, const Children&) {
    return onNode([z = p.i(0)](eng::Node* node) {
        if (node) node->setLocalZOrder(z);
    });
}

FiniteTimeAction* addAniPlayer(const Params& p, const Children&) {
    return onNode([file = p.s(0), id = p.i(1)](eng::Node* node) {
        // Created inside the callback, so a repeated action adds a fresh player on each run.
        AniPlayer* player = AniPlayer::create(file, id, 0, true, 1, 0);
        if (!node || !player) return;
        // The lambda captures a plain pointer because the player stores it: a counted reference
        // held there would make the player keep itself alive.
        player->setPlayOverFunction([player] {
            // Never inside the player's own report; the posted removal holds its own reference
            // in case the player goes first.
            player->retain();
            zelmo::removeLater(player);
        });
        node->addChild(player);
    });
}

// The group is looked up by name when the action fires, and each run attaches another one at the
// node's local origin. An unknown name that yields no group adds nothing.
FiniteTimeAction* addParticleGroup(const Params& p, const Children&) {
    return onNode([name = p.s(0)](eng::Node* node) {
        ParticleGroup* group =
            SingletonT<ExtendParticleDataManager>::getInstance()->createParticleGroupByName(name);
        if (!node || !group) return;
        group->setPosition(eng::Vec2(0.f, 0.f));
        node->addChild(group);
    });
}

// --- shader uniforms -------------------------------------------------------------------------

FiniteTimeAction* uniformFloatTo(const Params& p, const Children&) {
    return ShaderUniformFloatChangeTo::create(p.f(0), p.f(1), p.f(2), p.s(3));
}

// Parameter 0 names the uniform and 1 holds its four numbers as text: "1|0.5|0|1" gives the vector
// (1, 0.5, 0, 1). Any other number of pieces leaves the default vector, and the action is still
// created with it.
FiniteTimeAction* uniformVec4(const Params& p, const Children&) {
    const std::vector<std::string> pieces = Tools::split(p.s(1), "|");
    eng::Vec4 value;
    if (pieces.size() == 4)
        value = eng::Vec4(Tools::toFloat(pieces[0]), Tools::toFloat(pieces[1]), Tools::toFloat(pieces[2]),
                          Tools::toFloat(pieces[3]));
    return ShaderUniformVec4Change::create(p.s(0), value);
}

// --- the table -------------------------------------------------------------------------------

// clang-format off
constexpr Build kBuilders[] = {
    /* 0 Sequence */ [](const Params&, const Children& c) -> FiniteTimeAction* { return eng::Sequence::create(c); },
    /* 1 Spawn */ [](const Params&, const Children& c) -> FiniteTimeAction* { return eng::Spawn::create(c); },
    /* 2 RepeatForever */ [](const Params& p, const Children& c) -> FiniteTimeAction* {
        eng::ActionInterval* inner = firstTimedChild(p, c);
        // The child must be timed here, while Repeat accepts whatever firstChild returns.
        return inner ? eng::RepeatForever::create(inner) : nullptr;
    },
    /* 3 Repeat */ [](const Params& p, const Children& c) -> FiniteTimeAction* {
        FiniteTimeAction* inner = firstChild(p, c);
        // An absent count reads as 0. The cast to unsigned turns a negative count into a very
        // large one, so -1 means over four billion repeats.
        return inner ? eng::Repeat::create(inner, static_cast<unsigned>(p.i(0))) : nullptr;
    },
    /* 4 MoveTo */ [](const Params& p, const Children&) -> FiniteTimeAction* { return eng::MoveTo::create(p.f(0), p.v(1)); },
    /* 5 MoveBy */ [](const Params& p, const Children&) -> FiniteTimeAction* { return eng::MoveBy::create(p.f(0), p.v(1)); },
    /* 6 ScaleTo */ [](const Params& p, const Children&) -> FiniteTimeAction* { return eng::ScaleTo::create(p.f(0), p.f(1), p.f(2)); },
    /* 7 ScaleBy */ [](const Params& p, const Children&) -> FiniteTimeAction* { return eng::ScaleBy::create(p.f(0), p.f(1), p.f(2)); },
    /* 8 RotateTo */ [](const Params& p, const Children&) -> FiniteTimeAction* { return eng::RotateTo::create(p.f(0), p.w(1)); },
    /* 9 RotateBy */ [](const Params& p, const Children&) -> FiniteTimeAction* { return eng::RotateBy::create(p.f(0), p.w(1)); },
    /* 10 SkewTo */ [](const Params& p, const Children&) -> FiniteTimeAction* { return eng::SkewTo::create(p.f(0), p.f(1), p.f(2)); },
    /* 11 SkewBy */ [](const Params& p, const Children&) -> FiniteTimeAction* { return eng::SkewBy::create(p.f(0), p.f(1), p.f(2)); },
    /* 12 JumpTo */ [](const Params& p, const Children&) -> FiniteTimeAction* { return eng::JumpTo::create(p.f(0), p.v(1), p.f(2), p.i(3)); },
    /* 13 JumpBy */ [](const Params& p, const Children&) -> FiniteTimeAction* { return eng::JumpBy::create(p.f(0), p.v(1), p.f(2), p.i(3)); },
    /* 14 BezierTo */ bezier<eng::BezierTo>,
    /* 15 BezierBy */ bezier<eng::BezierBy>,
    /* 16 FadeIn */ [](const Params& p, const Children&) -> FiniteTimeAction* { return eng::FadeIn::create(p.f(0)); },
    /* 17 FadeOut */ [](const Params& p, const Children&) -> FiniteTimeAction* { return eng::FadeOut::create(p.f(0)); },
    /* 18 FadeTo */ [](const Params& p, const Children&) -> FiniteTimeAction* { return eng::FadeTo::create(p.f(0), p.byte(1)); },
    /* 19 TintTo */ [](const Params& p, const Children&) -> FiniteTimeAction* {
        // Parameters 1 to 3 are target channels cut to 0 to 255, while TintBy takes signed changes
        // and so reads them through delta().
        return eng::TintTo::create(p.f(0), p.byte(1), p.byte(2), p.byte(3));
    },
    /* 20 TintBy */ [](const Params& p, const Children&) -> FiniteTimeAction* {
        return eng::TintBy::create(p.f(0), p.delta(1), p.delta(2), p.delta(3));
    },
    /* 21 Blink */ [](const Params& p, const Children&) -> FiniteTimeAction* { return eng::Blink::create(p.f(0), p.i(1)); },
    /* 22 DelayTime */ [](const Params& p, const Children&) -> FiniteTimeAction* { return eng::DelayTime::create(p.f(0)); },
    /* 23 OrbitCamera */ [](const Params& p, const Children&) -> FiniteTimeAction* {
        return eng::OrbitCamera::create(p.f(0), p.f(1), p.f(2), p.f(3), p.f(4), p.f(5), p.f(6));
    },
    /* 24 CardinalSplineTo */ cardinal<eng::CardinalSplineTo>,
    /* 25 CardinalSplineBy */ cardinal<eng::CardinalSplineBy>,
    /* 26 CatmullRomTo */ catmullRom<eng::CatmullRomTo>,
    /* 27 CatmullRomBy */ catmullRom<eng::CatmullRomBy>,
    /* 28 */ eased<eng::EaseBounceIn>,
    /* 29 */ eased<eng::EaseBounceOut>,
    /* 30 */ eased<eng::EaseBounceInOut>,
    /* 31 */ eased<eng::EaseBackIn>,
    /* 32 */ eased<eng::EaseBackOut>,
    /* 33 */ eased<eng::EaseBackInOut>,
    /* 34 */ eased<eng::EaseElasticIn>,
    /* 35 */ eased<eng::EaseElasticOut>,
    /* 36 */ eased<eng::EaseElasticInOut>,
    /* 37 */ eased<eng::EaseExponentialIn>,
    /* 38 */ eased<eng::EaseExponentialOut>,
    /* 39 */ eased<eng::EaseExponentialInOut>,
    /* 40 */ eased<eng::EaseSineIn>,
    /* 41 */ eased<eng::EaseSineOut>,
    /* 42 */ eased<eng::EaseSineInOut>,
    /* 43 */ customEvent,
    /* 44 */ runDataAction,
    /* 45 */ closeForm,
    /* 46 */ runWithForm,
    /* 47 */ closePopUp,
    /* 48 */ runOutPopUp,
    /* 49 */ popUpForm,
    /* 50 */ setVisible<false>,
    /* 51 */ setVisible<true>,
    /* 52 */ playSound,
    /* 53 */ removeSelf,
    /* 54 */ removePopUpByName,
    /* 55 */ runOutPopUpByName,
    /* 56 */ playMusic,
    /* 57 */ setUserTouch,
    /* 58 */ runChildDataAction,
    /* 59 */ setLocalZOrder,
    /* 60 */ addAniPlayer,
    /* 61 */ addParticleGroup,
    /* 62 */ uniformFloatTo,
    /* 63 */ uniformVec4,
};
// clang-format on
static_assert(std::size(kBuilders) == ActionCreater::kTypeCount, "one creator per data-action type");

}  // namespace

// Has to run before any record of these types is built, since this is where ActionDataManager gets
// their creators.
void ActionCreater::init() {
    ActionDataManager* manager = actionData();
    // A type's id is its position in kBuilders. The static_assert checks the number of entries but
    // not their order, so inserting or swapping entries would compile and give existing records a
    // different action. Append new types at the end and raise kTypeCount with them.
    for (int id = 0; id < kTypeCount; ++id) {
        // The lambda captures the function pointer by value. The Params it makes is a temporary
        // that lasts until the builder returns, which is why builders must copy what they need
        // later. A null from the builder is passed straight on to the manager.
        manager->registActionCreaterFunc(
            id, [build = kBuilders[id]](const ActionData& record, Children children) {
                // Children left unused stay with the auto-release pool.
                return build(Params(record), children);
            });
    }
}
