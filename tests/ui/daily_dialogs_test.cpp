// The sign-in calendar and its reward tip, the daily task list, the home settings dialog and the toggle
// pair: buttons pressed by name, outcomes read back from the saved records.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "audio/AudioManager.h"
#include "components/BhvSine.h"
#include "components/UIFrameIndex.h"
#include "components/UISwitchChild.h"
#include "engine/render/Device.h"
#include "engine/time/WallClock.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "game/DailyTables.h"
#include "game/DataManager.h"
#include "redpacket/URLConfig.h"
#include "ui/DailyTemplates.h"
#include "ui/ScreensTestWorld.h"
#include "ui/UIGameSignIn.h"
#include "ui/UIGameTask.h"
#include "ui/UIUserSetting.h"
#include "ui/UiText.h"

using namespace uitest;
using engine::LocalDateTime;

namespace {

// The screens' services, with the messages, sounds and language switches recorded.
struct RecordingScreenServices : ScreenServices {
    // These point into the fixture's vectors, because App takes ownership of the services object
    // and the tests still need to read what it recorded. The overrides below dereference them
    // unchecked, so all three must be set before the object is installed.
    std::vector<std::string>* messages = nullptr;
    std::vector<std::string>* languages = nullptr;
    std::vector<std::string>* sounds = nullptr;
    void ShowMsg(const std::string& msg) override { messages->push_back(msg); }
    void SetLanguage(std::string_view code) override { languages->emplace_back(code); }
    void PlaySound(std::string_view clip) override { sounds->emplace_back(clip); }
};

// Base fixture for the daily dialogs. It replaces the wall clock, the device and the screens'
// services with fakes, so a test presses buttons and then reads the recorded calls or the saved
// records. A test that needs the daily records calls StartDay itself, after any seeding of
// PlayerPrefs.
class DailyDialogs : public ScreensTestWorld {
protected:
    void SetUp() override {
        ScreensTestWorld::SetUp();
        clock = std::make_shared<engine::FakeWallClock>(0, 0);
        // A fixed local morning, 1 January 2027 at 10:00, keeps "today" the same on whatever date
        // the tests run.
        clock->SetLocal(LocalDateTime::Make(2027, 1, 1, 10));
        engine::WallClock::Set(clock);
        device = std::make_shared<engine::MemoryDevice>();
        engine::Device::Set(device);
        // The pointers are filled in while the object is still held here, because s is empty after
        // the move into App.
        auto s = std::make_unique<RecordingScreenServices>();
        s->messages = &messages;
        s->languages = &languages;
        s->sounds = &sounds;
        App::SetServices(std::move(s));
    }
    // The addresses, device and clock are process-wide, so they are dropped before the base class
    // takes its world down. The test without configured addresses depends on this: addresses left
    // by the test before it would open pages instead of giving the message.
    void TearDown() override {
        URLConfig::Destroy();
        engine::Device::Set(nullptr);
        engine::WallClock::Set(nullptr);
        ScreensTestWorld::TearDown();
    }

    // The game's start-up of the daily records, then frames with the game controller's saving.
    void StartDay() { Daily::Init(); }
    // Saving happens in session->Update(), after the world's step, so a test calls this before it
    // reads a record with Saved. A change made by a click is otherwise only in memory.
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            Step();
            session->Update();
        }
    }
    std::string Saved(const char* key) const { return engine::PlayerPrefs::GetString(key); }
    // Gives null when the node is gone or lacks the component. Most callers dereference the result
    // directly, so a wrong id ends the test in a crash, not in a failed expectation.
    template <class T> T* On(engine::NodeId id) const {
        engine::Node* n = world->Resolve(id);
        return n ? n->GetComponent<T>() : nullptr;
    }
    // An empty record gives "", so a missing message fails the comparison; back() on an empty
    // vector would be undefined.
    std::string Last(const std::vector<std::string>& v) const { return v.empty() ? "" : v.back(); }

    std::shared_ptr<engine::FakeWallClock> clock;
    std::shared_ptr<engine::MemoryDevice> device;
    std::vector<std::string> messages, languages, sounds;
};

// ---- sign-in ----

std::vector<SignInItem*> Days(engine::World& world, const UIGameSignIn& calendar) {
    // Keeps the order of the children under dayRoot, so index 0 is day 1. A root that does not
    // resolve gives an empty list, which the size check in the first test reports.
    std::vector<SignInItem*> days;
    engine::Node* root = world.Resolve(calendar.dayRoot);
    for (int i = 0; root && i < root->childCount(); ++i)
        days.push_back(root->child(i)->GetComponent<SignInItem>());
    return days;
}

TEST_F(DailyDialogs, OnTheFirstStartDayOneIsOrangeAndBobsTheRestBlueWithoutStamps) {
    StartDay();
    UIGameSignIn* calendar = manager->Show<UIGameSignIn>();
    ASSERT_NE(calendar, nullptr);
    RunSeconds(0.5f);
    // Runs after half a second of frames, so the tiles are read once the calendar has been shown
    // and refreshed.
    const auto days = Days(*world, *calendar);
    ASSERT_EQ(days.size(), 7u);
    for (SignInItem* day : days) {
        SCOPED_TRACE(day->day);
        // No record was seeded, so nothing is signed yet and day 1 is the one that can be claimed.
        // Colour, bobbing and background must all agree with this one flag.
        const bool today = day->day == 1;
        const auto* text = On<engine::ui::Text>(day->dayText);
        EXPECT_EQ(text->text, "Day " + std::to_string(day->day));
        EXPECT_EQ(text->color, engine::Color::FromHex(today ? "#A65F28" : "#305D9D"));
        EXPECT_EQ(On<BhvSine>(day->sine)->enabled(), today);
        EXPECT_FALSE(world->Resolve(day->SignInEnd)->activeSelf());
        EXPECT_EQ(On<UISwitchChild>(day->Daybg)->index(), today ? 1 : 0);
        // Day 7 pays four props, so it has no single icon and count to compare with the first
        // reward.
        if (day->day < 7) {
            const SignInItemData first = DailyTables::SignInRewards(day->day).front();
            EXPECT_EQ(On<UISwitchChild>(day->Icon)->index(), DailyTables::GetSignInIconIndex(first.m_Type));
            EXPECT_EQ(On<engine::ui::Text>(day->IconNum)->text, "x" + std::to_string(first.m_Num));
        }
    }
}

// A plain TEST: the table is static data and needs neither the world nor the fakes. The comparison
// covers the order of the rewards as well as their kinds and counts.
TEST(SignInTable, SevenDaysOfPropsAndNothingOutsideThem) {
    using T = E_SignAwardType;
    using Day = std::vector<std::pair<T, int>>;
    // Row i holds day i + 1, hence the day - 1 below; the last row is the only one with more than
    // one reward.
    const std::vector<Day> table = {{{T::Bomb, 2}},
                                    {{T::Laser, 2}},
                                    {{T::Colouring, 4}},
                                    {{T::Flash, 2}},
                                    {{T::Laser, 2}},
                                    {{T::Bomb, 2}},
                                    {{T::Bomb, 2}, {T::Laser, 2}, {T::Colouring, 2}, {T::Flash, 2}}};
    for (int day = 1; day <= 7; ++day) {
        SCOPED_TRACE(day);
        Day got;
        for (const SignInItemData& item : UIGameSignIn::AllSignInData(day))
            got.emplace_back(item.m_Type, item.m_Num);
        EXPECT_EQ(got, table[static_cast<size_t>(day - 1)]);
    }
    // The days just outside 1 to 7 must give an empty list, not a read beyond the table.
    EXPECT_TRUE(UIGameSignIn::AllSignInData(0).empty());
    EXPECT_TRUE(UIGameSignIn::AllSignInData(8).empty());
}

TEST_F(DailyDialogs, SigningDayOnePaysTwoBombsIntoTheSaveAndShowsTheTip) {
    StartDay();
    manager->Show<UIGameSignIn>();
    RunSeconds(0.5f);
    // Day 2 is pressed first, while day 1 is still unsigned: it must be refused with a message and
    // leave the bomb count at 0.
    ASSERT_TRUE(ClickButton("SignInBtn2"));
    EXPECT_EQ(Last(messages), UiText::Get("day_insufficient"));
    EXPECT_EQ(App::DataManager().GetPropNumByType(E_PropType::Bomb), 0);
    // Forgets the events so far, so the count of one below belongs to the press on day 1 alone.
    ClearEvents();
    ASSERT_TRUE(ClickButton("SignInBtn1"));
    EXPECT_EQ(Last(messages), UiText::Get("signin_end_tip"));
    EXPECT_EQ(Count("Refresh_SignInTip"), 1);
    Frames();
    // Keys and values are parallel arrays in the saved JSON, so this text proves two bombs and no
    // other prop in the list.
    EXPECT_NE(Saved("GAMEDataSave").find(R"("keys":["prop_Bomb"],"values":[2])"), std::string::npos)
        << Saved("GAMEDataSave");
    // signDays is the zero-based index of the last signed day: -1 before the first, 0 after day 1.
    EXPECT_NE(Saved("TimeRecordTimeData").find(R"("signDays":0)"), std::string::npos);

    UIGameSignInTip* tip = manager->GetWindow<UIGameSignInTip>(true);
    EXPECT_EQ(tip->shownDay(), 1);
    engine::Node* list = world->Resolve(tip->itemList);
    ASSERT_EQ(list->childCount(), 1);
    EXPECT_EQ(TextIn(*list, "iconNum"), "x2");
    RunSeconds(0.5f);
    EXPECT_FALSE(manager->IsWindowOpen<UIGameSignIn>()) << "the calendar pops out";
    EXPECT_TRUE(manager->IsWindowOpen<UIGameSignInTip>());
    // With the half second above, 2.5 s have passed since the click, enough for the two seconds
    // and the closing.
    RunSeconds(2.0f);
    EXPECT_FALSE(manager->IsWindowOpen<UIGameSignInTip>()) << "the tip closes itself after 2 s";

    // Open again the same day: the day is stamped and cannot pay twice.
    UIGameSignIn* calendar = manager->Show<UIGameSignIn>();
    RunSeconds(0.5f);
    EXPECT_TRUE(world->Resolve(Days(*world, *calendar)[0]->SignInEnd)->activeSelf());
    // The second press on a signed day only gives a message. The bomb count is read again because
    // a repeated payment would make it 4.
    ASSERT_TRUE(ClickButton("SignInBtn1"));
    EXPECT_EQ(Last(messages), UiText::Get("task_3"));
    EXPECT_EQ(App::DataManager().GetPropNumByType(E_PropType::Bomb), 2);
}

TEST_F(DailyDialogs, TheSeventhDayUsesTheSecondPlacesAndFourRewardRows) {
    // Must be stored before StartDay, which starts the daily records from it. Index 5 means days 1
    // to 6 are signed, so day 7 is next, and nextSignTime -1 leaves it claimable now.
    engine::PlayerPrefs::SetString("TimeRecordTimeData",
                                   R"({"lastGameTicks":-1,"gameDays":-1,"nextSignTime":-1,"signDays":5})");
    StartDay();
    manager->Show<UIGameSignIn>();
    RunSeconds(0.5f);
    ASSERT_TRUE(ClickButton("SignInBtn7"));
    UIGameSignInTip* tip = manager->GetWindow<UIGameSignInTip>(true);
    EXPECT_EQ(tip->shownDay(), 7);
    engine::Node* list = world->Resolve(tip->itemList);
    engine::Node* places = world->Resolve(tip->PosList_2);
    // The list is moved as a whole onto a marker node: for day 7 that is the third child of the
    // second set of places.
    EXPECT_EQ(list->GetComponent<engine::ui::RectTransform>()->anchoredPosition(),
              places->child(2)->GetComponent<engine::ui::RectTransform>()->anchoredPosition());
    // Only active rows are counted, so rows that are kept but hidden do not matter.
    int shown = 0;
    for (int i = 0; i < list->childCount(); ++i)
        shown += list->child(i)->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 4);
    // The first four prop types must each hold 2, matching the last row of the reward table.
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(App::DataManager().GetPropNumByType(static_cast<E_PropType>(p)), 2) << p;
}

// ---- tasks ----

TaskItem* Row(engine::World& world, const UIGameTask& tasks, int id) {
    // Looks a row up by its task id and not by its position, so the tests hold whatever order the
    // list uses. The tests look it up again after a click instead of keeping a pointer across it.
    engine::Node* list = world.Resolve(tasks.TaskList);
    for (int i = 0; list && i < list->childCount(); ++i) {
        auto* item = list->child(i)->GetComponent<TaskItem>();
        if (item && item->m_taskId == id)
            return item;
    }
    return nullptr;
}

TEST_F(DailyDialogs, TheTaskListShowsProgressCappedAtTheTarget) {
    StartDay();
    // Seven passes against a target of five: without the cap the row would read 7/5 and the bar
    // would be filled to 1.4.
    for (int i = 0; i < 7; ++i)
        App::TaskManager().AddTaskProgress(E_TaskType::passLevel);
    UIGameTask* tasks = manager->Show<UIGameTask>();
    RunSeconds(0.5f);
    // Checks that each task in the table has a row, which also makes the unchecked row pointers
    // below valid.
    for (const TaskInfo& t : DailyTables::AllTask)
        ASSERT_NE(Row(*world, *tasks, t.m_TaskId), nullptr) << t.m_TaskId;
    TaskItem* pass = Row(*world, *tasks, 2);
    EXPECT_EQ(On<engine::ui::Text>(pass->barStr)->text, "5/5");
    EXPECT_FLOAT_EQ(On<engine::ui::Image>(pass->bar)->fillAmount(), 1.0f);
    EXPECT_EQ(On<engine::ui::Text>(pass->title)->text, "Pass 5 new levels");
    EXPECT_EQ(pass->btnState(), TaskItem::Collectable);
    // Task 3 has had no progress, so it shows the opposite state of the passed one.
    TaskItem* online = Row(*world, *tasks, 3);
    EXPECT_EQ(On<engine::ui::Text>(online->barStr)->text, "0/15");
    EXPECT_EQ(online->btnState(), TaskItem::NotComplete);
    // The state's enum value is used directly as the child index, so the button's children must
    // stay in the order of the enum.
    EXPECT_EQ(On<UISwitchChild>(online->btnTrans)->index(), TaskItem::NotComplete);
}

TEST_F(DailyDialogs, CollectingATaskIsSavedOnceAndAnUnfinishedOneOnlyTells) {
    StartDay();
    UIGameTask* tasks = manager->Show<UIGameTask>();
    RunSeconds(0.5f);
    // Task 3 is unfinished: the press must answer with a message and leave the task unclaimed.
    ASSERT_TRUE(ClickButton("taskBtn3"));
    EXPECT_EQ(Last(messages), UiText::Get("task_4"));
    EXPECT_FALSE(App::TaskManager().IsReceiveTeskAwardEnd(3));

    ClearEvents();
    // Task 1 can be collected without any progress being added here.
    ASSERT_TRUE(ClickButton("taskBtn1"));
    EXPECT_EQ(Last(messages), UiText::Get("task_5"));
    EXPECT_EQ(Count("Refresh_TaskTip"), 1);
    EXPECT_EQ(On<UISwitchChild>(Row(*world, *tasks, 1)->btnTrans)->index(), TaskItem::Collected);
    Frames();
    EXPECT_NE(Saved("TaskManagerTaskData").find(R"("receiveTeskAwardList":[1])"), std::string::npos)
        << Saved("TaskManagerTaskData");
    // A second press must not add the id again; the saved list stays [1] and does not become
    // [1,1].
    ASSERT_TRUE(ClickButton("taskBtn1"));
    EXPECT_EQ(Last(messages), UiText::Get("task_3"));
    Frames();
    EXPECT_NE(Saved("TaskManagerTaskData").find(R"("receiveTeskAwardList":[1])"), std::string::npos);
}

TEST_F(DailyDialogs, TheClickToClaimTaskNeedsTenClicks) {
    StartDay();
    UIGameTask* tasks = manager->Show<UIGameTask>();
    RunSeconds(0.5f);
    // The first nine clicks each give the success message but leave the button collectable, so the
    // message alone does not show that the task is finished. The tenth click marks it collected.
    for (int i = 1; i <= 9; ++i) {
        ASSERT_TRUE(ClickButton("taskBtn5"));
        EXPECT_EQ(Last(messages), UiText::Get("task_5")) << i;
        EXPECT_EQ(Row(*world, *tasks, 5)->btnState(), TaskItem::Collectable) << i;
    }
    EXPECT_EQ(On<engine::ui::Text>(Row(*world, *tasks, 5)->title)->text, "Tap to collect (9/10)");
    EXPECT_FALSE(App::TaskManager().IsReceiveTeskAwardEnd(5));
    ASSERT_TRUE(ClickButton("taskBtn5"));
    EXPECT_EQ(Row(*world, *tasks, 5)->btnState(), TaskItem::Collected);
    Frames();
    // The click count is saved along with the claim, so both must appear in the same record.
    EXPECT_NE(Saved("TaskManagerTaskData").find(R"("advAwardNum":10)"), std::string::npos);
    EXPECT_NE(Saved("TaskManagerTaskData").find(R"("receiveTeskAwardList":[5])"), std::string::npos);
}

TEST_F(DailyDialogs, ALevelPassAndDroppedBallsReachTheTaskRecordThroughTheBoardsHooks) {
    StartDay();
    // Goes through the services interface that the board calls. The recording services do not
    // override these hooks, so the base class's own route to the task record is tested.
    App::Services().AddPassLevelProgress();
    App::Services().AddGatherBallProgress();
    App::Services().AddGatherBallProgress();
    Frames();
    // The text spans three neighbouring fields, so it also depends on their order in the JSON. The
    // online time is still 0 after a single frame.
    EXPECT_NE(Saved("TaskManagerTaskData").find(R"("passLevelNum":1,"onLineTime":0,"gatherBallNum":2)"),
              std::string::npos)
        << Saved("TaskManagerTaskData");
}

// ---- home settings ----

TEST_F(DailyDialogs, TheHomeSettingsListFifteenLanguagesAndSwitchTheChosenOne) {
    // Set before the dialog is shown, because the dropdown takes its starting choice from the
    // stored code: "FR" is option 6.
    engine::PlayerPrefs::SetString("game_language", "FR");
    UIUserSetting* setting = manager->Show<UIUserSetting>();
    RunSeconds(0.5f);
    auto* dd = On<engine::ui::Dropdown>(setting->dropdown);
    // An assertion and not an expectation, since the lines below index the options up to 12.
    ASSERT_EQ(dd->options().size(), 15u);
    EXPECT_EQ(dd->options()[0], "English");
    EXPECT_EQ(dd->options()[1], "简体中文");
    EXPECT_EQ(dd->options()[12], "العربية");
    EXPECT_EQ(dd->value(), 6) << "Français";
    // rfind with position 0 tests only the start of the text, so the version number itself can
    // change freely.
    EXPECT_EQ(TextOf("txtVersion").rfind("Version ", 0), 0u);

    // The list entries can only be pressed while the dropdown is expanded, so it is opened before
    // "Item 1" is clicked.
    ASSERT_TRUE(ClickButton("dropdown"));
    ASSERT_TRUE(dd->isExpanded());
    ClearEvents();
    // Entries are numbered from 0 like the options, so "Item 1" is 简体中文 and must switch to "ZH"
    // exactly once.
    ASSERT_TRUE(ClickButton("Item 1"));
    EXPECT_EQ(languages, std::vector<std::string>{"ZH"});
    EXPECT_EQ(Count("Refresh_Language"), 1);
}

TEST_F(DailyDialogs, TheDocumentButtonsOpenTheConfiguredAddresses) {
    URLConfig::Instance().userAgreement = "https://docs.example/terms";
    URLConfig::Instance().userPrivacy = "https://docs.example/privacy";
    manager->Show<UIUserSetting>();
    RunSeconds(0.5f);
    ASSERT_TRUE(ClickButton("serviceBtn"));
    ASSERT_TRUE(ClickButton("privacyBtn"));
    // The list is compared as a whole, so each button must open its own address once and in the
    // order pressed.
    EXPECT_EQ(device->openedUrls,
              (std::vector<std::string>{"https://docs.example/terms", "https://docs.example/privacy"}));
}

// Without a configured address a document button tells the player so, instead of doing nothing.
TEST_F(DailyDialogs, ADocumentButtonWithoutAnAddressSaysThePageIsNotAvailable) {
    manager->Show<UIUserSetting>();
    RunSeconds(0.5f);
    ASSERT_TRUE(ClickButton("serviceBtn"));
    ASSERT_TRUE(ClickButton("privacyBtn"));
    EXPECT_TRUE(device->openedUrls.empty());
    // Two equal messages, one for each button.
    EXPECT_EQ(messages, (std::vector<std::string>{UiText::Get("doc_unavailable"), UiText::Get("doc_unavailable")}));
    EXPECT_EQ(UiText::Get("doc_unavailable"), "This page is not available yet.");
}

TEST_F(DailyDialogs, FiveQuickTapsOnTheTitleRevealTheChannelButton) {
    struct Case {
        const char* name;
        // The first pause is 0, so the number of entries is also the number of taps.
        std::vector<float> pausesBefore; // seconds before each tap
        bool shown;
    };
    // The first case spans 0.4 s. In the second the first four taps span 0.3 s and the fifth comes
    // 1.2 s later, so five taps in total must not be enough.
    const Case cases[] = {
        {"five taps within a second", {0, 0.1f, 0.1f, 0.1f, 0.1f}, true},
        {"four taps, a pause, one more", {0, 0.1f, 0.1f, 0.1f, 1.2f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIUserSetting* setting = manager->Show<UIUserSetting>();
        // Hidden by hand at the start of each case, so a button revealed by the case before cannot
        // pass for this one's result.
        world->Resolve(setting->goRP)->SetActive(false);
        // Lets the dialog finish opening and keeps this case's taps well apart from the ones
        // before.
        RunSeconds(1.5f);
        for (float pause : c.pausesBefore) {
            RunSeconds(pause);
            ASSERT_TRUE(ClickButton("imgTitleBg"));
        }
        EXPECT_EQ(world->Resolve(setting->goRP)->activeSelf(), c.shown);
        ASSERT_TRUE(ClickButton("closeBtn"));
        RunSeconds(0.5f);
    }
}

TEST_F(DailyDialogs, TheHomeSettingsSwitchesAndMusicPause) {
    AudioManager* audio = AudioManager::Instance();
    // Music has to be playing before the dialog opens, as the test is about the dialog muting it
    // and bringing it back.
    audio->PlayBGM("bgm", 0.8f);
    UIUserSetting* setting = manager->Show<UIUserSetting>();
    RunSeconds(0.5f);
    EXPECT_TRUE(audio->curAudioBGM().mute);
    ASSERT_TRUE(ClickButton("scShake"));
    EXPECT_FALSE(audio->canPlayerShake);
    // Child 1 of the switch is the off picture, child 0 the on one.
    EXPECT_EQ(On<UISwitchChild>(setting->scShake)->index(), 1);
    ASSERT_TRUE(ClickButton("closeBtn"));
    // Checked straight after the click: the music returns when closing begins, not when the window
    // has gone half a second later.
    EXPECT_FALSE(audio->curAudioBGM().mute);
    RunSeconds(0.5f);
    EXPECT_FALSE(manager->IsWindowOpen<UIUserSetting>());
}

TEST_F(DailyDialogs, TheTogglePairFlipsMusicAndSound) {
    AudioManager* audio = AudioManager::Instance();
    engine::Node* pair = nullptr;
    {
        // The scope ends before the step below, so the pair is completely built when its
        // components run for the first time.
        engine::World::BuildScope scope(*world);
        pair = ui::BuildSettingButtons(canvasNode);
    }
    Step();
    auto* buttons = pair->GetComponent<UISettingButton>();
    // The picture sits on a child of the toggle, which may be inactive, hence the search that
    // includes inactive nodes. Frame 1 means on, frame 0 off.
    const auto frame = [&](engine::NodeId id) {
        return world->Resolve(id)->GetComponentInChildren<UIFrameIndex>(true)->index();
    };
    EXPECT_TRUE(buttons->musicState());
    EXPECT_TRUE(buttons->soundState());
    EXPECT_EQ(frame(buttons->mToggleMusic), 1);
    // Starts the sound record afresh, so only the three presses below are counted.
    sounds.clear();
    ASSERT_TRUE(ClickButton("mToggleMusic"));
    EXPECT_FALSE(audio->canPlayMusic);
    EXPECT_EQ(frame(buttons->mToggleMusic), 0);
    ASSERT_TRUE(ClickButton("mToggleSound"));
    EXPECT_FALSE(audio->canPlaySound);
    EXPECT_FALSE(buttons->soundState());
    ASSERT_TRUE(ClickButton("mToggleSound"));
    EXPECT_TRUE(audio->canPlaySound);
    EXPECT_TRUE(buttons->soundState());
    EXPECT_EQ(frame(buttons->mToggleSound), 1);
    // Music off gives one click, sound off one, sound on two: four in all. The recorder notes each
    // request without looking at canPlaySound.
    EXPECT_EQ(sounds, (std::vector<std::string>{"click", "click", "click", "click"}))
        << "a click each, and one more when the sound comes back on";
}

} // namespace
