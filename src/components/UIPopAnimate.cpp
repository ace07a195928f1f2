/*
 * Opens and closes a dialog with tweens: a fade of the whole canvas group, a fade-in of the
 * backdrop and a motion of the content chosen by kind. PopIn and PopOut both begin with StopPop,
 * which ends the pop in progress and raises the generation number; the done handlers compare that
 * number and ignore a pop that was replaced. The end of the motion tween decides when a pop is
 * over, and a finished pop-out disables the dialog, destroys it or leaves it. The state of the run
 * lives in run_, including where a pop left the content.
 */
#include "components/UIPopAnimate.h"

#include "components/NodeLink.h"
#include "engine/core/Screen.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/World.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTweens.h"

using ANIMATE_STATE = UIPopAnimate::ANIMATE_STATE;
using engine::TweenHandle;
using engine::Vec3;

namespace {

constexpr float kDestroyDelay = 0.1f;

float& Axis(Vec3& v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

// One local Euler angle from `from` to `to` as plain numbers (no wrapping, no shortest way); the other
// two angles keep their values.
TweenHandle LocalAngleTween(engine::Node& panel, int axis, float from, float to, float duration) {
    NodeLink link(panel);
    auto set = [link, axis](float angle) {
        engine::Node* n = link.Get();
        if (!n)
            return;
        Vec3 e = n->localEulerAngles();
        Axis(e, axis) = angle;
        n->SetLocalEulerAngles(e);
    };
    return engine::Tweens::Main().FromTo(from, to, set, duration).Target(&panel);
}

bool IsRotate(ANIMATE_STATE s) {
    return s == ANIMATE_STATE::ROTATE_X || s == ANIMATE_STATE::ROTATE_Y || s == ANIMATE_STATE::ROTATE_Z;
}

bool IsMove(ANIMATE_STATE s) {
    return s == ANIMATE_STATE::MOVE_UP || s == ANIMATE_STATE::MOVE_DOWN || s == ANIMATE_STATE::MOVE_RIGHT ||
           s == ANIMATE_STATE::MOVE_LEFT;
}

int RotateAxis(ANIMATE_STATE s) {
    // Gives 0, 1 or 2 for x, y and z, which needs the ROTATE kinds to stay consecutive and in that
    // order.
    return static_cast<int>(s) - static_cast<int>(ANIMATE_STATE::ROTATE_X);
}

// The offset a MOVE kind starts its pop-in from (and ends its pop-out at), from the resting place.
Vec3 MoveOffset(ANIMATE_STATE s, float e) {
    // Here e is a fraction of the screen in pixels: 0.5 on a height of 1920 gives 960.
    const float h = e * static_cast<float>(engine::Screen::height());
    const float w = e * static_cast<float>(engine::Screen::width());
    switch (s) {
    case ANIMATE_STATE::MOVE_UP:
        return {0, -h, 0}; // comes up from below
    case ANIMATE_STATE::MOVE_DOWN:
        return {0, h, 0};
    case ANIMATE_STATE::MOVE_RIGHT:
        return {-w, 0, 0};
    case ANIMATE_STATE::MOVE_LEFT:
        return {w, 0, 0};
    default:
        return {};
    }
}

} // namespace

// ---- settings ----

void UIPopAnimate::UseWindowSettings() {
    isAutoEndAnimate = false;
    isFadeOutDisable = true;
    isFadeOutDestroy = false;
}

UIPopAnimate& UIPopAnimate::AddToWindow(engine::Node& window,
                                        const std::function<void(UIPopAnimate&)>& configure) {
    engine::World::BuildScope scope(window.world());
    auto& pop = window.AddComponent<UIPopAnimate>();
    pop.UseWindowSettings();
    // Runs after the window defaults, so the caller's choices override them.
    if (configure)
        configure(pop);
    return pop;
}

// ---- lifecycle ----

void UIPopAnimate::Awake() {
    engine::ui::CanvasGroup& group = Group();
    if (!isAutoStartAnimate)
        return;
    if (delayStartTime <= 0) {
        PopIn();
        return;
    }
    group.alpha = 0.0f; // invisible until the pop-in starts
    Invoke("PopStart", delayStartTime, [this] { PopIn(); });
}

void UIPopAnimate::OnDestroy() {
    StopPop();
}

void UIPopAnimate::RemapRefs(const engine::NodeMap& map) {
    darkImage = map.Map(darkImage);
    content = map.Map(content);
}

// ---- interface ----

void UIPopAnimate::PopStart(std::function<void()> action) {
    // An empty action keeps the callback set earlier, unlike PopEnd(action), which replaces its
    // callback with whatever it is given, even nothing.
    if (action)
        run_.InCallBack = std::move(action);
    PopIn();
}

void UIPopAnimate::PopEnd() {
    PopOut();
}

void UIPopAnimate::PopEnd(std::function<void()> action) {
    run_.callbackAction = std::move(action);
    PopOut();
}

bool UIPopAnimate::IsPlaying() const {
    // Counts tweens alone: while a delayed first pop-in is still waiting, this returns false.
    for (const TweenHandle& t : run_.tweens) {
        if (t.IsAlive())
            return true;
    }
    return false;
}

// ---- pops ----

void UIPopAnimate::PopIn() {
    // Has to be read before StopPop, which clears the handle. If this call cuts a fade towards
    // alpha 0.8 at 0.3, darkAlpha stays 0.8.
    const bool darkWasFading = run_.darkFade.IsAlive();
    StopPop();
    run_.closing = false;
    // Taken after StopPop has raised it, so it identifies this pop.
    const int generation = run_.generation;
    engine::Node& dialog = *node();
    engine::TweenManager& tweens = engine::Tweens::Main();

    if (engine::ui::Graphic* dark = Backdrop()) {
        // An interrupted fade has not reached the backdrop's own alpha yet: aim for that, not for where it
        // is.
        if (!darkWasFading)
            run_.darkAlpha = dark->alpha();
        dark->SetAlpha(0.0f);
        run_.darkFade =
            engine::ui::UiTween::FadeGraphic(tweens, *dark, run_.darkAlpha, speedPopIn).Id(&dialog);
        Track(run_.darkFade);
    }
    engine::ui::CanvasGroup& group = Group();
    group.alpha = 0.0f;
    Track(engine::ui::UiTween::FadeGroup(tweens, group, 1.0f, alphaSpeedPopIn).Id(&dialog));

    engine::Node* panel = Content();
    if (panel && !IsMove(animatePopIn)) {
        // A kind that does not move the content: put it back if one of our pops left it displaced.
        const Vec3 rest = RestPosition(*panel);
        panel->SetLocalPosition(rest);
    }
    run_.motion = Motion(true, panel);
    run_.motionMoves = IsMove(animatePopIn);
    run_.motion.Id(&dialog).OnDone([this, generation] { OnPopInDone(generation); });
    Track(run_.motion);
}

void UIPopAnimate::PopOut() {
    StopPop();
    run_.closing = true;
    const int generation = run_.generation;
    engine::Node& dialog = *node();
    Track(engine::ui::UiTween::FadeGroup(engine::Tweens::Main(), Group(), 0.0f, speedPopOut).Id(&dialog));
    run_.motion = Motion(false, Content());
    run_.motionMoves = IsMove(animatePopOut);
    run_.motion.Id(&dialog).OnDone([this, generation] { OnPopOutDone(generation); });
    Track(run_.motion);
}

// Coming in, the displacing kinds put the content at its start pose at once and the returned tween
// brings it to rest; going out, the tween starts from wherever the content is. The caller adds the
// id and the done handler.
TweenHandle UIPopAnimate::Motion(bool in, engine::Node* panel) {
    const ANIMATE_STATE kind = in ? animatePopIn : animatePopOut;
    const float d = in ? speedPopIn : speedPopOut;
    const float e = in ? easeValuePopIn : easeValuePopOut;
    const engine::Easing& ease = in ? easePopIn : easePopOut;
    if (!panel) // nothing to move: the pop still takes its time
        return engine::Tweens::Main().FromTo(
            0.0f, 1.0f, [](float) {}, d);

    // A value of 0.5 means no turn, 0.75 gives 90 degrees and 0 gives -180.
    const float angle = (e - 0.5f) * 360.0f;
    if (kind == ANIMATE_STATE::SCALE) {
        if (!in)
            return engine::TweenScale(*panel, 1.0f - e, d); // the library's default easing
        // With e = 0.3 the content grows from scale 0.7 to 1.
        panel->SetLocalScale(Vec3::One() * (1.0f - e));
        return engine::TweenScale(*panel, 1.0f, d).Ease(ease);
    }
    if (kind == ANIMATE_STATE::SPREAD) {
        if (in)
            panel->SetLocalScale(Vec3::One() * (5.0f * e + 1.0f));
        return engine::TweenScale(*panel, in ? 1.0f : 5.0f * e + 1.0f, d).Ease(ease);
    }
    if (IsRotate(kind)) {
        const int axis = RotateAxis(kind);
        if (in) {
            Vec3 euler = panel->localEulerAngles();
            Axis(euler, axis) = angle;
            panel->SetLocalEulerAngles(euler);
            return LocalAngleTween(*panel, axis, angle, 0.0f, d).Ease(ease);
        }
        Vec3 to;
        Axis(to, axis) = angle;
        return engine::TweenLocalRotate(*panel, to, d).Ease(ease);
    }
    if (IsMove(kind)) {
        // With rest.y = 0 and an offset of -960, MOVE_UP comes in from -960 to 0 and leaves from 0
        // to 960. Just the coordinate along the movement is written; the other is left as it is.
        const Vec3 rest = RestPosition(*panel);
        const Vec3 offset = MoveOffset(kind, e);
        const bool vertical = offset.x == 0;
        if (in) {
            Vec3 p = panel->localPosition();
            if (vertical)
                p.y = rest.y + offset.y;
            else
                p.x = rest.x + offset.x;
            panel->SetLocalPosition(p);
            return (vertical ? engine::TweenLocalMoveY(*panel, rest.y, d)
                             : engine::TweenLocalMoveX(*panel, rest.x, d))
                .Ease(ease);
        }
        // Out the other way: the mirror of coming in.
        return (vertical ? engine::TweenLocalMoveY(*panel, rest.y - offset.y, d)
                         : engine::TweenLocalMoveX(*panel, rest.x - offset.x, d))
            .Ease(ease);
    }
    // NONE, FADE and anything else: a plain fade, the content only settles at full scale.
    TweenHandle t = engine::TweenScale(*panel, 1.0f, d);
    return in ? t.Ease(ease) : t;
}

// Here leftAt holds the place where one of our pops left the content. While the content is still
// exactly there, the saved rest counts: left at y = 960 with a rest of 0, this returns 0. Had
// something else moved it to 50, then 50 becomes the new rest. The call uses the record up, so a
// pop that displaces the content must set it again.
Vec3 UIPopAnimate::RestPosition(engine::Node& panel) {
    const Vec3 here = panel.localPosition();
    if (!run_.leftAt || *run_.leftAt != here)
        run_.rest = here; // at rest, or placed anew by someone else
    run_.leftAt.reset();
    return run_.rest;
}

void UIPopAnimate::OnPopInDone(int generation) {
    if (generation != run_.generation || node()->destroyPending())
        return;
    if (IsMove(animatePopIn))
        run_.leftAt.reset(); // at rest
    // Runs a copy, so the callback may replace InCallBack while it runs; it stays set for later
    // pop-ins.
    if (auto cb = run_.InCallBack)
        cb();
    // The callback may have started another pop or destroyed the dialog.
    if (generation != run_.generation || node()->destroyPending())
        return;
    if (isAutoEndAnimate)
        Invoke("PopEnd", delayEndTime, [this] { PopOut(); });
}

void UIPopAnimate::OnPopOutDone(int generation) {
    if (generation != run_.generation || node()->destroyPending())
        return;
    engine::Node* panel = Content();
    // Noted so that the next RestPosition can tell this displaced position from the real resting
    // place.
    if (panel && IsMove(animatePopOut))
        run_.leftAt = panel->localPosition();
    if (isFadeOutDisable) {
        // Disabled before the callback runs, so a callback that activates the dialog again is not
        // undone.
        node()->SetActive(false);
        if (auto cb = run_.callbackAction) // stays set
            cb();
    } else if (isFadeOutDestroy) {
        // Moved out and cleared first, so it runs once and a callback set from inside it is not
        // wiped.
        auto cb = std::move(run_.callbackAction);
        run_.callbackAction = nullptr;
        if (cb)
            cb();
        engine::Destroy(node(), kDestroyDelay);
    }
    // Neither: the dialog stays, invisible, and the callback does not run.
}

void UIPopAnimate::StopPop() {
    // Must come before the kill loop, which ends the motion: RestPosition needs to know where a
    // half-done move stopped.
    if (run_.motion.IsAlive() && run_.motionMoves) {
        if (engine::Node* panel = Content())
            run_.leftAt = panel->localPosition(); // left somewhere on the way
    }
    for (TweenHandle& t : run_.tweens)
        t.Kill();
    run_.tweens.clear();
    run_.motion = {};
    run_.darkFade = {};
    // From here on the done handler of an older pop no longer matches.
    ++run_.generation;
    // A waiting delayed start or auto end would otherwise fire into the pop that replaces it.
    CancelInvoke("PopStart");
    CancelInvoke("PopEnd");
}

void UIPopAnimate::Track(TweenHandle handle) {
    run_.tweens.push_back(handle);
}

// ---- parts of the dialog ----

engine::ui::CanvasGroup& UIPopAnimate::Group() {
    if (auto* g = GetComponent<engine::ui::CanvasGroup>())
        return *g;
    return node()->AddComponent<engine::ui::CanvasGroup>();
}

engine::ui::Graphic* UIPopAnimate::Backdrop() const {
    if (!darkImage.valid())
        return nullptr;
    engine::Node* n = node()->world().Resolve(darkImage);
    return n ? n->GetComponent<engine::ui::Graphic>() : nullptr;
}

// Null when no content is set or its node is gone; the callers then skip the position work and
// Motion returns a bare timer.
engine::Node* UIPopAnimate::Content() const {
    return content.valid() ? node()->world().Resolve(content) : nullptr;
}
