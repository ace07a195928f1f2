#pragma once
// Keeps a full-screen UI panel clear of the notch and the home indicator of notched phones: on such a
// screen the panel's rectangle is pulled 52 canvas units down from the top edge and 34 up from the
// bottom edge (its anchors are expected to stretch over the parent). Applied when the component is
// created and on every UpdateContent.
#include "engine/scene/Component.h"

#include <array>
#include <string_view>

class UISafeArea : public engine::ComponentT<UISafeArea> {
public:
    struct EdgeRect {
        bool Vertical = true;
        float left = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
        float bottom = 0.0f;
    };

    EdgeRect edgeRect;
    bool matchAllMode = true;

    // Device models with a notch that a ratio test would miss.
    static constexpr std::array<std::string_view, 5> kNotchedModels = {
        "iPhone10,3", "iPhone10,6", "iPhone11,8", "iPhone11,2", "iPhone11,6"};

    static float GetScreenRatioVertical();
    // A screen of 1:2 or narrower, or one of the notched models.
    static bool IsIPhoneX();
    // Recomputes the insets and applies them to the node's rectangle.
    void UpdateContent();

    void Awake() override { UpdateContent(); }
};
