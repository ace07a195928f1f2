/*
 * Checks the components that show one entry of a list or switch a row of children by index.
 * UISwitchChild is tested by setting up children in the opposite state, calling SetIndex and
 * reading the row back as a string of ones and zeros, for its modes and actions. The frame,
 * colour, sprite and texture switchers are tested on their own nodes, with attention to clamping
 * and to empty entries, which they do not treat alike. Components added outside a build scope are
 * created at once, while those added inside one wait until the scope ends, and some tests depend
 * on that difference.
 */
#include "ComponentsTestWorld.h"
#include "components/BhvSpriteIndex.h"
#include "components/BhvTextureIndex.h"
#include "components/RendererMaterial.h"
#include "components/UIColorIndex.h"
#include "components/UIFrameIndex.h"
#include "components/UISwitchChild.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Prefabs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

#include <string>

using comptest::ComponentsTest;
using engine::Color;
using engine::Node;
using engine::Sprite;
using engine::TextureId;
using engine::Vec2;
using engine::Vec3;
using MODE = UISwitchChild::MODE;
using ACTION = UISwitchChild::ACTION;

namespace {

// The size matters as well as the texture number, because UIFrameIndex resizes its rectangle to
// the sprite it shows.
Sprite MakeSprite(uint32_t texture, int w, int h) {
    return Sprite::Whole(TextureId{texture, 1}, {w, h});
}

const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};
const Color kGreen{0, 1, 0, 1};

class SwitchTest : public ComponentsTest {
protected:
    // A node with `n` children, each with a frame and a colour switcher of two entries.
    Node* Row(int n) {
        Node* row = world->CreateNode("Row");
        for (int i = 0; i < n; ++i) {
            Node* c = engine::ui::CreateUiNode(*world, "c" + std::to_string(i), row);
            c->AddComponent<engine::ui::Image>();
            auto& f = c->AddComponent<UIFrameIndex>();
            // Two entries are enough for the row tests: index 0 stands for off and index 1 for on,
            // in both switchers.
            f.sprites = {MakeSprite(1, 10, 10), MakeSprite(2, 20, 20)};
            auto& col = c->AddComponent<UIColorIndex>();
            col.colors = {kRed, kGreen};
        }
        return row;
    }
    // Without a scope held by the caller, the switch is created before these fields are set.
    // Nothing is switched until the test calls SetIndex.
    UISwitchChild& Switch(Node* on, MODE mode, ACTION action, bool reverse = false) {
        auto& s = on->AddComponent<UISwitchChild>();
        s.mode = mode;
        s.action = action;
        s.isReverse = reverse;
        return s;
    }
    static std::string Inverted(std::string p) {
        for (char& ch : p)
            ch = ch == '1' ? '0' : '1';
        return p;
    }
    // Writes the wanted state of each child by hand, without going through UISwitchChild. The
    // pattern needs at least as many characters as the row has children.
    static void Put(Node* row, ACTION action, const std::string& pattern) {
        for (int i = 0; i < row->childCount(); ++i) {
            Node* c = row->child(i);
            const bool on = pattern[i] == '1';
            // Children start out active, and the active flag is lowered last and for OBJECT_ACTIVE
            // alone. With FRAME_INDEX and "10", the first child gets frame 1 and the second frame
            // 0, while both stay active at full scale.
            c->SetActive(true);
            c->GetComponent<UIFrameIndex>()->SetIndex(on && action == ACTION::FRAME_INDEX ? 1 : 0);
            c->GetComponent<UIColorIndex>()->SetIndex(on && action == ACTION::COLOR_INDEX ? 1 : 0);
            c->SetLocalScale(on || action != ACTION::SCALE_ZERO ? Vec3::One() : Vec3{});
            if (action == ACTION::OBJECT_ACTIVE)
                c->SetActive(on);
        }
    }
    // "1" for every child that is on, in child order.
    static std::string Pattern(Node* row, ACTION action) {
        std::string out;
        for (int i = 0; i < row->childCount(); ++i) {
            Node* c = row->child(i);
            // Off unless the property belonging to the action says otherwise. Reading that one
            // property keeps the result independent of how the others stand.
            bool on = false;
            switch (action) {
            case ACTION::OBJECT_ACTIVE:
                on = c->activeSelf();
                break;
            case ACTION::FRAME_INDEX:
                on = c->GetComponent<UIFrameIndex>()->index() == 1;
                break;
            case ACTION::COLOR_INDEX:
                on = c->GetComponent<UIColorIndex>()->index() == 1;
                break;
            case ACTION::SCALE_ZERO:
                on = c->localScale() == Vec3::One();
                break;
            }
            out += on ? '1' : '0';
        }
        return out;
    }
};

// set is the index passed in, stored the one expected back after clamping, and pattern the
// children expected to be on. The name ends up in the test name, so it must stay unique and free
// of spaces.
struct SwitchCase {
    const char* name;
    MODE mode;
    bool reverse;
    int children;
    int set;
    int stored;
    const char* pattern;
};

// SELECT_ONE clamps to the last child, so 7 of 4 is stored as 3, while the counting modes clamp to
// the number of children, so 7 is stored as 4. Reverse changes which children are hit but not the
// stored index: select 0 of 4 keeps 0 and turns on the last child. Negative values become 0.
const SwitchCase kSwitchCases[] = {
    {"select_clamped_to_last", MODE::SELECT_ONE, false, 4, 7, 3, "0001"},
    {"display_clamped_to_count", MODE::DISPLAY_COUNT, false, 4, 7, 4, "1111"},
    {"display_two", MODE::DISPLAY_COUNT, false, 5, 2, 2, "11000"},
    {"display_reverse_counts_from_last", MODE::DISPLAY_COUNT, true, 5, 2, 2, "00011"},
    {"hide_one", MODE::HIDE_COUNT, false, 4, 1, 1, "0111"},
    {"hide_reverse", MODE::HIDE_COUNT, true, 4, 1, 1, "1110"},
    {"hide_all", MODE::HIDE_COUNT, false, 3, 9, 3, "000"},
    {"select_reverse", MODE::SELECT_ONE, true, 4, 0, 0, "0001"},
    {"select_negative", MODE::SELECT_ONE, false, 3, -3, 0, "100"},
    {"display_negative", MODE::DISPLAY_COUNT, false, 3, -1, 0, "000"},
    {"hide_negative", MODE::HIDE_COUNT, false, 3, -5, 0, "111"},
    {"select_without_children", MODE::SELECT_ONE, false, 0, 2, 0, ""},
};

class SwitchCaseTest : public SwitchTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchCaseTest, ClampsAndSwitchesEveryAction) {
    const SwitchCase& c = GetParam();
    // A new row per action keeps the state left by one action out of the next.
    for (ACTION action :
         {ACTION::OBJECT_ACTIVE, ACTION::FRAME_INDEX, ACTION::COLOR_INDEX, ACTION::SCALE_ZERO}) {
        Node* row = Row(c.children);
        UISwitchChild& s = Switch(row, c.mode, action, c.reverse);
        Put(row, action, Inverted(c.pattern)); // so that every child has to be switched
        s.SetIndex(c.set);
        EXPECT_EQ(s.index(), c.stored) << "action " << static_cast<int>(action);
        EXPECT_EQ(Pattern(row, action), c.pattern) << "action " << static_cast<int>(action);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SwitchCaseTest, ::testing::ValuesIn(kSwitchCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SwitchTest, SwitchesTheChildrenOfAnotherParentButLooksUpItsOwn) {
    // The holder's children are plain nodes without frame or colour switchers, which is enough
    // because the action here is OBJECT_ACTIVE.
    Node* holder = world->CreateNode("Holder");
    for (const char* name : {"own0", "own1", "own2"})
        world->CreateNode(name, holder);
    Node* row = Row(3);
    // The scope lasts to the end of the test, so parent is set before creation, when an unset one
    // would be filled with the switch's own node.
    engine::World::BuildScope scope(*world);
    UISwitchChild& s = Switch(holder, MODE::SELECT_ONE, ACTION::OBJECT_ACTIVE);
    s.parent = row->id();
    s.SetIndex(2);
    EXPECT_EQ(Pattern(row, ACTION::OBJECT_ACTIVE), "001");
    EXPECT_EQ(Pattern(holder, ACTION::OBJECT_ACTIVE), "111") << "its own children are not switched";
    EXPECT_EQ(s.GetMaxIndex(), 3);
    // Current and active child are read from the switch's own children (not the parent's).
    ASSERT_NE(s.GetCurrentChild(), nullptr);
    EXPECT_EQ(s.GetCurrentChild()->name(), "own2");
    // The holder's children were not switched and are still active, so the first active one is
    // own0 and not the selected entry.
    EXPECT_EQ(s.GetActiveChild()->name(), "own0");
}

TEST_F(SwitchTest, UnsetParentIsTheOwnNode) {
    Node* row = Row(3);
    UISwitchChild& s = Switch(row, MODE::SELECT_ONE, ACTION::OBJECT_ACTIVE);
    // The switch was created without a scope, so the default parent is already filled in when it
    // is read here.
    EXPECT_EQ(s.parent, row->id());
    EXPECT_EQ(s.ParentNode(), row);
}

TEST_F(SwitchTest, CurrentChildFollowsTheMode) {
    struct Case {
        MODE mode;
        int index;
        const char* expected; // null: none
    };
    // In a row of three, SELECT_ONE gives the selected child, DISPLAY_COUNT the last one shown (2
    // shown, so c1) and HIDE_COUNT the first one not hidden (1 hidden, so c1). With none shown or
    // all three hidden there is no current child.
    for (Case c : {Case{MODE::SELECT_ONE, 2, "c2"}, Case{MODE::HIDE_COUNT, 1, "c1"},
                   Case{MODE::DISPLAY_COUNT, 2, "c1"}, Case{MODE::DISPLAY_COUNT, 0, nullptr},
                   Case{MODE::HIDE_COUNT, 3, nullptr}}) {
        Node* row = Row(3);
        UISwitchChild& s = Switch(row, c.mode, ACTION::SCALE_ZERO);
        s.SetIndex(c.index);
        Node* current = s.GetCurrentChild();
        if (c.expected) {
            ASSERT_NE(current, nullptr) << static_cast<int>(c.mode) << " " << c.index;
            EXPECT_EQ(current->name(), c.expected);
        } else {
            EXPECT_EQ(current, nullptr) << static_cast<int>(c.mode) << " " << c.index;
        }
    }
}

TEST_F(SwitchTest, ActiveChildIsTheFirstActiveOne) {
    Node* row = Row(3);
    UISwitchChild& s = Switch(row, MODE::SELECT_ONE, ACTION::OBJECT_ACTIVE);
    s.SetIndex(1);
    EXPECT_EQ(s.GetActiveChild(), row->child(1));
    // Turned off behind the switch's back. The stored index is still 1, but the lookup goes by the
    // active flags and finds none.
    row->child(1)->SetActive(false);
    EXPECT_EQ(s.GetActiveChild(), nullptr);
}

TEST_F(SwitchTest, ChildPositionClampsAndCountsFromTheEndWhenReversed) {
    Node* row = Row(3);
    for (int i = 0; i < 3; ++i)
        row->child(i)->SetPosition({10.0f * i, 5, 0});
    UISwitchChild& s = Switch(row, MODE::DISPLAY_COUNT, ACTION::OBJECT_ACTIVE);
    EXPECT_EQ(s.GetChildPosition(1), (Vec3{10, 5, 0}));
    // Clamped to the last child even in DISPLAY_COUNT mode, where an index of 3 would be a valid
    // count. When reversed, 0 counts from the end and gives the third child.
    EXPECT_EQ(s.GetChildPosition(9), (Vec3{20, 5, 0}));
    EXPECT_EQ(s.GetChildPosition(-2), (Vec3{0, 5, 0}));
    s.isReverse = true;
    EXPECT_EQ(s.GetChildPosition(0), (Vec3{20, 5, 0}));
    // A node without children has no position to give, so the result is the zero vector.
    UISwitchChild& empty = Switch(world->CreateNode("Empty"), MODE::SELECT_ONE, ACTION::OBJECT_ACTIVE);
    EXPECT_EQ(empty.GetChildPosition(0), Vec3{});
    EXPECT_EQ(empty.GetMaxIndex(), 0);
}

TEST_F(SwitchTest, CopiedSwitchSwitchesItsOwnCopiedChildren) {
    Node* row = Row(2);
    Switch(row, MODE::SELECT_ONE, ACTION::OBJECT_ACTIVE).SetIndex(0);
    Node* copy = engine::Prefabs::Instantiate(*row);
    ASSERT_NE(copy, nullptr);
    auto* s = copy->GetComponent<UISwitchChild>();
    ASSERT_NE(s, nullptr);
    // The parent reference has to point at the copied row. If it still named the original, this
    // call would change the first row and leave the copy as it was.
    s->SetIndex(1);
    EXPECT_EQ(Pattern(copy, ACTION::OBJECT_ACTIVE), "01");
    EXPECT_EQ(Pattern(row, ACTION::OBJECT_ACTIVE), "10");
}

// ---- UIFrameIndex ----

class FrameIndexTest : public SwitchTest {
protected:
    // The sprites differ in texture and in size, so picture and rectangle can be checked
    // separately. The middle entry is empty on purpose.
    void SetUp() override {
        SwitchTest::SetUp();
        n = engine::ui::CreateUiNode(*world, "Icon", nullptr);
        image = &n->AddComponent<engine::ui::Image>();
        frame = &n->AddComponent<UIFrameIndex>();
        frame->sprites = {MakeSprite(1, 40, 30), Sprite{}, MakeSprite(3, 64, 64)};
    }
    Vec2 Size() const { return n->GetComponent<engine::ui::RectTransform>()->size(); }

    Node* n = nullptr;
    engine::ui::Image* image = nullptr;
    UIFrameIndex* frame = nullptr;
};

TEST_F(FrameIndexTest, ShowsTheSpriteAtItsOwnSize) {
    frame->SetIndex(2);
    EXPECT_EQ(image->sprite.texture, (TextureId{3, 1}));
    EXPECT_EQ(Size(), (Vec2{64, 64}));
    frame->SetIndex(0);
    EXPECT_EQ(image->sprite.texture, (TextureId{1, 1}));
    EXPECT_EQ(Size(), (Vec2{40, 30}));
}

TEST_F(FrameIndexTest, LockedSizeKeepsTheRectangle) {
    // No sprite in the list is 100 by 100, so a rectangle that followed the sprite would be
    // noticed.
    n->GetComponent<engine::ui::RectTransform>()->SetSizeDelta({100, 100});
    frame->lockedSize = true;
    frame->SetIndex(2);
    EXPECT_EQ(image->sprite.texture, (TextureId{3, 1}));
    EXPECT_EQ(Size(), (Vec2{100, 100}));
}

TEST_F(FrameIndexTest, EmptySlotKeepsThePreviousPicture) {
    frame->SetIndex(0);
    frame->SetIndex(1);
    // The index moves on to the empty entry although picture and size stay, so the index alone
    // does not tell which sprite is visible.
    EXPECT_EQ(frame->index(), 1);
    EXPECT_EQ(image->sprite.texture, (TextureId{1, 1}));
    EXPECT_EQ(Size(), (Vec2{40, 30}));
}

TEST_F(FrameIndexTest, IndexIsClampedIntoTheList) {
    frame->SetIndex(12);
    EXPECT_EQ(frame->index(), 2);
    frame->SetIndex(-4);
    EXPECT_EQ(frame->index(), 0);
    // With an empty list the index falls back to 0 and the image keeps the last sprite it was
    // given.
    frame->sprites.clear();
    frame->SetIndex(3);
    EXPECT_EQ(frame->index(), 0);
    EXPECT_EQ(image->sprite.texture, (TextureId{1, 1}));
}

TEST_F(FrameIndexTest, TargetImageOnAnotherNode) {
    Node* other = engine::ui::CreateUiNode(*world, "Other", nullptr);
    auto& otherImage = other->AddComponent<engine::ui::Image>();
    // The target is held by id, not by pointer, so the component can find out later that the node
    // has gone.
    frame->targetImage = other->id();
    frame->SetIndex(2);
    EXPECT_EQ(otherImage.sprite.texture, (TextureId{3, 1}));
    // Naming a target replaces the component's own image as the place to draw; it does not add to
    // it.
    EXPECT_FALSE(image->sprite.valid());
    engine::Destroy(other);
    world->Step(comptest::kFrame);
    frame->SetIndex(0); // the target is gone: nothing happens
    EXPECT_FALSE(image->sprite.valid());
}

// ---- UIColorIndex ----

TEST_F(SwitchTest, ColorIndexPaintsTheOwnGraphicOrEveryGraphicBelow) {
    Node* root = engine::ui::CreateUiNode(*world, "Panel", nullptr);
    auto& own = root->AddComponent<engine::ui::Image>();
    Node* label = engine::ui::CreateUiNode(*world, "Label", root);
    auto& text = label->AddComponent<engine::ui::Text>();
    label->SetActive(false); // hidden ones are painted too
    auto& colors = root->AddComponent<UIColorIndex>();
    colors.colors = {kRed, kBlue};
    colors.SetIndex(1);
    EXPECT_EQ(own.color, kBlue);
    // Without forEachChild only the graphic on the same node is painted, so the label keeps its
    // white.
    EXPECT_EQ(text.color, Color::White());
    colors.forEachChild = true;
    // 5 is clamped to 1, which is already the current index. The label still turns blue, so
    // SetIndex has to paint even when the index does not change.
    colors.SetIndex(5);
    EXPECT_EQ(colors.index(), 1);
    EXPECT_EQ(text.color, kBlue);
    colors.SetIndex(-1);
    EXPECT_EQ(own.color, kRed);
    EXPECT_EQ(text.color, kRed);
}

TEST_F(SwitchTest, ColorIndexShadowsAndEvents) {
    Node* root = engine::ui::CreateUiNode(*world, "Title", nullptr);
    root->AddComponent<engine::ui::Text>();
    auto& outline = root->AddComponent<engine::ui::Outline>();
    auto& colors = root->AddComponent<UIColorIndex>();
    colors.colors = {kRed, kGreen, kBlue};
    // The Shadow kind also reaches an Outline. The text on the same node must keep its colour.
    colors.type = UIColorIndex::TYPE::Shadow;
    colors.SetIndex(2);
    EXPECT_EQ(outline.effectColor, kBlue);
    EXPECT_EQ(root->GetComponent<engine::ui::Text>()->color, Color::White());

    std::vector<Color> sent;
    colors.type = UIColorIndex::TYPE::Event;
    colors.colorEvent = [&](Color c) { sent.push_back(c); };
    // The switch in Shadow mode above left curColor alone. It changes below, once the Event kind
    // hands the colour to the callback.
    EXPECT_EQ(colors.curColor, Color::White());
    colors.SetIndex(1);
    EXPECT_EQ(sent, std::vector<Color>{kGreen});
    EXPECT_EQ(colors.curColor, kGreen);
    EXPECT_EQ(colors.GetColor(99), kBlue);
    EXPECT_EQ(colors.GetColor(-1), kRed);
}

TEST_F(SwitchTest, ColorIndexWithoutColoursPaintsNothing) {
    Node* root = engine::ui::CreateUiNode(*world, "Plain", nullptr);
    auto& img = root->AddComponent<engine::ui::Image>();
    // A colour other than white, because white is what GetColor returns for an empty list.
    // Painting that fallback onto the image would show.
    img.color = kGreen;
    auto& colors = root->AddComponent<UIColorIndex>();
    colors.SetIndex(2);
    EXPECT_EQ(colors.index(), 0);
    EXPECT_EQ(img.color, kGreen);
    EXPECT_EQ(colors.GetColor(0), Color::White());
}

// ---- BhvSpriteIndex ----

TEST_F(SwitchTest, SpriteIndexClearsBeforeCreationAndOnEmptySlots) {
    Node* ball = world->CreateNode("Ball");
    auto& renderer = ball->AddComponent<engine::SpriteRenderer>();
    // The renderer starts with a valid sprite, so the clearing below is a visible change.
    renderer.sprite = MakeSprite(9, 8, 8);
    BhvSpriteIndex* bhv = nullptr;
    {
        // Creation waits until this block closes, which gives the test a moment where the
        // component exists but is not initialised. SetIndex then clears the renderer instead of
        // showing entry 0.
        engine::World::BuildScope scope(*world);
        bhv = &ball->AddComponent<BhvSpriteIndex>();
        bhv->sprites = {MakeSprite(1, 8, 8), Sprite{}, MakeSprite(3, 8, 8)};
        bhv->SetIndex(0); // not created yet
        EXPECT_FALSE(bhv->initialised());
        EXPECT_FALSE(renderer.sprite.valid());
    }
    EXPECT_TRUE(bhv->initialised());
    bhv->SetIndex(7);
    EXPECT_EQ(bhv->index(), 2);
    EXPECT_EQ(renderer.sprite.texture, (TextureId{3, 1}));
    bhv->SetIndex(1);
    // An empty entry clears the renderer here, unlike UIFrameIndex, which keeps the previous
    // picture.
    EXPECT_FALSE(renderer.sprite.valid());
    bhv->SetIndex(-1);
    EXPECT_EQ(renderer.sprite.texture, (TextureId{1, 1}));
}

TEST_F(SwitchTest, SpriteIndexCopyStartsUncreated) {
    Node* ball = world->CreateNode("Ball");
    ball->AddComponent<engine::SpriteRenderer>();
    auto& bhv = ball->AddComponent<BhvSpriteIndex>();
    bhv.sprites = {MakeSprite(1, 8, 8)};
    // The clone is not attached to a node, so nothing creates it. The sprite list is copied while
    // the initialised flag starts over.
    auto clone = bhv.Clone();
    auto* copy = dynamic_cast<BhvSpriteIndex*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->initialised());
    EXPECT_EQ(copy->sprites.size(), 1u);
}

// ---- BhvTextureIndex ----

TEST_F(SwitchTest, TextureIndexChangesTheSharedMaterialOfEveryone) {
    // Both renderers hold this one material, so a texture set through the first is seen through
    // the second, and the test can read it directly.
    auto material = std::make_shared<Material>();
    Node* a = world->CreateNode("A");
    a->AddComponent<RendererMaterial>().sharedMaterial = material;
    Node* b = world->CreateNode("B");
    b->AddComponent<RendererMaterial>().sharedMaterial = material;
    auto& tex = a->AddComponent<BhvTextureIndex>();
    tex.textures = {TextureId{4, 1}, TextureId{}, TextureId{6, 2}};
    // Clamped to the last entry, 2. The next call moves to the empty entry, which leaves the
    // shared texture as it was.
    tex.SetIndex(9);
    EXPECT_EQ(tex.index(), 2);
    EXPECT_EQ(b->GetComponent<RendererMaterial>()->sharedMaterial->mainTexture, (TextureId{6, 2}));
    tex.SetIndex(1); // empty slot: unchanged
    EXPECT_EQ(material->mainTexture, (TextureId{6, 2}));
    tex.SetIndex(0);
    EXPECT_EQ(material->mainTexture, (TextureId{4, 1}));

    // This node has no RendererMaterial. The index must still be stored, with no material to write
    // to.
    auto& bare = world->CreateNode("NoRenderer")->AddComponent<BhvTextureIndex>();
    bare.textures = {TextureId{4, 1}};
    bare.SetIndex(0); // nothing to change, no failure
    EXPECT_EQ(bare.index(), 0);
}

} // namespace
