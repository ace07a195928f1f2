#pragma once
// Plays a short authored animation on its node — move, scale, rotate and fade steps, some one after
// another and some together — and runs a callback at the end. Every tween carries the node as its id.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenHandle.h"

#include <functional>
#include <vector>

enum class E_ActionType { Move = 0, Scale = 1, Rotate = 2, Alpha = 3 };
// How a step joins the sequence.
enum class E_UIBhvAmn {
    Append = 0, // after everything added so far
    Join = 1,   // together with the step added last
};

struct UIBhvAmnItem {
    E_ActionType actionType = E_ActionType::Move;
    bool isWorld = false; // world instead of local coordinates (move) or axes (rotate)
    engine::Vec3 from{};  // applied at once when the sequence is built
    engine::Vec3 to{};    // target; a rotation adds it; Alpha uses only z
    E_UIBhvAmn joinType = E_UIBhvAmn::Join;
    engine::Easing ease =
        engine::EaseType::Linear; // authored but not used: every step plays the default easing
    float runTime = 0.0f;         // seconds
    int priority = 1;             // steps are ordered by it, lowest first
};

class UIBhvAmn : public engine::ComponentT<UIBhvAmn> {
public:
    std::vector<UIBhvAmnItem> bhvItemArr;
    std::function<void()> callback;

    // Sorts the steps by priority, applies every `from`, starts the sequence and returns the longest single
    // runTime (not the sum of appended steps: wait for the callback to know the real end). An empty list
    // runs `inCallback` at once and returns 0.
    float Act(std::function<void()> inCallback);

private:
    static void ApplyFrom(engine::Node& node, const UIBhvAmnItem& item);
    static engine::TweenHandle MakeTween(engine::Node& node, const UIBhvAmnItem& item);
};
