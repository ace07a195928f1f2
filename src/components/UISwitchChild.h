#pragma once
// Switches the children of a parent node by one index: select one child, or turn on (or off) the first
// `index` children, counting from the first child or, with `isReverse`, from the last. What "on" means is
// the action: active, frame 1 of the child's UIFrameIndex, colour 1 of its UIColorIndex, or full scale.
//
// GetCurrentChild and GetActiveChild look at the children of this component's own node, not of `parent`:
// with a separate parent use GetChildPosition or the parent's children instead.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

class UISwitchChild : public engine::ComponentT<UISwitchChild> {
public:
    enum class MODE { SELECT_ONE = 0, DISPLAY_COUNT = 1, HIDE_COUNT = 2 };
    enum class ACTION { OBJECT_ACTIVE = 0, FRAME_INDEX = 1, COLOR_INDEX = 2, SCALE_ZERO = 3 };

    // The node whose children are switched; unset: this node (filled in when the component is created).
    engine::NodeId parent;
    MODE mode = MODE::SELECT_ONE;
    ACTION action = ACTION::OBJECT_ACTIVE;
    bool isReverse = false;

    int index() const { return index_; }
    // Clamps (0 .. n - 1 selecting one, 0 .. n counting; never below 0), switches every child, stores it.
    void SetIndex(int value);

    // The number of children of the parent.
    int GetMaxIndex() const;
    // World position of the child at the clamped position i (reverse applied); zero without children.
    engine::Vec3 GetChildPosition(int i) const;
    // Of this node's own children: the one at the current index (index - 1 when counting shown ones).
    engine::Node* GetCurrentChild() const;
    // Of this node's own children: the first active one.
    engine::Node* GetActiveChild() const;

    engine::Node* ParentNode() const;

    void Awake() override;
    void RemapRefs(const engine::NodeMap& map) override;

private:
    static void ApplyState(engine::Node& child, ACTION action, bool on);

    int index_ = 0;
};
