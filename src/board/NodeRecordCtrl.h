#pragma once
// Where things are: anchor points the board, the aiming line and the screens all read. Board points are
// world positions on the board's plane, copied from the in-game screen's marks by GameCtrl::InitRoot, or
// from BoardLayout when there is no screen.
#include <functional>
#include <optional>

#include "engine/core/Math.h"

class NodeRecordCtrl {
public:
    using Vec2 = engine::Vec2;
    using Vec3 = engine::Vec3;

    // Screen positions (pixels, origin bottom-left) of the in-game screen's marks, registered by the
    // screen when it is created; GameCtrl::InitRoot turns them into the board positions below.
    struct UiMarks {
        std::optional<Vec2> exchange, paokou, nextBall, topBorder, viewTop, cancel, removeBall, exchange1,
            exchange2;
    };
    UiMarks ui;
    // The main camera's screen-to-world conversion.
    std::function<Vec3(Vec2)> screenToWorld;

    Vec3 TopBorderGamePos{};
    Vec3 TopBorderGameTransInitPos{};
    Vec3 MeshesInitPos{};
    Vec3 ViewTopPosGamePos{};
    Vec3 nextBallGamePos{};
    Vec3 ExchangeBallPosGamePos_1{};
    Vec3 ExchangeBallPosGamePos_2{};
    Vec3 removeBallGamePos{};
    Vec3 exchangeGamePos{};
    // The launcher (paokouGameTrans) and the aim-line start (LineGameTrans), as world points.
    Vec3 paokouGamePos{};
    Vec3 LineGamePos{};
    // Screen-space y of the in-game screen's cancel mark (CancelUITrans) and the screen width.
    float cancelPosY = 0;
    float screenWidth = 1080;
};
