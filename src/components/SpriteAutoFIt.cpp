/*
 * Scales one axis by the ratio of the two aspects and keeps the other at 1: aspect 0.45 gives y =
 * 0.5625 / 0.45 = 1.25.
 */
#include "components/SpriteAutoFIt.h"

#include "components/ScreenRatio.h"
#include "engine/scene/Node.h"

engine::Vec3 SpriteAutoFIt::ScaleFor(float aspect) {
    if (aspect < ScreenRatio::kDesign)
        return {1.0f, ScreenRatio::kDesign / aspect, 1.0f};
    return {aspect / ScreenRatio::kDesign, 1.0f, 1.0f};
}

void SpriteAutoFIt::Awake() {
    if (node()->name().find(kSkipName) != std::string::npos)
        return;
    node()->SetLocalScale(ScaleFor(ScreenRatio::Current()));
}
