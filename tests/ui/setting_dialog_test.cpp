// The pause dialog: the three switches, back to the map, continue; the music is paused while it is open.
#include <gtest/gtest.h>

#include "audio/AudioManager.h"
#include "components/UISwitchChild.h"
#include "game/ScreenFlags.h"
#include "ui/ScreensTestWorld.h"
#include "ui/UIGameSetting.h"

using namespace uitest;

namespace {

// The tests press buttons by name through the shared world and then compare two sides: the flags
// in AudioManager and what the dialog itself displays.
class SettingDialog : public ScreensTestWorld {
protected:
    // Init is called by hand after opening, and 0.4 s pass so the dialog has time to settle before
    // a test presses anything.
    UIGameSetting* Open() {
        UIGameSetting* s = manager->OpenWindow<UIGameSetting>();
        s->Init();
        RunSeconds(0.4f);
        return s;
    }
    // The id must resolve to a live node with a UISwitchChild, since neither result is checked.
    // Index 0 stands for on and 1 for off.
    int SwitchIndex(engine::NodeId id) { return world->Resolve(id)->GetComponent<UISwitchChild>()->index(); }
};

TEST_F(SettingDialog, SwitchesShowAndFlipThePlayersSwitches) {
    AudioManager* audio = AudioManager::Instance();
    // Sound starts off while music and shake stay on, so a dialog that ignored the player's flags
    // would show the wrong index for one of them.
    audio->SetSoundOpen(false);
    UIGameSetting* s = Open();
    EXPECT_EQ(SwitchIndex(s->scMusic), 0);
    EXPECT_EQ(SwitchIndex(s->scSound), 1);
    EXPECT_EQ(SwitchIndex(s->scShake), 0);

    ASSERT_TRUE(ClickButton("scMusic"));
    EXPECT_FALSE(audio->canPlayMusic);
    EXPECT_EQ(SwitchIndex(s->scMusic), 1);
    ASSERT_TRUE(ClickButton("scSound"));
    EXPECT_TRUE(audio->canPlaySound);
    ASSERT_TRUE(ClickButton("scShake"));
    EXPECT_FALSE(audio->canPlayerShake);
    // A second press must turn music back on, which proves the switch flips the flag and does not
    // just clear it.
    ASSERT_TRUE(ClickButton("scMusic"));
    EXPECT_TRUE(audio->canPlayMusic);
    EXPECT_TRUE(manager->IsWindowOpen<UIGameSetting>()) << "switches keep the dialog open";
}

TEST_F(SettingDialog, TheMusicIsPausedWhileOpenAndResumedOnClose) {
    AudioManager* audio = AudioManager::Instance();
    audio->PlayBGM("bgm", 0.8f);
    Open();
    EXPECT_TRUE(audio->curAudioBGM().mute);
    ASSERT_TRUE(ClickButton("continueBtn"));
    // Checked before any time runs: the music resumes on the press itself, while the window gets
    // another 0.5 s to close.
    EXPECT_FALSE(audio->curAudioBGM().mute);
    RunSeconds(0.5f);
    EXPECT_FALSE(manager->IsWindowOpen<UIGameSetting>());
}

TEST_F(SettingDialog, MapLeavesTheLevelAndHidesTheFirstLevelsHint) {
    struct Case {
        int level;
        int hints;
    };
    // Levels 0 and 1 expect the hint to be hidden, level 5 expects no such event. Each pass
    // reopens the dialog the previous one closed.
    for (Case c : {Case{0, 1}, Case{1, 1}, Case{5, 0}}) {
        App::GameData().mLv = c.level;
        Open();
        // Drops what opening recorded, so the counts below belong to the button press alone.
        ClearEvents();
        ASSERT_TRUE(ClickButton("mapBtn"));
        EXPECT_EQ(Count("ShowGuidePanel(false)"), c.hints) << c.level;
        EXPECT_EQ(Count("Game_Map"), 1) << c.level;
        RunSeconds(0.5f);
        EXPECT_FALSE(manager->IsWindowOpen<UIGameSetting>()) << c.level;
    }
}

TEST_F(SettingDialog, DuringAnEditorTestPlayMapGoesBackToTheEditor) {
    App::ScreenFlags().TryPlayFlag = true;
    Open();
    ClearEvents();
    ASSERT_TRUE(ClickButton("mapBtn"));
    EXPECT_EQ(Count("ShowEditor"), 1);
    EXPECT_EQ(Count("Game_Map"), 0);
    RunSeconds(0.5f);
    // Unlike in a normal level, the map button leaves the dialog open here, so the test closes it
    // with its own button.
    EXPECT_TRUE(manager->IsWindowOpen<UIGameSetting>());
    ASSERT_TRUE(ClickButton("closeBtn"));
    RunSeconds(0.5f);
    EXPECT_FALSE(manager->IsWindowOpen<UIGameSetting>());
}

} // namespace

namespace {

// The panel holds its switches and its buttons without an empty stretch between them taller than a row.
TEST_F(SettingDialog, TheButtonsSitCloseUnderTheSwitches) {
    Open();
    engine::ui::LayoutUi(*world);
    const auto rectOf = [&](const char* name) {
        return canvasNode->FindRecursive(name)->GetComponent<engine::ui::RectTransform>()->WorldRect();
    };
    const engine::Rect lastRow = rectOf("scShakeRow");
    const engine::Rect map = rectOf("mapBtn");
    const engine::Rect content = rectOf("Content");
    // Rectangles of the canvas, y growing upwards: the gap runs from the buttons' top edge up to the
    // last row's bottom edge.
    const float gap = lastRow.y - (map.y + map.h);
    // With a last row at y 500 and a button at y 380 that is 80 high, the gap is 500 - (380 + 80)
    // = 40. An overlap would make it negative.
    EXPECT_GT(gap, 0) << "the buttons are below the switches";
    EXPECT_LT(gap, lastRow.h) << "no empty stretch taller than a switch row";
    EXPECT_GT(map.y, content.y) << "the buttons stay inside the panel";
}

} // namespace
