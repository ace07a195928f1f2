#pragma once
// Moves a full-screen panel out from under a phone's notch and home bar: on a notched screen its edges
// come in by 52 canvas units at the top and 34 at the bottom (the panel should be stretched over its
// parent). Done once at creation and again on each UpdateContent.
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
