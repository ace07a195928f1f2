// Start-up of the SDK side: the flags, the service choice, and a headless run against the stand-in
// SDK on its own thread (frame-locked time).
#include "ShellTestSupport.h"

#include "platform/sdk/StandInSdk.h"
#include "redpacket/RpOfferLogic.h"
#include "redpacket/SdkSetup.h"

#include <filesystem>
#include <unistd.h>
#include <fstream>
#include <random>

using redpacket::E_SdkChoice;
using redpacket::ParseSdkArgs;
using redpacket::SdkOptions;
using Strings = std::vector<std::string>;

namespace {

// One row of the flag table. cash has three states: no value when the flag is absent or its value
// is refused, otherwise true or false. settings is compared as text, so "" means that no settings
// file was taken.
struct ArgsCase {
    const char* name;
    Strings args;
    std::optional<bool> cash;
    E_SdkChoice service;
    const char* settings;
    Strings rest;
    bool ok;
};

class SdkArgsTest : public ::testing::TestWithParam<ArgsCase> {};

// Refused rows go through the same checks as accepted ones, so a bad value must leave its option
// at the default and still be taken out of the rest. For example {"--cash", "maybe"} gives ok
// false, no cash value, the StandIn service and an empty rest.
TEST_P(SdkArgsTest, TakesItsFlagsOutAndLeavesTheRest) {
    const ArgsCase& c = GetParam();
    auto parsed = ParseSdkArgs(c.args);
    EXPECT_EQ(parsed.ok(), c.ok) << parsed.error;
    EXPECT_EQ(parsed.options.cash, c.cash);
    EXPECT_EQ(parsed.options.service, c.service);
    EXPECT_EQ(parsed.options.settingsFile.string(), c.settings);
    EXPECT_EQ(parsed.rest, c.rest);
}

// The rows mix the two spellings, "--cash off" and "--cash=on". In MissingValue the flag is the
// last argument: it is consumed and refused, while "--headless" stays in the rest. The name of a
// row becomes part of the test's name, so it has to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Flags, SdkArgsTest,
    ::testing::Values(
        ArgsCase{"None",
                 {"--headless", "--frames", "10"},
                 {},
                 E_SdkChoice::StandIn,
                 "",
                 {"--headless", "--frames", "10"},
                 true},
        ArgsCase{"CashOff",
                 {"--cash", "off", "--headless"},
                 false,
                 E_SdkChoice::StandIn,
                 "",
                 {"--headless"},
                 true},
        ArgsCase{"CashOnWithEquals", {"--cash=on"}, true, E_SdkChoice::StandIn, "", {}, true},
        ArgsCase{"SettingsFile",
                 {"--sdk-settings", "my.json", "--lang", "en"},
                 {},
                 E_SdkChoice::StandIn,
                 "my.json",
                 {"--lang", "en"},
                 true},
        ArgsCase{"Offline", {"--sdk=offline"}, {}, E_SdkChoice::Offline, "", {}, true},
        ArgsCase{"BadCash", {"--cash", "maybe"}, {}, E_SdkChoice::StandIn, "", {}, false},
        ArgsCase{"BadService", {"--sdk", "real"}, {}, E_SdkChoice::StandIn, "", {}, false},
        ArgsCase{
            "MissingValue", {"--headless", "--cash"}, {}, E_SdkChoice::StandIn, "", {"--headless"}, false},
        ArgsCase{"EmptySettings", {"--sdk-settings="}, {}, E_SdkChoice::StandIn, "", {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The random number keeps runs at the same time out of each other's folders. Nothing here removes
// the folder, so the caller has to.
std::filesystem::path FreshDir() {
    std::random_device rd;
    auto dir = std::filesystem::temp_directory_path() / ("bb-sdk-setup-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    return dir;
}

// Without a data folder the reports go to a folder of this user's own in the temporary directory, never
// through what someone else planted there.
TEST(SdkReportFolder, IsMadePrivateAndRefusedWhenPlantedOrOpen) {
    namespace fs = std::filesystem;
    // The test passes its own folder as the temporary directory, so nothing is planted in the real
    // one.
    const fs::path temp = FreshDir();
    // The user id is part of the name, so two users on one machine get different folders: id 1000
    // gives "bubblebay-sdk-1000".
    const fs::path expected = temp / ("bubblebay-sdk-" + std::to_string(::getuid()));
    {
        const auto dir = redpacket::PrivateReportFolder(temp);
        ASSERT_TRUE(dir.has_value());
        EXPECT_EQ(*dir, expected);
        // The mask keeps just the nine read, write and execute bits, so a set-group or sticky bit
        // does not fail the comparison. What remains must be 0700.
        EXPECT_EQ(fs::status(*dir).permissions() & fs::perms::all, fs::perms::owner_all);
        EXPECT_TRUE(redpacket::PrivateReportFolder(temp).has_value()) << "our own folder, used again";
    }
    // The folder made above has to go first, because a link cannot be created under a name that is
    // in use.
    fs::remove_all(expected);
    const fs::path elsewhere = temp / "elsewhere";
    fs::create_directory(elsewhere);
    // The link's target gets the same owner-only permissions that passed above, so the refusal
    // below can come from the link itself and not from an open folder.
    fs::permissions(elsewhere, fs::perms::owner_all);
    fs::create_directory_symlink(elsewhere, expected);
    EXPECT_FALSE(redpacket::PrivateReportFolder(temp).has_value()) << "a planted link";
    // Removing a symlink deletes the link and leaves its target, which frees the name for the next
    // case.
    fs::remove(expected);
    fs::create_directory(expected);
    // The permissions are set in a step of their own because the process's umask would narrow
    // those given at creation.
    fs::permissions(expected, fs::perms::all);
    EXPECT_FALSE(redpacket::PrivateReportFolder(temp).has_value()) << "open to everyone";
    fs::remove_all(temp);
}

// A headless game start: the SDK side, the loading screen's service start, the "Game" scene's shell.
class HeadlessRun : public ::testing::Test {
protected:
    // The process-wide state is reset before the memory store and the observer are installed, and
    // the observer is in place before the world exists, so events from the very start are recorded
    // too.
    void SetUp() override {
        shelltest::ResetProcess();
        engine::PlayerPrefs::UseMemoryStore();
        dataDir = FreshDir();
        // The observer keeps names without their arguments, so positions in events give the order
        // of the raises. It holds the fixture's address.
        GameEvents::SetRaiseObserver(
            [this](std::string_view name, const std::string&) { events.push_back(std::string(name)); });
        world = std::make_unique<engine::World>();
    }
    // The world, and with it the shell, goes while the runtime still exists. The data folder is
    // deleted last, when nothing started with it is left.
    void TearDown() override {
        world.reset();
        runtime.reset();
        shelltest::ResetProcess();
        std::filesystem::remove_all(dataDir);
    }
    // The service is chosen by StartSdk before the manager's Init, and the shell comes last, so it
    // finds a service that is already set up. It gets its screens before the first frame runs.
    void Start(SdkOptions options) {
        runtime = redpacket::StartSdk(*world, options.WithRun(dataDir, true));
        OverSeaSDK::OverSeaSDKManager::I().Init();
        screens = std::make_shared<RecordingRedPacketScreens>();
        auto& shell = world->CreateNode("OSGameManager")->AddComponent<OSGameManager>();
        shell.SetScreens(screens);
        // The node in the world owns the shell. This pointer is valid just until the world is
        // reset.
        shellPtr = &shell;
    }
    // Game time moves by steps of 1/60 s and not by the clock, so 40 frames are about 0.67 s and
    // 300 frames are 5 s, however fast the test runs.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world->Step(1.0f / 60.0f);
    }
    // A name that is not found gives events.size(), so a caller has to compare the result with the
    // size before relying on it.
    size_t IndexOf(const std::string& name, size_t from = 0) const {
        for (size_t i = from; i < events.size(); ++i) {
            if (events[i] == name)
                return i;
        }
        return events.size();
    }

    std::filesystem::path dataDir;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<redpacket::SdkRuntime> runtime;
    std::shared_ptr<RecordingRedPacketScreens> screens;
    OSGameManager* shellPtr = nullptr;
    Strings events;
};

TEST_F(HeadlessRun, WithCashOnARewardedVideoIsRequestedPaidAndTheBalanceEventsRaised) {
    SdkOptions options;
    options.cash = true;
    Start(options);
    ASSERT_NE(runtime->standIn(), nullptr);
    // About 0.67 s of game time, enough to pass the half second after which the welcome gift is
    // offered.
    Frames(40);
    ASSERT_TRUE(shellPtr->isIbu);
    ASSERT_TRUE(screens->newHandGiftOpen);
    ASSERT_TRUE(RpOfferLogic::ClickGiftAds());
    // The start has raised events already. Searching from this position leaves them out.
    const size_t before = events.size();
    Frames(300);

    auto opened = screens->Log()->Names("screen");
    // An assertion and not an expectation, because the find_if below is dereferenced without a
    // check and needs an entry to exist.
    ASSERT_EQ(std::count(opened.begin(), opened.end(), "OpenGetRpNew"), 1);
    const auto& paid = *std::find_if(screens->Log()->Entries().begin(), screens->Log()->Entries().end(),
                                     [](const auto& e) { return e.name == "OpenGetRpNew"; });
    EXPECT_EQ(paid.detail["coin"], "1500");
    EXPECT_EQ(paid.detail["money"], "0.15");
    size_t withParam = IndexOf("OnFreshRealMoneyNumWithParam", before);
    ASSERT_LT(withParam, events.size());
    // The plain event has to be the very next one raised after the one with parameters, so a
    // listener to it can count on the values having been sent.
    EXPECT_EQ(IndexOf("OnFreshRealMoneyNum", withParam), withParam + 1);
    EXPECT_FALSE(screens->adLoadingTipShown);
    EXPECT_DOUBLE_EQ(runtime->standIn()->State().coin, 1500);
    // The account counts in cents: the "0.15" shown on the reward screen is 15 here.
    EXPECT_EQ(runtime->standIn()->State().moneyCents, 15);
    auto reports = runtime->standIn()->Reports();
    EXPECT_NE(std::find(reports.begin(), reports.end(), "adBtnClicked"), reports.end());
}

TEST_F(HeadlessRun, WithCashOffNoRedPacketIsOfferedButItemVideosStillPay) {
    SdkOptions options;
    options.cash = false;
    Start(options);
    // Two seconds, four times the gift's delay, so a gift that was merely late would show up.
    Frames(120);
    EXPECT_FALSE(shellPtr->isIbu);
    EXPECT_EQ(screens->Log()->Count("screen", "OpenNewHandGift"), 0u);
    int grants = 0;
    ASSERT_TRUE(shellPtr->PlayItemVideo([&] { ++grants; }, false));
    Frames(300);
    // The callback runs once although the coin balance stays 0: the item is granted without a cash
    // payment.
    EXPECT_EQ(grants, 1);
    EXPECT_EQ(screens->Log()->Count("screen", "OpenGetRpNew"), 0u);
    EXPECT_DOUBLE_EQ(runtime->standIn()->State().coin, 0);
}

TEST_F(HeadlessRun, AGivenSettingsFileIsUsedAndTheCashFlagOverridesItsSwitch) {
    auto file = dataDir / "custom.json";
    std::ofstream(file) << R"({"cashEnabled": false, "moneyUnit": "$", "offerWall": false})";
    SdkOptions options;
    options.settingsFile = file;
    // options.cash has no value here, so the file's "cashEnabled": false decides.
    Start(options);
    Frames(2);
    EXPECT_FALSE(shellPtr->isIbu);
    EXPECT_EQ(shellPtr->unit, "$");
    EXPECT_FALSE(shellPtr->IsShowOfferWall);

    // The second start repeats the order of TearDown, world before runtime, and resets the process
    // state so that nothing of the first run answers in the second.
    world.reset();
    runtime.reset();
    shelltest::ResetProcess();
    world = std::make_unique<engine::World>();
    options.cash = true;
    Start(options);
    Frames(2);
    EXPECT_TRUE(shellPtr->isIbu);
    // The unit still comes from the file, which shows that the flag replaced the one switch and
    // not the whole file.
    EXPECT_EQ(shellPtr->unit, "$");
}

TEST_F(HeadlessRun, TheOfflineChoiceAnswersWithoutAnSdk) {
    SdkOptions options;
    // Neither a cash flag nor a settings file is given, so the cash verdict checked below is the
    // offline service's own answer.
    options.service = E_SdkChoice::Offline;
    Start(options);
    EXPECT_EQ(runtime->standIn(), nullptr);
    EXPECT_EQ(OverSeaSDK::OverSeaSDKManager::Kind(), OverSeaSDK::E_ServiceKind::Offline);
    Frames(40);
    EXPECT_TRUE(shellPtr->isIbu);
    EXPECT_TRUE(screens->newHandGiftOpen);
    EXPECT_TRUE(Korvane::MainThreadQueue::Instance().Started());
}

} // namespace
