#pragma once
// Keeps the board's full width in view on screens narrower than 9:16: the world camera then shows
// 10.8 world units across (the grid is 9.68 wide). Wider screens keep the authored size.
// Runs once, when the component is created.
//
// The world camera is not a scene component in our engine, so the component is given the camera it sits
// on when it is added; the camera must outlive the component's creation (it is used only then).
#include "engine/scene/Component.h"

namespace engine {
class Camera;
}

class CameraAutoFit : public engine::ComponentT<CameraAutoFit> {
public:
    explicit CameraAutoFit(engine::Camera* camera = nullptr) : camera(camera) {}

    engine::Camera* camera = nullptr;

    // The orthographic size for screen aspect `aspect` (width / height) when the authored one is `authored`.
    static float FittedSize(float authored, float aspect);

    void Awake() override;
};
