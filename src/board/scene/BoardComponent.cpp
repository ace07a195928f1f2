/*
 * Builds the scene side of the board and connects it to the rules in BoardManager. Awake fills the
 * anchors, creates nodes, colliders and the ball pool, then the board and its aim line, which
 * depend on them; OnDestroy takes the dependants down first. Afterwards the board calls back into
 * this component to move, show and animate things, while DrawLineComponent feeds pointer input to
 * DrawLine and draws what it returns. Nodes are kept as ids and resolved at each use, so one that
 * has gone is skipped.
 */
#include "board/scene/BoardComponent.h"

#include "audio/E_AudioType.h"
#include "board/NodeRecordCtrl.h"
#include "board/scene/ChessView.h"
#include "effects/EasyPoolMgr.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/World.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tweens.h"
#include "foundation/pool/BhvEasyPool.h"

using engine::Node;
using engine::Vec2;
using engine::Vec3;

namespace {
constexpr float kBoardWidth = BoardGrid::D * BoardGrid::vertiNum;

// The renderer starts disabled, so a part that should be visible from the beginning has to be
// enabled by the caller.
engine::SpriteRenderer& AddSprite(Node& n, int order) {
    auto& r = n.AddComponent<engine::SpriteRenderer>();
    r.sortingOrder = order;
    r.SetEnabled(false);
    return r;
}
} // namespace

// ---------------------------------------------------------------------------------------- ball pool

class BoardComponent::ScenePool final : public IChessPool {
public:
    ScenePool(BoardComponent& owner, Node& poolNode)
        : owner_(owner), pool_(poolNode.id()), world_(poolNode.world()) {}

    // Hands out the Chess stored inside a pooled ball's ChessView. Owner and back pointer are set
    // on every call, since a pooled object may be a fresh copy of the template.
    Chess* Get() override {
        Node* poolNode = world_.Resolve(pool_);
        auto* pool = poolNode ? poolNode->GetComponent<QevUtils::BhvEasyPool>() : nullptr;
        Node* ball = pool ? pool->Get() : nullptr;
        ChessView* view = ball ? ball->GetComponent<ChessView>() : nullptr;
        if (!view) {
            engine::Log::Error("BoardComponent: the ball pool gave no ball object");
            // The caller still gets a usable ball, only without a view. The pool owns it until the
            // pool itself is destroyed, and Put ignores it because it has no ChessView.
            fallback_.push_back(std::make_unique<Chess>());
            return fallback_.back().get();
        }
        view->owner = &owner_;
        view->chess.view = view;
        ball->SetParent(owner_.ParentFor(ChessParent::Board), true);
        return &view->chess;
    }

    void Put(Chess* ball) override {
        auto* view = ball ? dynamic_cast<ChessView*>(ball->view) : nullptr;
        if (!view)
            return;
        Node* poolNode = world_.Resolve(pool_);
        if (auto* pool = poolNode ? poolNode->GetComponent<QevUtils::BhvEasyPool>() : nullptr)
            pool->Put(view->node());
    }

private:
    BoardComponent& owner_;
    engine::NodeId pool_;
    engine::World& world_;
    std::vector<std::unique_ptr<Chess>> fallback_;
};

// ---------------------------------------------------------------------------------------- physics sweeps

class BoardComponent::PhysicsSweeper final : public IBoardSweeper {
public:
    // These names must match the layers given to the colliders, as in BuildScene; a collider on
    // another layer is not in the mask and the sweep passes it by.
    PhysicsSweeper() {
        auto& layers = engine::PhysicsWorld2D::Current().layers();
        ball_ = layers.Add("ball");
        border_ = layers.Add("Border");
        top_ = layers.Add("TopBorder");
        propTop_ = layers.Add("PropTopBorder");
        mask_ = engine::LayerTable::Bit(ball_) | engine::LayerTable::Bit(border_) |
                engine::LayerTable::Bit(top_) | engine::LayerTable::Bit(propTop_);
    }

    // Translates engine hits into SweepHit one at a time, in the order the cast returned them,
    // until the visitor returns false. The hits sit in a shared member, so a visitor must not
    // start another Cast on this sweeper.
    void Cast(Vec2 origin, float radius, Vec2 dir, float maxDistance,
              const std::function<bool(const SweepHit&)>& visit) override {
        engine::PhysicsWorld2D::Current().CircleCastAll(origin, radius, dir, maxDistance, mask_, hits_);
        for (const engine::CastHit& h : hits_) {
            SweepHit hit;
            hit.point = h.point;
            hit.normal = h.normal;
            hit.distance = h.distance;
            if (h.layer == ball_) {
                hit.layer = SweepLayer::Ball;
                // Colliders on the ball layer must carry their Chess as owner, as the pointer is
                // cast without a check.
                hit.ball = static_cast<Chess*>(const_cast<void*>(h.owner));
            } else if (h.layer == border_) {
                hit.layer = SweepLayer::Border;
            } else if (h.layer == top_) {
                hit.layer = SweepLayer::TopBorder;
            } else {
                // The mask admits four layers, so a hit that is none of the first three is the
                // prop border.
                hit.layer = SweepLayer::PropTopBorder;
            }
            if (!visit(hit))
                return;
        }
    }

private:
    int ball_ = 0, border_ = 0, top_ = 0, propTop_ = 0;
    engine::LayerMask mask_ = 0;
    std::vector<engine::CastHit> hits_;
};

// ---------------------------------------------------------------------------------------- building

BoardComponent::BoardComponent() = default;
BoardComponent::BoardComponent(IBoardHost& host) : host(&host) {}
// Copies the settings only. Nodes, colliders, board and pools belong to one instance and are made
// by its own Awake, so a copy never removes another's colliders.
BoardComponent::BoardComponent(const BoardComponent& other)
    : engine::ComponentT<BoardComponent>(other), host(other.host), layout(other.layout),
      pictures(other.pictures), screenToWorld(other.screenToWorld), usePhysicsSweeps(other.usePhysicsSweeps),
      launcherShown(other.launcherShown) {
}
BoardComponent::~BoardComponent() = default;

Node* BoardComponent::NodeOf(engine::NodeId id) const {
    return world().Resolve(id);
}
Node* BoardComponent::Meshes() const {
    return NodeOf(meshes_);
}

Node* BoardComponent::ParentFor(ChessParent parent) const {
    switch (parent) {
    case ChessParent::Board:
        return NodeOf(chessGrid_);
    case ChessParent::Fall:
        return NodeOf(fallNode_);
    case ChessParent::Launcher:
        // Balls at the launcher hang under the component's own node, not under the launcher node,
        // so turning the launcher does not turn them.
        return node();
    }
    return node();
}

engine::Sprite BoardComponent::Picture(std::string_view name) const {
    return pictures ? pictures(name) : engine::Sprite{};
}

void BoardComponent::Awake() {
    // Without a host, board_ stays null, which AnchorsMoved checks for.
    if (!host) {
        engine::Log::Error("BoardComponent: no host was given, the board is not built");
        return;
    }
    NodeRecordCtrl& anchors = host->Anchors();
    // The anchors are filled before the board is created, so BoardManager and DrawLine find them
    // ready.
    layout.ApplyTo(anchors);
    anchors.exchangeGamePos = layout.nextBallGamePos;
    // Must come before the board: it creates pool_, which is dereferenced just below, and the aim
    // node looked up later.
    BuildScene();
    // Pools are built only when no manager exists yet; one already present is shared.
    if (!EasyPoolMgr::I())
        BuildEffectPools();
    board_ = std::make_unique<BoardManager>(*host, *pool_, layout);
    board_->SetView(this);
    if (usePhysicsSweeps) {
        sweeper_ = std::make_unique<PhysicsSweeper>();
        board_->SetSweeper(sweeper_.get());
    }
    drawLine_ = std::make_unique<DrawLine>(*board_);
    if (Node* aim = NodeOf(aimLine_)) {
        auto& line = aim->AddComponent<DrawLineComponent>();
        // Start takes the marker picture through this pointer, so it is set right after the
        // component is added.
        line.board = this;
        drawLine_->SetView(&line);
    }
}

void BoardComponent::OnDestroy() {
    // DrawLine refers to the board, and the board holds a raw pointer to the sweeper, so they go
    // in this order.
    drawLine_.reset();
    board_.reset();
    sweeper_.reset();
    auto& physics = engine::PhysicsWorld2D::Current();
    // The physics world outlives this component. Colliders left in it would still be swept and
    // would keep calling their position sources.
    for (engine::ColliderId id : colliders_)
        physics.Remove(id);
    colliders_.clear();
    engine::Tweens::Kill(node());
}

void BoardComponent::BuildScene() {
    engine::World::BuildScope scope(world());
    Node& root = *node();
    auto& physics = engine::PhysicsWorld2D::Current();
    const int borderLayer = physics.layers().Add("Border");
    const int topLayer = physics.layers().Add("TopBorder");
    const int propTopLayer = physics.layers().Add("PropTopBorder");
    engine::World* w = &world();
    // Gives a collider a position source that looks its node up by id each time, so the collider
    // moves with the node and falls back to the origin if the node is gone.
    auto follow = [w](engine::NodeId id) {
        return [w, id] {
            Node* n = w->Resolve(id);
            return n ? n->position().xy() : Vec2{};
        };
    };

    Node* meshes = root.AddChild("Meshes");
    meshes->SetPosition(layout.meshesStart);
    meshes_ = meshes->id();
    Node* startPos = meshes->AddChild("startPos");
    startPos->SetLocalPosition(layout.startPosLocal);
    startPos_ = startPos->id();
    Node* posGrid = meshes->AddChild("posGrid");
    posGrid_ = posGrid->id();
    // The cell anchors: invisible nodes at the cell centres that follow the board when it scrolls.
    // Inactive: they only carry positions, and the per-frame draw walks then skip them all.
    posGrid->SetActive(false);
    for (int c = 0; c < BoardGrid::CellCount; ++c) {
        Node* anchor = posGrid->AddChild(BoardGrid::CellKey(c));
        // The world position is worked out for the board at its starting place; as children of
        // Meshes the anchors keep that offset when it moves.
        anchor->SetPosition(BoardGrid::CellCentre(c, layout.meshesStart + layout.startPosLocal));
    }
    chessGrid_ = meshes->AddChild("chessGrid")->id();

    const float bh = BoardColliders::kBorderHeight;
    Node* top = meshes->AddChild("TopBorder");
    top->SetLocalPosition(layout.topBorderLocal);
    topBorder_ = top->id();
    engine::Collider2D topBox = engine::Collider2D::Box({kBoardWidth, bh}, topLayer, top);
    // The offset is measured from the TopBorder node. The difference of the two local positions
    // leads to the grid origin; half the width centres the box, and half the height puts its lower
    // face exactly at topBorderFace.
    topBox.offset = (layout.startPosLocal - layout.topBorderLocal).xy() +
                    Vec2{kBoardWidth / 2, layout.topBorderFace + bh / 2};
    topBox.positionSource = follow(topBorder_);
    colliders_.push_back(physics.Add(std::move(topBox)));

    // A child of the root, not of Meshes, so this border stays where it is while the board
    // scrolls.
    Node* propTop = root.AddChild("PropTopBorder");
    const float gridX = layout.meshesStart.x + layout.startPosLocal.x;
    propTop->SetPosition({gridX + kBoardWidth / 2, 0, 0});
    propTopBorder_ = propTop->id();
    engine::Collider2D propBox = engine::Collider2D::Box({kBoardWidth, bh}, propTopLayer, propTop);
    // Raising the box by half its height puts its lower face at the node's own y, so
    // SetPropTopBorderY sets the height at which a sweep stops.
    propBox.offset = {0, bh / 2};
    propBox.positionSource = follow(propTopBorder_);
    colliders_.push_back(physics.Add(std::move(propBox)));

    const float wt = BoardColliders::kWallThickness, wh = BoardColliders::kWallHeight;
    // Each centre lies half a thickness outside the play field, so the inner faces stand at
    // wallLeftX and wallRightX. A wall 1 thick with its face at x = -5 is centred at -5.5.
    for (float x : {layout.wallLeftX - wt / 2, layout.wallRightX + wt / 2}) {
        engine::Collider2D wall = engine::Collider2D::Box({wt, wh}, borderLayer, &root);
        wall.position = {x, 0};
        colliders_.push_back(physics.Add(std::move(wall)));
    }

    fallNode_ = root.AddChild("FallNode")->id();
    effectRoot_ = root.AddChild("GameMainEffectRoot")->id();
    Node* launcher = root.AddChild("paokouPos");
    launcher->SetPosition(layout.paokouGamePos);
    launcher->SetActive(launcherShown);
    launcher_ = launcher->id();
    AddSprite(*launcher->AddChild("launcher"), 1).SetEnabled(true);
    if (auto* r = launcher->Find("launcher")->GetComponent<engine::SpriteRenderer>())
        r->sprite = Picture("launcher");
    Node* glow = launcher->AddChild("BallPosEffect");
    AddSprite(*glow, 0);
    glow_ = glow->id();
    Node* aim = root.AddChild("DrawLine");
    aim->SetPosition(layout.paokouGamePos);
    aimLine_ = aim->id();
    Node* holder = root.AddChild("nextBall");
    holder->SetPosition(layout.nextBallGamePos);
    nextHolder_ = holder->id();
    Node* ring = holder->AddChild("exchangeBg");
    auto& ringPic = AddSprite(*ring->AddChild("exchangePic"), 0);
    ringPic.sprite = Picture("swap_ring");
    ringPic.SetEnabled(true);
    ring->SetActive(false);
    exchangeBg_ = ring->id();

    Node* pool = root.AddChild("ChessPool");
    ballPool_ = pool->id();
    // The template must exist before the pool is set up, because Find("Chess") below is
    // dereferenced directly.
    BuildBallTemplate(pool);
    auto& easy = pool->AddComponent<QevUtils::BhvEasyPool>();
    easy.cloneObject = pool->Find("Chess")->id();
    easy.initCacheSize = 0;
    pool_ = std::make_unique<ScenePool>(*this, *pool);
}

// Builds the ball that the pool copies. Sorting orders stack the parts: trail 0, icon 1, double,
// badge and arrow 2, cloud 3, selection 4; effects use 5 and the aim line's dots 6.
void BoardComponent::BuildBallTemplate(Node* pool) {
    Node* ball = pool->AddChild("Chess");
    Node* visual = ball->AddChild("visual");
    // Every part starts hidden (and inactive, see ChessView::ShowSprite) until the ball is drawn.
    auto hiddenPart = [](Node& parent, const char* name, int order) {
        Node* part = parent.AddChild(name);
        AddSprite(*part, order);
        part->SetActive(false);
    };
    hiddenPart(*visual, "icon", 1);
    hiddenPart(*visual, "double", 2);
    hiddenPart(*visual, "badge", 2);
    Node* arrows = visual->AddChild("arrows");
    hiddenPart(*arrows, "arrow", 2);
    // The group is inactive as well as the arrow in it, so both have to be activated before an
    // arrow shows.
    arrows->SetActive(false);
    hiddenPart(*visual, "cloud", 3);
    hiddenPart(*visual, "select", 4);
    visual->AddChild("effects")->SetActive(false);
    // The streak behind a flying ball: on the ball itself, so the landing nudge of its picture leaves it.
    Node* trailNode = ball->AddChild("trail");
    auto& trail = trailNode->AddComponent<engine::TrailRenderer>();
    trail.time = ChessView::kTrailSeconds;
    trail.minVertexDistance = 0.05f;
    trail.startWidth = BoardGrid::D * 0.7f;
    trail.endWidth = 0.0f;
    trail.startColor = engine::Color{1, 1, 1, 0.55f};
    trail.endColor = engine::Color{0.75f, 0.9f, 1, 0};
    trail.sortingOrder = 0;
    trailNode->SetActive(false);
    auto& view = ball->AddComponent<ChessView>();
    view.owner = this;
}

void BoardComponent::BuildEffectPools() {
    // The scene brings none: one pool per effect name, each a tinted particle picture.
    engine::World::BuildScope scope(world());
    Node* root = node()->AddChild("EffectPools");
    static constexpr std::string_view kEffects[] = {
        E_EasyPollType::EffectLaser,  E_EasyPollType::EffectColour,     E_EasyPollType::EffectFlash,
        E_EasyPollType::EffectArrows, E_EasyPollType::EffectIce,        E_EasyPollType::EffectColourful,
        E_EasyPollType::EffectBoom,   E_EasyPollType::EffectBallRemove, E_EasyPollType::EffectBallCloud};
    for (std::string_view name : kEffects) {
        // The pool node and its template both carry the effect's name, the same key that GetTarget
        // and PutTarget are called with.
        Node* poolNode = root->AddChild(std::string(name));
        Node* tpl = poolNode->AddChild(std::string(name));
        auto& r = AddSprite(*tpl, 5);
        r.sprite = Picture(name == E_EasyPollType::EffectBoom ? "particle_star" : "particle_ring");
        r.SetEnabled(true);
        // The template itself is never shown: only its copies are handed out.
        tpl->SetActive(false);
        auto& pool = poolNode->AddComponent<QevUtils::BhvEasyPool>();
        pool.cloneObject = tpl->id();
        pool.initCacheSize = 0;
    }
    root->AddComponent<EasyPoolMgr>();
}

// ---------------------------------------------------------------------------------------- effects

float BoardComponent::EffectLifetime(std::string_view type) {
    if (type == E_EasyPollType::EffectLaser)
        return BoardManager::kEffectLaserLength;
    if (type == E_EasyPollType::EffectArrows)
        return BoardManager::kEffectArrowsLength;
    if (type == E_EasyPollType::EffectFlash)
        return 0.583f;
    if (type == E_EasyPollType::EffectBoom || type == E_EasyPollType::EffectColourful)
        return 0.6f;
    return 0.4f;
}

// Borrows an effect from its pool, places it under `parent` and schedules its return. With no
// manager or no free effect, nothing is shown.
void BoardComponent::PlayEffectUnder(std::string_view type, Node* parent, Vec3 localPos) {
    EasyPoolMgr* pools = EasyPoolMgr::I();
    Node* fx = pools ? pools->GetTarget(type) : nullptr;
    if (!fx || !parent)
        return;
    // ReturnEffectsUnder uses the node's name as the pool key, so the name has to equal the type.
    fx->SetName(std::string(type));
    fx->SetParent(parent, false);
    fx->SetLocalPosition(localPos);
    const engine::NodeId id = fx->id();
    engine::World* w = &world();
    // The callback runs later, when the text behind `type` may be gone, so it keeps its own copy.
    // The node is likewise held by id and resolved again.
    const std::string name(type);
    engine::Tweens::NewSequence()
        .AppendInterval(EffectLifetime(type))
        .AppendCallback([w, id, name] {
            Node* n = w->Resolve(id);
            if (n && EasyPoolMgr::I())
                EasyPoolMgr::I()->PutTarget(name, n);
        })
        .Id(fx);
}

void BoardComponent::ReturnEffectsUnder(Node* parent, std::string_view keep) {
    EasyPoolMgr* pools = EasyPoolMgr::I();
    if (!parent || !pools)
        return;
    // Runs backwards so that the indexes still to be visited stay valid if PutTarget moves the
    // child out of this parent.
    for (int i = parent->childCount() - 1; i >= 0; --i) {
        Node* child = parent->child(i);
        if (!keep.empty() && child->name() == keep)
            continue;
        // Cancels the pending return from PlayEffectUnder, which is registered under this node;
        // otherwise the effect would be put back a second time, perhaps while in use again.
        engine::Tweens::Kill(child);
        pools->PutTarget(child->name(), child);
    }
}

void BoardComponent::ShowEffect(std::string_view type, Vec3 worldPos, std::string_view /*material*/) {
    Node* root = NodeOf(effectRoot_);
    if (!root)
        return;
    PlayEffectUnder(type, root, root->InverseTransformPoint(worldPos));
}

void BoardComponent::ShowLauncherLaser() {
    Node* launcher = NodeOf(launcher_);
    // The effect is a child of the launcher, 10 units along its local y, so the beam follows the
    // angle the launcher was aimed at.
    PlayEffectUnder(E_EasyPollType::EffectLaser, launcher, {0, 10, 0});
}

void BoardComponent::StraightenLauncher() {
    if (Node* launcher = NodeOf(launcher_))
        launcher->SetLocalEulerAngles({0, 0, 0});
}

void BoardComponent::ReturnBoardEffects() {
    ReturnEffectsUnder(NodeOf(effectRoot_));
}

// ---------------------------------------------------------------------------------------- board view

void BoardComponent::PlaceMeshes(Vec3 pos) {
    if (Node* m = Meshes()) {
        // Stops a MoveMeshes tween still running, which would otherwise overwrite the new position
        // on its next step.
        engine::Tweens::Kill(m);
        m->SetPosition(pos);
    }
}

void BoardComponent::MoveMeshes(Vec3 to, float duration) {
    if (Node* m = Meshes())
        engine::TweenMove(*m, to, duration).Ease(engine::EaseType::InOutExpo).Id(m);
}

void BoardComponent::SetPropTopBorderY(float y) {
    if (Node* p = NodeOf(propTopBorder_)) {
        Vec3 at = p->position();
        at.y = y;
        p->SetPosition(at);
    }
}

void BoardComponent::SetExchangeRing(bool shown) {
    if (Node* r = NodeOf(exchangeBg_))
        r->SetActive(shown);
}

// Starts two endless tweens on the ring, a spin and a fade. Both are registered under the root
// node, which is how KillBoardTweens and OnDestroy stop them.
void BoardComponent::StartExchangeRingTween() {
    Node* ring = NodeOf(exchangeBg_);
    Node* pic = ring ? ring->Find("exchangePic") : nullptr;
    if (!pic)
        return;
    pic->SetLocalEulerAngles({});
    auto* r = pic->GetComponent<engine::SpriteRenderer>();
    if (r)
        r->SetAlpha(1);
    // One full turn takes 2.5 seconds; incremental looping continues from the angle reached.
    engine::TweenLocalRotateBy(*pic, {0, 0, -360}, 2.5f)
        .Ease(engine::EaseType::Linear)
        .Loops(engine::kLoopForever, engine::LoopMode::Incremental)
        .Id(node());
    const engine::NodeId id = pic->id();
    engine::World* w = &world();
    // The tween may outlive the picture, so the renderer is looked up at each step; the getter
    // answers 1 when it is gone.
    auto renderer = [w, id]() -> engine::SpriteRenderer* {
        Node* n = w->Resolve(id);
        return n ? n->GetComponent<engine::SpriteRenderer>() : nullptr;
    };
    // Holds for 1.5 seconds, then fades to half alpha in 1. Yoyo plays this backwards in turn, so
    // from the second pass on the ring stays at full strength for 3 seconds between dips.
    engine::Tweens::NewSequence()
        .AppendInterval(1.5f)
        .Append(engine::Tweens::To(
                    [renderer] {
                        auto* s = renderer();
                        return s ? s->alpha() : 1.0f;
                    },
                    [renderer](float a) {
                        if (auto* s = renderer())
                            s->SetAlpha(a);
                    },
                    0.5f, 1.0f)
                    .Ease(engine::EaseType::Linear))
        .Loops(engine::kLoopForever, engine::LoopMode::Yoyo)
        .Id(node());
}

void BoardComponent::KillBoardTweens() {
    // Reaches only tweens registered under the root, such as the ring's. Board movement and effect
    // returns use the ids of their own nodes and carry on.
    engine::Tweens::Kill(node());
}

void BoardComponent::SetGlow(int index) {
    static constexpr std::string_view kGlow[] = {"",
                                                 "launcher_glow_ball",
                                                 "launcher_glow_bomb",
                                                 "launcher_glow_laser",
                                                 "launcher_glow_colouring",
                                                 "launcher_glow_flash"};
    Node* glow = NodeOf(glow_);
    auto* r = glow ? glow->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!r)
        return;
    // Indexes 1 to 5 select a picture; 0 or a value outside the table hides the glow. Both bounds
    // must follow the size of kGlow, as the index is used unchecked below.
    r->SetEnabled(index > 0 && index < 6);
    if (index > 0 && index < 6)
        r->sprite = Picture(kGlow[index]);
}

// ---------------------------------------------------------------------------------------- aim line

void DrawLineComponent::Start() {
    engine::World::BuildScope scope(world());
    // One node per possible dot, so a dot index from DrawLine is also an index into dots_. Until
    // this has run, SetDot finds the list empty and does nothing.
    for (int i = 0; i < DrawLine::pointerCount; ++i) {
        Node* dot = node()->AddChild("pointer");
        auto& r = dot->AddComponent<engine::SpriteRenderer>();
        r.sortingOrder = 6;
        r.SetEnabled(false);
        dots_.push_back(dot->id());
    }
    Node* marker = node()->AddChild("lineEndPoint");
    auto& m = marker->AddComponent<engine::SpriteRenderer>();
    m.sortingOrder = 6;
    m.SetEnabled(false);
    if (board)
        m.sprite = board->Picture("aim_marker");
    marker_ = marker->id();
    node()->AddComponent<engine::LineRenderer>().SetWidth(0.04f);
}

void DrawLineComponent::Update() {
    if (!board || !board->drawLine())
        return;
    IBoardHost& host = board->board()->host();
    // Input is read only in the idle state, so presses made during a shot or a swap are not passed
    // on later.
    if (host.SessionState() != GameState::idle)
        return;
    AimPointer p;
    p.down = engine::Input::GetPointerDown();
    p.up = engine::Input::GetPointerUp();
    p.held = engine::Input::GetPointer();
    p.screen = engine::Input::PointerPosition();
    if (board->screenToWorld) {
        p.world = board->screenToWorld(p.screen);
    } else {
        const float w = host.Anchors().screenWidth;
        // Without a camera conversion the screen is taken as 9:16 and mapped to 10.8 by 19.2 units
        // around the origin. At a width of 1080, pixel (540, 960) becomes (0, 0) and (1080, 1920)
        // becomes (5.4, 9.6).
        const float h = w * 16.0f / 9.0f;
        p.world = {(p.screen.x / w - 0.5f) * 10.8f, (p.screen.y / h - 0.5f) * 19.2f, 0};
    }
    // Aiming happens in the board plane, so depth left by the camera conversion must not tilt the
    // direction.
    p.world.z = 0;
    // Frames without pointer activity are skipped unless an aim is open, which still needs its
    // updates.
    if (p.down || p.up || p.held || board->drawLine()->draw())
        board->drawLine()->OnFrame(p, host.Level());
}

void DrawLineComponent::SetLinePoints(const std::vector<Vec3>& points) {
    if (auto* line = node()->GetComponent<engine::LineRenderer>())
        line->SetPositions(points);
}

void DrawLineComponent::SetDot(int index, bool shown, Vec3 pos, int spriteIndex) {
    if (index < 0 || index >= static_cast<int>(dots_.size()))
        return;
    Node* dot = world().Resolve(dots_[static_cast<size_t>(index)]);
    auto* r = dot ? dot->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!r)
        return;
    r->SetEnabled(shown);
    // A hidden dot keeps its old position and picture; both are set again when it is next shown.
    if (!shown)
        return;
    dot->SetPosition(pos);
    // The colour index becomes part of the picture name: 3 asks for "aim_dot_3".
    if (board)
        r->sprite = board->Picture("aim_dot_" + std::to_string(spriteIndex));
}

void DrawLineComponent::SetMarker(bool shown, Vec3 pos) {
    Node* marker = world().Resolve(marker_);
    auto* r = marker ? marker->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!r)
        return;
    r->SetEnabled(shown);
    marker->SetPosition(pos);
}

void DrawLineComponent::SetLauncherRotation(float degrees) {
    if (!board)
        return;
    // ParentFor returns the board's root here, and the launcher is its child under the name given
    // in BuildScene; the two names have to stay equal.
    if (Node* launcher = board->ParentFor(ChessParent::Launcher)->Find("paokouPos"))
        launcher->SetLocalEulerAngles({0, 0, degrees});
}

// Moves the scene nodes to the host's current anchors, so it is called after those have changed.
// Balls and the Meshes node are not touched here.
void BoardComponent::AnchorsMoved() {
    if (!board_)
        return;
    const NodeRecordCtrl& a = board_->host().Anchors();
    if (Node* n = NodeOf(launcher_))
        n->SetPosition(a.paokouGamePos);
    if (Node* n = NodeOf(aimLine_))
        n->SetPosition(a.LineGamePos);
    if (Node* n = NodeOf(nextHolder_))
        n->SetPosition(a.nextBallGamePos);
    // The ring is a child of the next-ball holder, so it is placed after it; in the other order,
    // moving the holder would carry the ring off its anchor.
    if (Node* n = NodeOf(exchangeBg_))
        n->SetPosition(a.exchangeGamePos);
}
