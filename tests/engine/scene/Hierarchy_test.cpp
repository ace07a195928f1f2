/*
 * Checks the node tree through its effects: sibling order, moves between parents, activation after
 * a move, lookups by name, path and component type, and roots that outlive a scene. Each test
 * builds a small tree by hand and compares child names or returned pointers. The operations in a
 * test build on each other, so the tree left by one is the start of the next, and a step put in
 * between changes what the later lines must expect.
 */
#include "engine/scene/SceneTestProbe.h"
#include "engine/scene/Prefabs.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace scenetest;

namespace {
// Reads the children by index, so one comparison checks the position of every child.
std::vector<std::string> ChildNames(const Node* n) {
    std::vector<std::string> out;
    for (int i = 0; i < n->childCount(); ++i)
        out.push_back(n->child(i)->name());
    return out;
}

struct Canvas : ComponentT<Canvas> {};
struct Image : ComponentT<Image> {};
// Stands below Image, so a search for Image has to accept it although its exact type differs.
struct FancyImage : ComponentT<FancyImage, Image> {};
// Being final, it can have no derived types, so comparing exact types is enough to find it.
struct Sealed final : ComponentT<Sealed> {};
// Not a component at all: a lookup by this type has to cross from the component to an unrelated
// base of the same object.
struct Clickable {
    virtual ~Clickable() = default;
};
struct ClickableImage : ComponentT<ClickableImage, Image>, Clickable {};
} // namespace

TEST(Hierarchy, SiblingOrderOperations) {
    World world;
    Node* p = world.CreateNode("p");
    for (const char* n : {"a", "b", "c", "d"})
        p->AddChild(n);
    p->child(0)->SetAsLastSibling();
    EXPECT_EQ(ChildNames(p), (std::vector<std::string>{"b", "c", "d", "a"}));
    // From b, c, d, a: taking a out leaves b, c, d, and putting it back at index 1 gives b, a, c,
    // d.
    p->Find("a")->SetSiblingIndex(1);
    EXPECT_EQ(ChildNames(p), (std::vector<std::string>{"b", "a", "c", "d"}));
    p->Find("d")->SetAsFirstSibling();
    EXPECT_EQ(ChildNames(p), (std::vector<std::string>{"d", "b", "a", "c"}));
    p->Find("b")->SetSiblingIndex(99); // clamped
    EXPECT_EQ(ChildNames(p), (std::vector<std::string>{"d", "a", "c", "b"}));
    EXPECT_EQ(p->Find("c")->siblingIndex(), 2);
    // There are four children, so 4 is the first index past the end; out-of-range indexes on
    // either side give null.
    EXPECT_EQ(p->child(4), nullptr);
    EXPECT_EQ(p->child(-1), nullptr);
    // Roots have an order too.
    Node* r2 = world.CreateNode("r2");
    r2->SetAsFirstSibling();
    EXPECT_EQ(world.SceneRoots().front(), r2);
}

TEST(Hierarchy, SetParentMovesToTheEndAndRefusesCycles) {
    World world;
    Node* a = world.CreateNode("a");
    Node* b = a->AddChild("b");
    Node* c = b->AddChild("c");
    Node* other = world.CreateNode("other");
    other->AddChild("x");
    c->SetParent(other);
    EXPECT_EQ(ChildNames(other), (std::vector<std::string>{"x", "c"}));
    EXPECT_EQ(b->childCount(), 0);
    // The tree is now other/c/a/b. The check for cycles has to follow current parents, since c was
    // below a two moves earlier.
    a->SetParent(c); // c is not below a any more: allowed
    EXPECT_EQ(a->parent(), c);
    other->SetParent(b); // b is below other now (other/c/a/b): a cycle, refused
    // The refused call changes nothing: other stays a root and b keeps its place.
    EXPECT_EQ(other->parent(), nullptr);
    a->SetParent(nullptr);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(world.SceneRoots().back(), a);
}

TEST(Hierarchy, ReparentingUpdatesActivation) {
    Log log; // outlives the world: its destructor still logs hooks
    World world;
    Node* off = world.CreateNode("off");
    off->SetActive(false);
    Node* n = world.CreateNode("n");
    n->AddComponent<Probe>(&log, "p");
    // Drops the Awake and OnEnable from adding the Probe, so the log holds only what the two moves
    // cause.
    log.clear();
    n->SetParent(off);
    EXPECT_FALSE(n->activeInHierarchy());
    // The node's own active flag was never touched, so leaving the inactive parent enables it
    // again. Awake does not repeat.
    n->SetParent(nullptr);
    EXPECT_TRUE(n->activeInHierarchy());
    EXPECT_EQ(log, (Log{"p:OnDisable", "p:OnEnable"}));
}

TEST(Hierarchy, FindByNamePathAndRecursively) {
    World world;
    Node* ui = world.CreateNode("UI");
    Node* panel = ui->AddChild("Panel");
    Node* deep = panel->AddChild("Buttons")->AddChild("Ok");
    panel->SetActive(false); // finding includes inactive nodes
    EXPECT_EQ(ui->Find("Panel"), panel);
    EXPECT_EQ(ui->Find("Ok"), nullptr); // direct children only
    EXPECT_EQ(ui->FindPath("Panel/Buttons/Ok"), deep);
    EXPECT_EQ(ui->FindPath("Panel/Nope/Ok"), nullptr);
    // An empty path names nothing; it does not stand for the starting node.
    EXPECT_EQ(ui->FindPath(""), nullptr);
    EXPECT_EQ(ui->FindRecursive("Ok"), deep);
    EXPECT_EQ(world.FindNode("UI"), ui);
    // Unlike Find on a node, the world's search by plain name goes down to any depth. With
    // slashes, as in the next check, the path starts at a root.
    EXPECT_EQ(world.FindNode("Ok"), deep);
    EXPECT_EQ(world.FindNode("UI/Panel/Buttons"), deep->parent());
    EXPECT_EQ(world.FindNode("Missing"), nullptr);
    EXPECT_TRUE(deep->IsChildOf(ui));
    EXPECT_FALSE(ui->IsChildOf(deep));
    EXPECT_EQ(deep->root(), ui);
}

TEST(Hierarchy, ComponentLookups) {
    World world;
    Node* root = world.CreateNode("root");
    Canvas& canvas = root->AddComponent<Canvas>();
    Node* hidden = root->AddChild("hidden");
    hidden->SetActive(false);
    // Comes before fancy in tree order, so a search that forgot to skip inactive branches would
    // return this one.
    Image& hiddenImage = hidden->AddComponent<Image>();
    Node* shown = root->AddChild("shown");
    FancyImage& fancy = shown->AddChild("leaf")->AddComponent<FancyImage>();

    EXPECT_EQ(root->GetComponent<Image>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Image>(),
              &fancy); // skips the inactive branch, finds a derived type
    EXPECT_EQ(root->GetComponentInChildren<Image>(true), &hiddenImage);
    EXPECT_EQ(root->GetComponentsInChildren<Image>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Image>(true).size(), 2u);
    // The search goes upwards from an inactive node and still finds the canvas on the active root.
    EXPECT_EQ(hiddenImage.node()->GetComponentInParent<Canvas>(), &canvas);
    EXPECT_EQ(fancy.GetComponent<FancyImage>(), &fancy);
    EXPECT_EQ(root->components().size(), 1u);
    // Inactive nodes are left out by default here too; only the call with true counts both images.
    EXPECT_EQ(world.FindComponent<Image>(), &fancy);
    EXPECT_EQ(world.FindComponents<Image>(true).size(), 2u);
    // An inactive node still answers for itself when inactive ones are asked for.
    EXPECT_EQ(hidden->GetComponentInChildren<Image>(), nullptr);
    EXPECT_EQ(hidden->GetComponentInChildren<Image>(true), &hiddenImage);
}

// Exact types are found by a tag compare, bases and interfaces by a cast: the answers must be the same
// either way, on the original and on a copy.
TEST(Hierarchy, LookupsByExactTypeBaseAndInterfaceAgreeOnCopies) {
    World world;
    Node* original = world.CreateNode("original");
    Sealed& sealed = original->AddComponent<Sealed>();
    ClickableImage& clickable = original->AddComponent<ClickableImage>();
    Node* copy = Prefabs::Instantiate(*original);
    ASSERT_NE(copy, nullptr);
    for (Node* n : {original, copy}) {
        SCOPED_TRACE(n->name());
        ASSERT_NE(n->GetComponent<Sealed>(), nullptr);
        EXPECT_EQ(n->GetComponent<Image>(), n->GetComponent<ClickableImage>());
        // The interface part sits at another address than the component part, so the expected
        // pointer needs the cast to be adjusted.
        EXPECT_EQ(n->GetComponent<Clickable>(), static_cast<Clickable*>(n->GetComponent<ClickableImage>()));
        // FancyImage and ClickableImage share the base Image but are not related to each other, so
        // the cast must fail.
        EXPECT_EQ(n->GetComponent<FancyImage>(), nullptr);
        EXPECT_EQ(n->GetComponents<Image>().size(), 1u);
        // The tag is the address of a per-type variable. A copy without the right one would be
        // missed by lookups that compare tags.
        EXPECT_EQ(n->GetComponent<Sealed>()->exactType(), &kComponentTypeTag<Sealed>);
    }
    EXPECT_EQ(original->GetComponent<Sealed>(), &sealed);
    EXPECT_EQ(original->GetComponent<Clickable>(), &clickable);
    EXPECT_NE(copy->GetComponent<Sealed>(), &sealed);
}

TEST(Hierarchy, PersistentRootsAndRenaming) {
    World world;
    Node* keep = world.CreateNode("[AudioManager]");
    Node* child = keep->AddChild("inner");
    world.DontDestroyOnLoad(child); // takes the whole root
    EXPECT_TRUE(world.IsPersistent(keep));
    EXPECT_TRUE(world.IsPersistent(child));
    // A root is in one list at a time: becoming persistent takes it out of the scene's roots.
    EXPECT_TRUE(world.SceneRoots().empty());
    EXPECT_EQ(world.PersistentRoots().front(), keep);
    keep->SetName("[Renamed]");
    EXPECT_EQ(world.FindNode("[Renamed]"), keep);
    // Taken out to the top, a persistent node's child stays persistent; a persistent root moved under a
    // scene node belongs to the scene.
    child->SetParent(nullptr);
    EXPECT_TRUE(world.IsPersistent(child));
    EXPECT_EQ(world.PersistentRoots().back(), child);
    Node* sceneNode = world.CreateNode("scene");
    // Persistence follows the root a node hangs from, so under a scene node the child loses it.
    child->SetParent(sceneNode);
    EXPECT_FALSE(world.IsPersistent(child));
    // Sibling operations work on persistent roots as well.
    Node* second = world.CreateNode("second");
    world.DontDestroyOnLoad(second);
    second->SetAsFirstSibling();
    // Until now keep was at the front; the move reorders the persistent list that second has
    // joined.
    EXPECT_EQ(world.PersistentRoots().front(), second);
}
