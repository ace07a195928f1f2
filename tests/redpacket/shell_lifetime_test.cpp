// A shell that is destroyed (the scene left for the editor) and made again.
#include "ShellTestSupport.h"

using shelltest::ShellFixture;
using Strings = std::vector<std::string>;
using Korvane::KorvaneSdk;

// The shell registers with callbacks that outlive it. A handler left behind would call into a
// destroyed object, or answer twice once a second shell exists.
TEST_F(ShellFixture, ARecreatedShellIsTheOnlyOneCalledAndTheDeadOneNeverIs) {
    MakeShell();
    // Keeps the first shell's recorder within reach, so its log can be compared after the second
    // shell has been made.
    auto firstScreens = screens;
    world->Destroy(world->Resolve(shellNode));
    Step();
    EXPECT_EQ(OSGameManager::I(), nullptr);

    // Nobody answers while no shell lives, and nothing reaches the dead one.
    const size_t firstSeen = firstScreens->Log()->Entries().size();
    events.clear();
    Reward("1500", "0.15", 0.01);
    KorvaneSdk::UpdateBalance.Invoke("1", "Rp1", 0.1);
    KorvaneSdk::NotifyInform.Invoke("hello");
    KorvaneSdk::ChangeLogo.Invoke();
    EXPECT_EQ(firstScreens->Log()->Entries().size(), firstSeen);
    EXPECT_TRUE(events.empty());

    auto& second = MakeShell();
    EXPECT_EQ(OSGameManager::I(), &second);
    ForgetScreens();
    events.clear();
    second.OSPlayRewardedVideo(true, nullptr);
    Reward("1500", "0.15", 0.01);
    KorvaneSdk::UpdateBalance.Invoke("1", "Rp1", 0.1);
    EXPECT_EQ(TakeScreens(), (Strings{"OpenAdLoadingTip", "CloseAdLoadingTip", "OpenGetRpNew"}));
    EXPECT_EQ(EventCount("OnFreshRealMoneyNum"), 1u);
    // A count of 2 would mean that the first shell's handler was still registered.
    EXPECT_EQ(KorvaneSdk::ChangeLogo.Count(), 1u);
    EXPECT_EQ(firstScreens->Log()->Entries().size(), firstSeen);
}

// The interstitial was due at 1 s and the world runs for 2 s, so a routine that had survived its
// shell would have shown it.
TEST_F(ShellFixture, TheDestroyedShellsWaitingRoutinesAndLevelListenersGoWithIt) {
    auto& shell = MakeShell();
    shell.CountDecline();
    shell.CountDecline(); // an interstitial due in 1 s
    world->Destroy(world->Resolve(shellNode));
    RunSeconds(2);
    EXPECT_EQ(bridge->Count("showInterAd"), 0u);
    EXPECT_EQ(QevEvents::GlobalEvent::ListenerCount(QevEvents::GlobalEvents::Game_Start), 0u);
}

// No Reward call is needed here: the answer comes inside the play call, so the tip is opened and
// closed again before that call returns.
TEST_F(ShellFixture, ShellsAgainstTheOfflineServiceAreReplacedTheSameWay) {
    OverSeaSDK::OverSeaSDKManager::Use(OverSeaSDK::E_ServiceKind::Offline);
    MakeShell();
    world->Destroy(world->Resolve(shellNode));
    Step();
    auto& second = MakeShell();
    ForgetScreens();
    events.clear();
    second.OSPlayRewardedVideo(true, nullptr); // the offline service answers at once
    EXPECT_EQ(TakeScreens(), (Strings{"OpenAdLoadingTip", "CloseAdLoadingTip", "OpenGetRpNew"}));
    OverSeaSDK::OverSeaSDKManager::I().CallUpdateBalance();
    EXPECT_EQ(events,
              (Strings{R"(OnFreshRealMoneyNumWithParam["2000","Rp1800",1.0])", "OnFreshRealMoneyNum"}));
}
