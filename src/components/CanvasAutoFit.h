#pragma once
// Chooses what the canvas's scaler follows: the screen's height on screens wider than 9:16, its width
// otherwise (exactly 9:16 follows the width). Runs once, when the component first starts.
//
// Put either this or UICanvasFit on a canvas, not both: they use different thresholds. Should both be
// there, this one decides, because its Start runs after UICanvasFit's Awake (a warning is logged).
#include "engine/scene/Component.h"

class CanvasAutoFit : public engine::ComponentT<CanvasAutoFit> {
public:
    // The scaler weight for screen aspect `aspect`: 1 follows the height, 0 the width.
    static float WeightFor(float aspect);

    void Start() override;
};
