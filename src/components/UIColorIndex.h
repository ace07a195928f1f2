#pragma once
// Gives UI elements one colour of a list, picked by `index`: the graphics (images, texts), the shadow or
// outline effects, or whoever listens to `colorEvent`.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <functional>
#include <vector>

class UIColorIndex : public engine::ComponentT<UIColorIndex> {
public:
    enum class TYPE { UIElement = 0, Shadow = 1, Event = 2 };

    std::vector<engine::Color> colors;
    TYPE type = TYPE::UIElement;
    std::function<void(engine::Color)> colorEvent;
    engine::Color curColor = engine::Color::White(); // last colour sent through the event
    // Every graphic (or effect) below the node, inactive ones included, instead of the node's own.
    bool forEachChild = false;

    int index() const { return index_; }
    // Clamps into the list and applies that colour (nothing with an empty list).
    void SetIndex(int value);
    // The colour at a clamped index; white with an empty list.
    engine::Color GetColor(int i) const;

private:
    void Apply(engine::Color c);

    int index_ = 0;
};
