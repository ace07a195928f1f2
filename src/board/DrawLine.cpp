/*
 * Turns pointer input into an aimed shot by sweeping a circle through the board and recording
 * where it bounces and stops. OnFrame starts, continues or ends an aim; AimStep finds the
 * direction, and AimAlong rebuilds the path, the landing cell and the dots from it. Release sends
 * the last path to the board, so an aim has to come first. Two flags carry the state between
 * frames: draw_ marks an aim in progress, notShot_ one that a release would drop.
 */
#include "board/DrawLine.h"

#include <cmath>

#include "board/BoardManager.h"
#include "board/NodeRecordCtrl.h"
#include "foundation/events/GlobalEvents.h"

using engine::Vec2;
using engine::Vec3;
using QevEvents::GlobalEvents;

namespace {
constexpr float kProbeRadius = (BoardGrid::D - BoardGrid::OffsetD) / 2; // 0.265
constexpr float kWallSkip = BoardGrid::D - BoardGrid::OffsetD;          // 0.53
constexpr float kEndNudge = 0.05f;
} // namespace

std::vector<Vec3> DrawLine::GetRenderPoints(Vec3 start, Vec3 dir) {
    std::vector<Vec3> points{start};
    const E_PropType prop = board_.host().UsePropType();
    IBoardSweeper& sweeper = board_.Sweeper();
    // The laser passes through whatever it meets: the visitor keeps returning true, so the sweep
    // covers the full length and the path has just two points. `dir` must have unit length, or the
    // end point would not lie 25 units away.
    if (prop == E_PropType::Laser) {
        board_.InitkeyList_Laser();
        sweeper.Cast(start.xy(), BoardColliders::kBeamRadius, dir.xy(), kLaserLength,
                     [&](const SweepHit& hit) {
                         if (hit.layer == SweepLayer::Ball && hit.ball && hit.ball->Status == BallStatus::map)
                             board_.KeyListAddItem_Laser(board_.ToXYFromBallPos(hit.ball->WorldPos()).cell);
                         return true;
                     });
        board_.ShowLaserPropResultBallSelectBg();
        points.push_back(start + dir * kLaserLength);
        return points;
    }
    const bool propArmed = prop != E_PropType::Other;
    const float endShift = prop == E_PropType::Flash ? kEndNudge : -kEndNudge;
    // A cast adds at most one point: a wall contact, from which the next cast starts, or the final
    // stop. After 15 bounces the path ends on the last wall.
    for (int cast = 0; cast < maxReflectTimes; ++cast) {
        bool anyHit = false, ended = false;
        sweeper.Cast(start.xy(), kProbeRadius, dir.xy(), INFINITY, [&](const SweepHit& hit) {
            anyHit = true;
            const Vec3 contact{hit.point.x, hit.point.y, 0};
            switch (hit.layer) {
            case SweepLayer::Border: {
                // A cast that starts on a wall can meet that same wall again at once. Contacts
                // within 0.53 of the start are passed over, or the path would bounce on the spot.
                if (Vec3::Distance(contact, start) <= kWallSkip)
                    return true; // the wall just left
                points.push_back(contact);
                const Vec3 n{hit.normal.x, hit.normal.y, 0};
                // Mirrors the direction about the wall normal: (0.6, 0.8) against (-1, 0) has a
                // dot product of -0.6 and becomes (-0.6, 0.8). The length stays the same.
                dir = dir - n * (2 * Vec3::Dot(dir, n));
                start = contact;
                return false;
            }
            case SweepLayer::Ball:
                if (!hit.ball || hit.ball->Status != BallStatus::map)
                    return true;
                break;
            case SweepLayer::TopBorder:
                break;
            case SweepLayer::PropTopBorder:
                if (!propArmed)
                    return true;
                break;
            }
            // The end moves 0.05 down, back from what was hit, except for Flash, where it moves
            // 0.05 up. BallPosFromLineEnd later picks the cell from this shifted point.
            points.push_back(contact + Vec3{0, propArmed ? endShift : -kEndNudge, 0});
            ended = true;
            return false;
        });
        if (!anyHit || ended)
            break;
    }
    return points;
}

void DrawLine::AimAlong(Vec3 dir) {
    const Vec3 start = board_.host().Anchors().LineGamePos;
    renderPoints_ = GetRenderPoints(start, dir.Normalized());
    if (!renderPoints_.empty()) {
        lineEndPoint_ = board_.BallPosFromLineEnd(renderPoints_.back());
        waypoints_ = renderPoints_;
        // The shot ends at the landing position, while the drawn line and the dots keep the raw
        // end of the sweep.
        hitList_ = renderPoints_;
        hitList_.back() = lineEndPoint_;
    }
    if (view_)
        view_->SetLinePoints(renderPoints_);
    ShowDots();
}

void DrawLine::Release() {
    board_.CancelPropResultBall();
    // The shot path leaves out the aim start: the ball flies from where it is, through the bounces, to
    // the landing cell.
    std::vector<Vec3> path(hitList_.begin() + (hitList_.empty() ? 0 : 1), hitList_.end());
    board_.DoShotAni(path);
}

void DrawLine::OnFrame(const AimPointer& pointer, int levelIndex) {
    IBoardHost& host = board_.host();
    if (host.SessionState() != GameState::idle)
        return;
    const NodeRecordCtrl& anchors = host.Anchors();
    const bool releasedToo = pointer.down && pointer.up;
    if (pointer.down) {
        // A new press drops any aim still running; a fresh one starts only above the cancel mark
        // and off the clickable UI.
        draw_ = false;
        if (pointer.screen.y > anchors.cancelPosY && !host.IsClickUI()) {
            draw_ = true;
            notShot_ = false;
            board_.InitBallPosFromLineEnd();
            if (levelIndex == 0 || levelIndex == 1)
                host.Raise(GlobalEvents::ShowGuidePanel, false);
        }
    }
    if (draw_)
        AimStep(pointer, levelIndex);
    // A press and a release in the same frame: aim once, then release along that path.
    if ((pointer.up && !pointer.down) || releasedToo) {
        if (draw_) {
            draw_ = false;
            // Cleared so that the last block of this function hides the dots in this same frame,
            // and only once.
            stopDraw_ = false;
            if (view_)
                view_->SetMarker(false, lineEndPoint_);
            if (!notShot_)
                Release();
        }
    }
    if (!draw_ && !stopDraw_) {
        HideDots();
        stopDraw_ = true;
    }
}

void DrawLine::AimStep(const AimPointer& pointer, int levelIndex) {
    IBoardHost& host = board_.host();
    if (levelIndex == 0 || levelIndex == 1)
        host.ResetLastShowGuideTime();
    const NodeRecordCtrl& anchors = host.Anchors();
    const E_PropType prop = board_.host().UsePropType();
    if (prop == E_PropType::Laser && view_) {
        const Vec3 v = pointer.world - anchors.paokouGamePos;
        // atan gives -90 to 90 degrees, while the launcher's zero points straight up. A pointer at
        // (1, 1) gives 45 and turns it to -45; (-1, 1) gives -45 and turns it to 45. Infinity
        // stands in for the slope when x is 0, giving 0.
        float a = std::atan(v.x != 0 ? v.y / v.x : (v.y >= 0 ? INFINITY : -INFINITY)) * engine::kRad2Deg;
        view_->SetLauncherRotation(a < 0 ? a + 90 : a - 90);
    }
    if (pointer.screen.y < anchors.cancelPosY || pointer.screen.x < 0 ||
        pointer.screen.x > anchors.screenWidth) {
        HideDots();
        if (view_)
            view_->SetMarker(false, lineEndPoint_);
        // draw_ stays set, so sliding back into the field resumes the aim, while lifting the
        // finger here shoots nothing.
        notShot_ = true;
        board_.CancelPropResultBall();
        return;
    }
    notShot_ = false;
    AimAlong((pointer.world - anchors.LineGamePos).Normalized());
    if (view_)
        view_->SetMarker(prop != E_PropType::Flash && prop != E_PropType::Laser, lineEndPoint_);
}

void DrawLine::HideDots() {
    dots_.clear();
    if (!view_)
        return;
    // The path line goes with the dots: a shot or a cancelled aim leaves nothing drawn behind.
    view_->SetLinePoints({});
    for (int i = 0; i < pointerCount; ++i)
        view_->SetDot(i, false, {}, 0);
}

void DrawLine::ShowDots() {
    dots_ = GeneratePositionsPoints(waypoints_);
    if (!view_)
        return;
    const int sprite = board_.GetBallPointerSpriteIndex();
    for (int i = 0; i < pointerCount; ++i) {
        // Slots past the end of the path are hidden, so a shorter path leaves no dots of a longer
        // one.
        const bool shown = i < static_cast<int>(dots_.size());
        view_->SetDot(i, shown, shown ? dots_[static_cast<size_t>(i)] : Vec3{}, sprite);
    }
}

std::vector<Vec3> DrawLine::GeneratePositionsPoints(const std::vector<Vec3>& waypoints) {
    std::vector<Vec3> dots;
    if (waypoints.size() < 2)
        return dots;
    size_t seg = 0;
    int pointerNum = 0;
    while (static_cast<int>(dots.size()) < pointerCount) {
        if (seg + 1 >= waypoints.size())
            break;
        const Vec3 a = waypoints[seg], b = waypoints[seg + 1];
        const float segLen = Vec3::Distance(a, b);
        ++pointerNum;
        // Distance from the start of the segment. On a first segment 1.5 long the dots fall at
        // 0.67 and 1.33; 2.0 is past the end, so the bounce point gets the next dot and counting
        // restarts there.
        const float s = static_cast<float>(pointerNum) / 1.5f;
        if (s < segLen) {
            dots.push_back(a + (b - a) * (s / segLen));
            continue;
        }
        if (seg + 2 >= waypoints.size())
            break; // no dot on the end point
        // Skips the bounce dot if the last one already lies within 0.00001 of it.
        const bool onEnd = !dots.empty() && (dots.back() - b).Length() * (dots.back() - b).Length() < 1e-10f;
        pointerNum = 0;
        ++seg;
        if (!onEnd)
            dots.push_back(b); // exactly on the bounce point
    }
    return dots;
}
