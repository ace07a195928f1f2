/*
 * Builds tweens that move, scale or turn a scene node. Each shorthand picks a getter and a setter
 * of Node, wraps them in closures that look the node up again on each call, and hands these to the
 * main tween manager. Tag then ties the resulting handle to the node. Plain vectors, single axes
 * and rotations have their own helpers, because they differ in how the start value is read and
 * written back.
 */
#include "engine/tween/NodeTweens.h"

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"

#include <cmath>

namespace engine {

namespace {

// A node reached through its id: null once the node (or its whole world) is gone.
class NodeRef {
public:
    explicit NodeRef(Node& node) : world_(&node.world()), id_(node.id()) {}
    // The stored world pointer is compared with the current world before it is used, so the id is
    // not looked up through a world that is no longer current.
    Node* Get() const { return World::Current() == world_ ? world_->Resolve(id_) : nullptr; }

private:
    World* world_;
    NodeId id_;
};

using Vec3Get = Vec3 (Node::*)() const;
using Vec3Set = void (Node::*)(Vec3);

// With the node gone it returns a zero vector, which does not reach any node because Writer looks
// the node up too and then skips the write.
std::function<Vec3()> Reader(NodeRef ref, Vec3Get get) {
    return [ref, get] {
        Node* n = ref.Get();
        return n ? (n->*get)() : Vec3{};
    };
}

std::function<void(Vec3)> Writer(NodeRef ref, Vec3Set set) {
    return [ref, set](Vec3 v) {
        if (Node* n = ref.Get())
            (n->*set)(v);
    };
}

// Each tween made in this file passes through here. A new shorthand that leaves it out would not
// be stopped by Kill(node).
TweenHandle Tag(TweenHandle h, Node& node) {
    return h.Id(&node).Target(&node);
}

// With `relative` set, `to` is an offset from the start value instead of an end value.
TweenHandle Vec3Tween(Node& node, Vec3Get get, Vec3Set set, Vec3 to, float duration, bool relative = false) {
    NodeRef ref(node);
    return Tag(Tweens::Main().To(Reader(ref, get), Writer(ref, set), to, duration).Relative(relative), node);
}

// One coordinate of a vector property; the other two keep their values at each step.
TweenHandle AxisTween(Node& node, Vec3Get get, Vec3Set set, int axis, float to, float duration) {
    NodeRef ref(node);
    auto read = [ref, get, axis] {
        Node* n = ref.Get();
        if (!n)
            return 0.0f;
        const Vec3 v = (n->*get)();
        return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
    };
    auto write = [ref, get, set, axis](float value) {
        Node* n = ref.Get();
        if (!n)
            return;
        // Reads the whole vector afresh before changing one coordinate, so an x tween and a y
        // tween can run on the same node together. A vector captured at the start would undo the
        // other tween's progress at each step.
        Vec3 v = (n->*get)();
        (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
        (n->*set)(v);
    };
    return Tag(Tweens::Main().To(read, write, to, duration), node);
}

// Must be paired with PositionSet for the same space; otherwise a start read in one space would be
// written back in the other.
Vec3Get PositionGet(Space space) {
    return space == Space::World ? &Node::position : &Node::localPosition;
}
Vec3Set PositionSet(Space space) {
    return space == Space::World ? &Node::SetPosition : &Node::SetLocalPosition;
}

// Wraps into (-180, 180].
float WrapHalfTurn(float degrees) {
    // fmod keeps the sign of its input and stays within a full turn, so one correction is enough:
    // 270 becomes -90, -270 becomes 90 and -180 becomes 180.
    float d = std::fmod(degrees, 360.0f);
    if (d > 180)
        d -= 360;
    if (d <= -180)
        d += 360;
    return d;
}

// In Shortest mode the start angle is shifted by whole turns, not the end angle, so the tween
// still finishes on exactly `to`. From 350 to 10 the difference of 340 wraps to -20, so it runs
// from -10 up to 10. Full mode would go back from 350 through 340 degrees. For an exact half turn,
// 0 to 180, the start becomes 360 and the angle falls.
TweenHandle RotateTween(Node& node, Vec3Get get, Vec3Set set, Vec3 to, float duration, RotateMode mode) {
    NodeRef ref(node);
    auto read = [ref, get, to, mode] {
        Node* n = ref.Get();
        if (!n)
            return Vec3{};
        const Vec3 s = (n->*get)();
        if (mode == RotateMode::Full)
            return s;
        // The start angle that lies within half a turn of the end angle.
        return Vec3{to.x + WrapHalfTurn(s.x - to.x), to.y + WrapHalfTurn(s.y - to.y),
                    to.z + WrapHalfTurn(s.z - to.z)};
    };
    return Tag(Tweens::Main().To(read, Writer(ref, set), to, duration), node);
}

} // namespace

TweenHandle TweenMove(Node& node, Vec3 to, float duration) {
    return Vec3Tween(node, &Node::position, &Node::SetPosition, to, duration);
}

TweenHandle TweenLocalMove(Node& node, Vec3 to, float duration) {
    return Vec3Tween(node, &Node::localPosition, &Node::SetLocalPosition, to, duration);
}

// Axis 1 is y; x and z stay free for other code to change while the tween runs.
TweenHandle TweenMoveY(Node& node, float to, float duration) {
    return AxisTween(node, &Node::position, &Node::SetPosition, 1, to, duration);
}

TweenHandle TweenLocalMoveX(Node& node, float to, float duration) {
    return AxisTween(node, &Node::localPosition, &Node::SetLocalPosition, 0, to, duration);
}

TweenHandle TweenLocalMoveY(Node& node, float to, float duration) {
    return AxisTween(node, &Node::localPosition, &Node::SetLocalPosition, 1, to, duration);
}

// The offset takes the place of the end value, and the final `true` makes it relative.
TweenHandle TweenMoveBy(Node& node, Vec3 offset, float duration) {
    return Vec3Tween(node, &Node::position, &Node::SetPosition, offset, duration, true);
}

TweenHandle TweenLocalMoveBy(Node& node, Vec3 offset, float duration) {
    return Vec3Tween(node, &Node::localPosition, &Node::SetLocalPosition, offset, duration, true);
}

// The reader and the writer use the same space, so the path's points are taken as coordinates in
// that space.
TweenHandle TweenPathMove(Node& node, TweenPath path, float duration, Space space) {
    NodeRef ref(node);
    return Tag(Tweens::Main().Path(Reader(ref, PositionGet(space)), Writer(ref, PositionSet(space)),
                                   std::move(path), duration),
               node);
}

// Only builds the path from the points and passes it on to the overload above.
TweenHandle TweenPathMove(Node& node, std::vector<Vec3> points, PathKind kind, float duration, int resolution,
                          Space space) {
    return TweenPathMove(node, TweenPath(std::move(points), kind, resolution), duration, space);
}

TweenHandle TweenJump(Node& node, Vec3 to, float height, int jumps, float duration, Space space) {
    NodeRef ref(node);
    return Tag(Tweens::Main().Jump(Reader(ref, PositionGet(space)), Writer(ref, PositionSet(space)), to,
                                   height, jumps, duration),
               node);
}

// The position goes through the full vector accessors, so another tween that writes this node's
// position in the meantime competes with the shake.
TweenHandle TweenShake(Node& node, float duration, ShakeSettings settings, Space space) {
    NodeRef ref(node);
    return Tag(Tweens::Main().Shake(Reader(ref, PositionGet(space)), Writer(ref, PositionSet(space)),
                                    duration, settings),
               node);
}

TweenHandle TweenScale(Node& node, Vec3 to, float duration) {
    return Vec3Tween(node, &Node::localScale, &Node::SetLocalScale, to, duration);
}

// Sets the same end value on all three axes, so a node with uneven scale ends up even.
TweenHandle TweenScale(Node& node, float uniform, float duration) {
    return TweenScale(node, Vec3{uniform, uniform, uniform}, duration);
}

// Goes through RotateTween because Euler angles repeat every 360 degrees, and a plain vector tween
// could take the long way round.
TweenHandle TweenLocalRotate(Node& node, Vec3 to, float duration, RotateMode mode) {
    return RotateTween(node, &Node::localEulerAngles, &Node::SetLocalEulerAngles, to, duration, mode);
}

// Avoids RotateTween on purpose of the sum: a start of 350 with `by` 20 runs on to 370, where
// wrapping would lose whole turns.
TweenHandle TweenRotateBy(Node& node, Vec3 by, float duration) {
    return Vec3Tween(node, &Node::eulerAngles, &Node::SetEulerAngles, by, duration, true);
}

TweenHandle TweenLocalRotateBy(Node& node, Vec3 by, float duration) {
    return Vec3Tween(node, &Node::localEulerAngles, &Node::SetLocalEulerAngles, by, duration, true);
}

} // namespace engine
