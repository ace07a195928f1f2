#pragma once
// Tween shorthands for nodes, on the game's tween manager (Tweens::Main()).
//
// Every tween gets the node as its id (change it with .Id(); Kill(node) stops them all) and as its target.
// It reaches the node through its NodeId on each step, so a destroyed node is never touched: the World's
// destroy listener (InstallTweens) kills its tweens, and a tween the listener cannot reach does nothing.
// Start values are read when a tween starts (after its delay, or when its sequence reaches it).
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenPath.h"

namespace engine {

class Node;

enum class Space : uint8_t { World, Local };

enum class RotateMode : uint8_t {
    Shortest, // each angle turns the short way (at most 180 degrees) to the end angle
    Full,     // end angles are taken as given from the start as read (0..360): 0 to -360 is a full turn
};

// ---- position ----
TweenHandle TweenMove(Node& node, Vec3 to, float duration);
TweenHandle TweenLocalMove(Node& node, Vec3 to, float duration);
TweenHandle TweenMoveY(Node& node, float to, float duration);
TweenHandle TweenLocalMoveX(Node& node, float to, float duration);
TweenHandle TweenLocalMoveY(Node& node, float to, float duration);
// By an offset from where the node is when the tween starts.
TweenHandle TweenMoveBy(Node& node, Vec3 offset, float duration);
TweenHandle TweenLocalMoveBy(Node& node, Vec3 offset, float duration);
// Along a path from its first point to exactly its last (see TweenPath). Default easing is kDefaultEase.
TweenHandle TweenPathMove(Node& node, TweenPath path, float duration, Space space = Space::World);
TweenHandle TweenPathMove(Node& node, std::vector<Vec3> points, PathKind kind, float duration,
                          int resolution = TweenPath::kDefaultResolution, Space space = Space::World);
// Straight to `to` with `jumps` arcs of `height` on y.
TweenHandle TweenJump(Node& node, Vec3 to, float height, int jumps, float duration,
                      Space space = Space::World);
// Shakes the position around where it is and returns exactly there.
TweenHandle TweenShake(Node& node, float duration, ShakeSettings settings = {}, Space space = Space::Local);

// ---- scale (local) ----
TweenHandle TweenScale(Node& node, Vec3 to, float duration);
TweenHandle TweenScale(Node& node, float uniform, float duration);

// ---- rotation (Euler degrees) ----
TweenHandle TweenLocalRotate(Node& node, Vec3 to, float duration, RotateMode mode = RotateMode::Shortest);
// Adds `by` to the angles (no wrap: 720 is two turns); with incremental loops it keeps turning.
TweenHandle TweenRotateBy(Node& node, Vec3 by, float duration);
TweenHandle TweenLocalRotateBy(Node& node, Vec3 by, float duration);

} // namespace engine
