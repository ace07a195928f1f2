#pragma once
// Registry of scene anchors shared by the board, the aim line and the screens. The board-side points
// are world positions in the board plane; the scene fills them from the screen's UI marks
// (GameCtrl::InitRoot), headless runs from BoardLayout.
#include "engine/core/Math.h"

class NodeRecordCtrl {
public:
    using Vec3 = engine::Vec3;

    Vec3 TopBorderGamePos{};
    Vec3 TopBorderGameTransInitPos{};
    Vec3 MeshesInitPos{};
    Vec3 ViewTopPosGamePos{};
    Vec3 nextBallGamePos{};
    Vec3 ExchangeBallPosGamePos_1{};
    Vec3 ExchangeBallPosGamePos_2{};
    Vec3 removeBallGamePos{};
    // The launcher (paokouGameTrans) and the aim-line start (LineGameTrans), as world points.
    Vec3 paokouGamePos{};
    Vec3 LineGamePos{};
    // Screen-space y of the in-game screen's cancel mark (CancelUITrans) and the screen width.
    float cancelPosY = 0;
    float screenWidth = 1080;
};
