/*
 * Widens an orthographic camera's view on narrow screens by deriving its size from a fixed half
 * width.
 */
#include "components/CameraAutoFit.h"

#include "components/ScreenRatio.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"

namespace {
constexpr float kHalfVisibleWidth = 5.4f; // world units
}

float CameraAutoFit::FittedSize(float authored, float aspect) {
    // At aspect 0.45 the size becomes 5.4 / 0.45 = 12; a zero aspect keeps the authored size.
    return aspect < ScreenRatio::kDesign && aspect > 0 ? kHalfVisibleWidth / aspect : authored;
}

void CameraAutoFit::Awake() {
    if (!camera) {
        engine::Log::Warn("CameraAutoFit: no camera given, nothing fitted");
        return;
    }
    camera->SetOrthographicSize(FittedSize(camera->orthographicSize(), ScreenRatio::Current()));
}
