// The home map in the "Game" scene: blocks built on demand from their templates, the level buttons'
// states and stars from the saved record, the scroll to the player's block, the play and level buttons,
// the badges, and the way from a won level back to the map. With BB_SCREENSHOT_DIR set the test leaves
// its frames there as PNG files.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingListView.h"
#include "game/ConfigManager.h"
#include "game/DataManager.h"
#include "game/GameData.h"
#include "game/GameEvents.h"
#include "game/GameManager.h"
#include "redpacket/OSGameManager.h"
#include "support/LogCapture.h"
#include "ui/GameSceneHarness.h"
#include "ui/RedPacketDialogs.h"
#include "ui/UIGameMain.h"
#include "ui/UIGameWin.h"
#include "ui/UILoader.h"
#include "ui/UIMain.h"
#include "ui/UIManager.h"
#include "ui/UIUserSetting.h"
#include "ui/UIGameTask.h"
#include "ui/UIGameSignIn.h"

using namespace uitest;
using engine::Node;

namespace {

using Stars = std::map<int, int>;

// The saved record of a returning player at `lv` with these best stars.
void SavePlayer(int lv, const Stars& stars) {
    // The two lists are built side by side in the map's key order, so the nth key belongs to the
    // nth value. {{1, 2}} gives "star_1" and 2; an empty map leaves both arrays empty. Levels here
    // are zero-based indices.
    std::string keys, values;
    for (const auto& [level, n] : stars) {
        keys += (keys.empty() ? "" : ",") + std::string("\"star_") + std::to_string(level) + "\"";
        values += (values.empty() ? "" : ",") + std::to_string(n);
    }
    // For lv 3 and {{1, 2}} the record reads
    // {"levelStarRecord":{"keys":["star_1"],"values":[2]},"lv":3,"isFirstGame":false}. It has to
    // be written before the scene loads, since the level and the stars come from it.
    engine::PlayerPrefs::SetString("GAMEDataSave",
                                   R"({"levelStarRecord":{"keys":[)" + keys + R"(],"values":[)" + values +
                                       "]},\"lv\":" + std::to_string(lv) + R"(,"isFirstGame":false})");
}

// Also false while there is no GameManager, so it can be handed to RunUntil as a condition at any
// moment.
bool PlayerCanShoot() {
    return GameManager::Instance() && GameManager::Instance()->CanOperate();
}

// Unlike a fixture that loads the scene in SetUp, this one leaves loading to the test, because the
// saved record differs from test to test and must be in place first.
class HomeMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.platform->ok());
        GameEvents::SetRaiseObserver(
            [this](std::string_view n, const std::string&) { events.emplace_back(n); });
    }
    // The observer holds `this` and appends to `events`, so it is taken off before the fixture's
    // members are destroyed.
    void TearDown() override { GameEvents::SetRaiseObserver(nullptr); }

    // Starts the scene for a saved player and leaves the level for the map, as the pause dialog does.
    void OpenMap(int lv, const Stars& stars = {}) {
        // The order matters: save, load (which starts the saved level), close the gift that may
        // cover it, then leave for the map by the event.
        SavePlayer(lv, stars);
        h.Load();
        h.RunSeconds(1.0f);
        DismissGift();
        GameEvents::Raise(QevEvents::GlobalEvents::Game_Map);
        h.RunSeconds(1.0f); // the scroll-in
        ASSERT_TRUE(UIManager::Instance()->IsWindowOpen<UIMain>());
        // Drops the Game_Start and Game_Map raised on the way here, so that a test counts only
        // what its own clicks cause.
        events.clear();
    }
    // Does nothing when no gift is up, so callers need not know whether this player gets one. The
    // wait is there because the close button shows only after 3 s.
    void DismissGift() {
        if (!UIManager::Instance()->IsWindowOpen<UINewHandGift>())
            return;
        h.RunSeconds(3.5f);
        ASSERT_TRUE(h.ClickButton("closeBtn"));
        h.RunSeconds(0.5f);
    }
    // Dereferences the window without a check, so call it only once the map has been opened;
    // List() depends on it too.
    UIMain& Home() { return *UIManager::Instance()->GetWindow<UIMain>(true); }
    engine::ui::RecyclingListView& List() { return *Home().list(); }
    // The button of a level index, its block scrolled into view first when it is not built.
    LvItem* Item(int level) {
        // Four buttons to a block: level 9 is block 9 / 4 = 2, child 9 % 4 = 1. The list counts
        // rows from the far end, hence RowOfBlock.
        const int block = level / 4;
        Node* pkg = List().ItemAt(Home().RowOfBlock(block));
        if (!pkg) {
            // This moves the map, so positions read before a call to Item() may no longer hold
            // after it. The lookup is repeated because the block is built only by the move.
            List().MoveToIndex(Home().RowOfBlock(block), 400);
            pkg = List().ItemAt(Home().RowOfBlock(block));
        }
        if (!pkg)
            return nullptr;
        Node* root = pkg->Find("LvRoot");
        return root ? root->child(level % 4)->GetComponent<LvItem>() : nullptr;
    }
    // Looks at the pin's own flag, not at whether its parents are active.
    bool PinShown(LvItem& item) { return h.world->Resolve(item.nowLevel)->activeSelf(); }
    int Count(std::string_view e) const {
        return static_cast<int>(std::count(events.begin(), events.end(), e));
    }
    // Tests the condition before each frame, so it takes no step when it already holds. At 60
    // frames a second the default of 10 s allows at most 600 steps; the last check gives the
    // result, so a timeout returns false.
    bool RunUntil(const std::function<bool()>& done, float seconds = 10) {
        for (int i = 0; i < seconds * 60 && !done(); ++i)
            h.Step();
        return done();
    }
    static engine::Rect RectOf(Node& n) { return n.GetComponent<engine::ui::RectTransform>()->WorldRect(); }

    GameSceneHarness h;
    std::vector<std::string> events;
};

// From block 1 on the number is block % 8 + 1: block 7 gives 8, block 8 gives 1, and 252 % 8 = 4
// gives package_5. Block 0 would give 1 by that rule but has a template of its own, package_0.
TEST(HomeMapBlocks, TheTemplatesRunTheStartThenACycleOfEight) {
    const std::pair<int, const char*> cases[] = {
        {0, "package_0"},  {1, "package_2"},  {2, "package_3"},  {3, "package_4"},   {4, "package_5"},
        {5, "package_6"},  {6, "package_7"},  {7, "package_8"},  {8, "package_1"},   {9, "package_2"},
        {10, "package_3"}, {17, "package_2"}, {18, "package_3"}, {252, "package_5"},
    };
    for (const auto& [block, name] : cases)
        EXPECT_EQ(UIMain::TemplateName(block), name) << block;
}

// The block shown is not always the one that holds the level. Saved level 6 lies in block 6 / 4 =
// 1, but n = 7 has ceil(7 / 4) = 2 and 7 % 4 = 3, so block 2 is shown; level 5 (n = 6) still shows
// block 1.
TEST(HomeMapBlocks, TheBlockShownFollowsTheSavedLevel) {
    // n = saved + 1: block 0 up to n = 4, then ceil(n / 4) when n mod 4 is 0 or 3, else one less.
    const std::pair<int, int> cases[] = {{0, 0}, {3, 0}, {4, 1},   {5, 1},     {6, 2},
                                         {7, 2}, {8, 2}, {40, 10}, {1008, 252}};
    for (const auto& [saved, block] : cases)
        EXPECT_EQ(UIMain::BlockToShow(saved), block) << saved;
}

TEST_F(HomeMapTest, BlocksAreMadeOnDemandFromTheirTemplatesAndReusedWhileScrolling) {
    OpenMap(0);
    engine::ui::RecyclingListView& list = List();
    // 252 blocks hold 1008 levels and the 1009th needs one more, so the last block has a single
    // real level.
    EXPECT_EQ(list.itemCount(), 253) << "1009 levels in blocks of four";
    const int made = list.createdCount();
    EXPECT_GT(made, 0);
    EXPECT_LE(made, 5) << "only the blocks in view";
    // Steps of seven rows from 0 to 252 make 37 stops, from the last block down to the first.
    // Building new blocks at each stop would go well past the limit checked below.
    for (int row = 0; row < list.itemCount(); row += 7) {
        list.MoveToIndex(row, 0);
        for (const auto& [r, item] : list.BuiltItems()) {
            // Rows and blocks run in opposite directions: with 253 items, row 0 is block 252 and
            // row 252 is block 0.
            const int block = list.itemCount() - 1 - r;
            EXPECT_EQ(item->name(), std::to_string(block));
            ASSERT_NE(item->GetComponent<Package>(), nullptr);
            // A reused block carried another index before, so both its name and this field must
            // have been rewritten when it was bound to the new row.
            EXPECT_EQ(item->GetComponent<Package>()->mPackageIndex, block);
        }
    }
    EXPECT_LE(list.createdCount(), 3 * made) << "blocks scrolled out of view are reused";
    h.Shot("map_scrolled");
}

// Scrolled far up the bay, the first blocks' pictures are let go after a while (the renderer keeps only
// what it draws); scrolled back, they are painted again and the map looks as it did.
TEST_F(HomeMapTest, BlocksScrolledFarAwayAndBackLookAsBefore) {
    h.keepPictures = true; // frames drawn, as in the window
    OpenMap(0);
    engine::IRenderBackend& renderer = h.platform->renderer();
    // The pixels are read between Draw and Present, so the image is the frame just drawn.
    const auto frame = [&] {
        renderer.Draw(h.drawList);
        engine::Image image = h.platform->ReadPixels();
        renderer.Present();
        return image;
    };
    const engine::Image before = frame();
    // Taken after the first frame is drawn, so the figure includes the textures of the blocks at
    // the start.
    const int64_t nearBytes = renderer.stats().textureBytes;
    // A start row of -1 means that block 0 was not built; the check below then stops the test, as
    // there would be nothing to scroll away from.
    const int startRow = List().ItemAt(Home().RowOfBlock(0)) ? Home().RowOfBlock(0) : -1;
    ASSERT_GE(startRow, 0);
    auto* content = List().content()->GetComponent<engine::ui::RectTransform>();
    // The exact position is kept because the pictures are compared pixel by pixel, and the map
    // must return to the very same offset.
    const engine::Vec2 startAt = content->anchoredPosition();
    List().MoveToIndex(Home().RowOfBlock(100), 0);
    // Letting go of unused pictures takes time, so the scene runs on for a while with the first
    // blocks out of view.
    h.RunSeconds(8.0f);
    EXPECT_EQ(List().ItemAt(startRow), nullptr) << "the first block is out of view";
    // The starting beach, the largest block, is gone, and only three blocks of the cycle came instead.
    EXPECT_LT(renderer.stats().textureBytes, nearBytes);
    content->SetAnchoredPosition(startAt);
    // Gives the list a chance to build the first blocks again at the restored position before the
    // second picture is taken.
    h.Step(2);
    const engine::Image after = frame();
    ASSERT_EQ(after.pixels().size(), before.pixels().size());
    // The same picture but for the bobbing pin over the current level.
    int differing = 0;
    // Pixels are four bytes wide; the first three are compared and the fourth is left out. A pixel
    // counts as different when its worst channel is off by more than 2, which lets rounding pass.
    for (std::size_t i = 0; i < after.pixels().size(); i += 4) {
        int d = 0;
        for (int c = 0; c < 3; ++c)
            d = std::max(d, std::abs(after.pixels()[i + c] - before.pixels()[i + c]));
        differing += d > 2;
    }
    // Less than one pixel in a hundred may differ, which leaves room for the pin but not for a
    // block that is missing or painted differently.
    EXPECT_LT(differing, after.width() * after.height() / 100);
    h.Shot("map_scrolled_back");
}

TEST_F(HomeMapTest, ButtonsShowPassedCurrentAndLockedLevelsWithTheirBestStars) {
    // Levels 0 to 8 have stars and 9 is the saved level, so the cases below take in both sides of
    // the border between passed, current and locked.
    OpenMap(9, {{0, 3}, {1, 1}, {2, 3}, {3, 2}, {4, 3}, {5, 2}, {6, 3}, {7, 1}, {8, 2}});
    h.Shot("map_level_10");
    struct Case {
        int level;
        LvItem::E_LvState state;
        int stars;
        bool pin;
    };
    for (Case c : {Case{0, LvItem::E_LvState::Over, 3, false}, Case{1, LvItem::E_LvState::Over, 1, false},
                   Case{3, LvItem::E_LvState::Over, 2, false}, Case{8, LvItem::E_LvState::Over, 2, false},
                   Case{9, LvItem::E_LvState::Ing, 0, true}, Case{10, LvItem::E_LvState::No, 0, false},
                   Case{40, LvItem::E_LvState::No, 0, false}}) {
        LvItem* item = Item(c.level);
        ASSERT_NE(item, nullptr) << c.level;
        EXPECT_EQ(item->mLv, c.level);
        // Node names count from one while mLv counts from zero: index 9 is "level_10". Clicks by
        // name elsewhere in these tests need the same shift.
        EXPECT_EQ(item->node()->name(), "level_" + std::to_string(c.level + 1));
        EXPECT_EQ(item->state(), c.state) << c.level;
        EXPECT_EQ(item->litStars(), c.stars) << c.level;
        EXPECT_EQ(PinShown(*item), c.pin) << c.level;
        // The current level shows its star row with no star lit, while a locked level hides the
        // row altogether.
        EXPECT_EQ(h.world->Resolve(item->starRoot)->activeSelf(), c.state != LvItem::E_LvState::No)
            << c.level;
    }
}

TEST_F(HomeMapTest, TheMapOpensWithThePlayersBlockAboveTheBottomButtons) {
    for (int saved : {0, 6, 40}) {
        SCOPED_TRACE(saved);
        // The three players share one harness, so the application state is reset before the next
        // record is saved and loaded.
        App::Reset();
        OpenMap(saved);
        LvItem* item = Item(saved);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->state(), LvItem::E_LvState::Ing);
        const engine::Rect view = RectOf(*h.world->Resolve(Home().mListView));
        const engine::Rect button = RectOf(*item->node());
        // With y running up, button.y is the lower edge, so this is the gap below the button; the
        // next check adds the height to measure from its upper edge.
        EXPECT_GT(button.y, view.y + 300) << "clear of the play button";
        EXPECT_LT(button.y + button.h, view.y + view.h - 200) << "below the top buttons";
        // Level 40 is the first button of block 40 / 4 = 10, and BlockToShow(40) is 10 too, so
        // here the player's own block is the one being placed.
        if (saved == 40) {
            // The block shown stands 800 units above the view's bottom, once the scroll-in is over.
            Node* block = List().ItemAt(Home().RowOfBlock(UIMain::BlockToShow(40)));
            ASSERT_NE(block, nullptr);
            EXPECT_NEAR(RectOf(*block).y - view.y, UIMain::kBlockOffset, 1.0f);
        }
    }
}

TEST_F(HomeMapTest, AFingerTakesOverFromTheScrollInAndDragsTheMapUpTheBay) {
    OpenMap(40);
    GameEvents::Raise(QevEvents::GlobalEvents::Game_Map); // again: the scroll-in starts over
    h.Step(2);
    Node* content = List().content();
    // Without a scroll-in under way the test would prove nothing, so that is made sure of before
    // the finger goes down.
    ASSERT_TRUE(engine::Tweens::IsTweening(content));
    const float before = List().scrollPosition();
    // Pulling the map down brings the later levels, higher up the bay, into view (screen y runs up).
    engine::Input::ScriptDrag({540, 1300}, {540, 700}, 12);
    h.Step(8);
    // The tween must be gone while the touch is being played; otherwise it and the finger would
    // both be moving the content.
    EXPECT_FALSE(engine::Tweens::IsTweening(content));
    h.Step(6);
    // Later blocks have lower rows, so moving up the bay lowers the scroll position. The finger
    // travels 600 units and more than 300 of them must arrive.
    EXPECT_LT(List().scrollPosition(), before - 300);
    // Time for a late click or scene change to show itself before the counts are checked.
    h.RunSeconds(2.0f);
    EXPECT_TRUE(UIManager::Instance()->IsWindowOpen<UIMain>()) << "a drag clicks no level";
    EXPECT_EQ(Count("Game_Start"), 0);
}

TEST_F(HomeMapTest, PlayStartsTheSavedLevelAndALevelButtonItsOwnLevel) {
    OpenMap(3, {{1, 2}});
    ASSERT_TRUE(h.ClickButton("gameBtn"));
    EXPECT_EQ(Count("Game_Start"), 1);
    EXPECT_FALSE(UIManager::Instance()->IsWindowOpen<UIMain>());
    EXPECT_EQ(App::GameData().lv(), 3);
    ASSERT_TRUE(RunUntil(PlayerCanShoot));
    EXPECT_TRUE(UIManager::Instance()->IsWindowOpen<UIGameMain>());

    GameEvents::Raise(QevEvents::GlobalEvents::Game_Map);
    h.RunSeconds(1.0f);
    // The first half raised a Game_Start of its own, so the count begins again for the level
    // button.
    events.clear();
    // "level_2" is index 1, below the saved level 3: the button starts its own level and not the
    // saved one.
    ASSERT_TRUE(h.ClickButton("level_2"));
    EXPECT_EQ(Count("Game_Start"), 1);
    EXPECT_EQ(App::GameData().lv(), 1) << "a passed level plays again";
}

TEST_F(HomeMapTest, ALockedLevelSaysSoAndStartsNothing) {
    OpenMap(3);
    // "level_6" is index 5, beyond the saved level 3. The click itself succeeds, as a locked
    // button can still be pressed; it is the start that must not follow.
    ASSERT_TRUE(h.ClickButton("level_6"));
    EXPECT_EQ(Count("Game_Start"), 0);
    EXPECT_TRUE(UIManager::Instance()->IsWindowOpen<UIMain>());
    EXPECT_EQ(App::DataManager().Lv(), 3);
}

TEST_F(HomeMapTest, AWinThenTheMapButtonShowsTheLevelPassedAndTheNextCurrent) {
    // OpenMap is not used here, as it would leave the level before it could be won.
    SavePlayer(0, {});
    h.Load();
    h.RunSeconds(1.0f);
    DismissGift();
    ASSERT_TRUE(RunUntil(PlayerCanShoot));
    // Full star progress is set before the win, since the three stars expected on the map come
    // from it.
    App::GameData().mStarProgress = 1.0f;
    GameManager::Instance()->SetGameStatus(GameState::win);
    h.RunSeconds(1.2f);
    // The offer shows only with cash rewards on, so the test takes both ways to the win dialog.
    // Its refusal button needs the wait before it can be clicked.
    if (UIManager::Instance()->IsWindowOpen<UIRepackgeNew>()) {
        h.RunSeconds(4.2f);
        ASSERT_TRUE(h.ClickButton("noBtn"));
    }
    ASSERT_TRUE(RunUntil([] { return UIManager::Instance()->IsWindowOpen<UIGameWin>(); }));
    h.RunSeconds(1.0f);
    events.clear();
    ASSERT_TRUE(h.ClickButton("mapBtn"));
    EXPECT_EQ(Count("Game_Map"), 1);
    h.RunSeconds(1.0f);
    ASSERT_TRUE(UIManager::Instance()->IsWindowOpen<UIMain>());
    EXPECT_EQ(Count("Game_Start"), 0);
    EXPECT_EQ(Count("Refresh_RBTopRoot"), 1) << "the cash bar takes its home layout";
    EXPECT_FALSE(GameManager::Instance()->InGameUI());
    h.Shot("map_after_win");
    LvItem* first = Item(0);
    LvItem* second = Item(1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->state(), LvItem::E_LvState::Over);
    EXPECT_EQ(first->litStars(), 3);
    EXPECT_EQ(second->state(), LvItem::E_LvState::Ing);
    EXPECT_TRUE(PinShown(*second));
    EXPECT_FALSE(PinShown(*first));
}

TEST_F(HomeMapTest, AfterTheLastLevelItStaysCurrentAndNoButtonPastItIsOpen) {
    // Passing level index 1008 stores 1009, "all passed".
    OpenMap(ConfigManager::LevelCount, {{1008, 2}});
    LvItem* last = Item(1008);
    ASSERT_NE(last, nullptr);
    // The saved 1009 is one past the last index, 1008, so no button matches it; the last real
    // level stands in as the current one and keeps its recorded stars.
    EXPECT_EQ(last->state(), LvItem::E_LvState::Ing);
    EXPECT_EQ(last->litStars(), 2);
    // Block 252 has four buttons, 1008 to 1011, but only the first has a level behind it.
    for (int past = 1009; past <= 1011; ++past) {
        LvItem* item = Item(past);
        ASSERT_NE(item, nullptr) << past;
        EXPECT_EQ(item->state(), LvItem::E_LvState::No) << past;
        EXPECT_FALSE(PinShown(*item)) << past;
    }
    Node* top = List().ItemAt(Home().RowOfBlock(252));
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->Find("Finish")->activeSelf()) << "the flag at the journey's end";
    Node* below = List().ItemAt(Home().RowOfBlock(251));
    ASSERT_NE(below, nullptr);
    EXPECT_FALSE(below->Find("Finish")->activeSelf());
    h.Shot("map_last_block");
    ASSERT_TRUE(h.ClickButton("level_1010"));
    EXPECT_EQ(Count("Game_Start"), 0) << "no level past the map";
    ASSERT_TRUE(h.ClickButton("level_1009"));
    EXPECT_EQ(Count("Game_Start"), 1);
    // The level that starts is index 1008, although the saved value is 1009.
    EXPECT_EQ(App::ConfigManager().GameData_lv(), 1008);
}

TEST_F(HomeMapTest, BadgesWobbleWhileSomethingWaitsAndARefreshRestartsTheirWobble) {
    OpenMap(0);
    UIMain& home = Home();
    Node* task = h.world->Resolve(home.taskTip);
    Node* sign = h.world->Resolve(home.signInTip);
    // Replacing the function changes nothing on screen by itself; the badges ask it when a refresh
    // event is raised.
    home.badgeWaiting = [](ui::HomeBadge) { return false; };
    GameEvents::Raise(QevEvents::GlobalEvents::Refresh_SignInTip);
    GameEvents::Raise(QevEvents::GlobalEvents::Refresh_TaskTip);
    EXPECT_FALSE(task->activeSelf()) << "nothing waits";
    EXPECT_FALSE(sign->activeSelf());

    bool taskWaiting = true;
    // taskWaiting is captured by reference, so setting it to false further down changes the answer
    // without a new function. The sign-in badge keeps waiting throughout.
    home.badgeWaiting = [&](ui::HomeBadge b) { return b == ui::HomeBadge::Task ? taskWaiting : true; };
    GameEvents::Raise(QevEvents::GlobalEvents::Refresh_SignInTip);
    GameEvents::Raise(QevEvents::GlobalEvents::Refresh_TaskTip);
    EXPECT_TRUE(task->activeSelf());
    EXPECT_TRUE(sign->activeSelf());
    // Half of the first swing, which takes 0.15 s to reach 20 degrees. An even swing would stand
    // at 10 here; asking for more than 5 leaves room for easing.
    h.RunSeconds(0.075f);
    EXPECT_GT(task->localEulerAngles().z, 5.0f) << "swinging towards +20";
    // A second refresh halfway through the first swing starts the wobble again from upright.
    GameEvents::Raise(QevEvents::GlobalEvents::Refresh_TaskTip);
    // The angle is back at zero at once, before another frame runs. Were the old wobble left
    // running beside the new one, the angle after the next 0.15 s would not be a clean 20.
    EXPECT_FLOAT_EQ(task->localEulerAngles().z, 0.0f);
    h.RunSeconds(0.15f);
    EXPECT_NEAR(task->localEulerAngles().z, 20.0f, 0.5f) << "one wobble, at the end of its first swing";
    h.Shot("map_badges");

    taskWaiting = false;
    GameEvents::Raise(QevEvents::GlobalEvents::Refresh_TaskTip);
    EXPECT_FALSE(task->activeSelf());
    // Hiding the badge must also end its tween, or it would go on turning a node that is not
    // shown.
    EXPECT_FALSE(engine::Tweens::IsTweening(task));
    // The sign-in badge is still wobbling at this point, so closing the window has to stop it and
    // set it upright for the next opening.
    home.Close();
    EXPECT_FALSE(engine::Tweens::IsTweening(sign));
    EXPECT_FLOAT_EQ(sign->localEulerAngles().z, 0.0f);
}

TEST_F(HomeMapTest, BackOnTheBareMapLeavesTheGame) {
    OpenMap(2);
    // In a level the same call returns true and opens or closes the settings; false means that the
    // key found nothing to do.
    EXPECT_FALSE(ui::OnGameBackKey()) << "nothing to close, no level to pause";
    EXPECT_TRUE(UIManager::Instance()->IsWindowOpen<UIMain>());
    EXPECT_EQ(Count("Game_Start"), 0);
}

TEST_F(HomeMapTest, TheDailyButtonsOpenTheirDialogsOverTheMap) {
    OpenMap(0);
    // IsWindowOpen takes a type, while the table below holds window names, so this turns one into
    // the other. A name that matches neither of the first two counts as the user settings.
    const auto open = [](std::string_view window) {
        UIManager* m = UIManager::Instance();
        return window == ui::kTaskWindow     ? m->IsWindowOpen<UIGameTask>()
               : window == ui::kSignInWindow ? m->IsWindowOpen<UIGameSignIn>()
                                             : m->IsWindowOpen<UIUserSetting>();
    };
    for (auto [button, window] :
         {std::pair{"taskBtn", ui::kTaskWindow}, std::pair{"signInBtn", ui::kSignInWindow},
          std::pair{"iconBtn", ui::kUserSettingWindow}}) {
        ASSERT_TRUE(h.ClickButton(button));
        h.RunSeconds(0.6f);
        EXPECT_TRUE(open(window)) << button;
        EXPECT_TRUE(UIManager::Instance()->IsWindowOpen<UIMain>()) << button;
        // The dialogs share this button name, so one is closed before the next is opened.
        ASSERT_TRUE(h.ClickButton("closeBtn")) << button;
        h.RunSeconds(0.6f);
        EXPECT_FALSE(open(window)) << button;
    }
}

} // namespace

namespace {

// Through the loading screen, as the game starts, and from a level.
TEST(HomeMapShapes, TheMapCoversTallAndWideScreens) {
    struct Case {
        const char* name;
        engine::Size2i canvas, surface;
        bool throughLoading;
    };
    for (Case c :
         {Case{"map_tall", {1080, 2340}, {450, 975}, true}, Case{"map_wide", {1920, 1080}, {960, 540}, true},
          Case{"map_tall_from_level", {1080, 2340}, {450, 975}, false}}) {
        SCOPED_TRACE(c.name);
        GameSceneHarness h(c.canvas, c.surface);
        // Saved after the harness is set up and before a scene loads, on both ways into the map.
        SavePlayer(2, {});
        if (c.throughLoading) {
            h.world->scenes().LoadNow(ui::kLoadingScene);
            // The loading screen needs time to finish and lead on to the map by itself; no
            // Game_Map event is raised on this way.
            h.RunSeconds(6.0f);
        } else {
            h.Load();
            h.RunSeconds(0.5f);
            GameEvents::Raise(QevEvents::GlobalEvents::Game_Map);
        }
        h.RunSeconds(1.0f);
        UIMain* home = UIManager::Instance()->GetWindow<UIMain>(true);
        ASSERT_NE(home, nullptr);
        // Brings the layout up to date, so that the two rectangles compared below belong to the
        // same state.
        engine::ui::LayoutUi(*h.world);
        const engine::Rect screen =
            UIManager::Instance()->node()->GetComponent<engine::ui::RectTransform>()->WorldRect();
        const engine::Rect view =
            h.world->Resolve(home->mListView)->GetComponent<engine::ui::RectTransform>()->WorldRect();
        // The list must fill the whole canvas, 1920 units across on the wide screen, and not just
        // a 1080 column in the middle.
        EXPECT_NEAR(view.h, screen.h, 1.0f);
        EXPECT_NEAR(view.w, screen.w, 1.0f);
        h.Shot(c.name);
    }
}

} // namespace
