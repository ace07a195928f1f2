// The editor's screens in a headless world, used through the pointer and the keys: painting by drags,
// brush keys, copy to the clipboard, paste back, clear, and the messages for text that is no map or
// does not fit.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/ProcessState.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Device.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScene.h"
#include "game/App.h"
#include "game/ScreenFlags.h"
#include "support/Frame.h"
#include "ui/BackKeyButton.h"
#include "ui/UIManager.h"
#include "ui/editor/EditorBoard.h"
#include "ui/editor/EditorChess.h"
#include "ui/editor/EditorScene.h"
#include "ui/editor/UIEditMain.h"
#include "ui/editor/UIlevel.h"

namespace editor_screen_test {

using engine::Input;
using engine::Key;
using engine::Node;
using engine::Vec2;

// Operates the editor's two panels in a headless world by scripted pointer and key input. The
// helpers look up a shown node by name, turn it into a screen point, queue the input and step
// enough frames for it to be handled. A test starts on the entry panel, and OpenEditor moves on to
// the grid. Maps travel through the clipboard and through the app's screen flags, and the outcome
// is read from the panel's map text, its message and single cells.
class EditorScreen : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes before the screen size and the new world, so neither is set up on top of
        // what an earlier test left behind.
        engine::ProcessState::ResetAll();
        engine::Screen::SetSize(540, 960);
        world = std::make_unique<engine::World>();
        engine::InstallTweens(*world);
        ui::editor::RegisterEditorScene(*world, {});
        // A one-node scene takes the place of the game, so a test play can switch scenes without
        // loading it.
        world->scenes().Register("Game", [](engine::World& w) { w.CreateNode("GameStandIn"); });
        ASSERT_TRUE(world->scenes().LoadNow(ui::editor::kEditorScene));
        Step(2);
    }
    void TearDown() override {
        // The world goes first, so its nodes are torn down while the process state they may use is
        // still there.
        world.reset();
        engine::ProcessState::ResetAll();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world->Step(testsupport::kFrame);
    }
    Node* Shown(std::string_view name) {
        // The layout is brought up to date before the search, because Centre reads the rectangle
        // of the node found here.
        engine::ui::LayoutUi(*world);
        for (Node* r : world->Roots()) {
            if (Node* n = ShownBelow(*r, name))
                return n;
        }
        return nullptr;
    }
    static Node* ShownBelow(Node& n, std::string_view name) {
        // An inactive node ends the search for its whole subtree. Both panels have buttons named
        // pasteBtn and cleanBtn, and this keeps a tap from finding one on a hidden panel.
        if (!n.activeInHierarchy())
            return nullptr;
        if (n.name() == name)
            return &n;
        for (int i = 0; i < n.childCount(); ++i) {
            if (Node* hit = ShownBelow(*n.child(i), name))
                return hit;
        }
        return nullptr;
    }
    Vec2 Centre(std::string_view name) {
        Node* n = Shown(name);
        // A name that is not shown gives a point just outside the screen. Tap tests for the node
        // beforehand; Drag does not, so there a wrong name shows up as cells left unpainted.
        return n ? n->GetComponent<engine::ui::RectTransform>()->WorldRect().Center() : Vec2{-1, -1};
    }
    bool Tap(std::string_view name) {
        if (!Shown(name))
            return false;
        Input::ScriptTap(Centre(name));
        Step(3);
        return true;
    }
    void PressKey(Key key) {
        Input::ScriptKeyPress(key);
        Step(3);
    }
    void Drag(std::string_view from, std::string_view to, int steps = 10) {
        Input::ScriptDrag(Centre(from), Centre(to), steps);
        // Runs three frames more than the drag has steps, so the release has been handled as well
        // when the helper returns.
        Step(steps + 3);
    }
    UIEditMain* Editor() {
        UIManager* m = UIManager::Instance();
        // Null tells a test that this panel is not the one open. The pointer is looked up anew on
        // each call, so it stays right after a panel or scene change.
        return m ? m->node()->GetComponentInChildren<UIEditMain>(false) : nullptr;
    }
    UIlevel* Entry() {
        UIManager* m = UIManager::Instance();
        return m ? m->node()->GetComponentInChildren<UIlevel>(false) : nullptr;
    }
    UIEditMain& OpenEditor() {
        // An ASSERT needs a function that returns void, so this one uses EXPECT.
        EXPECT_TRUE(Tap("editBtn"));
        UIEditMain* e = Editor();
        EXPECT_NE(e, nullptr);
        return *e;
    }
    static std::string Clipboard() { return engine::Device::Get().GetClipboardText(); }
    static void SetClipboard(const std::string& text) { engine::Device::Get().SetClipboardText(text); }

    std::unique_ptr<engine::World> world;
};

TEST_F(EditorScreen, DragsPaintWithTheBrushTheKeysChoose) {
    UIEditMain& e = OpenEditor();
    // 25 odd rows of 11 make 275 and 25 even rows of 10 make 250, together 525.
    EXPECT_EQ(e.chessDic.size(), 525u) << "50 rows of 11 and 10 cells";
    EXPECT_EQ(e.MapText(), "");

    PressKey(Key::D); // blue
    Drag("1_1", "1_4");
    PressKey(Key::A);
    PressKey(Key::A); // red under a cloud
    EXPECT_EQ(e.btnIndex, 4);
    Drag("2_2", "2_3");
    PressKey(Key::Q); // the cloud placeholder paints empty cells
    // Start and end are the same cell, so this paints 1_4 alone. It wipes the 'd' the first drag
    // left there, which is why the first line reads "ddd" and then zeros.
    Drag("1_4", "1_4", 2);
    EXPECT_EQ(e.MapText(), "ddd00000000"
                           "0AA");

    ASSERT_TRUE(Tap("brush_27")); // arrows have no key: their brush button chooses them
    Drag("3_11", "3_11", 2);
    EXPECT_EQ(e.Cell("3_11")->BallStr, "l");
    EXPECT_EQ(e.Cell("3_11")->brush(), 27);

    // A drag from the brush row into the grid paints; a press held outside keeps the brush keys quiet.
    Input::ScriptPointer(0, engine::PointerEvent::Down, Centre("brush_0"));
    // The first argument is the frame, counted from now. E goes down at frame 1 and up at frame 2,
    // both within the four steps during which the pointer is still held on the brush button.
    Input::ScriptKey(1, Key::E, true);
    Input::ScriptKey(2, Key::E, false);
    Step(4);
    EXPECT_EQ(e.btnIndex, 27) << "keys are not read while the pointer is held outside the grid";
    Input::ScriptPointer(0, engine::PointerEvent::Up, Centre("brush_0"));
    Step(2);
    EXPECT_EQ(e.btnIndex, 0) << "the press and release on the empty brush's button chose it";

    // A key let go while painting takes effect from the next cell on.
    PressKey(Key::X);
    Input::ScriptPointer(0, engine::PointerEvent::Down, Centre("5_1"));
    // F goes down together with the pointer and comes up one frame later, when 5_1 has its 'm'.
    // The move to 5_2 follows at frame 2, so only that cell gets the 'b'.
    Input::ScriptKey(0, Key::F, true);
    Input::ScriptKey(1, Key::F, false);
    Input::ScriptPointer(2, engine::PointerEvent::Move, Centre("5_2"));
    Input::ScriptPointer(3, engine::PointerEvent::Up, Centre("5_2"));
    Step(5);
    EXPECT_EQ(e.Cell("5_1")->BallStr, "m");
    EXPECT_EQ(e.Cell("5_2")->BallStr, "b");
}

// A mouse click or a touchpad tap can press and let go between two frames: it still paints its cell.
TEST_F(EditorScreen, AClickPressedAndReleasedWithinOneFramePaintsItsCell) {
    UIEditMain& e = OpenEditor();
    PressKey(Key::D);
    // Both events carry frame 0. Code that only asked whether the pointer is down at the end of a
    // frame would miss this click.
    Input::ScriptPointer(0, engine::PointerEvent::Down, Centre("1_3"));
    Input::ScriptPointer(0, engine::PointerEvent::Up, Centre("1_3"));
    Step(2);
    EXPECT_EQ(e.Cell("1_3")->BallStr, "d");
    EXPECT_EQ(e.MapText(), "00d");
}

// Fills row 2 to its end, so the copied text contains the extra '0' for that row's missing cell:
// 11 + 10 + 1 + 6 = 28 characters, the number the message must contain.
TEST_F(EditorScreen, CopyPutsThePaintedMapOnTheClipboardAndPasteBringsItBack) {
    UIEditMain& e = OpenEditor();
    PressKey(Key::C);
    Drag("1_1", "1_11");
    PressKey(Key::Z);
    Drag("2_1", "2_10");
    PressKey(Key::E);
    Drag("3_6", "3_6", 2);
    ASSERT_TRUE(Tap("copyBtn"));
    const std::string painted = "ccccccccccc"
                                "ffffffffff"
                                "0"
                                "00000e";
    EXPECT_EQ(Clipboard(), painted);
    EXPECT_NE(e.message().find(std::to_string(painted.size())), std::string::npos) << e.message();

    // Cleaning empties the grid but not the clipboard, which is why the paste can bring the map
    // back.
    ASSERT_TRUE(Tap("cleanBtn"));
    EXPECT_EQ(e.MapText(), "");
    ASSERT_TRUE(Tap("pasteBtn"));
    EXPECT_EQ(e.MapText(), painted);
    EXPECT_FALSE(e.messageIsWarning()) << e.message();

    // The keyboard's copy and paste do the same, and choose no brush.
    ASSERT_TRUE(Tap("cleanBtn"));
    Input::ScriptKey(0, Key::LeftControl, true);
    // V goes down while Control is held, so it has to count as paste. On its own it would choose a
    // brush, and btnIndex would no longer be 11.
    Input::ScriptKey(0, Key::V, true);
    Input::ScriptKey(1, Key::V, false);
    Input::ScriptKey(1, Key::LeftControl, false);
    Step(3);
    EXPECT_EQ(e.MapText(), painted);
    EXPECT_EQ(e.btnIndex, 11) << "still the yellow brush";
    // The clipboard is emptied first, so the text found afterwards can only come from the
    // keyboard's copy.
    SetClipboard("");
    Input::ScriptKey(0, Key::RightControl, true);
    Input::ScriptKey(1, Key::C, true);
    Input::ScriptKey(2, Key::C, false);
    Input::ScriptKey(3, Key::RightControl, false);
    Step(5);
    EXPECT_EQ(Clipboard(), painted);
    EXPECT_EQ(e.btnIndex, 11);

    // Text from the level table in lines pastes too.
    SetClipboard("0a/bb\n");
    ASSERT_TRUE(Tap("pasteBtn"));
    // The slash ends the first line, so "0a" is filled with nine zeros before "bb" starts row 2.
    EXPECT_EQ(e.MapText(), "0a000000000bb");
}

// The three painted characters act as a marker: a paste that cleared or partly filled the grid
// before it failed would change "0gg".
TEST_F(EditorScreen, TextThatIsNoMapKeepsTheGridAndSaysWhy) {
    UIEditMain& e = OpenEditor();
    PressKey(Key::S);
    Drag("1_2", "1_3");
    ASSERT_EQ(e.MapText(), "0gg");
    // Only the first bad character is named: 'X' at 2, counted from 0, although more follow. A tab
    // cannot be shown as itself, so the message gives its code.
    struct Case {
        const char* text;
        const char* says;
    } cases[] = {
        {"", "empty"},
        {"aaXq!", "'X' at position 2"},
        {"aa\tbb", "0x09"},
    };
    for (const Case& c : cases) {
        SetClipboard(c.text);
        ASSERT_TRUE(Tap("pasteBtn"));
        EXPECT_EQ(e.MapText(), "0gg") << c.text;
        EXPECT_TRUE(e.messageIsWarning()) << c.text;
        EXPECT_NE(e.message().find(c.says), std::string::npos) << c.text << ": " << e.message();
    }
    SetClipboard(std::string(81 * 11, 'a'));
    ASSERT_TRUE(Tap("pasteBtn"));
    EXPECT_EQ(e.MapText(), "0gg") << "longer than any board";
    EXPECT_NE(e.message().find("line 81"), std::string::npos) << e.message();
}

TEST_F(EditorScreen, AMapLongerThanTheGridWarnsHowManyLinesWereCut) {
    UIEditMain& e = OpenEditor();
    std::string map(63 * 11, '0');
    map[0] = 'a';
    map[62 * 11] = 'b';
    SetClipboard(map);
    ASSERT_TRUE(Tap("pasteBtn"));
    EXPECT_TRUE(e.messageIsWarning());
    EXPECT_NE(e.message().find("63 lines"), std::string::npos) << e.message();
    EXPECT_NE(e.message().find("13 lines were cut"), std::string::npos) << e.message();
    EXPECT_EQ(e.MapText(), "a") << "the first 50 lines are on the grid";
}

TEST_F(EditorScreen, TheGridScrollsToItsLastRowAndNoFurther) {
    UIEditMain& e = OpenEditor();
    const float top = e.scroll();
    ASSERT_TRUE(Tap("upBtn"));
    // Forty frames let the scrolling come to rest before its position is compared.
    Step(40);
    EXPECT_EQ(e.scroll(), top) << "the first row is already at the top";
    // Twelve presses are enough to reach the last row. Presses past the end must change nothing,
    // as the extra one further down confirms.
    for (int i = 0; i < 12; ++i) {
        ASSERT_TRUE(Tap("downBtn"));
        Step(40);
    }
    EXPECT_GT(e.scroll(), top);
    const float bottom = e.scroll();
    // Row 50 is now in the painting area and can be painted.
    PressKey(Key::V);
    Drag("50_5", "50_5", 2);
    EXPECT_EQ(e.Cell("50_5")->BallStr, "n");
    ASSERT_TRUE(Tap("downBtn"));
    Step(40);
    EXPECT_EQ(e.scroll(), bottom) << "never past the last row";

    // The wheel over the grid scrolls too, back up to the first row and no further.
    Input::OnPointer(engine::PointerEvent::Move, Centre("viewport"));
    Input::OnScroll({0, 3});
    Step(1);
    EXPECT_LT(e.scroll(), bottom);
    // More turns than needed, so the last check tests the stop at the top and not an exact
    // distance.
    for (int i = 0; i < 20; ++i) {
        Input::OnScroll({0, 3});
        Step(1);
    }
    EXPECT_EQ(e.scroll(), top);
}

// The entry panel keeps the pasted text as it was typed and reads it as a map only when the editor
// is opened. A text that fails there leaves the panel open with the reason.
TEST_F(EditorScreen, TheEntryPanelTakesAMapFromTheClipboardIntoTheEditor) {
    ASSERT_NE(Entry(), nullptr);
    SetClipboard("00e/ff");
    ASSERT_TRUE(Tap("pasteBtn"));
    EXPECT_EQ(Entry()->text(), "00e/ff");
    UIEditMain& e = OpenEditor();
    // "00e" is filled with eight zeros to 11 characters, then row 2 follows with "ff".
    EXPECT_EQ(e.MapText(), "00e00000000ff");
    ASSERT_TRUE(Tap("backBtn"));
    ASSERT_NE(Entry(), nullptr) << "back on the entry panel";
    EXPECT_EQ(Editor(), nullptr);
    ASSERT_TRUE(Tap("cleanBtn"));
    EXPECT_EQ(Entry()->text(), "");

    Entry()->SetText("a$");
    ASSERT_TRUE(Tap("editBtn"));
    EXPECT_NE(Entry(), nullptr) << "no map: the panel stays with the reason";
    EXPECT_NE(Entry()->message().find("'$'"), std::string::npos) << Entry()->message();
}

// Test play with an empty field stays on the panel and says why, instead of a button that seems dead.
TEST_F(EditorScreen, TestPlayWithoutAMapSaysSoAndStays) {
    ASSERT_NE(Entry(), nullptr);
    ASSERT_TRUE(Tap("cleanBtn"));
    ASSERT_TRUE(Tap("tryPlayBtn"));
    Step(2);
    ASSERT_NE(Entry(), nullptr) << "still on the entry panel";
    EXPECT_NE(engine::SceneManager::ActiveSceneName(), "Game");
    // A refused test play must leave the flag down, since the flag marks a test play as under way.
    EXPECT_FALSE(App::ScreenFlags().TryPlayFlag);
    EXPECT_EQ(Entry()->message(), "Paste a map first to test play it");
}

// The board outlives the scene change through the screen flags: LastEditBoard carries the text,
// and TryPlayFlag tells the editor scene to open the grid at once and is cleared by doing so.
TEST_F(EditorScreen, ATestPlayTakesTheBoardAndTheGameComesBackToIt) {
    UIEditMain& e = OpenEditor();
    ASSERT_TRUE(Tap("playBtn"));
    EXPECT_TRUE(e.messageIsWarning()) << "nothing to play on an empty grid";
    PressKey(Key::D);
    Drag("1_1", "1_3");
    ASSERT_TRUE(Tap("playBtn"));
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Game");
    EXPECT_TRUE(App::ScreenFlags().TryPlayFlag);
    EXPECT_EQ(App::ScreenFlags().LastEditBoard, "ddd");

    ui::editor::SwitchScene(ui::editor::kEditorScene); // the game's way back
    Step(3);
    // Looked up again, because `e` belongs to the scene that was left.
    ASSERT_NE(Editor(), nullptr) << "straight onto the editor panel";
    EXPECT_EQ(Editor()->MapText(), "ddd");
    EXPECT_EQ(Editor()->message(), "Back from the test play: the board is kept");
    EXPECT_FALSE(App::ScreenFlags().TryPlayFlag) << "the test play is over";
}

// The back key leads from the editor to the entry panel and stops there, still reported as
// handled. After that, each window template is built once to compare its named close button with
// the nodes it really has.
TEST_F(EditorScreen, EscGoesBackFromTheEditorAndEveryPanelNamesItsCloseButton) {
    OpenEditor();
    EXPECT_TRUE(ui::editor::OnEditorBackKey());
    Step(2);
    EXPECT_EQ(Editor(), nullptr);
    ASSERT_NE(Entry(), nullptr);
    EXPECT_TRUE(ui::editor::OnEditorBackKey()) << "the entry panel keeps the key";
    Step(2);
    EXPECT_NE(Entry(), nullptr);

    UIManager* m = UIManager::Instance();
    ASSERT_EQ(m->mTemplateList.size(), 2u);
    for (const WindowTemplate& t : m->mTemplateList) {
        SCOPED_TRACE(t.prefab);
        Node* made = nullptr;
        {
            engine::World::BuildScope scope(*world);
            made = world->prefabs().Instantiate(t.prefab, nullptr);
            ASSERT_NE(made, nullptr);
            // Switched off while still inside the build scope, so the spare copy does not show up
            // beside the real panels.
            made->SetActive(false);
        }
        const BackKeyButton* key = made->GetComponent<BackKeyButton>();
        ASSERT_NE(key, nullptr);
        // A template may leave the name empty. If it gives one, a node of that name with a Button
        // must exist below it.
        if (!key->button.empty()) {
            Node* b = made->FindRecursive(key->button);
            EXPECT_TRUE(b && b->GetComponent<engine::ui::Button>()) << key->button;
        }
        // The copy is removed before the next template is made, so copies do not pile up in the
        // world.
        engine::Destroy(made);
    }
}

} // namespace editor_screen_test
