/*
 * Sets the scaler's match weight once from the screen's aspect; without a scaler it logs a warning
 * and changes nothing.
 */
#include "components/CanvasAutoFit.h"

#include "components/ScreenRatio.h"
#include "components/UICanvasFit.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"

float CanvasAutoFit::WeightFor(float aspect) {
    // An aspect of 0.75 gives 1, while 0.45 and 0.5625 itself give 0.
    return aspect > ScreenRatio::kDesign ? 1.0f : 0.0f;
}

void CanvasAutoFit::Start() {
    auto* scaler = GetComponent<engine::ui::CanvasScaler>();
    if (!scaler) {
        engine::Log::Warn("CanvasAutoFit: no canvas scaler on '{}'", node()->name());
        return;
    }
    if (GetComponent<UICanvasFit>())
        engine::Log::Warn("CanvasAutoFit: '{}' also has a UICanvasFit; the weight set here wins",
                          node()->name());
    scaler->SetMatchWidthOrHeight(WeightFor(ScreenRatio::Current()));
}
