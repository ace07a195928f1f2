/*
 * Turns the state of one ball into what the scene shows and what the physics world can hit. Awake
 * links the ball to this view and registers its collider, and OnDestroy takes that collider out
 * again. The picture calls look up child nodes by path and do nothing when the child is absent.
 * Flights and falls move the ball's own node, while nudges, wobbles and scaling act on the child
 * "visual", so both can run at once. Tweens on either node carry the ball's node as id, which lets
 * StopAll end them together.
 */
#include "board/scene/ChessView.h"

#include <array>
#include <string>

#include "board/BoardSweep.h"
#include "board/scene/BoardComponent.h"
#include "effects/EasyPoolMgr.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "engine/tween/NodeTweens.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/Tweens.h"

using engine::Node;
using engine::Vec3;

namespace {
// The position in this list is the picture index, so the order must match what GetBallSpriteIndex
// returns.
constexpr std::array<std::string_view, 14> kBallPictures = {
    "ball_red",       "ball_violet", "ball_green",     "ball_blue",  "ball_yellow",
    "ball_bomb",      "ball_laser",  "ball_colouring", "ball_flash", "ball_figure",
    "ball_colourful", "ball_arrows", "ball_stone",     "ball_ice"};
// Indexed by the second colour's number minus 1: colour 1 gives double_red, colour 5 gives
// double_yellow.
constexpr std::array<std::string_view, 5> kDoublePictures = {"double_red", "double_violet", "double_green",
                                                             "double_blue", "double_yellow"};

engine::EaseType ToEase(ChessEase e) {
    switch (e) {
    case ChessEase::Linear:
        return engine::EaseType::Linear;
    case ChessEase::InOutExpo:
        return engine::EaseType::InOutExpo;
    case ChessEase::InQuad:
        return engine::EaseType::InQuad;
    default:
        return engine::kDefaultEase;
    }
}
} // namespace

// The copied ball still points at the source's view, so the pointer is cleared until Awake sets
// this one. The collider id is not copied either, because each view registers its own collider.
ChessView::ChessView(const ChessView& other)
    : engine::ComponentT<ChessView>(other), chess(other.chess), owner(other.owner) {
    chess.view = nullptr;
}

// An index outside the list gives an empty name, which SetPicture treats as hidden.
std::string_view ChessView::BallPictureName(int index) {
    return index >= 0 && index < static_cast<int>(kBallPictures.size())
               ? kBallPictures[static_cast<size_t>(index)]
               : std::string_view{};
}

Node* ChessView::Part(std::string_view path) const {
    return node()->FindPath(path);
}

void ChessView::Awake() {
    chess.view = this;
    auto& physics = engine::PhysicsWorld2D::Current();
    // The collider holds the address of chess, so the view must stay in place for as long as the
    // collider is registered.
    engine::Collider2D c =
        engine::Collider2D::Circle(BoardColliders::kBallRadius, physics.layers().Add("ball"), &chess);
    c.enabled = false;
    const engine::NodeId self = node()->id();
    engine::World* w = &world();
    // The position is read from the node on demand, so the collider follows it through every tween
    // and reparenting. The node is resolved by id each time, and one that is gone yields the
    // origin instead of a dangling pointer.
    c.positionSource = [w, self] {
        Node* n = w->Resolve(self);
        return n ? n->position().xy() : engine::Vec2{};
    };
    collider_ = physics.Add(std::move(c));
}

// Both the collider and the tweens refer to this ball and its node, so they must end before the
// object does.
void ChessView::OnDestroy() {
    engine::PhysicsWorld2D::Current().Remove(collider_);
    engine::Tweens::Kill(node());
}

bool ChessView::colliderEnabled() const {
    const engine::Collider2D* c = engine::PhysicsWorld2D::Current().Get(collider_);
    return c && c->enabled;
}

// An empty name hides the part even when shown is true. Hiding with shown false leaves the last
// sprite in the renderer.
void ChessView::SetPicture(std::string_view part, std::string_view picture, bool shown) {
    Node* n = Part(part);
    if (!n)
        return;
    auto* r = n->GetComponent<engine::SpriteRenderer>();
    if (!r)
        return;
    ShowSprite(*r, shown && !picture.empty());
    if (shown && owner)
        r->sprite = owner->Picture(picture);
}

void ChessView::ShowSprite(engine::SpriteRenderer& r, bool shown) {
    // Hidden parts go inactive as well: a board holds hundreds of balls, and the per-frame walks skip
    // an inactive node at once.
    r.SetEnabled(shown);
    r.node()->SetActive(shown);
}

void ChessView::Refresh(const Chess& c) {
    const BallColor kind = c.color();
    const bool redPacket = kind == BallColor::redPacket;
    if (redPacket) {
        SetPicture("visual/icon", "redpacket_bubble", true);
        SetPicture("visual/double", "redpacket_ball_packet", true);
    } else if (kind == BallColor::doubleball) {
        SetPicture("visual/icon", BallPictureName(GetBallSpriteIndex(c.doubleColor_1)), true);
        // Colour numbers start at 1 and the list at 0: number 3 becomes 2 and picks double_green.
        // A number outside 1..5 gives an empty name, so the overlay is hidden.
        const int second = ToInt(c.doubleColor_2) - 1;
        SetPicture("visual/double",
                   second >= 0 && second < 5 ? kDoublePictures[static_cast<size_t>(second)] : "", true);
    } else {
        SetPicture("visual/icon", BallPictureName(c.GetBallSpriteIndex()), kind != BallColor::other);
        SetPicture("visual/double", "", false);
    }
    SetPicture("visual/badge", "figure_badge_" + std::to_string(c.addBallNum), kind == BallColor::figure);
    SetPicture("visual/arrows/arrow", "arrows_pointer", kind == BallColor::arrows);
    if (Node* arrows = Part("visual/arrows")) {
        // The group is switched along with the arrow picture, since an active child stays
        // invisible under an inactive parent.
        arrows->SetActive(kind == BallColor::arrows);
        // The remainder keeps the index within 0..3, so 5 reads entry 1.
        const float angle = Chess::tanAngleValueList[static_cast<size_t>(c.arrowsDirIndex) % 4];
        arrows->SetLocalEulerAngles({0, 0, angle});
    }
}

void ChessView::SetCloudShown(bool shown, bool fade) {
    Node* cloud = Part("visual/cloud");
    if (!cloud)
        return;
    auto* r = cloud->GetComponent<engine::SpriteRenderer>();
    if (!r)
        return;
    if (shown) {
        if (owner)
            r->sprite = owner->Picture("ball_cloud");
        // A finished fade leaves the alpha at 0, so it has to be restored before the cloud can be
        // seen again.
        r->SetAlpha(1);
        ShowSprite(*r, true);
        return;
    }
    if (!fade) {
        ShowSprite(*r, false);
        return;
    }
    const engine::NodeId id = cloud->id();
    engine::World* w = &world();
    auto alpha = [w, id]() -> engine::SpriteRenderer* {
        Node* n = w->Resolve(id);
        return n ? n->GetComponent<engine::SpriteRenderer>() : nullptr;
    };
    // Fades from the current alpha to 0 in a quarter of a second, and only then hides the node.
    // Each step resolves the cloud again, so a node destroyed midway is skipped.
    engine::Tweens::To(
        [alpha] {
            auto* s = alpha();
            return s ? s->alpha() : 0.0f;
        },
        [alpha](float a) {
            if (auto* s = alpha())
                s->SetAlpha(a);
        },
        0.0f, 0.25f)
        .Id(node())
        .OnDone([alpha] {
            if (auto* s = alpha())
                ShowSprite(*s, false);
        });
}

void ChessView::SetCollider(bool on) {
    if (engine::Collider2D* c = engine::PhysicsWorld2D::Current().Get(collider_))
        c->enabled = on;
}

void ChessView::SetHighlight(bool on) {
    SetPicture("visual/select", "ball_select", on);
}

void ChessView::SetTrail(bool on) {
    Node* trailNode = Part("trail");
    auto* trail = trailNode ? trailNode->GetComponent<engine::TrailRenderer>() : nullptr;
    if (!trail)
        return;
    // A switch-off still pending from the last flight would otherwise hide the streak of a new one
    // started within 0.18 seconds.
    CancelInvoke("trailFade");
    if (on) {
        trailNode->SetActive(true); // starts empty (see TrailRenderer)
        trail->emitting = true;
        return;
    }
    // The streak fades out by itself; its node goes inactive once nothing of it is left.
    trail->emitting = false;
    const engine::NodeId id = trailNode->id();
    engine::World* w = &world();
    Invoke("trailFade", kTrailSeconds, [w, id] {
        if (Node* n = w->Resolve(id))
            n->SetActive(false);
    });
}

void ChessView::SetFallDrawOrder() {
    for (auto* r : node()->GetComponentsInChildren<engine::SpriteRenderer>(true))
        r->sortingOrder = 10;
}

// The parent is changed first and the world position set last, so the ball ends at worldPos
// whatever the parent's transform. Without a matching parent it stays under its current one.
void ChessView::PlaceAt(Vec3 worldPos, ChessParent parent) {
    if (owner) {
        if (Node* p = owner->ParentFor(parent))
            node()->SetParent(p, true);
    }
    node()->SetPosition(worldPos);
}

// The tween acts on the child but carries the ball's node as id, because StopAll kills by that id.
void ChessView::ScaleIcon(Vec3 to, float duration, ChessEase ease) {
    if (Node* v = Part("visual"))
        engine::TweenScale(*v, to, duration).Ease(ToEase(ease)).Id(node());
}

void ChessView::SetIconScale(Vec3 scale) {
    if (Node* v = Part("visual"))
        v->SetLocalScale(scale);
}

void ChessView::PlayPath(const std::vector<Vec3>& points, float duration, ChessPath kind) {
    if (points.size() < 2)
        return;
    // A flight runs in straight legs with sharp corners at its points, while the other kinds are
    // curved through theirs.
    const engine::PathKind path =
        kind == ChessPath::Flight ? engine::PathKind::Linear : engine::PathKind::CatmullRom;
    // The flight's easing is linear so that the ball is where the game thinks it is (the lost-flight rule);
    // a fall speeds up as it drops.
    const engine::EaseType ease =
        kind == ChessPath::Fall ? engine::EaseType::InQuad : engine::EaseType::Linear;
    engine::TweenPathMove(*node(), points, path, duration).Ease(ease).Id(node());
}

// A direction of length 1 pushes the picture out 0.15 units in 0.1 seconds and back in 0.15. The
// collider stays put, as it follows the ball's node and not the picture.
void ChessView::PlayNudge(Vec3 direction) {
    Node* v = Part("visual");
    if (!v)
        return;
    engine::Tweens::NewSequence()
        .Append(engine::TweenLocalMove(*v, direction * 0.15f, 0.1f).Ease(engine::EaseType::InQuad))
        .Append(engine::TweenLocalMove(*v, {}, 0.15f).Ease(engine::EaseType::InQuad))
        .Id(node());
}

void ChessView::PlayWobble(Vec3 offset, float delay, float outTime, float backTime) {
    Node* v = Part("visual");
    if (!v)
        return;
    // The way back aims at local zero, the picture's rest position, and not at wherever the wobble
    // began.
    engine::Tweens::NewSequence()
        .Append(engine::TweenLocalMove(*v, offset, outTime).Ease(engine::EaseType::InQuad))
        .Append(engine::TweenLocalMove(*v, {}, backTime).Ease(engine::EaseType::InQuad))
        .Delay(delay)
        .Id(node());
}

void ChessView::PlayPropArming() {
    Node* v = Part("visual");
    if (!v)
        return;
    engine::Tweens::NewSequence()
        .Append(engine::TweenScale(*v, {0.2f, 0.2f, 1}, 0.2f))
        .Append(engine::TweenScale(*v, 0.9f, 0.05f))
        .Append(engine::TweenScale(*v, 0.7f, 0.05f))
        .Append(engine::TweenScale(*v, {1, 1, 1}, 0.1f))
        .Id(node());
}

void ChessView::PlayAttachedEffect(std::string_view type, Vec3 localPos, bool onArrow) {
    Node* holder = onArrow ? Part("visual/arrows") : Part("visual/effects");
    // The holder must be active before the effect is placed, or the effect would sit unseen under
    // an inactive parent.
    if (holder)
        holder->SetActive(true); // empty holders stay inactive (see ShowSprite)
    if (owner)
        owner->PlayEffectUnder(type, holder, localPos);
}

void ChessView::StopAll() {
    // Tweens are killed before the reset, since one still running would overwrite the rest
    // position and scale.
    engine::Tweens::Kill(node());
    if (Node* v = Part("visual")) {
        v->SetLocalPosition({});
        v->SetLocalScale({1, 1, 1});
    }
    if (owner) {
        owner->ReturnEffectsUnder(Part("visual/effects"));
        // The child "arrow" is the ball's own pointer picture and not a pooled effect, so it is
        // kept.
        owner->ReturnEffectsUnder(Part("visual/arrows"), "arrow");
    }
    if (Node* effects = Part("visual/effects"))
        effects->SetActive(false);
}
