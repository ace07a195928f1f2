#pragma once
// Stretches a full-screen background made for 9:16 so it covers the whole screen: taller on narrower
// screens, wider on wider ones. A node whose name contains "gameContainer" is left alone. Runs once, when
// the component is created.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <string_view>

class SpriteAutoFIt : public engine::ComponentT<SpriteAutoFIt> {
public:
    static constexpr std::string_view kSkipName = "gameContainer";

    // The local scale for screen aspect `aspect` (width / height).
    static engine::Vec3 ScaleFor(float aspect);

    void Awake() override;
};
