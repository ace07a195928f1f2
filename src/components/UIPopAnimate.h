#pragma once
// Animates a dialog in and out: the content panel moves, scales or turns into place while the whole dialog
// fades in through its group alpha (and a dimming backdrop fades back to its own alpha); popping out
// mirrors it, then hides or destroys the dialog. Screens call PopStart and PopEnd; every tween started
// here carries the dialog node as its id, so Kill(dialog) and destroying the dialog stop them all.
//
// The defaults below are those of a fresh component: it pops in when created, pops out by itself 0.5 s
// after the pop-in and destroys the dialog afterwards. Windows that the window manager keeps and shows
// again must not do that: give them UseWindowSettings() (or add the component with AddToWindow).
//
// Starting a pop-in or a pop-out stops the one still running (its callbacks do not run) and cancels a
// pending automatic pop-out, so a dialog shown again while it closes stays shown. The MOVE kinds keep the
// content's resting place: a content left displaced by a pop-out comes back to where it rested, unless
// something else has moved it since.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenHandle.h"

#include <functional>
#include <optional>
#include <vector>

namespace engine::ui {
class CanvasGroup;
class Graphic;
} // namespace engine::ui

class UIPopAnimate : public engine::ComponentT<UIPopAnimate> {
public:
    enum class ANIMATE_STATE {
        NONE = 0,
        FADE = 1,
        SCALE = 2,
        SPREAD = 3,
        ROTATE_X = 4,
        ROTATE_Y = 5,
        ROTATE_Z = 6,
        MOVE_UP = 7,
        MOVE_DOWN = 8,
        MOVE_RIGHT = 9,
        MOVE_LEFT = 10,
    };

    engine::NodeId darkImage; // node of the optional backdrop graphic
    engine::NodeId content;   // the panel that moves, scales or turns
    bool isAutoStartAnimate = true;
    ANIMATE_STATE animatePopIn = ANIMATE_STATE::SCALE;
    engine::Easing easePopIn = engine::EaseType::InOutBack;
    float speedPopIn = 0.5f;      // seconds of the motion and of the backdrop fade
    float alphaSpeedPopIn = 0.5f; // seconds of the group fade from 0 to 1
    float easeValuePopIn = 0.3f;  // strength e
    bool isAutoEndAnimate = true;
    ANIMATE_STATE animatePopOut = ANIMATE_STATE::SCALE;
    engine::Easing easePopOut = engine::EaseType::InOutBack;
    float speedPopOut = 0.5f;
    float easeValuePopOut = 0.3f;
    float delayStartTime = 0.0f; // before an automatic pop-in
    float delayEndTime = 0.5f;   // between the end of the pop-in and an automatic pop-out
    bool isFadeOutDestroy = true;
    bool isFadeOutDisable = false; // wins over isFadeOutDestroy

    // `action`, when given, becomes the pop-in callback; then the pop-in plays.
    void PopStart(std::function<void()> action = nullptr);
    // Plays the pop-out; the pop-out callback stays as it was.
    void PopEnd();
    // `action` (possibly empty, which clears it) becomes the pop-out callback; then the pop-out plays.
    void PopEnd(std::function<void()> action);

    // For windows the window manager reuses: no automatic pop-out, hidden (not destroyed) after popping out.
    void UseWindowSettings();
    // Adds the component to a window with UseWindowSettings() (and then `configure`) applied before it is
    // created, so the settings are in place when it first pops in.
    static UIPopAnimate& AddToWindow(engine::Node& window,
                                     const std::function<void(UIPopAnimate&)>& configure = {});

    // A pop-in or pop-out is under way.
    bool IsPlaying() const;
    // The last pop started was a pop-out and it has not been followed by a pop-in: the dialog is on its
    // way out (or gone), so its buttons should not act again.
    bool IsClosing() const { return run_.closing; }

    void Awake() override;
    void OnDestroy() override;
    void RemapRefs(const engine::NodeMap& map) override;

private:
    // Play state; a copy of the component starts without any.
    struct RunState {
        RunState() = default;
        RunState(const RunState&) {}
        RunState& operator=(const RunState&) { return *this; }

        std::function<void()> callbackAction; // pop-out callback
        std::function<void()> InCallBack;     // pop-in callback
        std::vector<engine::TweenHandle> tweens;
        engine::TweenHandle motion;
        bool motionMoves = false; // the running motion is a MOVE kind
        engine::TweenHandle darkFade;
        float darkAlpha = 1.0f;             // the backdrop's own alpha
        engine::Vec3 rest;                  // the content's resting place (MOVE kinds)
        std::optional<engine::Vec3> leftAt; // where a pop of ours last left the content
        int generation = 0;                 // bumped whenever a pop starts or is stopped
        bool closing = false;               // a pop-out was the last pop started
    };

    void PopIn();
    void PopOut();
    void OnPopInDone(int generation);
    void OnPopOutDone(int generation);
    // Stops the running pop without completing it and cancels the pending delayed pops.
    void StopPop();
    void Track(engine::TweenHandle handle);
    engine::TweenHandle Motion(bool in, engine::Node* panel);
    engine::Vec3 RestPosition(engine::Node& panel);

    engine::ui::CanvasGroup& Group();
    engine::ui::Graphic* Backdrop() const;
    engine::Node* Content() const;

    RunState run_;
};
