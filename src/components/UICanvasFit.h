#pragma once
// Makes the UI follow the screen's height on tablet-like screens (width / height of 0.7 or more), so the
// layout is not stretched past the screen's bottom. Runs once, when the component is created; the last one
// created is reachable through Instance until it is destroyed. See CanvasAutoFit about having both.
#include "engine/scene/Component.h"

namespace engine::ui {
class CanvasScaler;
}

class UICanvasFit : public engine::ComponentT<UICanvasFit> {
public:
    // The scaler on the same node, taken when the component is created.
    engine::ui::CanvasScaler* canvasScaler = nullptr;
    bool isMatchedHeightFull = false;

    static UICanvasFit* Instance;

    static float GetScreenRatioVertical();

    void Awake() override;
    void OnDestroy() override;
    void RemapRefs(const engine::NodeMap& map) override;
};
