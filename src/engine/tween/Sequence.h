#pragma once
// Internal: a sequence element. Children are kept ordered by start time (ties in the order added), so a
// forward walk renders them in time order and a backward walk in reverse.
#include "engine/tween/TweenElement.h"

#include <memory>
#include <vector>

namespace engine::tween_detail {

class Sequence final : public Element {
public:
    explicit Sequence(TweenManager& manager) : Element(manager, 0.0) {}

    void AddElement(double start, std::unique_ptr<Element> element);
    void AddCallback(double start, std::function<void()> fn);
    void AddInterval(double seconds);
    void ShiftAll(double seconds);

    double lastStart = 0; // where the last added tween starts (Join)

    bool IsSequence() const override { return true; }
    void Rewind(StepContext& ctx) override;
    void ResetPass() override;

protected:
    void Start(StepContext&) override {}
    void RenderCycle(int cycle, double from, double to, bool includeFrom, StepContext& ctx) override;

private:
    struct Child {
        double start = 0;
        std::unique_ptr<Element> element; // or, when null, a callback
        std::function<void()> callback;
    };

    void Place(Child child);
    void RenderForward(double from, double to, bool includeFrom, StepContext& ctx);
    void RenderBackward(double from, double to, bool includeFrom, StepContext& ctx);

    std::vector<Child> children_;
};

} // namespace engine::tween_detail
