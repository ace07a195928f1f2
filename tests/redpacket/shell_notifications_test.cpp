// The shell's creation and start, and its answers to the service's notifications.
#include "ShellTestSupport.h"

#include "game/DataManager.h"
#include "redpacket/OSEvents.h"

#include <filesystem>
#include <fstream>
#include <random>

using shelltest::ShellFixture;
using Strings = std::vector<std::string>;
using Korvane::KorvaneSdk;
using QevEvents::GlobalEvent;

// With false the shell is created but its start has not run, so the values checked here were read
// at creation.
TEST_F(ShellFixture, CreationReadsTheVerdictLanguageAndRate) {
    bridge->ibu = false;
    bridge->language = "ar_eg";
    bridge->rateText = "15000.5";
    auto& shell = MakeShell(false);
    EXPECT_EQ(OSGameManager::I(), &shell);
    EXPECT_FALSE(shell.isIbu);
    EXPECT_FALSE(OSGameManager::CashRewardsOn());
    EXPECT_EQ(shell.languageStr, "ar_eg");
    EXPECT_DOUBLE_EQ(shell.rate, 15000.5);
}

// Besides text and a negative number, the list has "1e999", which is beyond the range of a double,
// and "12,5", whose leading 12 must not be taken as the rate. Each of them leaves the default of
// 100.
TEST_F(ShellFixture, ARateThatIsNotANumberKeepsTheDefault) {
    for (const char* text : {"", "abc", "-3", "1e999", "12,5"}) {
        bridge->rateText = text;
        auto& shell = MakeShell(false);
        EXPECT_DOUBLE_EQ(shell.rate, 100) << text;
        world->Destroy(world->Resolve(shellNode));
        Step();
    }
}

TEST_F(ShellFixture, StartRegistersEveryHandlerAndAsksForTheBalance) {
    auto& shell = MakeShell(false);
    // Drops the calls made during creation, so the count below belongs to the start alone. The
    // unit is changed after this for the same reason.
    bridge->calls.clear();
    bridge->unitText = "$";
    Step();
    EXPECT_EQ(shell.unit, "$");
    EXPECT_TRUE(shell.IsShowOfferWall);
    EXPECT_EQ(events.front(), "RefreshFromIbuChange");
    EXPECT_EQ(bridge->Count("callUpdateBalance"), 1u);
    auto& service = OverSeaSDK::OverSeaRPManager::I();
    // The lasting reward handler is registered; no relay is waiting.
    EXPECT_EQ(service.pendingRewardRelays(), 0u);
    EXPECT_EQ(KorvaneSdk::ChangeLogo.Count(), 1u);
}

// Both the raised events and a typed listener are checked, because the recorded text alone would
// not show that the values reach a listener with their types.
TEST_F(ShellFixture, ABalanceUpdateRaisesTheTwoEventsInOrderWithTheValues) {
    MakeShell();
    Strings got;
    auto onParam = QevEvents::GlobalDelegate<std::string, std::string, double>::Named(
        this, "param", [&](const std::string& d, const std::string& c, const double& p) {
            got.push_back(d + "|" + c + "|" + std::to_string(p));
        });
    GlobalEvent::Addlistener(OSEvents::OnFreshRealMoneyNumWithParam, onParam);
    events.clear();
    KorvaneSdk::UpdateBalance.Invoke("10.00", "Rp5.00", 0.5);
    EXPECT_EQ(events,
              (Strings{R"(OnFreshRealMoneyNumWithParam["10.00","Rp5.00",0.5])", "OnFreshRealMoneyNum"}));
    // std::to_string writes six decimals, so 0.5 becomes "0.500000".
    EXPECT_EQ(got, Strings{"10.00|Rp5.00|0.500000"});
    // The listener refers to got, a local, and must be removed before the test returns.
    GlobalEvent::Removelistener(OSEvents::OnFreshRealMoneyNumWithParam, onParam);
}

TEST_F(ShellFixture, WithdrawalNotificationsSetTheFirstWithdrawalFlag) {
    MakeShell();
    auto& data = App::DataManager();
    data.SetIsFistTX(true);
    // Saved first, so that the dirty mark checked below comes from the notification and not from
    // this preparation.
    data.Save();
    events.clear();
    KorvaneSdk::ShowTXTip.Invoke("50.00");
    EXPECT_FALSE(data.isFistTX());
    EXPECT_TRUE(data.IsDirty());
    // The tip changes the flag without a refresh event. The completed withdrawal below sets the
    // flag back and does raise one.
    EXPECT_TRUE(events.empty());
    KorvaneSdk::HaveCompletedTX.Invoke("1");
    EXPECT_TRUE(data.isFistTX());
    EXPECT_EQ(events, Strings{"OnFreshRealMoneyNum"});
}

// Losing the focus must do nothing, so the old unit stays although the service already has a new
// one. Regaining it reads the unit and asks for a refresh.
TEST_F(ShellFixture, RegainingFocusRereadsTheUnitAndTheBalance) {
    auto& shell = MakeShell();
    events.clear();
    bridge->unitText = "€";
    world->NotifyFocus(false);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(shell.unit, "Rp");
    world->NotifyFocus(true);
    EXPECT_EQ(events, Strings{"OnFreshRealMoneyNum"});
    EXPECT_EQ(shell.unit, "€");
}

TEST_F(ShellFixture, TheCashSwitchTurnsOnOnceAndTheNextGiftIsAFirstOneAgain) {
    bridge->ibu = false;
    auto& shell = MakeShell();
    // Puts the flag as it is after a first gift was shown, so the 0 at the end has to come from
    // the switch.
    engine::PlayerPrefs::SetInt("IsFirstNewHandGift", 1);
    RunSeconds(1);
    EXPECT_TRUE(TakeScreens().empty()); // no welcome gift for a cash-off user
    events.clear();
    KorvaneSdk::IbuChangeCallback.Invoke("1");
    EXPECT_TRUE(shell.isIbu);
    EXPECT_TRUE(OSGameManager::CashRewardsOn());
    EXPECT_EQ(events, Strings{"RefreshFromIbuChange"});
    EXPECT_EQ(bridge->Reports(), Strings{"game_ibu_change"});
    // The default of -1 tells a stored 0 from a key that is missing.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsFirstNewHandGift", -1), 0);
}

// The service's value is taken over directly, and the refresh event lets the screens follow it.
TEST_F(ShellFixture, TheOfferWallStateFollowsTheService) {
    auto& shell = MakeShell();
    events.clear();
    KorvaneSdk::OnOwsCallback.Invoke(false);
    EXPECT_FALSE(shell.IsShowOfferWall);
    EXPECT_EQ(events, Strings{"RefreshFromIbuChange"});
}

TEST_F(ShellFixture, ANoticeOpensTheNoticeDialog) {
    MakeShell();
    ForgetScreens();
    KorvaneSdk::NotifyInform.Invoke("Server maintenance at 02:00");
    EXPECT_EQ(TakeScreens(), Strings{"OpenNotifyInform"});
    EXPECT_EQ(screens->Log()->Entries().back().detail["msg"], "Server maintenance at 02:00");
}

namespace {

// Each call makes its own folder, so files of the same name do not collide and a test can delete
// the parent whole. The stream is a temporary, closed at the end of its statement, so the bytes
// are written before the path is returned.
std::filesystem::path TempFile(const std::string& name, const std::string& bytes) {
    std::random_device rd;
    auto dir = std::filesystem::temp_directory_path() / ("bb-shell-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    auto path = dir / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// Builds the start of a PNG file: the signature, then an IHDR chunk with the size. There is no
// image data and the checksum is left zero, so it suits code that reads the size and does not
// decode the picture.
std::string PngHeader(uint32_t w, uint32_t h) {
    std::string b = "\x89PNG\r\n\x1a\n";
    // The length of 8 is needed because the text starts with zero bytes; without it the string
    // would end at the first one and be empty.
    b += std::string("\0\0\0\x0dIHDR", 8);
    for (uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8)
            b += static_cast<char>((v >> shift) & 0xff);
    // Fills the five remaining header fields and the checksum with zeros, with a few bytes to
    // spare.
    b += std::string(13, '\0');
    return b;
}

} // namespace

TEST_F(ShellFixture, TheLogoIsReadFromItsFileAFrameLaterAndAnnounced) {
    auto path = TempFile("logo.png", PngHeader(640, 120));
    // The path comes as a file URL, so the scheme has to be removed before the file is opened.
    bridge->smallLogo = "file://" + path.string();
    auto& shell = MakeShell();
    EXPECT_FALSE(shell.platformLogo.has_value()); // not in the frame that asked
    Step();
    ASSERT_TRUE(shell.platformLogo.has_value());
    EXPECT_EQ(shell.platformLogo->textureSize, (engine::Size2i{640, 120}));
    EXPECT_EQ(shell.ima, shell.platformLogo->texture);
    EXPECT_EQ(EventCount("RefreshLogoPath"), 1u);

    // A logo change from the service loads it again.
    KorvaneSdk::ChangeLogo.Invoke();
    // The change starts a new load, which again takes a frame, so the second event is not expected
    // at once.
    Step(2);
    EXPECT_EQ(EventCount("RefreshLogoPath"), 2u);
    std::filesystem::remove_all(path.parent_path());
}

// Four paths that must be refused: a text file with a picture's ending, a folder, a bare relative
// name, and a device that can be read without end. The last would hang a loader that reads up to
// the end of the file.
TEST_F(ShellFixture, APathThatIsNoPictureFileLeavesTheLogoEmpty) {
    auto picture = TempFile("logo.png", PngHeader(10, 10));
    auto text = TempFile("notes.png", "#!/bin/sh\necho hi\n");
    for (std::string path :
         {text.string(), picture.parent_path().string(), std::string("logo.png"), std::string("/dev/zero")}) {
        bridge->smallLogo = path;
        auto& shell = MakeShell();
        Step(2);
        EXPECT_FALSE(shell.platformLogo.has_value()) << path;
        world->Destroy(world->Resolve(shellNode));
        Step();
    }
    // Checked once after the loop, so it covers the shells of all four passes.
    EXPECT_EQ(EventCount("RefreshLogoPath"), 0u);
    std::filesystem::remove_all(picture.parent_path());
    std::filesystem::remove_all(text.parent_path());
}
