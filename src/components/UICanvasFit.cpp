/*
 * Registers itself as the shared Instance, looks up the scaler and, on a wide enough screen,
 * switches it to follow the height. Instance is set before the early returns, so it is reachable
 * on narrow screens too.
 */
#include "components/UICanvasFit.h"

#include "components/ScreenRatio.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/scene/Node.h"
#include "engine/scene/Prefabs.h"
#include "engine/ui/Canvas.h"

namespace {
constexpr float kTabletRatio = 0.7f;
}

UICanvasFit* UICanvasFit::Instance = nullptr;
namespace {
const bool gCanvasFitKept = engine::ProcessState::Register(
    "UICanvasFit", [] { UICanvasFit::Instance = nullptr; }, engine::ResetOrder::kScene);
}

float UICanvasFit::GetScreenRatioVertical() {
    return ScreenRatio::Current();
}

void UICanvasFit::Awake() {
    Instance = this;
    canvasScaler = GetComponent<engine::ui::CanvasScaler>();
    if (GetScreenRatioVertical() < kTabletRatio)
        return;
    if (!canvasScaler) {
        engine::Log::Warn("UICanvasFit: no canvas scaler on '{}'", node()->name());
        return;
    }
    canvasScaler->SetMatchWidthOrHeight(1.0f);
    isMatchedHeightFull = true;
}

void UICanvasFit::OnDestroy() {
    // A newer component may have taken the slot, and its pointer must survive the end of this one.
    if (Instance == this)
        Instance = nullptr;
}

void UICanvasFit::RemapRefs(const engine::NodeMap& map) {
    canvasScaler = map.MapComponent(canvasScaler);
}
