/*
 * Fits a panel to a notched screen by turning one yes-or-no test into rectangle offsets.
 * UpdateContent zeroes edgeRect, fills it from the test and writes it to the node's RectTransform,
 * so repeated calls replace the insets and never add them up.
 */
#include "components/UISafeArea.h"

#include "components/ScreenRatio.h"
#include "engine/core/Log.h"
#include "engine/render/Device.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <string>

namespace {
constexpr float kNotchRatio = 0.5f;
constexpr float kTopInset = -52.0f;   // offsetMax y: below the top edge
constexpr float kBottomInset = 34.0f; // offsetMin y: above the bottom edge
} // namespace

float UISafeArea::GetScreenRatioVertical() {
    return ScreenRatio::Current();
}

bool UISafeArea::IsIPhoneX() {
    // A ratio of exactly 0.5 already counts as notched; the model name is read only above it.
    if (GetScreenRatioVertical() <= kNotchRatio)
        return true;
    const std::string model = engine::Device::Get().ModelName();
    return std::find(kNotchedModels.begin(), kNotchedModels.end(), model) != kNotchedModels.end();
}

void UISafeArea::UpdateContent() {
    edgeRect.left = edgeRect.right = edgeRect.top = edgeRect.bottom = 0.0f;
    if (IsIPhoneX()) {
        edgeRect.top = kTopInset;
        edgeRect.bottom = kBottomInset;
    }
    auto* rect = GetComponent<engine::ui::RectTransform>();
    // Without a rectangle, edgeRect still holds the new insets but nothing moves.
    if (!rect) {
        engine::Log::Warn("UISafeArea: '{}' has no rectangle", node()->name());
        return;
    }
    rect->SetOffsetMin({edgeRect.left, edgeRect.bottom});
    rect->SetOffsetMax({edgeRect.right, edgeRect.top});
}
