#pragma once
// Where the board's scene pieces are in the world: the scrolling container and the grid origin inside
// it, the top borders, the side walls, and the screen marks converted into the board plane. The
// defaults are the layout of the portrait screen (10.8 x 19.2 world units, camera at the origin); the
// scene overrides them from its objects.
#include "engine/core/Math.h"

struct BoardLayout {
    using Vec3 = engine::Vec3;

    // Recorded start position of the container `Meshes`.
    Vec3 meshesStart{0, 0, 0};
    // The grid origin `startPos` inside the container: the board is centred on x = 0.
    Vec3 startPosLocal{-4.84f, 0, 0};
    // The top border `TopBorder` inside the container; its lower face lies a little into line 1, so a
    // shot that reaches it rounds into line 1 under the contact point.
    Vec3 topBorderLocal{0, 0, 0};
    float topBorderFace = -0.1f; // relative to the grid origin's y
    // Inner faces of the side walls on the layer "Border".
    float wallLeftX = -4.84f;
    float wallRightX = 4.84f;

    // Screen marks in the board plane (GameCtrl::InitRoot places them from the screen).
    Vec3 topBorderGamePos{0, 8.0f, 0};
    Vec3 viewTopPosGamePos{0, 8.0f, 0};
    Vec3 paokouGamePos{0, -7.4f, 0};
    Vec3 nextBallGamePos{-2.6f, -8.1f, 0};
    Vec3 exchangeBallPos1{-1.7f, -7.3f, 0};
    Vec3 exchangeBallPos2{-1.1f, -8.5f, 0};
    Vec3 removeBallGamePos{0, -10.6f, 0};

    // The aim directions a touch above the cancel line can give, in degrees from the positive x axis.
    static constexpr float kMinAimAngle = 10.0f;
    static constexpr float kMaxAimAngle = 170.0f;

    // Fills the anchor registry as the scene would.
    void ApplyTo(class NodeRecordCtrl& anchors) const;
};
