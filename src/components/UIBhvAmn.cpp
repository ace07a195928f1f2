#include "components/UIBhvAmn.h"

#include "components/NodeLink.h"
#include "engine/scene/Matrix.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"

#include <algorithm>
#include <memory>

namespace {

// Turns the node by `by` (Euler degrees, scaled by progress) about the world axes or its own axes,
// starting from its rotation when the step starts. Full turns and more are kept.
engine::TweenHandle RotateAdd(engine::Node& node, engine::Vec3 by, float duration, bool worldAxes) {
    NodeLink link(node);
    auto start = std::make_shared<engine::Mat3>();
    auto read = [link, start, worldAxes] {
        if (engine::Node* n = link.Get())
            *start = worldAxes ? n->worldRotation() : n->localRotation();
        return 0.0f;
    };
    auto write = [link, start, by, worldAxes](float t) {
        engine::Node* n = link.Get();
        if (!n)
            return;
        const engine::Mat3 add = engine::Mat3::FromEulerDegrees(by * t);
        if (worldAxes)
            n->SetEulerAngles((add * *start).ToEulerDegrees());
        else
            n->SetLocalEulerAngles((*start * add).ToEulerDegrees());
    };
    return engine::Tweens::Main().To(read, write, 1.0f, duration).Id(&node).Target(&node);
}

// Holds a step's place in the sequence without animating anything.
engine::TweenHandle Placeholder(engine::Node& node, float duration) {
    return engine::Tweens::Main()
        .FromTo(
            0.0f, 1.0f, [](float) {}, duration)
        .Id(&node);
}

} // namespace

float UIBhvAmn::Act(std::function<void()> inCallback) {
    callback = std::move(inCallback);
    if (bhvItemArr.empty()) {
        if (callback)
            callback();
        return 0.0f;
    }
    std::stable_sort(bhvItemArr.begin(), bhvItemArr.end(),
                     [](const UIBhvAmnItem& a, const UIBhvAmnItem& b) { return a.priority < b.priority; });

    engine::Node& n = *node();
    engine::SequenceHandle sequence = engine::Tweens::Main().NewSequence().Id(&n);
    float longest = 0.0f;
    for (const UIBhvAmnItem& item : bhvItemArr) {
        longest = std::max(longest, item.runTime);
        ApplyFrom(n, item);
        if (item.joinType == E_UIBhvAmn::Append)
            sequence.Append(MakeTween(n, item));
        else if (item.joinType == E_UIBhvAmn::Join)
            sequence.Join(MakeTween(n, item));
    }
    // Each run ends with the callback it was started with, so a replay does not run a newer one twice.
    sequence.AppendCallback([link = NodeLink(n), done = callback] {
        if (link.Get() && done)
            done();
    });
    return longest;
}

void UIBhvAmn::ApplyFrom(engine::Node& n, const UIBhvAmnItem& item) {
    switch (item.actionType) {
    case E_ActionType::Move:
        if (item.isWorld)
            n.SetPosition(item.from);
        else
            n.SetLocalPosition(item.from);
        break;
    case E_ActionType::Scale:
        n.SetLocalScale(item.from);
        break;
    case E_ActionType::Rotate:
        if (item.isWorld)
            n.SetEulerAngles(item.from);
        else
            n.SetLocalEulerAngles(item.from);
        break;
    case E_ActionType::Alpha:
        if (auto* image = n.GetComponent<engine::ui::Image>())
            image->SetAlpha(item.from.z);
        break;
    }
}

engine::TweenHandle UIBhvAmn::MakeTween(engine::Node& n, const UIBhvAmnItem& item) {
    const float d = item.runTime;
    switch (item.actionType) {
    case E_ActionType::Move:
        return item.isWorld ? engine::TweenMove(n, item.to, d) : engine::TweenLocalMove(n, item.to, d);
    case E_ActionType::Scale:
        return engine::TweenScale(n, item.to, d);
    case E_ActionType::Rotate:
        return RotateAdd(n, item.to, d, item.isWorld);
    case E_ActionType::Alpha:
        if (auto* image = n.GetComponent<engine::ui::Image>())
            return engine::ui::UiTween::FadeGraphic(engine::Tweens::Main(), *image, item.to.z, d);
        break;
    }
    // No image to fade (or an unknown kind): the step animates nothing but keeps its time.
    return Placeholder(n, d);
}
